/*
 * Exercises how a tower floor shows, recolours, animates and finds its skins. The tests build
 * floors from templates, drive them through the tower's own calls and read visibility and colour
 * back from the skin objects, so a skin index is a position in meshDatas. Animation tests also
 * advance the fixture's runtime, and what they see depends on the time stepped since the animation
 * began.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "level/LevelTestKit.h"

namespace leveltest {
namespace {

constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kBlue{0, 0, 1, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kShadow{0.1f, 0.1f, 0.1f, 1};

class TowerTest : public LevelTest {
 protected:
  // The returned pointer does not keep the floor alive, so tests that outlast a floor watch it
  // through an engine::Ref, which turns false once the floor is destroyed.
  Tower* Make(const engine::Template& tpl) { return engine::World::Instantiate(tpl)->GetComponent<Tower>(); }
  static glm::vec4 ColorOf(const Tower* tower, std::size_t skin, std::size_t material) {
    // The entry must have a mesh with a Renderer, because nothing here checks for null or for an
    // index out of range.
    return tower->meshDatas[skin].mesh->GetComponent<engine::Renderer>()->materials()[material]->color;
  }
  static bool Shown(const Tower* tower, std::size_t skin) {
    return tower->meshDatas[skin].mesh->activeSelf();
  }
};

TEST_F(TowerTest, SetTowerMeshShowsOnlyTheFirstSkinOfAName) {
  Tower* tower = Make(TestFloor(2, {}, {{"A", {kRed}}, {"A", {kBlue}}, {"B", {kGreen}}}));
  tower->SetTowerMesh("A");
  EXPECT_TRUE(Shown(tower, 0));
  EXPECT_FALSE(Shown(tower, 1)) << "a second skin of the same name stays hidden";
  EXPECT_FALSE(Shown(tower, 2));
  tower->SetTowerMesh("B");
  EXPECT_FALSE(Shown(tower, 0));
  EXPECT_TRUE(Shown(tower, 2));
  // Names match exactly and by case, so "a" does not find "A"; a name without a match hides the
  // skin shown before.
  for (const char* unknown : {"a", "C", ""}) {
    tower->SetTowerMesh(unknown);
    EXPECT_FALSE(Shown(tower, 0) || Shown(tower, 1) || Shown(tower, 2)) << "name \"" << unknown << "\"";
  }
}

TEST_F(TowerTest, SkinWithoutMeshIsSkippedAndCannotBeShown) {
  Tower* tower = Make(TestFloor(2, {}, {{"A", {kRed}}, {"B", {kBlue}}}));
  // Inserting at the front shifts the built skins by one: A moves to 1 and B to 2. Index 0 has no
  // mesh, so Shown and ColorOf must not be called on it.
  tower->meshDatas.insert(tower->meshDatas.begin(), Tower::MeshData{"B", nullptr, {}});
  tower->SetTowerMesh("B");
  EXPECT_FALSE(Shown(tower, 1));
  EXPECT_FALSE(Shown(tower, 2)) << "only the first entry named B is considered, and it has no mesh";
  // Darkening has to step over the entry without a mesh and still reach the skins behind it.
  tower->SetTowerShadow(kShadow);
  EXPECT_EQ(ColorOf(tower, 2, 0), kShadow);
}

TEST_F(TowerTest, RestoringANeverDarkenedFloorKeepsItsColours) {
  Tower* tower = Make(TestFloor(2, {}, {{"A", {kRed, kGreen}}, {"B", {kBlue}}}));
  // Transparent black asks for a restore, not a tint. Nothing has been darkened yet, so there are
  // no recorded colours to put back and firstStart stays true.
  tower->SetTowerShadow(glm::vec4(0.0f));
  EXPECT_TRUE(tower->firstStart);
  EXPECT_EQ(ColorOf(tower, 0, 0), kRed);
  EXPECT_EQ(ColorOf(tower, 0, 1), kGreen);
  EXPECT_EQ(ColorOf(tower, 1, 0), kBlue);
}

TEST_F(TowerTest, DarkenThenRestoreReturnsTheRecordedColoursAlsoOfHiddenSkins) {
  Tower* tower = Make(TestFloor(2, {}, {{"A", {kRed, kGreen}}, {"B", {kBlue}}}));
  tower->SetTowerMesh("A");
  tower->SetTowerShadow(kShadow);
  EXPECT_EQ(ColorOf(tower, 0, 1), kShadow);
  EXPECT_EQ(ColorOf(tower, 1, 0), kShadow) << "hidden skins are darkened too";
  tower->SetTowerShadow(kShadow);  // the colours are recorded once, so a second darkening records nothing
  tower->SetTowerShadow({1e-6f, 0, 0, 0});  // equal to transparent black within the colour tolerance
  EXPECT_EQ(ColorOf(tower, 0, 0), kRed);
  EXPECT_EQ(ColorOf(tower, 0, 1), kGreen);
  EXPECT_EQ(ColorOf(tower, 1, 0), kBlue);
  EXPECT_EQ(tower->meshDatas[0].colors, (std::vector<glm::vec4>{kRed, kGreen}));
}

TEST_F(TowerTest, RecolouringOneFloorLeavesOtherFloorsAndTheSharedMaterial) {
  auto shared = std::make_shared<engine::Material>();
  shared->color = kRed;
  const engine::Template tpl("Shared", [shared](engine::GameObject& root) {
    auto* tower = root.AddComponent<Tower>();
    engine::GameObject* skin = root.scene()->CreateGameObject("Mesh A", root.transform());
    // The builder runs once per instance but captures one pointer, so both floors start on the
    // same material. Writing the shadow straight into it would darken the second floor too.
    skin->AddComponent<engine::MeshRenderer>()->sharedMaterials = {shared};
    tower->meshDatas.push_back({"A", skin, {}});
  });
  Tower* first = Make(tpl);
  Tower* second = Make(tpl);
  first->SetTowerShadow(kShadow);
  EXPECT_EQ(ColorOf(first, 0, 0), kShadow);
  EXPECT_EQ(shared->color, kRed);
  EXPECT_EQ(ColorOf(second, 0, 0), kRed);
}

TEST_F(TowerTest, StartAnimationGrowsTheVisualRootInSixTenths) {
  Tower* tower = Make(TestFloor(2, {}));
  tower->StartAnimation();
  EXPECT_EQ(tower->mesh->localScale(), glm::vec3(0.0f));
  // Halfway through the 0.6 s only the bounds are checked, which leaves the easing curve free to
  // change.
  runtime.StepSeconds(0.3);
  const float half = tower->mesh->localScale().x;
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 1.0f);
  runtime.StepSeconds(0.3);
  EXPECT_NEAR(tower->mesh->localScale().x, 1.0f, 1e-5f);
}

TEST_F(TowerTest, RemoveAnimationBlocksSlotsAtOnceAndDestroysAFrameAfterSixTenths) {
  Tower* tower = Make(TestFloor(2, {SlotType::Friendly, SlotType::Enemy}));
  const engine::Ref<Tower> handle(tower);
  const engine::Ref<Slot> slot = tower->slots[1];
  tower->RemoveAnimation();
  EXPECT_EQ(tower->slots[0]->slotType, SlotType::Block);
  EXPECT_EQ(tower->slots[1]->slotType, SlotType::Block);
  // The slot's starting type survives the block, so Enemy can still be read from it while slotType
  // is already Block.
  EXPECT_EQ(tower->slots[1]->startSlotType, SlotType::Enemy);
  // At 0.6 s the shrink has reached scale 0 but the floor still exists; the single frame stepped
  // afterwards destroys it.
  runtime.StepSeconds(0.6);
  ASSERT_TRUE(handle) << "the floor stands for 0.6 s";
  EXPECT_NEAR(tower->mesh->localScale().x, 0.0f, 1e-5f);
  runtime.StepFrame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(slot) << "its slots go with it";
}

TEST_F(TowerTest, FloorWithoutVisualRootPlaysNothingButIsStillRemovedOnTime) {
  Tower* tower = Make(TestFloor(2, {SlotType::Friendly}));
  // With no visual root there is nothing to scale, yet removal must keep the same timing.
  tower->mesh = nullptr;
  const engine::Ref<Tower> handle(tower);
  tower->StartAnimation();
  tower->RemoveAnimation();
  runtime.StepSeconds(0.6);
  EXPECT_TRUE(handle);
  runtime.StepFrame();
  EXPECT_FALSE(handle);
}

TEST_F(TowerTest, SearchMeshTakesTheFirstSkinWhoseNameTheChildContains) {
  Tower* tower = Make(TestFloor(2, {}, {{"Old Gold", {kRed}}, {"Old", {kBlue}}}));
  // "Mesh Old Gold" contains both Gold and Old and goes to Gold, the earlier entry, which leaves
  // "Mesh Old" for the second. Iron is in neither name and stays without a mesh.
  tower->meshDatas = {{"Gold", nullptr, {}}, {"Old", nullptr, {}}, {"Iron", nullptr, {}}};
  tower->SearchMesh();
  ASSERT_TRUE(tower->meshDatas[0].mesh);
  EXPECT_EQ(tower->meshDatas[0].mesh->name, "Mesh Old Gold");
  ASSERT_TRUE(tower->meshDatas[1].mesh);
  EXPECT_EQ(tower->meshDatas[1].mesh->name, "Mesh Old");
  EXPECT_FALSE(tower->meshDatas[2].mesh);

  tower->transform()->Find("Meshs")->gameObject()->name = "Other";
  tower->meshDatas = {{"Gold", nullptr, {}}};
  tower->SearchMesh();
  EXPECT_FALSE(tower->meshDatas[0].mesh) << "without a child named Meshs nothing is found";
}

}  // namespace
}  // namespace leveltest
