#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "stackfall-content-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directories(dir / "content" / "folder");
    fs::create_directories(dir / "content" / "sub");
    Write("content/SdkReport-Android.json", R"({"sdkDetails":"a;b"})");
    Write("content/both", "exact");
    Write("content/both.txt", "with extension");
    Write("content/folder.txt", "beside the folder");
    Write("content/sub/deep.txt", "deep");
    Write("content/empty.txt", "");
    Write("secret.txt", "outside");
    Resources::SetContentDir(dir / "content");
  }
  void TearDown() override {
    Resources::SetContentDir({});
    fs::remove_all(dir);
  }
  void Write(const std::string& relative, const std::string& text) { std::ofstream(dir / relative) << text; }
  fs::path dir;
};

TEST_F(ResourcesTest, FindsTextByNameWithOrWithoutExtension) {
  EXPECT_EQ(Resources::LoadText("SdkReport-Android"), R"({"sdkDetails":"a;b"})");
  EXPECT_EQ(Resources::LoadText("both"), "exact");
  EXPECT_EQ(Resources::LoadText("folder"), "beside the folder");
  EXPECT_EQ(Resources::LoadText("sub/deep"), "deep");
  EXPECT_EQ(Resources::LoadText("empty"), "");
  EXPECT_EQ(Resources::LoadText("missing"), std::nullopt);
}

TEST_F(ResourcesTest, RefusesNamesThatLeaveTheFolder) {
  const std::string absolute = (dir / "secret").string();
  for (const std::string& name :
       {std::string("../secret"), std::string("sub/../../secret"), absolute, std::string("")}) {
    SCOPED_TRACE(name);
    MemoryLog log;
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
  const std::string saved = old != nullptr ? old : "";
  setenv("STACKFALL_CONTENT_DIR", dir.c_str(), 1);
  EXPECT_EQ(Resources::ContentDir(), dir);
  EXPECT_EQ(Resources::LoadText("secret"), "outside");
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
