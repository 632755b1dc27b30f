#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"

/// Hands out copies of one template and reuses the copies that have expired. Every enabled pool lists every
/// object handed back through PoolEvent::RevertPool.
class PoolSystem : public engine::Component {
 public:
  /// Objects free for reuse, in the order they were handed back.
  std::vector<engine::Ref<engine::GameObject>> objectPool;

  /// A copy of `o` at world `pos` and `rot`: a new one under `parent` (with a PoolObject) when no object is
  /// free, else the first free one, moved there and activated under the parent it already has.
  engine::GameObject* Spawn(const engine::Template& o, const glm::vec3& pos, const glm::quat& rot,
                            engine::Transform* parent);
  /// Lists `g` as free; handler of PoolEvent::RevertPool.
  void AddObject(engine::GameObject* g);

  void OnEnable() override;
  void OnDisable() override;
};
