/*
 * Forwards paid ad impressions from the mediation service to app analytics, or to the log in a
 * debug build. The startup component survives scene loads and calls Initialize from Start, which
 * attaches one static handler to the revenue events. Both classes share _revenueEventRegistered:
 * Initialize sets it and OnDestroy clears it, so a later run in the same process can register
 * again.
 */
#include "services/AdRevenueTracker.h"

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "sdk/FirebaseAnalytics.h"

void AdRevenueTracker::Initialize() {
  // A second call before the flag is cleared does nothing, so the handler is not added again to
  // the same events.
  if (_revenueEventRegistered) return;
  sdk::AdMediation& ads = sdk::Mediation();
  // The handler is static and has no object to act as owner, so the flag's address serves as the
  // subscription key.
  for (auto* paid : {&ads.OnInterstitialAdRevenuePaidEvent, &ads.OnBannerAdRevenuePaidEvent,
                     &ads.OnRewardedAdRevenuePaidEvent, &ads.OnCrossPromoAdRevenuePaidEvent,
                     &ads.OnMRecAdRevenuePaidEvent, &ads.OnRewardedInterstitialAdRevenuePaidEvent})
    paid->Add(&_revenueEventRegistered, &AdRevenueTracker::OnAdRevenuePaidEvent);
  _revenueEventRegistered = true;
  _isDebugBuild = engine::Debug::IsDebugBuild();
}

void AdRevenueTracker::OnAdRevenuePaidEvent(const std::string&, const sdk::AdInfo& impressionData) {
  if (_isDebugBuild) {
    engine::Debug::Log(fmt::format("Firebase Ads :: {} : {} : {} : {} :: {}", impressionData.networkName,
                                   impressionData.adUnitIdentifier, impressionData.format,
                                   impressionData.revenue, impressionData.creativeIdentifier));
    // Returning here keeps debug-build revenue out of the analytics figures.
    return;
  }
  // The amount goes out as received, labelled as US dollars with no conversion.
  sdk::AppAnalytics().LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                 {"ad_source", impressionData.networkName},
                                                 {"ad_unit_name", impressionData.adUnitIdentifier},
                                                 {"ad_format", impressionData.format},
                                                 {"value", impressionData.revenue},
                                                 {"currency", std::string("USD")},
                                                 {"ad_creative_id", impressionData.creativeIdentifier}});
}

void AdRevenueTrackerStartup::Awake() {
  engine::World::DontDestroyOnLoad(gameObject());
}

void AdRevenueTrackerStartup::Start() {
  AdRevenueTracker::Initialize();
}

void AdRevenueTrackerStartup::OnDestroy() {
  // The run's ad service goes with it; the next run registers on its own.
  AdRevenueTracker::_revenueEventRegistered = false;
}
