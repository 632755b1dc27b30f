/*
 * Pins down which component hooks run, in what order, and when destroyed objects go away.
 * Recorders append their tag and the hook's name to one journal; the tests create, toggle or
 * destroy objects, step the runtime and compare the journal with the expected sequence. Some hooks
 * run inside the call that causes them, others wait for a stepped frame, so tests clear the log
 * between the two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace engine {
namespace {

// AddComponent passes a Recorder no arguments, so it finds the log through this pointer. SetUp
// must set it before a hook runs, since the hooks use it unchecked.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
 public:
  std::string tag;
  void Awake() override { journal->push_back(tag + ".Awake"); }
  void OnEnable() override { journal->push_back(tag + ".OnEnable"); }
  void OnDisable() override { journal->push_back(tag + ".OnDisable"); }
  void Start() override { journal->push_back(tag + ".Start"); }
  void FixedUpdate() override { journal->push_back(tag + ".FixedUpdate"); }
  void Update() override { journal->push_back(tag + ".Update"); }
  void LateUpdate() override { journal->push_back(tag + ".LateUpdate"); }
  void OnDestroy() override { journal->push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal = &log;
    runtime.Scenes().CreateEmptyScene("Test");
  }
  Recorder* Make(const std::string& tag) {
    auto* r = World::NewGameObject(tag)->AddComponent<Recorder>();
    // The tag arrives after AddComponent, so without a build scope Awake and OnEnable have already
    // logged an empty tag. Tests that compare the whole log clear it first.
    r->tag = tag;
    return r;
  }
  // Declared before the runtime and so destroyed after it: hooks that run during the runtime's
  // teardown still have a log to write to.
  std::vector<std::string> log;
  Runtime runtime;
};

TEST_F(LifecycleTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
  Recorder* r = nullptr;
  {
    Scene::BuildScope scope(*World::ActiveScene());
    r = Make("a");
    EXPECT_TRUE(log.empty()) << "a build scope defers the hooks until the recipe has set the fields";
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  log.clear();
  runtime.Clock().fixedDeltaTime = 1.0f;  // no fixed step in a 1/60 s frame
  runtime.StepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  log.clear();
  World::Destroy(r->gameObject());
  EXPECT_TRUE(log.empty()) << "destroy waits for the end of the frame";
  runtime.StepFrame();
  // The object marked for destruction still gets its Update and LateUpdate in this frame. Start is
  // absent, as it ran in the frame before.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsCatchUpWithElapsedTime) {
  Make("a");
  runtime.Frame(0.05f);  // two fixed steps of 0.02 s fit, the rest carries over
  // Only the FixedUpdate entries are counted, because the log also holds the hooks from creation
  // and from the frame itself.
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.FixedUpdate"), 2);
  log.clear();
  runtime.Frame(0.01f);  // 0.06 s in all: the third step
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.FixedUpdate"), 1);
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
  Recorder* r = Make("a");
  r->SetEnabled(false);
  log.clear();
  runtime.StepFrame();
  // Even Start is held back. It is postponed, not lost, and runs in the first frame after
  // enabling.
  EXPECT_TRUE(log.empty());
  r->SetEnabled(true);
  runtime.Clock().fixedDeltaTime = 1.0f;
  runtime.StepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndInactiveObjectsDoNotAwake) {
  Recorder* parent = Make("p");
  Recorder* child = Make("c");
  child->transform()->SetParent(parent->transform());
  GameObject* hidden = World::NewGameObject("h");
  // Deactivated before the component is added, so Awake waits for activation, by which time the
  // tag is set.
  hidden->SetActive(false);
  // Assigned from a std::string: a literal trips g++ 12's false -Wrestrict at -O3 here.
  hidden->AddComponent<Recorder>()->tag = std::string("h");
  log.clear();
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  // The child's own flag is untouched; only its state in the hierarchy follows the parent.
  EXPECT_TRUE(child->gameObject()->activeSelf());
  log.clear();
  hidden->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, HandlesReadAsNoneOnceTheTargetIsDestroyed) {
  Recorder* parent = Make("p");
  Recorder* child = Make("c");
  child->transform()->SetParent(parent->transform());
  Ref<Recorder> childRef(child);
  Ref<GameObject> parentObject(parent->gameObject());
  // A handle converted to the base type must follow the same target and turn null with it.
  Ref<Component> asBase = childRef;
  // Only the parent is destroyed; the child goes with it, as childRef shows after the frame.
  World::Destroy(parent->gameObject());
  EXPECT_TRUE(childRef) << "still there until the end of the frame";
  runtime.StepFrame();
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(parentObject);
  EXPECT_EQ(asBase, nullptr);
  EXPECT_EQ(asBase.Get(), nullptr);

  Recorder* now = Make("n");
  Ref<Recorder> nowRef(now);
  World::DestroyImmediate(now->gameObject());
  EXPECT_FALSE(nowRef) << "an immediate destroy clears handles at once";
}

TEST_F(LifecycleTest, DelayedDestroyHappensAtTheDueFrame) {
  Recorder* r = Make("a");
  Ref<Recorder> ref(r);
  World::Destroy(r->gameObject(), 0.5f);
  // 29 frames make about 0.483 s, just short of the delay.
  runtime.StepFrames(29);
  EXPECT_TRUE(ref);
  runtime.StepFrame();  // 30 frames of 1/60 s = 0.5 s
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FindObjectsOfTypeInCreationOrderSkipsInactive) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Recorder* c = Make("c");
  // An inactive object in the middle shows that skipping it leaves the others in creation order.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(World::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, c}));
  EXPECT_EQ(World::FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{a, b, c}));
}

}  // namespace
}  // namespace engine
