#pragma once

#include <string>

#include "engine/Component.h"
#include "sdk/AdMediation.h"

/// Reports every paid impression of the ad service as the app-platform analytics event "ad_impression"
/// with its revenue in US dollars; a debug build writes one log line in its place. Not gated by consent.
class AdRevenueTracker {
 public:
  AdRevenueTracker() = delete;

  static inline bool _revenueEventRegistered = false;
  static inline bool _isDebugBuild = false;

  /// Subscribes to the six paid-impression notifications, once per launch.
  static void Initialize();
  static void OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& impressionData);
};

/// The engine's start-up hook for the tracker: placed in the first scene, it initialises the tracker once
/// that scene has loaded, and ends the launch's registration with the run.
class AdRevenueTrackerStartup : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
