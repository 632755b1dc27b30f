#include "engine/ComponentIndex.h"

#include "engine/Component.h"

namespace engine {

const std::type_info& ComponentIndex::ConcreteType(const Component& component) {
  return typeid(component);
}

}  // namespace engine
