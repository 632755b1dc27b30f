/*
 * Describes the upgrade, lock, key and chest pick-ups as templates, a name paired with a function
 * that fills in an empty root object. Such a function adds the gameplay component to the root,
 * assembles the visible parts from coloured primitive shapes below it, and stores pointers to the
 * parts in the component's fields. Parts that should not show or run at first are switched off
 * during the build. The lock also holds the key's template, so a key is no part of the lock's own
 * tree.
 */
#include "content/PickupTemplates.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <utility>

#include "combat/CharacterUpgrade.h"
#include "combat/Chest.h"
#include "combat/Lock.h"
#include "combat/LockKey.h"
#include "content/FigureTemplates.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"

namespace content {

namespace {

std::shared_ptr<engine::Material> Colored(const std::string& name, engine::Color color) {
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = color;
  return material;
}

engine::GameObject* Child(engine::GameObject& parent, const std::string& name, glm::vec3 localPosition = {}) {
  engine::GameObject* child = parent.scene()->CreateGameObject(name, parent.transform());
  child->transform()->SetLocalPosition(localPosition);
  return child;
}

// The size goes to the renderer and the transform's scale is left alone, so children of a shape
// are placed in unscaled units. The lock's shackle, 0.5 above a body at height 0.9, therefore sits
// at 1.4.
engine::GameObject* Shape(engine::GameObject& parent, const std::string& name, engine::MeshShape shape,
                          glm::vec3 localPosition, glm::vec3 size, engine::Color color) {
  engine::GameObject* part = Child(parent, name, localPosition);
  auto* renderer = part->AddComponent<engine::MeshRenderer>();
  renderer->shape = shape;
  renderer->size = size;
  renderer->sharedMaterials = {Colored(name, color)};
  return part;
}

glm::quat Euler(glm::vec3 degrees) {
  return glm::quat(glm::radians(degrees));
}

void BuildUpgrade(engine::GameObject& root) {
  auto* upgrade = root.AddComponent<CharacterUpgrade>();
  engine::GameObject* model = Child(root, "Model", {0, 0.6f, 0});
  const glm::vec3 gem{0.5f};
  auto* add = Shape(*model, "Add", engine::MeshShape::Box, {}, gem, {0.2f, 0.8f, 0.3f, 1});
  auto* multiple = Shape(*model, "Multiple", engine::MeshShape::Sphere, {}, gem, {0.95f, 0.75f, 0.1f, 1});
  auto* percent = Shape(*model, "Percent", engine::MeshShape::Cylinder, {}, gem, {0.3f, 0.6f, 1.0f, 1});
  // The three models occupy the same spot, so they start hidden and the one for the chosen
  // operation can be shown alone.
  for (engine::GameObject* option : {add, multiple, percent}) option->SetActive(false);
  upgrade->upgradeDatas = {{"", ::UpgradeType::Add, add},
                           {"", ::UpgradeType::Multiple, multiple},
                           {"", ::UpgradeType::Percent, percent}};
  // Has to follow the filling of upgradeDatas. The mesh, sparkle, label and effect are still unset
  // at this point, so OnValidate cannot count on them.
  upgrade->OnValidate();
  upgrade->mesh = model;

  engine::GameObject* sparkle = Child(root, "Sparkle", {0, 0.6f, 0});
  auto* particles = sparkle->AddComponent<engine::ParticleSystem>();
  particles->color = {1, 1, 0.7f, 1};
  particles->burstCount = 8;
  particles->speed = 0.6f;
  particles->loop = true;
  particles->playOnAwake = true;
  upgrade->sparkle = sparkle;

  engine::GameObject* label = Child(root, "Info Text", {0, 1.4f, 0});
  auto* text = label->AddComponent<engine::TextMesh>();
  text->fontSize = 0.5f;
  upgrade->infoText = text;
  upgrade->upgradeFx = UpgradeFxTemplate();
}

void BuildKey(engine::GameObject& root) {
  auto* key = root.AddComponent<LockKey>();
  key->animator = root.AddComponent<engine::Animator>();
  engine::GameObject* model = Child(root, "Key Model", {0, 1.0f, 0});
  Shape(*model, "Bow", engine::MeshShape::Cylinder, {0, 0.25f, 0}, {0.3f, 0.06f, 0.3f}, {1, 0.8f, 0.1f, 1});
  Shape(*model, "Blade", engine::MeshShape::Box, {0, -0.1f, 0}, {0.08f, 0.5f, 0.08f}, {1, 0.8f, 0.1f, 1});
  // Bow and blade share this parent, so moving the one transform carries the whole key while the
  // root stays where it is.
  key->keyMesh = model->transform();
}

void BuildLock(engine::GameObject& root) {
  auto* lock = root.AddComponent<Lock>();
  engine::GameObject* body = Shape(root, "Lock Body", engine::MeshShape::Box, {0, 0.9f, -0.6f},
                                   {0.8f, 0.7f, 0.3f}, {0.55f, 0.55f, 0.6f, 1});
  engine::GameObject* shackle = Shape(*body, "Shackle", engine::MeshShape::Cylinder, {0, 0.5f, 0},
                                      {0.5f, 0.08f, 0.5f}, {0.7f, 0.7f, 0.75f, 1});
  auto* opening = shackle->AddComponent<engine::Animator>();
  // Disabled from the start, so that the shackle does not begin its opening by itself.
  opening->SetEnabled(false);
  lock->unlockAnimator = opening;
  // An empty marker for where the key ends up. The body's face is at z = -0.6 - 0.15 = -0.75, so
  // the pose lies 0.05 in front of it.
  engine::GameObject* pose = Child(root, "Key Pose", {0, 0.9f, -0.8f});
  pose->transform()->SetLocalRotation(Euler({0, 0, 90}));
  lock->key = pose->transform();
  lock->keyPrefab = KeyTemplate();
}

void BuildChest(engine::GameObject& root, int coin) {
  auto* chest = root.AddComponent<Chest>();
  chest->coin = coin;
  Shape(root, "Chest Body", engine::MeshShape::Box, {0, 0.2f, 0}, {0.6f, 0.4f, 0.4f},
        {0.55f, 0.35f, 0.15f, 1});
  // The hinge lies on the body's upper edge: 0.2 + 0.4 / 2 = 0.4 high and half the depth, 0.2,
  // along z. The lid is shifted back by -0.2 to cover the body, so turning the hinge swings the
  // lid about that edge and not about its middle.
  engine::GameObject* hinge = Child(root, "Hinge", {0, 0.4f, 0.2f});
  Shape(*hinge, "Lid", engine::MeshShape::Box, {0, 0.06f, -0.2f}, {0.6f, 0.12f, 0.4f},
        {0.6f, 0.4f, 0.18f, 1});
  chest->hinge = hinge->transform();
  engine::GameObject* fx = Child(root, "Fx", {0, 0.5f, 0});
  auto* coins = fx->AddComponent<engine::ParticleSystem>();
  coins->color = {1, 0.85f, 0.1f, 1};
  coins->loop = true;
  coins->playOnAwake = true;
  fx->SetActive(false);
  chest->fx = fx;
}

}  // namespace

engine::Template UpgradePickupTemplate() {
  return engine::Template("Upgrade", BuildUpgrade);
}

engine::Template LockTemplate() {
  return engine::Template("Lock", BuildLock);
}

engine::Template KeyTemplate() {
  return engine::Template("Key", BuildKey);
}

engine::Template ChestTemplate(int coin) {
  // The amount is captured by value, so the function stays valid however late the template runs
  // it.
  return engine::Template("Chest", [coin](engine::GameObject& root) { BuildChest(root, coin); });
}

}  // namespace content
