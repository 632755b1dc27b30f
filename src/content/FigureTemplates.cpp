/*
 * Describes figures and effects as templates whose builder functions fill an empty root object. A
 * figure's kind is first turned into a BodyShape, whose proportions drive the body parts, label
 * height and collider. The root carries the collider and the Character, while a child "Model"
 * carries the rotation, the scale, the animator and the visible parts. BuildBody is shared by
 * fighters and the princess, and returns kinematic bodies that a fighter's Character keeps as its
 * ragdoll. The hero alone gets gear and confetti.
 */
#include "content/FigureTemplates.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

#include "combat/Character.h"
#include "combat/CharacterUpgradeManager.h"
#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/TextMesh.h"

namespace content {

namespace {

/// How a kind of figure is shaped and coloured.
struct BodyShape {
  // Also serves as the name of the template and of the figure's own material.
  const char* name;
  float scale;     // uniform scale of the model
  // Besides the torso it widens the legs and their spacing, pushes the arms outwards and widens
  // the collider.
  float girth;     // torso width factor
  float armWidth;  // arm thickness
  engine::Color color;
};

// A value without a case of its own reaches the return after the switch and looks like a Normal
// enemy.
BodyShape ShapeOf(FigureKind kind) {
  switch (kind) {
    case FigureKind::Player:
      return {"Hero", 1.0f, 1.0f, 0.22f, {0.2f, 0.55f, 1.0f, 1.0f}};
    case FigureKind::Normal:
      return {"Enemy Normal", 1.0f, 1.0f, 0.22f, {0.9f, 0.25f, 0.2f, 1.0f}};
    case FigureKind::Fat:
      return {"Enemy Fat", 1.05f, 1.6f, 0.26f, {0.9f, 0.45f, 0.2f, 1.0f}};
    case FigureKind::Muscle:
      return {"Enemy Muscle", 1.15f, 1.2f, 0.38f, {0.75f, 0.15f, 0.25f, 1.0f}};
    case FigureKind::Boss:
      return {"Enemy Boss", 1.6f, 1.3f, 0.36f, {0.45f, 0.1f, 0.4f, 1.0f}};
  }
  return {"Enemy Normal", 1.0f, 1.0f, 0.22f, {0.9f, 0.25f, 0.2f, 1.0f}};
}

glm::quat Facing(float yawDegrees) {
  return glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
}

// The size goes to the renderer and not to the transform, so the part's own scale stays untouched
// and only the model's scale enlarges it. Parts given the same material pointer share one
// material.
engine::GameObject* Part(engine::GameObject& parent, const std::string& name, engine::MeshShape shape,
                         glm::vec3 localPosition, glm::vec3 size,
                         std::shared_ptr<engine::Material> material) {
  engine::GameObject* part = parent.scene()->CreateGameObject(name, parent.transform());
  part->transform()->SetLocalPosition(localPosition);
  auto* renderer = part->AddComponent<engine::MeshRenderer>();
  renderer->shape = shape;
  renderer->size = size;
  renderer->sharedMaterials = {std::move(material)};
  return part;
}

// Kinematic bodies are not moved by forces or gravity, so the part keeps its place under the model
// until something switches that off.
engine::Rigidbody* Bone(engine::GameObject& part, float mass) {
  auto* body = part.AddComponent<engine::Rigidbody>();
  body->isKinematic = true;
  body->mass = mass;
  return body;
}

// Makes a new material on each call. To let several parts change colour together, call it once and
// pass the same pointer on, as the gear does with its metal.
std::shared_ptr<engine::Material> Colored(const std::string& name, engine::Color color) {
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = color;
  return material;
}

// The body parts under the model root; the torso comes first among the bones, as it takes the push.
std::vector<engine::Ref<engine::Rigidbody>> BuildBody(engine::GameObject& model, const BodyShape& shape,
                                                      const std::shared_ptr<engine::Material>& skin) {
  // Girth 1 gives a torso 0.6 wide; the Fat figure's 1.6 gives 0.96.
  const float torsoWidth = 0.6f * shape.girth;
  std::vector<engine::Ref<engine::Rigidbody>> bones;
  // The order of the bones matters to users of the returned list, so the torso has to stay first
  // when parts are added.
  auto* torso = Part(model, "Torso", engine::MeshShape::Box, {0, 1.15f, 0}, {torsoWidth, 0.8f, 0.4f}, skin);
  bones.emplace_back(Bone(*torso, 3.0f));
  auto* head = Part(model, "Head", engine::MeshShape::Sphere, {0, 1.8f, 0}, glm::vec3(0.42f), skin);
  bones.emplace_back(Bone(*head, 1.0f));
  // Half the torso plus half the arm plus a gap of 0.02 keeps the arms just clear of the body. The
  // hero gets 0.3 + 0.11 + 0.02 = 0.43, the Fat figure 0.48 + 0.13 + 0.02 = 0.63.
  const float armX = torsoWidth / 2 + shape.armWidth / 2 + 0.02f;
  const glm::vec3 armSize{shape.armWidth, 0.7f, shape.armWidth};
  auto* armL = Part(model, "Arm L", engine::MeshShape::Capsule, {-armX, 1.15f, 0}, armSize, skin);
  bones.emplace_back(Bone(*armL, 0.5f));
  auto* armR = Part(model, "Arm R", engine::MeshShape::Capsule, {armX, 1.15f, 0}, armSize, skin);
  bones.emplace_back(Bone(*armR, 0.5f));
  // Leg width and leg offset both grow with girth, so the legs never overlap: at girth 1 each is
  // 0.24 wide and centred 0.15 from the middle, which leaves 0.06 between them.
  const glm::vec3 legSize{0.24f * shape.girth, 0.75f, 0.26f};
  auto* legL =
      Part(model, "Leg L", engine::MeshShape::Capsule, {-0.15f * shape.girth, 0.38f, 0}, legSize, skin);
  bones.emplace_back(Bone(*legL, 1.0f));
  auto* legR =
      Part(model, "Leg R", engine::MeshShape::Capsule, {0.15f * shape.girth, 0.38f, 0}, legSize, skin);
  bones.emplace_back(Bone(*legR, 1.0f));
  return bones;
}

// Returns its argument so that a part can be built, hidden and stored in one expression.
engine::GameObject* Hidden(engine::GameObject* object) {
  object->SetActive(false);
  return object;
}

// The hero's gear per operation and its cloak, all hidden until earned.
void BuildHeroGear(engine::GameObject& root, engine::GameObject& model, Character& hero) {
  // The manager sits on the root, but the gear hangs under the model and so turns and scales with
  // it. Gear parts get no rigid body and are not ragdoll bones.
  auto* manager = root.AddComponent<CharacterUpgradeManager>();
  manager->character = &hero;
  const auto metal = Colored("Gear", {0.85f, 0.85f, 0.9f, 1.0f});
  auto* sword = Hidden(
      Part(model, "Gear Sword", engine::MeshShape::Box, {0.45f, 1.2f, 0.25f}, {0.08f, 0.9f, 0.08f}, metal));
  auto* helmet = Hidden(
      Part(model, "Gear Helmet", engine::MeshShape::Sphere, {0, 1.92f, 0}, {0.48f, 0.3f, 0.48f}, metal));
  auto* shield = Hidden(Part(model, "Gear Shield", engine::MeshShape::Cylinder, {-0.45f, 1.1f, 0.2f},
                             {0.5f, 0.06f, 0.5f}, metal));
  manager->upgradeObjectDatas = {
      {"", ::UpgradeType::Add, {sword}},
      {"", ::UpgradeType::Multiple, {helmet}},
      {"", ::UpgradeType::Percent, {shield}},
  };
  // Called by hand once the table above is filled, since it has to see the entries. The cloak is
  // not part of that table and is assigned separately.
  manager->OnValidate();
  manager->cloak = Hidden(Part(model, "Cloak", engine::MeshShape::Quad, {0, 1.1f, 0.25f}, {0.7f, 1.1f, 0.02f},
                               Colored("Cloak", {0.8f, 0.1f, 0.1f, 1.0f})));
}

// The bones are disabled here before the list is moved into the Character; after that move the
// local list must not be used. The hero's gear comes last because it needs the finished Character.
void BuildFigure(engine::GameObject& root, FigureKind kind, int healt,
                 const std::shared_ptr<engine::Material>& enemyMaterial) {
  const BodyShape shape = ShapeOf(kind);
  const bool hero = kind == FigureKind::Player;
  // The hero ignores a shared enemy material. An enemy, boss included, takes it when given, so a
  // change to that material shows on all figures using it; otherwise each build makes its own.
  const auto skin = !hero && enemyMaterial ? enemyMaterial : Colored(shape.name, shape.color);
  engine::Scene& scene = *root.scene();

  engine::GameObject* model = scene.CreateGameObject("Model", root.transform());
  model->transform()->SetLocalRotation(Facing(180.0f));
  model->transform()->SetLocalScale(glm::vec3(shape.scale));
  auto* animator = model->AddComponent<engine::Animator>();
  auto bones = BuildBody(*model, shape, skin);
  // A kinematic bone's fixed step does nothing; the bones stay off until the figure falls (Character::Fall
  // switches them on), so a large level's fixed steps do not visit six idle bodies per figure.
  for (const engine::Ref<engine::Rigidbody>& bone : bones) bone->SetEnabled(false);

  // The canvas sits at the figure's origin, as the glide back after a fight leaves it; the label is lifted
  // above the head inside it.
  engine::GameObject* canvas = scene.CreateGameObject("Canvas", root.transform());
  engine::GameObject* label = scene.CreateGameObject("Healt Text", canvas->transform());
  // The canvas is outside the scaled model, so the height is multiplied by the scale here: 2.4 for
  // the hero, 2.4 * 1.6 = 3.84 for the boss.
  label->transform()->SetLocalPosition({0, 2.4f * shape.scale, 0});
  auto* text = label->AddComponent<engine::TextMesh>();
  text->fontSize = 0.5f;

  auto* collider = root.AddComponent<engine::BoxCollider>();
  // The root is unscaled, so centre and size take the model's scale explicitly. For the hero the
  // box spans y from -0.05 to 2.05, just past the top of the head at 2.01; the boss's spans -0.08
  // to 3.28.
  collider->center = {0, 1.0f * shape.scale, 0};
  collider->size = glm::vec3(0.9f * shape.girth, 2.1f, 0.8f) * shape.scale;

  auto* figure = root.AddComponent<Character>();
  figure->boss = kind == FigureKind::Boss;
  figure->boxCollider = collider;
  figure->canvas = canvas->transform();
  figure->mesh = model->transform();
  figure->animator = animator;
  figure->ragdollRigidbodys = std::move(bones);
  figure->healt = healt;
  figure->healtText = text;
  figure->slotType = hero ? SlotType::Friendly : SlotType::Enemy;
  // kMovementLayer is a layer index and the field wants a mask, hence the conversion. Both drag
  // settings are written for enemies too, not just for the hero.
  figure->movementLayers = engine::LayerMask::Bit(kMovementLayer);
  figure->selectedDistance = kSelectedDistance;
  if (hero) {
    // Stores a template, not a live effect; no particles exist until it is instantiated.
    figure->confetti = ConfettiTemplate();
    BuildHeroGear(root, *model, *figure);
  }
}

}  // namespace

// The builder captures its arguments by value, so it can run after this call has returned. The
// captured pointer keeps the shared material alive as long as the template needs it.
engine::Template FigureTemplate(FigureKind kind, int healt, std::shared_ptr<engine::Material> enemyMaterial) {
  return engine::Template(ShapeOf(kind).name, [kind, healt, enemyMaterial](engine::GameObject& root) {
    BuildFigure(root, kind, healt, enemyMaterial);
  });
}

engine::Template PrincessTemplate() {
  return engine::Template("Princess", [](engine::GameObject& root) {
    const BodyShape shape{"Princess", 0.95f, 0.9f, 0.18f, {1.0f, 0.55f, 0.8f, 1.0f}};
    engine::GameObject* model = root.scene()->CreateGameObject("Model", root.transform());
    model->transform()->SetLocalRotation(Facing(180.0f));
    model->transform()->SetLocalScale(glm::vec3(shape.scale));
    model->AddComponent<engine::Animator>();
    // The returned bones are dropped, so whoever needs them must search the instance for rigid
    // bodies. Unlike a fighter's, they are left enabled.
    BuildBody(*model, shape, Colored(shape.name, shape.color));
    Part(*model, "Crown", engine::MeshShape::Cylinder, {0, 2.1f, 0}, {0.3f, 0.15f, 0.3f},
         Colored("Crown", {1.0f, 0.85f, 0.2f, 1.0f}));
  });
}

// Plays as soon as it wakes, so instantiating the template is enough to start the burst.
engine::Template ConfettiTemplate() {
  return engine::Template("Confetti", [](engine::GameObject& root) {
    auto* burst = root.AddComponent<engine::ParticleSystem>();
    burst->color = {1.0f, 0.85f, 0.2f, 1.0f};
    burst->burstCount = 120;
    burst->lifetime = 2.5f;
    burst->speed = 6.0f;
    burst->playOnAwake = true;
  });
}

// Smaller and shorter than the confetti: 40 particles for one second against 120 for two and a
// half.
engine::Template UpgradeFxTemplate() {
  return engine::Template("Upgrade Fx", [](engine::GameObject& root) {
    auto* burst = root.AddComponent<engine::ParticleSystem>();
    burst->color = {0.4f, 1.0f, 0.5f, 1.0f};
    burst->burstCount = 40;
    burst->lifetime = 1.0f;
    burst->speed = 2.5f;
    burst->playOnAwake = true;
  });
}

}  // namespace content
