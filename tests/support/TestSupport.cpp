/*
 * Puts the process-wide state back to fixed starting values and supplies the log and folder
 * helpers that tests build on. The reset has two layers: ResetProcessState first calls
 * ResetServiceStatics and then covers the engine, the events and the preferences, so a test can
 * imitate a new launch with the inner layer alone and keep its store. The two helper classes tie
 * their effect to a scope: the constructor silences the log or makes a folder, and the destructor
 * undoes it.
 */
#include "support/TestSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "content/GameAssets.h"
#include "core/EventManager.h"
#include "core/FlowServices.h"
#include "core/GameManager.h"
#include "core/PoolEvent.h"
#include "engine/Application.h"
#include "engine/Haptics.h"
#include "engine/Physics.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/SoundSwitch.h"
#include "sdk/AdMediation.h"
#include "sdk/GameAnalytics.h"
#include "sdk/ServiceRecord.h"
#include "sdk/ServiceSettings.h"
#include "sdk/ServiceSlot.h"
#include "services/ABManager.h"
#include "services/ADManager.h"
#include "services/AdRevenueTracker.h"
#include "services/AdjustController.h"
#include "services/CorvaneSDKSettings.h"
#include "services/FirebaseController.h"
#include "services/GdprConsentManager.h"

namespace testsupport {

QuietLog::QuietLog() {
  engine::Debug::SetEcho(engine::Debug::Echo::None);
}

// The echo comes back first, whether or not the test passed, so later tests print their problems
// again. HasFailure looks at the running test up to this moment, so a check that fails after this
// object is gone prints no records.
QuietLog::~QuietLog() {
  engine::Debug::SetEcho(engine::Debug::Echo::Problems);
  if (!::testing::Test::HasFailure()) return;
  // Written straight to stderr, not through engine::Debug, so printing adds no new records to the
  // list being walked.
  for (const engine::LogRecord& record : Records()) std::fprintf(stderr, "[log] %s\n", record.text.c_str());
}

void ResetServiceStatics() {
  FlowServices::Clear();
  sdk::InstallMediation(nullptr);
  sdk::InstallAnalytics(nullptr);
  sdk::ResetServiceSlots();
  ABManager::Instance.Reset();
  Brenvik::ADManager::Instance.Reset();
  // A static of the class, not part of Instance, so resetting Instance alone would leave a test's
  // own delay behind.
  Brenvik::ADManager::InterstitialDelay = 25;
  AdjustController::Instace.Reset();
  AdjustController::sdkInitialized = false;
  AdjustController::isDebugBuild = false;
  AdRevenueTracker::_revenueEventRegistered = false;
  AdRevenueTracker::_isDebugBuild = false;
  FirebaseController::Instance.Reset();
  Corvane::BaseSDKs::CorvaneSDKSettings::GameAnalyticsAppIdAndroid.clear();
  Corvane::BaseSDKs::CorvaneSDKSettings::GameAnalyticsSecretAndroid.clear();
  Corvane::BaseSDKs::CorvaneSDKSettings::GameAnalyticsAppIdIOS.clear();
  Corvane::BaseSDKs::CorvaneSDKSettings::GameAnalyticsSecretIOS.clear();
  Corvane::BaseSDKs::CorvaneSDKSettings::FbAppName.clear();
  Corvane::BaseSDKs::CorvaneSDKSettings::FbAppId.clear();
  Corvane::BaseSDKs::CorvaneSDKSettings::AdjustAppTokenAndroid.clear();
  Corvane::BaseSDKs::CorvaneSDKSettings::AdjustAppTokenIOS.clear();
  Corvane::GdprConsentManager::Instance.Reset();
  Corvane::GdprConsentManager::OnGdprConsentVerified.Clear();
  Corvane::GdprConsentManager::GdprConsentInfo = Corvane::ConsentInfo();
  // Consent starts switched on, unlike the two flags after it, so clearing all three alike would
  // change what the next test sees.
  Corvane::GdprConsentManager::enableGDPRConsent = true;
  Corvane::GdprConsentManager::showFixConsentBanner = false;
  Corvane::GdprConsentManager::forceGDPRConsent = false;
}

void ResetProcessState() {
  ResetServiceStatics();
  EventManager::ClearAll();
  PoolEvent::RevertPool.Clear();
  GameManager::instance.Reset();
  content::GameAssets::Reset();
  // Null leaves an empty store in memory, so keys written by one test are gone for the next.
  // ResetServiceStatics leaves this out on purpose of keeping stored data across a launch.
  engine::InstallPrefs(nullptr);
  engine::Debug::SetEcho(engine::Debug::Echo::Problems);
  engine::Debug::SetDebugBuild(false);
  engine::Haptics::SetEnabled(true);
  engine::Haptics::SetCallback(nullptr);
  engine::Haptics::ClearPlayed();
  engine::SoundSwitch::SetEnabled(true);
  engine::Random::InitState(kSeed);
  engine::Application::ClearQuitRequest();
  engine::Application::SetUrlOpener([](const std::string&) { return false; });
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalArea);
  engine::Resources::SetContentDir({});
  engine::Screen::SetSize(1280, 720);
  engine::Physics::gravity = {0.0f, -9.81f, 0.0f};
  sdk::ServiceSettings::ClearOverrides();
  sdk::ServiceRecord::SetObserver(nullptr);
  sdk::ServiceRecord::SetFolder({});
}

TempFolder::TempFolder(std::string_view label) {
  // mkdtemp replaces the six trailing X characters in place, so the pattern has to be a writable
  // string and must end with them.
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("stackfall-" + std::string(label) + "-XXXXXX")).string();
  // Throwing from the constructor means the destructor never runs, so nothing is removed when no
  // folder was made.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder like " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload reports a failed removal without throwing, which matters because an
  // exception leaving a destructor ends the process.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Pass a relative path: joining an absolute one would replace path_ and write outside the folder.
std::filesystem::path TempFolder::Write(const std::filesystem::path& relative, std::string_view text) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file can be read as soon as the path is returned. Binary mode keeps line ends as given.
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

}  // namespace testsupport
