/*
 * Verifies the order in which a StatedBehaviour calls its states. Probe states append a tagged
 * line to a shared journal on entry, exit and each kind of tick, so a test compares the whole
 * sequence at once. SetState drives entry and exit, while StepFrame drives the ticks that the run
 * flags allow. The journal pointer is aimed at the fixture's own log before any state is made.
 */
#include "core/StatedBehaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/World.h"

namespace {

// Global because the probes reach it without a reference to the fixture. SetUp points it at the
// current test's log, and a Probe callback that runs earlier would dereference null.
std::vector<std::string>* journal = nullptr;

class Probe : public State {
 public:
  Probe(engine::GameObject* owner, std::string tag) : State(owner), tag_(std::move(tag)) {}
  void TickFixed() override { journal->push_back(tag_ + ".TickFixed"); }
  void Tick() override { journal->push_back(tag_ + ".Tick"); }
  void TickLate() override { journal->push_back(tag_ + ".TickLate"); }
  void OnStateEnter() override { journal->push_back(tag_ + ".Enter"); }
  void OnStateExit() override { journal->push_back(tag_ + ".Exit"); }

 private:
  std::string tag_;
};

class Driven : public StatedBehaviour {};

// A state that hands over to a fresh state from inside its own tick.
class Relay : public State {
 public:
  Relay(engine::GameObject* owner, StatedBehaviour* machine) : State(owner), machine_(machine) {}
  void Tick() override {
    // Replaces the state whose Tick is still on the call stack. The machine has to keep the old
    // state alive until this method returns.
    machine_->SetState(std::make_unique<Probe>(attachedObj.Get(), "next"));
    journal->push_back("relay still running");
  }

 private:
  StatedBehaviour* machine_;
};

class StatedBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal = &log;
    runtime.Scenes().CreateEmptyScene("Test");
    runtime.Clock().fixedDeltaTime = 1.0f / 60.0f;  // one fixed step per frame
    machine = engine::World::NewGameObject("Machine")->AddComponent<Driven>();
  }
  std::unique_ptr<Probe> Make(const std::string& tag) {
    return std::make_unique<Probe>(machine->gameObject(), tag);
  }

  // Declared before runtime and so destroyed after it, which keeps the journal's target valid
  // while the runtime shuts down.
  std::vector<std::string> log;
  engine::Runtime runtime;
  Driven* machine = nullptr;
};

TEST_F(StatedBehaviourTest, EnteringAFreshStateOfTheCurrentKindExitsFirstThenEnters) {
  machine->SetState(Make("a"));
  // A new object with the same tag still counts as a change, so the old one exits before the new
  // one enters.
  machine->SetState(Make("a"));
  machine->SetState(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Enter", "a.Exit", "a.Enter", "a.Exit"}));
  EXPECT_EQ(machine->currentState, nullptr);
  // Ticking is switched on with no current state, so the frame has to cope with the null pointer.
  machine->runUpdate = true;
  log.clear();
  runtime.StepFrame();
  EXPECT_TRUE(log.empty()) << "no state, no ticks";
}

TEST_F(StatedBehaviourTest, SettingTheCurrentStateAgainExitsThenEntersIt) {
  machine->SetState(Make("a"));
  const State* current = machine->currentState.get();
  // The argument is moved out of the machine's own member. SetState must still exit and re-enter
  // that object and end up holding it, which the pointer comparison below confirms.
  machine->SetState(std::move(machine->currentState));
  EXPECT_EQ(log, (std::vector<std::string>{"a.Enter", "a.Exit", "a.Enter"}));
  EXPECT_EQ(machine->currentState.get(), current) << "the state stays current";
  machine->runUpdate = true;
  runtime.StepFrame();
  EXPECT_EQ(log.back(), "a.Tick");
}

TEST_F(StatedBehaviourTest, StateKnowsItsOwnersObjectAndTransform) {
  machine->SetState(Make("a"));
  EXPECT_EQ(machine->currentState->attachedObj.Get(), machine->gameObject());
  EXPECT_EQ(machine->currentState->transform(), machine->transform());
  engine::World::DestroyImmediate(machine->gameObject());
  // A state built without an owner must answer with a null transform instead of following the null
  // object.
  Probe orphan(nullptr, "o");
  EXPECT_EQ(orphan.transform(), nullptr);
}

TEST_F(StatedBehaviourTest, EachRunFlagGatesItsOwnTick) {
  machine->SetState(Make("s"));
  struct Case {
    bool fixed, update, late;
    std::vector<std::string> expected;
  };
  // The last case also fixes the order within a frame: fixed, then normal, then late.
  const std::vector<Case> cases = {
      {false, false, false, {}},
      {false, true, false, {"s.Tick"}},
      {true, false, false, {"s.TickFixed"}},
      {false, false, true, {"s.TickLate"}},
      {true, true, true, {"s.TickFixed", "s.Tick", "s.TickLate"}},
  };
  for (const Case& c : cases) {
    machine->runFixedUpdate = c.fixed;
    machine->runUpdate = c.update;
    machine->runLateUpdate = c.late;
    // Drops the Enter line and the ticks of the previous case, so the log holds one frame only.
    log.clear();
    runtime.StepFrame();
    EXPECT_EQ(log, c.expected) << c.fixed << c.update << c.late;
  }
  machine->CancelAllUpdates();
  EXPECT_FALSE(machine->runUpdate || machine->runFixedUpdate || machine->runLateUpdate);
  EXPECT_NE(machine->currentState, nullptr) << "cancelling the updates keeps the state";
}

TEST_F(StatedBehaviourTest, AStateMayReplaceItselfFromItsOwnTick) {
  machine->SetState(std::make_unique<Relay>(machine->gameObject(), machine));
  machine->runUpdate = true;
  runtime.StepFrame();
  runtime.StepFrame();
  // Frame one runs the relay: next is entered inside the call, then the rest of the relay's Tick
  // runs. The new state gets no tick in that frame; its first comes in frame two.
  EXPECT_EQ(log, (std::vector<std::string>{"next.Enter", "relay still running", "next.Tick"}));
}

TEST_F(StatedBehaviourTest, FieldStateSwitchLeavesCurrentStateAlone) {
  machine->SetState(Make("current"));
  Probe a(machine->gameObject(), "a");
  Probe b(machine->gameObject(), "b");
  log.clear();
  // This overload takes the state to leave and the state to enter as plain pointers, skips
  // whichever is null and does not touch currentState. The probes live on the stack, so the
  // machine must not take ownership of them.
  machine->SetState(&a, &b);
  machine->SetState(nullptr, &a);
  machine->SetState(&b, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Exit", "b.Enter", "a.Enter", "b.Exit"}));
  machine->runUpdate = true;
  log.clear();
  runtime.StepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"current.Tick"}));
}

TEST_F(StatedBehaviourTest, StartRecordsTheObjectName) {
  runtime.StepFrame();
  EXPECT_EQ(machine->objName, "Machine");
}

}  // namespace
