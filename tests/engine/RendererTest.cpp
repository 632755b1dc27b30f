/*
 * Checks when renderers share a material and when they get one of their own. The fixture's
 * template puts the same two materials on each copy, and sharedMaterial() reads a slot as it is,
 * while material() and materials() first swap a shared material for a private copy stored back in
 * the slot. Colour changes then show who still shares. A separate test covers colours stored by
 * name on a material.
 */
#include <gtest/gtest.h>

#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace engine {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.Scenes().CreateEmptyScene("Test");
    palette->color = kBlue;
    floorTemplate = Template("Floor", [this](GameObject& root) {
      root.AddComponent<MeshRenderer>()->sharedMaterials = {palette, trim};
    });
  }
  MeshRenderer* Copy() {
    return World::Instantiate(floorTemplate, {0, 0, 0}, glm::quat(1, 0, 0, 0))->GetComponent<MeshRenderer>();
  }

  std::shared_ptr<Material> palette = std::make_shared<Material>();
  std::shared_ptr<Material> trim = std::make_shared<Material>();
  Template floorTemplate;
  // Declared last and so destroyed first, while the template and the materials still exist.
  Runtime runtime;
};

TEST_F(RendererTest, OwnMaterialsAreCopiesMadeOnce) {
  MeshRenderer* a = Copy();
  MeshRenderer* b = Copy();
  a->material()->color = kRed;
  // Asking for all materials makes the second slot private too, so trim keeps its colour.
  a->materials()[1]->color = kRed;

  EXPECT_EQ(a->material()->color, kRed);
  EXPECT_EQ(b->sharedMaterial()->color, kBlue) << "the other copy keeps the shared colour";
  EXPECT_EQ(palette->color, kBlue) << "the template's material is untouched";
  EXPECT_EQ(trim->color, Color(1.0f));
  EXPECT_NE(a->sharedMaterials[0], palette) << "the shared slot now holds the renderer's own copy";
  EXPECT_EQ(a->sharedMaterial(), a->material()) << "later calls return the same copy";
  EXPECT_EQ(b->sharedMaterials[0], palette);

  // A slot given a new shared material is copied again on the next call.
  a->sharedMaterials[0] = palette;
  EXPECT_NE(a->material(), palette);
  EXPECT_EQ(a->material()->color, kBlue);
}

TEST_F(RendererTest, ChangingASharedMaterialChangesEveryUserAtOnce) {
  MeshRenderer* a = Copy();
  MeshRenderer* b = Copy();
  MeshRenderer* own = Copy();
  // Called only for its effect: the slots become private while palette is still blue, so the later
  // red does not reach them.
  own->materials();
  palette->SetColor("_Color", kRed);
  EXPECT_EQ(a->sharedMaterial()->color, kRed);
  EXPECT_EQ(b->sharedMaterial()->color, kRed);
  EXPECT_EQ(own->material()->color, kBlue) << "a renderer with its own copy no longer follows";
}

TEST_F(RendererTest, EmptySlotsStayEmpty) {
  auto* renderer = World::NewGameObject("bare")->AddComponent<MeshRenderer>();
  EXPECT_EQ(renderer->material(), nullptr);
  EXPECT_EQ(renderer->sharedMaterial(), nullptr);
  renderer->sharedMaterials = {nullptr, palette};
  EXPECT_EQ(renderer->materials()[0], nullptr);
  // An empty slot ahead of it does not stop this one from being copied.
  EXPECT_NE(renderer->materials()[1], palette);
}

TEST(MaterialTest, NamedColoursWithTheMainColourUnderItsName) {
  Material sky;
  sky.SetColor("_TopColor", kRed);
  sky.SetColor("_Color", kBlue);
  EXPECT_EQ(sky.GetColor("_TopColor"), kRed);
  EXPECT_EQ(sky.color, kBlue);
  EXPECT_EQ(sky.GetColor("_Color"), kBlue);
  // A name never set reads as Color(0.0f), so only HasColor tells it apart from a stored colour of
  // that value.
  EXPECT_EQ(sky.GetColor("_BottomColor"), Color(0.0f));
  EXPECT_TRUE(sky.HasColor("_TopColor"));
  EXPECT_FALSE(sky.HasColor("_BottomColor"));
}

}  // namespace
}  // namespace engine
