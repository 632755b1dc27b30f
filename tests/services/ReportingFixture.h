#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "sdk/ServiceSlot.h"
#include "services/ADManager.h"
#include "services/AdRevenueTracker.h"
#include "services/AdjustController.h"
#include "services/FirebaseController.h"
#include "services/GdprConsentManager.h"
#include "services/SDKManager.h"
#include "services/ServicesFixture.h"

namespace servicestest {

/// A launch of the reporting services: the stand-ins on quick settings (dependencies available after
/// 0.1 s, a fetch answering after 0.5 s with the served values below, a push token after 0.2 s, the social
/// SDK ready after 0.3 s), fresh statics and slots (SdkTest resets them), and helpers to read their records.
class ReportingTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    WriteSettings("firebase", R"({"dependencyStatus": "Available", "dependencyCheckSeconds": 0.1})");
    WriteSettings("remoteconfig",
                  R"({"latencySeconds": 0.5, "fails": false,
                      "values": {"int_ad_delay_android": 10, "dimension_name": "TestA_1"}})");
    WriteSettings("messaging", R"({"token": "token-123", "tokenSeconds": 0.2})");
    WriteSettings("facebook", R"({"appName": "Stackfall", "appId": "42", "initializeSeconds": 0.3})");
    WriteSettings("adjust", "{}");
    WriteSettings("firebase-analytics", "{}");
    std::filesystem::create_directories(root / "content" / "settings");
    std::ofstream(root / "content" / "settings" / "SDKSettings.json") << "{}";
  }

  /// Stores a settled consent answer as the consent settings do.
  static void StoreConsent(Corvane::ConsentState state, bool analytics, bool advertising) {
    engine::Preferences& p = engine::Prefs();
    p.SetInt("consentVerified", 1);
    p.SetInt("consentState", static_cast<int>(state));
    p.SetInt("hasAnalyticsConsent", analytics ? 1 : 0);
    p.SetInt("hasAdvertisementConsent", advertising ? 1 : 0);
  }

  /// Adds a component of type T on a new object of the active scene and runs the frame that starts it.
  template <class T>
  T* Make(const std::string& name, bool start = true) {
    engine::Scene& scene = *runtime->Scenes().ActiveScene();
    T* component = scene.CreateGameObject(name)->AddComponent<T>();
    if (start) runtime->StepFrame();
    return component;
  }
  /// A consent manager that has found its stored answer (its windows are not needed here).
  Corvane::GdprConsentManager* MakeConsentManager() {
    return Make<Corvane::GdprConsentManager>("GdprConsentManager", false);
  }

  /// The "call" of each line of `service`'s record; only those equal to `only` when it is given.
  std::vector<std::string> Calls(const std::string& service, const std::string& only = {}) const {
    std::vector<std::string> calls;
    for (const std::string& call : CallsOf(service))
      if (only.empty() || call == only) calls.push_back(call);
    return calls;
  }
  /// The argument objects of the lines of `service` whose call is `call`.
  std::vector<engine::Json> ArgsOf(const std::string& service, const std::string& call) const {
    std::vector<engine::Json> args;
    for (const engine::Json& line : RecordOf(service))
      if (line["call"] == call) args.push_back(line["args"]);
    return args;
  }
  /// The progression events the analytics service received, as "Status part".
  std::vector<std::string> Progressions() const {
    std::vector<std::string> events;
    for (const engine::Json& a : ArgsOf("analytics", "NewProgressionEvent"))
      events.push_back(a["status"].get<std::string>() + " " + a["progression01"].get<std::string>());
    return events;
  }
  /// The level events of the app-platform analytics, as "name level_name[ success]".
  std::vector<std::string> LevelEvents() const {
    std::vector<std::string> events;
    for (const engine::Json& a : ArgsOf("firebase-analytics", "LogEvent")) {
      const engine::Json& p = a["parameters"];
      if (!p.contains("level_name")) continue;
      std::string event = a["name"].get<std::string>() + " " + p["level_name"].get<std::string>();
      if (p.contains("success")) event.append(1, ' ').append(p["success"].get<std::string>());
      events.push_back(event);
    }
    return events;
  }
};

}  // namespace servicestest
