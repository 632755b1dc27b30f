/*
 * Checks that an animator keeps an ordered log of triggers beside a set or unset state for each
 * name, and that it stores named parameters. The fixture gives every test a new runtime, an empty
 * scene and one animator, so no test sees another's triggers. No frame is stepped: the
 * expectations read what the calls themselves changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.Scenes().CreateEmptyScene("Test");
    animator = World::NewGameObject("figure")->AddComponent<Animator>();
  }
  Runtime runtime;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggersAreLoggedInOrderAndStaySetUntilReset) {
  EXPECT_EQ(animator->lastTrigger(), "");
  animator->SetTrigger("Push");
  animator->SetTrigger("Idle");
  // Push is already set here, yet the repeat still gets its own log entry.
  animator->SetTrigger("Push");
  EXPECT_EQ(animator->triggerLog(), (Log{"Push", "Idle", "Push"}));
  EXPECT_EQ(animator->lastTrigger(), "Push");
  EXPECT_TRUE(animator->IsTriggerSet("Idle"));
  animator->ResetTrigger("Idle");
  EXPECT_FALSE(animator->IsTriggerSet("Idle"));
  EXPECT_EQ(animator->triggerLog().size(), 3u) << "resetting does not rewrite the log";
  animator->ClearTriggerLog();
  EXPECT_TRUE(animator->triggerLog().empty());
  EXPECT_EQ(animator->lastTrigger(), "");
}

TEST_F(AnimatorTest, DisabledOrHiddenAnimatorIgnoresTriggers) {
  animator->SetEnabled(false);
  animator->SetTrigger("Dance");
  // Enabled again before the second case, so that the inactive object alone has to stop Victory.
  animator->SetEnabled(true);
  animator->gameObject()->SetActive(false);
  animator->SetTrigger("Victory");
  animator->gameObject()->SetActive(true);
  // Read after both states are restored: an ignored trigger is dropped, not queued for later.
  EXPECT_TRUE(animator->triggerLog().empty());
  EXPECT_FALSE(animator->IsTriggerSet("Dance"));
  animator->SetTrigger("Idle");
  EXPECT_EQ(animator->triggerLog(), (Log{"Idle"}));
}

TEST_F(AnimatorTest, ParametersDefaultToZeroAndKeepTheirValues) {
  EXPECT_FALSE(animator->GetBool("run"));
  EXPECT_EQ(animator->GetFloat("blend"), 0.0f);
  EXPECT_EQ(animator->GetInteger("pose"), 0);
  animator->SetBool("run", true);
  animator->SetFloat("blend", 0.25f);
  animator->SetInteger("pose", 3);
  EXPECT_TRUE(animator->GetBool("run"));
  EXPECT_EQ(animator->GetFloat("blend"), 0.25f);
  EXPECT_EQ(animator->GetInteger("pose"), 3);
}

}  // namespace
}  // namespace engine
