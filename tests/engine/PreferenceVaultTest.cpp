/*
 * Checks how Preferences works with a storage backend supplied from outside, using a vault that
 * records what it is asked to do. A store starts from a set of values and collects changes in
 * memory; Save then passes the vault the values together with the keys that changed. The vault's
 * record is held by the test, so it outlives the store and can feed a second one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Preferences.h"

namespace engine {
namespace {

// A vault that keeps what it is handed, as a platform's storage would, and can be told to refuse writes.
struct RecordingVault final : PreferenceVault {
  // The store owns its vault, so the record is kept outside it, where the test can still read it
  // after the store is gone.
  struct Shared {
    Values stored;
    std::vector<Keys> writes;
    std::vector<std::string> keptAside;
    bool refuse = false;
  };
  explicit RecordingVault(Shared& shared) : shared(shared) {}

  bool Write(const Values& values, const Keys& changed) override {
    // Recorded before the refusal check, so the list counts attempts and not only successful
    // writes.
    shared.writes.push_back(changed);
    if (shared.refuse) return false;
    for (const std::string& key : changed) {
      // A changed key with no value was deleted, so it is erased here; skipping it would bring the
      // old value back on reopening.
      if (const auto it = values.find(key); it != values.end()) {
        shared.stored.insert_or_assign(key, it->second);
      } else {
        shared.stored.erase(key);
      }
    }
    return true;
  }
  std::optional<std::filesystem::path> KeepAside(std::string_view key, std::string_view text,
                                                 std::string&) const override {
    shared.keptAside.emplace_back(text);
    // Only a name is made up here, and no file is created.
    return std::filesystem::path(std::string(key) + ".kept");
  }

  Shared& shared;
};

TEST(PreferenceVaultTest, SavesHandOnlyTheChangedKeysAndAReopenedStoreReadsThemBack) {
  RecordingVault::Shared shared;
  shared.stored = {{"coins", 5}, {"name", std::string("old")}};
  {
    Preferences prefs(std::make_unique<RecordingVault>(shared), shared.stored);
    EXPECT_TRUE(prefs.IsPersistent());
    EXPECT_EQ(prefs.GetInt("coins"), 5);
    prefs.SetInt("coins", 7);
    prefs.DeleteKey("name");
    prefs.SetFloat("volume", 0.1f);
    ASSERT_TRUE(prefs.Save());
    ASSERT_TRUE(prefs.Save());  // nothing changed since: the vault is not asked again
  }
  ASSERT_EQ(shared.writes.size(), 1u);
  // The deleted key is listed with the two that were set, since the vault has to hear of deletions
  // too.
  EXPECT_EQ(shared.writes[0], (PreferenceVault::Keys{"coins", "name", "volume"}));

  Preferences reopened(std::make_unique<RecordingVault>(shared), shared.stored);
  EXPECT_EQ(reopened.GetInt("coins"), 7);
  EXPECT_FALSE(reopened.HasKey("name"));
  EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
}

TEST(PreferenceVaultTest, ARefusedWriteKeepsTheChangesForTheNextSave) {
  RecordingVault::Shared shared;
  shared.refuse = true;
  Preferences prefs(std::make_unique<RecordingVault>(shared), {});
  std::vector<int> heard;
  prefs.AddSaveObserver([&heard](int keys) { heard.push_back(keys); });
  prefs.SetInt("level", 3);
  EXPECT_FALSE(prefs.Save());
  shared.refuse = false;
  prefs.SetInt("coins", 1);
  EXPECT_TRUE(prefs.Save());
  // The refused save reports 0 keys, and the next one reports 2 because the change to level was
  // still waiting when coins joined it.
  EXPECT_EQ(heard, (std::vector<int>{0, 2}));
  EXPECT_EQ(shared.writes.back(), (PreferenceVault::Keys{"coins", "level"}));
  EXPECT_EQ(std::get<int>(shared.stored.at("level")), 3);
}

TEST(PreferenceVaultTest, KeepAsideHandsTheVaultTheValueAsText) {
  RecordingVault::Shared shared;
  Preferences prefs(std::make_unique<RecordingVault>(shared),
                    {{"data", std::string("{broken")}, {"f", 0.1f}});
  std::string error;
  EXPECT_EQ(prefs.KeepAside("data", error), std::filesystem::path("data.kept"));
  EXPECT_EQ(prefs.KeepAside("f", error), std::filesystem::path("f.kept"));
  // The float arrives as the short text 0.1, without the extra digits of its binary value.
  EXPECT_EQ(shared.keptAside, (std::vector<std::string>{"{broken", "0.1"}));
  EXPECT_FALSE(prefs.KeepAside("missing", error));
  EXPECT_EQ(error, "there is no value under the key");
  // The missing key is turned down before the vault is asked, so the count stays at two.
  EXPECT_EQ(shared.keptAside.size(), 2u);
}

}  // namespace
}  // namespace engine
