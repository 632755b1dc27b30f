#include "engine/Object.h"

namespace engine {
namespace {
long nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<detail::Life>()), instanceId_(nextInstanceId++) {}

Object::~Object() {
  life_->alive = false;
}

}  // namespace engine
