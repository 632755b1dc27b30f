/*
 * Controls how a floor looks and how it appears and disappears. meshDatas pairs each named mesh
 * with the material colours it started with: SearchMesh fills in the meshes, SetTowerMesh shows
 * one of them, and SetTowerShadow tints them or puts the recorded colours back. The two animations
 * scale `mesh` in routines, and the removal ends by destroying the floor's object.
 */
#include "level/Tower.h"

#include <memory>

#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "level/Slot.h"

namespace {

engine::Renderer* RendererOf(const Tower::MeshData& data) {
  return data.mesh ? data.mesh->GetComponent<engine::Renderer>() : nullptr;
}

// Colours compare equal when the squared distance of their components is below 1e-10.
bool SameColor(const glm::vec4& a, const glm::vec4& b) {
  const glm::vec4 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
}

}  // namespace

// Records the colours once. It must run before the first tint, or the tint would be stored as the
// original; the flag also keeps a second call from appending the list again.
void Tower::FirstStart() {
  if (firstStart) return;
  firstStart = true;
  for (MeshData& data : meshDatas) {
    engine::Renderer* renderer = RendererOf(data);
    if (renderer == nullptr) continue;
    // An empty material slot keeps its place in the list, so colours stay matched to material indices.
    for (const std::shared_ptr<engine::Material>& material : renderer->materials())
      data.colors.push_back(material ? material->color : glm::vec4(0.0f));
  }
}

void Tower::SetTowerShadow(const glm::vec4& clr) {
  FirstStart();
  // The all-zero colour is a signal to restore, so it cannot itself be used as a tint.
  const bool restore = SameColor(clr, glm::vec4(0.0f));
  for (MeshData& data : meshDatas) {
    engine::Renderer* renderer = RendererOf(data);
    if (renderer == nullptr) continue;
    std::vector<std::shared_ptr<engine::Material>>& materials = renderer->materials();
    for (std::size_t k = 0; k < materials.size(); ++k) {
      if (!materials[k]) continue;
      if (!restore) {
        materials[k]->color = clr;
      } else if (k < data.colors.size()) {
        materials[k]->color = data.colors[k];
      }
    }
  }
}

void Tower::SetTowerMesh(const std::string& towerName) {
  for (MeshData& data : meshDatas) {
    if (data.mesh) data.mesh->SetActive(false);
  }
  // A second pass, so that a mesh shared by several entries is not hidden again after being shown.
  // Only the first match is shown; an unknown name leaves every mesh hidden.
  for (MeshData& data : meshDatas) {
    if (data.towerName != towerName) continue;
    if (data.mesh) data.mesh->SetActive(true);
    return;
  }
}

void Tower::StartAnimation() {
  if (!mesh) return;
  StartRoutine(f_StartAnimation());
}

engine::Routine Tower::f_StartAnimation() {
  // Starts from zero so the floor grows into view; it ends at scale 1 whatever scale it had
  // before.
  mesh->SetLocalScale(glm::vec3(0.0f));
  engine::Tweens::Scale(mesh.Get(), glm::vec3(1.0f), kAnimationTime);
  co_await engine::WaitForSeconds{kAnimationTime};
}

void Tower::RemoveAnimation() {
  StartRoutine(f_RemoveAnimation());
  // Nothing may be placed on a floor that is going away, although it stands for 0.6 s more.
  for (const engine::Ref<Slot>& slot : slots) {
    if (slot) slot->slotType = SlotType::Block;
  }
}

engine::Routine Tower::f_RemoveAnimation() {
  // Without a mesh the wait and the destruction still take place.
  if (mesh) engine::Tweens::Scale(mesh.Get(), glm::vec3(0.0f), kAnimationTime);
  co_await engine::WaitForSeconds{kAnimationTime};
  co_await engine::NextFrame{};
  engine::World::Destroy(gameObject());
}

void Tower::SearchMesh() {
  engine::Transform* meshs = transform()->Find("Meshs");
  if (meshs == nullptr) return;
  for (engine::Transform* child : meshs->children()) {
    const std::string& childName = child->gameObject()->name;
    for (MeshData& data : meshDatas) {
      // A partial match is enough: a child named "FloorRed2" fits the towerName "Red". The first
      // fitting entry takes the child, and a later child fitting the same entry replaces it.
      if (childName.find(data.towerName) == std::string::npos) continue;
      data.mesh = child->gameObject();
      break;
    }
  }
}
