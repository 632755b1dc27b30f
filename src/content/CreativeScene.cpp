/*
 * Builds a level scene from a small fixed level, stands a boss and a princess beside it, and wires
 * both to a Creative component. The level is built first and the showpieces are added to the same
 * scene. The component then receives its references: the parent of the viewpoints, a second camera
 * that starts inactive, the two figures, the princess's rigid bodies and the list of points.
 * Nothing moves during the build; the button's click calls CreativeStart on the component.
 */
#include "content/CreativeScene.h"

#include <glm/gtc/quaternion.hpp>

#include "combat/Character.h"
#include "combat/Creative.h"
#include "content/FigureTemplates.h"
#include "content/LevelFile.h"
#include "content/LevelScene.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {

// Where the showcase stands: right of the enemy column, on the ground, in the plane of the slots.
constexpr glm::vec3 kBossPlace{12.5f, 0.0f, 0.0f};
// Added to kBossPlace, this puts the princess at x = 12.5 + 1.6 = 14.1, on the same ground line
// and in the same plane as the boss.
constexpr glm::vec3 kPrincessOffset{1.6f, 0.0f, 0.0f};
constexpr float kFlightSeconds = 1.5f;

content::LevelFigure Figure(content::FigureKind kind, int healt) {
  return {kind, healt, std::nullopt};
}

// The position is set before LookAt because the rotation is worked out from where the point
// stands. In the other order the point would keep a direction computed from its old place.
engine::GameObject* Viewpoint(engine::Scene& scene, const char* name, glm::vec3 position, glm::vec3 lookAt,
                              engine::Transform* parent) {
  engine::GameObject* point = scene.CreateGameObject(name, parent);
  point->transform()->SetPosition(position);
  point->transform()->LookAt(lookAt);
  return point;
}

engine::Camera* BuildSecondCamera(engine::Scene& scene) {
  engine::GameObject* object = scene.CreateGameObject("Creative Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  // Drawn over the main camera while its object is active.
  camera->depth = 1.0f;
  // The sky is copied only when a main camera exists and has a Skybox; otherwise the second camera
  // gets no Skybox component. The material itself is shared, not cloned, so a later change to it
  // shows in both cameras.
  const engine::Camera* main = engine::Camera::main();
  const auto* mainSky = main != nullptr ? main->GetComponent<engine::Skybox>() : nullptr;
  if (mainSky != nullptr) object->AddComponent<engine::Skybox>()->material = mainSky->material;
  object->SetActive(false);
  return camera;
}

void BuildStartButton(engine::Scene& scene, Creative* creative) {
  engine::GameObject* root = scene.CreateGameObject("Creative Canvas");
  root->AddComponent<engine::Canvas>()->sortingOrder = 1;
  root->AddComponent<engine::RectTransform>();
  engine::GameObject* object = scene.CreateGameObject("CreativeStartButton", root->transform());
  auto* rect = object->AddComponent<engine::RectTransform>();
  // Bottom right, clear of the towers.
  rect->anchorMin = rect->anchorMax = {1.0f, 0.0f};
  rect->anchoredPosition = {-200, 80};
  rect->sizeDelta = {320, 100};
  object->AddComponent<engine::Image>()->color = {0.55f, 0.2f, 0.6f, 1.0f};
  auto* button = object->AddComponent<engine::Button>();
  button->onClickName = "CreativeStart";
  // The click handler outlives this function, so it holds Refs and tests each one when clicked
  // instead of keeping raw pointers. Hiding the button's own object also hides its label and
  // leaves no button for a second click.
  const engine::Ref<Creative> target = creative;
  const engine::Ref<engine::GameObject> self = object;
  button->onClick = [target, self] {
    if (target) target->CreativeStart();
    if (self) self->SetActive(false);
  };
  engine::GameObject* label = scene.CreateGameObject("Label", object->transform());
  auto* labelRect = label->AddComponent<engine::RectTransform>();
  labelRect->anchorMin = {0.0f, 0.0f};
  labelRect->anchorMax = {1.0f, 1.0f};
  auto* text = label->AddComponent<engine::Text>();
  text->text = "ACTION";
  text->fontSize = 44;
}

}  // namespace

// The hero enters with 100 and meets a single Muscle figure with 85; the other three floors are
// empty. Only the enemy column is marked as the finish tower.
content::LevelFile CreativeLevel() {
  using content::CellKind;
  content::LevelFile level;
  content::LevelColumn hero;
  hero.floors = {
      {CellKind::Empty, {}, {}, content::kPlayerGroupID, 0},
      {CellKind::Player, {Figure(content::FigureKind::Player, 100)}, {}, content::kPlayerGroupID, 0}};
  content::LevelColumn enemies;
  enemies.floors = {
      {CellKind::Empty, {}, {}, content::kEnemyGroupID, 0},
      {CellKind::Empty, {}, {}, content::kEnemyGroupID, 0},
      {CellKind::Enemy, {Figure(content::FigureKind::Muscle, 85)}, {}, content::kEnemyGroupID, 0}};
  enemies.finishTower = true;
  level.columns = {hero, enemies};
  return level;
}

Creative* BuildCreativeScene(engine::Scene& scene) {
  // Must come before BuildSecondCamera, which looks up the main camera at the moment it runs.
  BuildLevelScene(scene, CreativeLevel());

  engine::GameObject* bossObject = scene.Instantiate(content::FigureTemplate(content::FigureKind::Boss, 9999),
                                                     kBossPlace, glm::quat(1, 0, 0, 0));
  auto* boss = bossObject->GetComponent<Character>();
  // A showpiece: no slot, no fight, not one of the enemies that hold the level open.
  boss->slotType = SlotType::Block;
  boss->SetEnabled(false);
  // The figure template stores the number and the label but leaves the label's text unset, so the
  // 9999 is written here explicitly.
  boss->WriteHealt();

  engine::GameObject* princess =
      scene.Instantiate(content::PrincessTemplate(), kBossPlace + kPrincessOffset, glm::quat(1, 0, 0, 0));

  engine::GameObject* pointParent = scene.CreateGameObject("Creative Points");
  // The focus is (13.3, 1.5, 0), between boss and princess at chest height. "Close" therefore
  // stands at (10.8, 2.5, -6) and "Wide" at (17.3, 4.5, -10).
  const glm::vec3 focus = kBossPlace + glm::vec3(0.8f, 1.5f, 0.0f);
  Viewpoint(scene, "Close", focus + glm::vec3(-2.5f, 1.0f, -6.0f), focus, pointParent->transform());
  Viewpoint(scene, "Wide", focus + glm::vec3(4.0f, 3.0f, -10.0f), focus, pointParent->transform());

  engine::GameObject* object = scene.CreateGameObject("Creative");
  auto* creative = object->AddComponent<Creative>();
  creative->moveTime = kFlightSeconds;
  creative->pointParent = pointParent->transform();
  creative->creativeCamera = BuildSecondCamera(scene);
  creative->boss = boss;
  creative->princess = princess;
  // PrincessTemplate does not hand out its bones, so they are gathered from the finished object:
  // torso, head, two arms and two legs. The crown has no body and is not among them.
  for (engine::Rigidbody* bone : princess->GetComponentsInChildren<engine::Rigidbody>()) {
    creative->ragdollRb.emplace_back(bone);
  }
  // Points are taken in child order, so "Close" is index 0 and "Wide" index 1. A further viewpoint
  // created under the same parent joins the list without a change here.
  for (int i = 0; i < pointParent->transform()->childCount(); ++i) {
    creative->points.emplace_back(pointParent->transform()->GetChild(i));
  }
  BuildStartButton(scene, creative);
  return creative;
}

}  // namespace content
