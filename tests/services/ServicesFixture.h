#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FlowServices.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "sdk/AdMediation.h"
#include "sdk/DesktopAdMediation.h"
#include "sdk/GameAnalytics.h"
#include "sdk/SdkFixture.h"
#include "services/ADManager.h"
#include "services/GdprConsentManager.h"

namespace servicestest {

/// The ad stand-in's settings for these tests: ready after 0.5 s with consent rules not applying, loads
/// answering after 0.5 s and always filled, shown advertisements of 2 s (interstitial) and 3 s (rewarded).
inline const char* kAdSettings = R"({
  "initializeSeconds": 0.5, "consentDialogState": "doesNotApply", "network": true, "networkName": "Desk",
  "banner": {"fillRate": 1.0, "latencySeconds": 0.5, "refreshSeconds": 1000.0, "loadErrorCode": 0, "revenue": 0.001},
  "interstitial": {"fillRate": 1.0, "latencySeconds": 0.5, "loadErrorCode": 0, "displayFailureRate": 0.0,
                   "displayErrorCode": -4205, "durationSeconds": 2.0, "closeControl": true, "revenue": 0.01},
  "rewarded": {"fillRate": 1.0, "latencySeconds": 0.5, "loadErrorCode": 0, "displayFailureRate": 0.0,
               "displayErrorCode": -4205, "durationSeconds": 3.0, "closeControl": false,
               "reward": {"label": "Coins", "amount": 5}, "revenue": 0.02}})";

/// A fresh launch for the service managers: an in-memory store, the consent switches at their defaults, a
/// fresh ad and analytics stand-in on kAdSettings (with overrides), and an empty scene to put managers in.
class ServicesTest : public sdktest::SdkTest {
 protected:
  // SdkTest resets the process-wide state (the store, the statics of the managers) before and after.
  void SetUp() override {
    SdkTest::SetUp();
    WriteSettings("ads", kAdSettings);
    WriteSettings("analytics", "{}");
    engine::Random::InitState(5);
    runtime->Scenes().CreateEmptyScene("Loading");
    UseServices();
  }
  /// Fresh stand-ins on the settings with `overrides`, as a new launch has.
  void UseServices(const std::vector<std::string>& overrides = {}) {
    std::string error;
    ASSERT_TRUE(sdk::ServiceSettings::SetOverrides(overrides, &error)) << error;
    sdk::InstallMediation(std::make_unique<sdk::DesktopAdMediation>());
    sdk::InstallAnalytics(nullptr);
  }
  sdk::DesktopAdMediation& Ads() { return *sdk::DesktopMediation(); }

  /// An ad manager with ad units "banner", "inter" and "rewarded", woken and started.
  Brenvik::ADManager* MakeAdManager() {
    engine::Scene& scene = *runtime->Scenes().ActiveScene();
    Brenvik::ADManager* ads = nullptr;
    {
      engine::Scene::BuildScope scope(scene);
      ads = scene.CreateGameObject("ADManager")->AddComponent<Brenvik::ADManager>();
      ads->sdkKey = "key";
      ads->bannerAdUnitId = "banner";
      ads->interstitialAdUnitId = "inter";
      ads->rewardedAdUnitId = "rewarded";
    }
    runtime->StepFrame();  // Start
    return ads;
  }

  /// The analytics ad events so far as "Action Type placement [reason]".
  std::vector<std::string> AdEvents() const {
    std::vector<std::string> events;
    for (const engine::Json& line : RecordOf("analytics")) {
      const engine::Json& a = line["args"];
      std::string event = a["action"].get<std::string>() + " " + a["adType"].get<std::string>() + " " +
                          a["adPlacement"].get<std::string>();
      if (a.contains("noAdReason")) event += " " + a["noAdReason"].get<std::string>();
      events.push_back(event);
    }
    return events;
  }
  /// Game times at which the ad stand-in received or sent `call`.
  std::vector<double> TimesOf(const std::string& call) const {
    std::vector<double> times;
    for (const engine::Json& line : RecordOf("ads"))
      if (line["call"] == call) times.push_back(line["time"].get<double>());
    return times;
  }
};

}  // namespace servicestest
