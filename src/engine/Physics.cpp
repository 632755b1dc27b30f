/*
 * Casts rays by testing the colliders World finds, and turns a pointer press into OnPointerDown
 * calls. RaycastAll filters, tests and sorts; Raycast takes its first hit, and
 * DispatchPointerPress uses that hit to choose the object whose components are told.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace engine {
namespace {

bool InMask(const Collider& collider, int layerMask) {
  // A layer outside 0..31 has no bit, so it matches no mask, not even kAllLayers.
  return (LayerMask::Bit(collider.gameObject()->layer) & layerMask) != 0;
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  const float length = glm::length(ray.direction);
  // The negated comparisons also reject NaN, while the default infinite maxDistance passes.
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return hits;
  // With direction (0, 0, 2), a collider 5 units away is reported at 5, not 2.5.
  const Ray unit{ray.origin, ray.direction / length};
  for (Collider* collider : World::FindObjectsOfType<Collider>()) {
    if (!collider->enabled() || !InMask(*collider, layerMask)) continue;
    const std::optional<float> distance = collider->IntersectRay(unit);
    if (!distance || *distance > maxDistance) continue;
    hits.push_back({collider, collider->transform(), unit.GetPoint(*distance), *distance});
  }
  // Stable, so hits at equal distance keep the order in which World returned them.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

void Physics::DispatchPointerPress() {
  const InputState& input = Runtime::Current().Input();
  if (!input.pointerDown) return;
  const Camera* camera = Camera::main();
  RaycastHit hit;
  if (camera == nullptr || !Raycast(camera->ScreenPointToRay(input.pointerPressPosition), hit)) return;
  // Handles, because a handler may destroy its neighbours or add components while we walk the list.
  std::vector<Ref<Component>> receivers;
  for (Component* component : hit.collider->gameObject()->GetComponents<Component>())
    receivers.emplace_back(component);
  for (const Ref<Component>& receiver : receivers) {
    // Looked up just before each call, since an earlier handler may have destroyed this component.
    if (Component* component = receiver.Get()) component->OnPointerDown();
  }
}

}  // namespace engine
