/*
 * Gives a renderer its own material copies on demand, remembering each weakly to tell it from a
 * shared material assigned later.
 */
#include "engine/Renderer.h"

namespace engine {

std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  ownCopies_.resize(sharedMaterials.size());
  for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
    std::shared_ptr<Material>& slot = sharedMaterials[i];
    // An expired copy locks to null, which cannot equal a filled slot, so that slot is copied
    // afresh.
    if (slot == nullptr || ownCopies_[i].lock() == slot) continue;
    slot = std::make_shared<Material>(*slot);
    ownCopies_[i] = slot;
  }
  return sharedMaterials;
}

std::shared_ptr<Material> Renderer::material() {
  std::vector<std::shared_ptr<Material>>& own = materials();
  return own.empty() ? nullptr : own.front();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

}  // namespace engine
