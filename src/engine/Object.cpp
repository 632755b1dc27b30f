#include "engine/Object.h"

namespace engine {
namespace {
long nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++) {}

Object::~Object() {
  if (life_) life_->alive = false;
}

void Object::MakeLife() const {
  // A handle asked for after the destroy reads as none at once.
  life_ = std::make_shared<detail::Life>(detail::Life{alive_});
}

}  // namespace engine
