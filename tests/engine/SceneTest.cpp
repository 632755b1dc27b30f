#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "support/TestSupport.h"

namespace engine {
namespace {

std::vector<std::string>* journal = nullptr;

// Records its hooks and runs an action the first time one of them is called, so a test can change the scene
// while the engine is walking it (and the action, which may capture the test's locals, never runs at
// teardown).
class Actor : public Component {
 public:
  std::string tag;
  std::function<void(Actor&)> onEnable;
  std::function<void(Actor&)> onUpdate;
  std::function<void(Actor&)> onDisable;
  std::function<void(Actor&)> onDestroy;
  int updates = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update", onUpdate);
  }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }

 private:
  void Note(const char* hook) { journal->push_back(tag + "." + hook); }
  void Note(const char* hook, std::function<void(Actor&)>& action) {
    Note(hook);
    if (!action) return;
    const auto once = std::exchange(action, nullptr);
    once(*this);
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal = &log;
    runtime.Scenes().CreateEmptyScene("Test");
    runtime.Clock().fixedDeltaTime = 1.0f;  // no fixed steps in the frames of these tests
  }
  Actor* Make(const std::string& tag, Actor* parent = nullptr) {
    GameObject* object = World::NewGameObject(tag, parent != nullptr ? parent->transform() : nullptr);
    auto* actor = object->AddComponent<Actor>();
    actor->tag = tag;
    return actor;
  }
  long Count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }

  std::vector<std::string> log;
  Runtime runtime;
};

TEST_F(SceneTest, ReparentingInsideADeactivationWalkLeavesTheMovedChildEnabled) {
  Actor* parent = Make("p");
  Actor* first = Make("c1", parent);
  Actor* moved = Make("c2", parent);
  Actor* last = Make("c3", parent);
  first->onDisable = [&](Actor&) { moved->transform()->SetParent(nullptr); };
  log.clear();
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p.OnDisable", "c1.OnDisable", "c3.OnDisable"}));
  EXPECT_TRUE(moved->isActiveAndEnabled());
  EXPECT_FALSE(last->isActiveAndEnabled());
  EXPECT_EQ(parent->transform()->childCount(), 2);
}

TEST_F(SceneTest, ParentAndChildDestroyedInTheSameFrameEachDieOnceChildFirst) {
  // Every order of the two requests, and a later delayed destroy of the child that the parent's overtakes.
  const std::vector<std::vector<std::string>> orders = {{"p", "c"}, {"c", "p"}, {"p", "c-later"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order[0] + " then " + order[1]);
    Actor* parent = Make("p");
    Actor* child = Make("c", parent);
    Ref<Actor> childRef(child);
    runtime.StepFrame();
    log.clear();
    for (const std::string& which : order) {
      if (which == "p") World::Destroy(parent->gameObject());
      if (which == "c") World::Destroy(child->gameObject());
      if (which == "c-later") World::Destroy(child->gameObject(), 1.0f);
    }
    runtime.StepFrame();
    EXPECT_EQ(Count("c.OnDestroy"), 1);
    EXPECT_EQ(Count("p.OnDestroy"), 1);
    EXPECT_LT(std::find(log.begin(), log.end(), "c.OnDestroy"),
              std::find(log.begin(), log.end(), "p.OnDestroy"));
    EXPECT_FALSE(childRef);
    runtime.StepSeconds(1.5);
    EXPECT_EQ(Count("c.OnDestroy"), 1) << "the delayed request of a destroyed object is dropped";
    EXPECT_EQ(World::ActiveScene()->ObjectCount(), 0u);
  }
}

TEST_F(SceneTest, ObjectSpawnedUnderAParentBeingDestroyedGoesWithIt) {
  Actor* parent = Make("p");
  Ref<GameObject> spawned;
  parent->onDestroy = [&](Actor& self) { spawned = World::NewGameObject("debris", self.transform()); };
  World::Destroy(parent->gameObject());
  runtime.StepFrame();
  EXPECT_FALSE(spawned) << "nothing survives under a destroyed parent";
  runtime.StepFrame();
  EXPECT_EQ(World::ActiveScene()->ObjectCount(), 0u);
}

TEST_F(SceneTest, ComponentDestroyingItsOwnObjectInUpdateCanStillTouchItself) {
  for (const bool immediate : {true, false}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    Actor* self = Make("s");
    Actor* next = Make("n");
    Ref<Actor> selfRef(self);
    self->onUpdate = [&](Actor& me) {
      if (immediate) {
        World::DestroyImmediate(me.gameObject());
      } else {
        World::Destroy(me.gameObject());
      }
      me.tag += "!";  // the object's memory lives until the end of the frame
      me.transform()->SetLocalPosition({1.0f, 2.0f, 3.0f});
    };
    runtime.StepFrame();
    EXPECT_EQ(next->updates, 1) << "the components after it still update";
    EXPECT_FALSE(selfRef);
    runtime.StepFrame();
    EXPECT_EQ(next->updates, 2);
    EXPECT_EQ(Count("s.OnDestroy"), 1);
    World::DestroyImmediate(next->gameObject());
  }
}

TEST_F(SceneTest, DeactivatingItselfInOnEnableEndsDisabledAndStartsOnlyWhenShown) {
  GameObject* object = World::NewGameObject("o");
  object->SetActive(false);
  auto* shy = object->AddComponent<Actor>();
  shy->tag = "shy";
  auto* other = object->AddComponent<Actor>();
  other->tag = "other";
  shy->onEnable = [](Actor& self) { self.gameObject()->SetActive(false); };
  object->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"shy.Awake", "shy.OnEnable", "shy.OnDisable"}));
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(shy->isActiveAndEnabled());
  runtime.StepFrame();
  EXPECT_EQ(shy->updates + other->updates, 0);
  EXPECT_FALSE(shy->HasStarted());

  log.clear();
  object->SetActive(true);
  runtime.StepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"shy.OnEnable", "other.Awake", "other.OnEnable", "shy.Start",
                                           "other.Start", "shy.Update", "other.Update"}));
}

TEST_F(SceneTest, KeepingAnObjectAcrossLoadsInsideUpdateSkipsNoOtherUpdate) {
  Actor* first = Make("a");
  Actor* second = Make("b");
  Actor* third = Make("c");
  first->onUpdate = [](Actor& self) { World::DontDestroyOnLoad(self.gameObject()); };
  runtime.StepFrame();
  EXPECT_EQ((std::vector<int>{first->updates, second->updates, third->updates}), (std::vector<int>{1, 1, 1}));
  runtime.StepFrame();
  EXPECT_EQ((std::vector<int>{first->updates, second->updates, third->updates}), (std::vector<int>{2, 2, 2}));
  EXPECT_EQ(first->gameObject()->scene(), &runtime.Scenes().PersistentScene());
}

TEST_F(SceneTest, ChildParentedIntoAnotherSceneMovesThereAndOutlivesTheLoad) {
  runtime.Scenes().Registry().Add("Next", nullptr);
  Actor* keeper = Make("k");
  World::DontDestroyOnLoad(keeper->gameObject());
  Actor* child = Make("c");
  Actor* grandchild = Make("g", child);
  child->transform()->SetParent(keeper->transform());
  EXPECT_EQ(grandchild->gameObject()->scene(), &runtime.Scenes().PersistentScene());
  runtime.Scenes().LoadScene("Next");
  runtime.StepFrame();
  ASSERT_EQ(keeper->transform()->childCount(), 1);
  EXPECT_EQ(keeper->transform()->GetChild(0)->gameObject()->name, "c");
  EXPECT_EQ(Count("c.OnDestroy") + Count("g.OnDestroy"), 0);
  EXPECT_EQ(World::FindObjectsOfType<Actor>(), (std::vector<Actor*>{keeper, child, grandchild}));
}

// Lookups are answered from lists kept per type: they must follow every way a component comes and goes.
TEST_F(SceneTest, FoundComponentsFollowDestructionMovesAndAdditionsInCreationOrder) {
  Scene& scene = *runtime.Scenes().ActiveScene();
  Actor* a = Make("a");
  Actor* b = Make("b");
  Actor* c = Make("c");
  Actor* d = Make("d");
  EXPECT_EQ(scene.FindObjectsOfType<Actor>(), (std::vector<Actor*>{a, b, c, d}));
  EXPECT_EQ(scene.FindObjectsOfType<Transform>().size(), 4u);
  World::Destroy(b->gameObject());
  runtime.StepFrame();  // the destroyed object leaves the scene's lists at the end of the frame
  Actor* e = Make("e");
  EXPECT_EQ(scene.FindObjectsOfType<Actor>(), (std::vector<Actor*>{a, c, d, e}));
  World::DontDestroyOnLoad(c->gameObject());
  EXPECT_EQ(scene.FindObjectsOfType<Actor>(), (std::vector<Actor*>{a, d, e}));
  EXPECT_EQ(World::FindObjectsOfType<Actor>(), (std::vector<Actor*>{c, a, d, e}));
  World::DestroyImmediate(a->gameObject());
  EXPECT_EQ(scene.FindObjectOfType<Actor>(), d);
  runtime.StepFrame();
  Actor* f = Make("f");
  EXPECT_EQ(scene.FindObjectsOfType<Actor>(), (std::vector<Actor*>{d, e, f}));
  EXPECT_EQ(scene.FindObjectsOfType<Transform>().size(), 3u);
  d->gameObject()->SetActive(false);
  EXPECT_EQ(scene.FindObjectsOfType<Actor>(), (std::vector<Actor*>{e, f}));
  EXPECT_EQ(scene.FindObjectsOfType<Actor>(true), (std::vector<Actor*>{d, e, f}));
}

// Switched-off components leave the passes and come back in their creation place, also when they are
// switched on or off during a pass and after the scene has dropped destroyed ones. More than 128 components,
// so places on both sides of 64 and 128 are switched.
TEST_F(SceneTest, UpdateOrderStaysCreationOrderAsComponentsComeAndGo) {
  std::vector<Actor*> actors;
  for (int i = 0; i < 130; ++i) actors.push_back(Make(std::to_string(i)));
  const auto updates = [&] {
    std::vector<std::string> tags;
    for (const std::string& entry : log) {
      if (entry.ends_with(".Update")) tags.push_back(entry.substr(0, entry.size() - 7));
    }
    log.clear();
    return tags;
  };
  const auto allBut = [](std::vector<int> skipped, std::vector<std::string> extra = {}) {
    std::vector<std::string> tags;
    for (int i = 0; i < 130; ++i) {
      if (std::find(skipped.begin(), skipped.end(), i) == skipped.end()) tags.push_back(std::to_string(i));
    }
    tags.insert(tags.end(), extra.begin(), extra.end());
    return tags;
  };
  runtime.StepFrame();
  EXPECT_EQ(updates(), allBut({}));

  actors[1]->SetEnabled(false);
  actors[64]->SetEnabled(false);
  actors[65]->gameObject()->SetActive(false);
  actors[128]->SetEnabled(false);
  runtime.StepFrame();
  EXPECT_EQ(updates(), allBut({1, 64, 65, 128}));
  actors[128]->SetEnabled(true);
  actors[65]->gameObject()->SetActive(true);
  actors[64]->SetEnabled(true);
  actors[1]->SetEnabled(true);
  runtime.StepFrame();
  EXPECT_EQ(updates(), allBut({}));

  actors[64]->SetEnabled(false);
  actors[66]->SetEnabled(false);
  actors[127]->SetEnabled(false);
  actors[63]->onUpdate = [&](Actor&) {
    actors[64]->SetEnabled(true);  // later, in the next word: runs in this pass
    actors[5]->SetEnabled(false);  // already passed
  };
  actors[100]->onUpdate = [&](Actor&) {
    actors[127]->SetEnabled(true);   // later in the same word
    actors[101]->SetEnabled(false);  // the very next place
  };
  actors[110]->onUpdate = [&](Actor&) { Make("new"); };  // added during the pass: waits for its Start
  runtime.StepFrame();
  EXPECT_EQ(updates(), allBut({66, 101}));
  runtime.StepFrame();
  EXPECT_EQ(updates(), allBut({5, 66, 101}, {"new"}));

  World::Destroy(actors[0]->gameObject());
  World::DestroyImmediate(actors[70]);
  runtime.StepFrame();  // 0 still updates; both leave the lists at the end of this frame
  EXPECT_EQ(updates(), allBut({5, 66, 70, 101}, {"new"}));
  actors[71]->SetEnabled(false);
  actors[129]->gameObject()->SetActive(false);
  runtime.StepFrame();
  EXPECT_EQ(updates(), allBut({0, 5, 66, 70, 71, 101, 129}, {"new"}));
  actors[129]->gameObject()->SetActive(true);
  actors[71]->SetEnabled(true);
  actors[5]->SetEnabled(true);
  runtime.StepFrame();
  EXPECT_EQ(updates(), allBut({0, 66, 70, 101}, {"new"}));
}

// Destroyed components leave every search and pass at once; the lists themselves are walked to drop them only
// once an eighth of a scene's components has gone. Before and after that, order and switching hold, at the
// 64-place word edges too.
TEST_F(SceneTest, DestroyedComponentsLeaveAtOnceAndTheListsDropThemInBulk) {
  Scene& scene = *runtime.Scenes().ActiveScene();
  std::vector<Actor*> actors;
  for (int i = 0; i < 130; ++i) actors.push_back(Make(std::to_string(i)));
  const auto updated = [&] {
    std::vector<std::string> tags;
    for (const std::string& entry : log) {
      if (entry.ends_with(".Update")) tags.push_back(entry.substr(0, entry.size() - 7));
    }
    log.clear();
    return tags;
  };
  const auto tagsOf = [](const std::vector<Actor*>& list) {
    std::vector<std::string> tags;
    for (const Actor* actor : list) tags.push_back(actor->tag);
    return tags;
  };
  std::vector<int> gone;
  const auto remaining = [&](std::vector<std::string> extra = {}) {
    std::vector<std::string> tags;
    for (int i = 0; i < 130; ++i) {
      if (std::find(gone.begin(), gone.end(), i) == gone.end()) tags.push_back(std::to_string(i));
    }
    tags.insert(tags.end(), extra.begin(), extra.end());
    return tags;
  };
  runtime.StepFrame();
  log.clear();

  // A few: below the bulk size.
  for (int i : {0, 70}) {
    World::Destroy(actors[static_cast<std::size_t>(i)]->gameObject());
    gone.push_back(i);
  }
  runtime.StepFrame();
  log.clear();
  runtime.StepFrame();
  EXPECT_EQ(updated(), remaining());
  EXPECT_EQ(tagsOf(scene.FindObjectsOfType<Actor>(true)), remaining());

  // Enough for the lists to be walked, at both sides of the word edges, one destroyed at once.
  for (int i : {1, 2, 3, 62, 63, 64, 65, 66, 100, 101, 102, 103, 104, 105, 126, 127, 128}) {
    World::Destroy(actors[static_cast<std::size_t>(i)]->gameObject());
    gone.push_back(i);
  }
  World::DestroyImmediate(actors[129]);
  gone.push_back(129);
  const std::vector<Actor*> meanwhile = scene.FindObjectsOfType<Actor>();
  EXPECT_EQ(std::count(meanwhile.begin(), meanwhile.end(), actors[129]), 0);
  EXPECT_EQ(std::count(meanwhile.begin(), meanwhile.end(), actors[1]), 1)
      << "destroyed at the end of the frame";
  runtime.StepFrame();
  log.clear();
  EXPECT_EQ(tagsOf(scene.FindObjectsOfType<Actor>()), remaining());
  Actor* added = Make("new");
  runtime.StepFrame();
  EXPECT_EQ(updated(), remaining({"new"}));
  EXPECT_EQ(scene.FindObjectsOfType<Actor>().back(), added);

  actors[61]->SetEnabled(false);
  actors[67]->gameObject()->SetActive(false);
  runtime.StepFrame();
  gone.push_back(61);
  gone.push_back(67);
  EXPECT_EQ(updated(), remaining({"new"}));
  actors[67]->gameObject()->SetActive(true);
  actors[61]->SetEnabled(true);
  gone.resize(gone.size() - 2);
  runtime.StepFrame();
  EXPECT_EQ(updated(), remaining({"new"}));
  EXPECT_EQ(tagsOf(scene.FindObjectsOfType<Actor>()), remaining({"new"}));
}

// The stamp of a type's list stays while the list does and moves, to a value never seen before, when a
// component of the type joins it or leaves it.
TEST_F(SceneTest, TypeStampMovesOnlyWhenTheListOfItsTypeChanges) {
  Scene& scene = *runtime.Scenes().ActiveScene();
  Actor* first = Make("a");
  const std::uint64_t one = scene.TypeStamp<Actor>();
  runtime.StepFrame();
  first->gameObject()->SetActive(false);  // hidden components stay in the list
  EXPECT_EQ(scene.TypeStamp<Actor>(), one);
  World::NewGameObject("plain");  // a transform only: not an Actor
  EXPECT_EQ(scene.TypeStamp<Actor>(), one);
  EXPECT_NE(scene.TypeStamp<Transform>(), one);
  Make("b");
  const std::uint64_t two = scene.TypeStamp<Actor>();
  EXPECT_NE(two, one);
  World::Destroy(first->gameObject());
  for (int frame = 0; frame < 2; ++frame) runtime.StepFrame();  // half of the scene's components have gone
  const std::uint64_t three = scene.TypeStamp<Actor>();
  EXPECT_NE(three, two);
  EXPECT_NE(three, one);
  Scene& other = runtime.Scenes().PersistentScene();
  EXPECT_NE(other.TypeStamp<Actor>(), three);
  EXPECT_EQ(World::TypeStamp<Actor>(), std::make_pair(other.TypeStamp<Actor>(), three));
}

TEST_F(SceneTest, RegisteringANameAgainReplacesItsBuilderInItsPlace) {
  SceneRegistry registry;
  std::string built;
  EXPECT_EQ(registry.Add("A", [&](Scene&) { built += "a"; }), 0);
  EXPECT_EQ(registry.Add("B", [&](Scene&) { built += "b"; }), 1);
  EXPECT_EQ(registry.Add("A", [&](Scene&) { built += "A"; }), 0);
  ASSERT_EQ(registry.Scenes().size(), 2u);
  ASSERT_EQ(registry.Find("A"), registry.At(0));
  ASSERT_EQ(registry.Find("B"), registry.At(1));
  EXPECT_EQ(registry.Find("B")->buildIndex, 1);
  EXPECT_EQ(registry.Find("C"), nullptr);
  Scene scene("S", 0);
  registry.Find("A")->build(scene);
  registry.At(1)->build(scene);
  EXPECT_EQ(built, "Ab");
}

TEST_F(SceneTest, SecondLoadRequestOfAFrameReplacesTheFirst) {
  std::vector<std::string> built;
  SceneRegistry& registry = runtime.Scenes().Registry();
  registry.Add("A", [&](Scene&) { built.push_back("A"); });
  registry.Add("B", [&](Scene& scene) {
    built.push_back("B");
    scene.CreateGameObject("b");
    runtime.Scenes().LoadScene("A");  // requested while loading: carried out at the end of the next frame
  });
  Actor* loader = Make("l");
  loader->onUpdate = [&](Actor&) {
    EXPECT_TRUE(runtime.Scenes().LoadScene("A"));
    EXPECT_TRUE(runtime.Scenes().LoadScene("B"));
    testsupport::QuietLog errors;
    EXPECT_FALSE(runtime.Scenes().LoadScene("Missing")) << "an unknown name leaves the pending load alone";
    EXPECT_TRUE(errors.Contains("Scene 'Missing' cannot be loaded: no scene of that name is registered."));
  };
  runtime.StepFrame();
  EXPECT_EQ(built, (std::vector<std::string>{"B"}));
  EXPECT_EQ(World::ActiveScene()->name(), "B");
  EXPECT_EQ(Count("l.OnDestroy"), 1);
  runtime.StepFrame();
  EXPECT_EQ(built, (std::vector<std::string>{"B", "A"}));
  runtime.StepFrame();
  EXPECT_EQ(built.size(), 2u);
}

}  // namespace
}  // namespace engine
