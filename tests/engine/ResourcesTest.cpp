/*
 * Looks up text in a temporary content folder and checks which file a name finds, which names are
 * refused and where the folder's location comes from. The location is process-wide state: SetUp
 * points it at the temporary folder, and TearDown resets it so that later tests are unaffected.
 * One file lies just outside the content folder, as the target for names that try to leave it.
 */
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Debug.h"
#include "support/TestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "content" / "folder");
    fs::create_directories(dir / "content" / "sub");
    folder.Write("content/SdkReport-Android.json", R"({"sdkDetails":"a;b"})");
    folder.Write("content/both", "exact");
    folder.Write("content/both.txt", "with extension");
    folder.Write("content/folder.txt", "beside the folder");
    folder.Write("content/sub/deep.txt", "deep");
    folder.Write("content/empty.txt", "");
    folder.Write("secret.txt", "outside");
    Resources::SetContentDir(dir / "content");
  }
  void TearDown() override { testsupport::ResetProcessState(); }
  testsupport::TempFolder folder{"content"};
  // Refers into folder, so it must stay declared after it.
  const fs::path& dir = folder.path();
};

TEST_F(ResourcesTest, FindsTextByNameWithOrWithoutExtension) {
  EXPECT_EQ(Resources::LoadText("SdkReport-Android"), R"({"sdkDetails":"a;b"})");
  EXPECT_EQ(Resources::LoadText("both"), "exact");
  // A directory has this exact name, so the lookup must pass over it and go on to folder.txt.
  EXPECT_EQ(Resources::LoadText("folder"), "beside the folder");
  EXPECT_EQ(Resources::LoadText("sub/deep"), "deep");
  // An empty file gives an empty string, while a missing one gives no value.
  EXPECT_EQ(Resources::LoadText("empty"), "");
  EXPECT_EQ(Resources::LoadText("missing"), std::nullopt);
}

TEST_F(ResourcesTest, RefusesNamesThatLeaveTheFolder) {
  const std::string absolute = (dir / "secret").string();
  for (const std::string& name :
       {std::string("../secret"), std::string("sub/../../secret"), absolute, std::string("")}) {
    SCOPED_TRACE(name);
    // A fresh log for each name, so exactly one record is expected every time.
    testsupport::QuietLog log;
    EXPECT_EQ(Resources::LoadText(name), std::nullopt);
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].text,
              "Resources: refused \"" + name + "\": not a path inside the content folder");
  }
  EXPECT_EQ(Resources::ContentPath("levels/a.csv"), dir / "content" / "levels/a.csv");
}

TEST_F(ResourcesTest, ContentDirComesFromSetterThenEnvironmentThenBuild) {
  EXPECT_EQ(Resources::ContentDir(), dir / "content");
  Resources::SetContentDir({});
  const char* old = std::getenv("STACKFALL_CONTENT_DIR");
  // Copied because the setenv calls below may invalidate the pointer from getenv.
  const std::string saved = old != nullptr ? old : "";
  setenv("STACKFALL_CONTENT_DIR", dir.c_str(), 1);
  EXPECT_EQ(Resources::ContentDir(), dir);
  EXPECT_EQ(Resources::LoadText("secret"), "outside");
  // An empty variable counts as unset, so the built-in default applies.
  setenv("STACKFALL_CONTENT_DIR", "", 1);
  EXPECT_EQ(Resources::ContentDir(), fs::path(STACKFALL_DEFAULT_CONTENT_DIR));
  if (old != nullptr) {
    setenv("STACKFALL_CONTENT_DIR", saved.c_str(), 1);
  } else {
    unsetenv("STACKFALL_CONTENT_DIR");
  }
}

}  // namespace
}  // namespace engine
