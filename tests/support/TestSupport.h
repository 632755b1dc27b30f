#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/Debug.h"

/// What every test shares: named table cases, a quiet log, one reset of the process-wide state and a
/// temporary folder.
namespace testsupport {

/// Base of a table-driven case. Its name names the generated test (with CaseName) and is what a failure and
/// ctest print for the parameter, in place of the case's bytes.
struct NamedCase {
  std::string name;

  friend std::ostream& operator<<(std::ostream& os, const NamedCase& c) { return os << c.name; }
};

/// Name generator for INSTANTIATE_TEST_SUITE_P: the case's `name` (letters, digits and '_' only).
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

/// Keeps the log off stderr while it lives and records every line, so a test that expects an error can read
/// it. After a failed test the recorded lines are printed, since they often explain the failure.
class QuietLog : public engine::MemoryLog {
 public:
  QuietLog();
  ~QuietLog();
};

/// Puts back what a new launch of the game starts without, while the store and the data folder stay: the
/// flow's service lookups, the installed vendor SDK stand-ins, and the statics of the service managers.
void ResetServiceStatics();

/// Puts back everything that outlives a test in this process: ResetServiceStatics, the event bus and the
/// pool's event, the shared game record and level lists, the preference store (in memory), the log's echo
/// and debug flag, haptics, the random generator (seeded with kSeed), the quit request, the URL opener (one
/// that opens nothing), the network reachability, the content folder, the screen size, gravity, and the
/// stand-ins' setting overrides and record folder. The clock, the input, the scenes, the routines and the
/// tweens belong to an engine::Runtime, which a test makes for itself.
void ResetProcessState();

/// The seed ResetProcessState gives the random generator, so a test's draws are the same on every run.
inline constexpr unsigned kSeed = 7;

/// A test that starts and ends with ResetProcessState().
class CleanTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }
};

/// A fresh folder under the system's temporary folder ("stackfall-<label>-XXXXXX"), removed with all it
/// holds when this goes away. Throws when no folder can be made, which fails the test.
class TempFolder {
 public:
  explicit TempFolder(std::string_view label = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// A path inside the folder.
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }
  /// Writes `text` to `relative` inside the folder, making the folders on the way; returns its path.
  std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
