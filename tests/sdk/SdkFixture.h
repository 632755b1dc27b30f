#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "sdk/ServiceRecord.h"
#include "sdk/ServiceSettings.h"
#include "support/TestSupport.h"

namespace sdktest {

/// A runtime with a content folder and a data folder of its own in a fresh temporary folder: service
/// settings are written into `content/services/`, records land in `data/services/`.
class SdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh runtime each time, so a table test can start over with TearDown and SetUp.
    runtimeOwner.reset();
    testsupport::ResetProcessState();
    runtimeOwner = std::make_unique<engine::Runtime>();
    runtime = runtimeOwner.get();
    temp = std::make_unique<testsupport::TempFolder>("sdk");
    root = temp->path();
    std::filesystem::create_directories(root / "content" / "services");
    engine::Resources::SetContentDir(root / "content");
    sdk::ServiceRecord::SetFolder(root / "data" / "services");
  }
  void TearDown() override {
    testsupport::ResetProcessState();
    temp.reset();
    runtimeOwner.reset();
    runtime = nullptr;
  }

  void WriteSettings(const std::string& service, const std::string& json) {
    std::ofstream(root / "content" / "services" / (service + ".json")) << json;
  }
  /// The record lines of `service` so far, parsed.
  std::vector<engine::Json> RecordOf(const std::string& service) const {
    std::vector<engine::Json> lines;
    std::ifstream in(root / "data" / "services" / (service + ".jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(*engine::ParseJson(line));
    return lines;
  }
  /// The "call" members of the record lines of `service`.
  std::vector<std::string> CallsOf(const std::string& service) const {
    std::vector<std::string> calls;
    for (const engine::Json& line : RecordOf(service)) calls.push_back(line["call"].get<std::string>());
    return calls;
  }

  std::unique_ptr<testsupport::TempFolder> temp;
  std::filesystem::path root;
  std::unique_ptr<engine::Runtime> runtimeOwner;
  engine::Runtime* runtime = nullptr;
};

}  // namespace sdktest
