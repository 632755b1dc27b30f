// The stand-ins' settings files: any bytes as a service's file (the first byte picks the service) are read
// or refused with one line; the ad stand-in plays a rewarded and an interstitial view on them, and the
// connection stand-in switches the network for a minute.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "sdk/DesktopAdMediation.h"
#include "sdk/DesktopNetwork.h"
#include "sdk/ServiceRecord.h"
#include "sdk/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::QuietLog();
  if (size == 0) return 0;
  static const char* const kServices[] = {"ads",      "adjust",    "analytics",    "facebook",
                                          "firebase", "messaging", "remoteconfig", "network"};
  const std::string service = kServices[data[0] % std::size(kServices)];
  const std::string text = fuzzsupport::AsText(data + 1, size - 1);
  engine::Resources::SetContentDir(fuzzsupport::ScratchFolder() / "content");
  fuzzsupport::WriteScratch("content/" + sdk::ServiceSettings::FileFor(service), text);
  sdk::ServiceRecord::SetFolder({});

  std::string error;
  if (const auto settings = sdk::ServiceSettings::Load(service, &error)) {
    for (const char* key :
         {"initializeSeconds", "rewarded.reward.amount", "interstitial.fillRate", "values"}) {
      (void)sdk::ServiceSettings::Number(*settings, key, 1.0);
      (void)sdk::ServiceSettings::Flag(*settings, key, true);
      (void)sdk::ServiceSettings::Text(*settings, key, "");
    }
  }
  if (service != "ads" && service != "network") return 0;

  engine::Runtime runtime;
  runtime.Scenes().CreateEmptyScene("fuzz");
  if (service == "network") {
    sdk::DesktopNetwork network;
    network.Start();
    runtime.StepSeconds(60);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
    return 0;
  }
  sdk::DesktopAdMediation ads;
  ads.InitializeSdk();
  ads.LoadRewardedAd("rewarded");
  ads.LoadInterstitial("interstitial");
  runtime.StepSeconds(3);
  if (ads.IsRewardedAdReady("rewarded")) ads.ShowRewardedAd("rewarded");
  runtime.StepSeconds(12);
  if (ads.IsInterstitialReady("interstitial")) ads.ShowInterstitial("interstitial");
  runtime.StepSeconds(12);
  return 0;
}
