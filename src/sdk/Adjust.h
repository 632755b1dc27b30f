#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace sdk {

/// Where the attribution service files what it is sent.
enum class AdjustEnvironment { Sandbox, Production };
/// How much the attribution service writes to the log.
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

/// "sandbox" or "production"; "verbose" … "suppress".
std::string_view AdjustEnvironmentName(AdjustEnvironment environment);
std::string_view AdjustLogLevelName(AdjustLogLevel level);

/// The configuration the attribution service starts with.
struct AdjustConfig {
  AdjustConfig(std::string appToken, AdjustEnvironment environment, bool allowSuppressLogLevel)
      : appToken(std::move(appToken)),
        environment(environment),
        allowSuppressLogLevel(allowSuppressLogLevel) {}

  void setLogLevel(AdjustLogLevel level) { logLevel = level; }
  void setSendInBackground(bool send) { sendInBackground = send; }

  std::string appToken;
  AdjustEnvironment environment;
  bool allowSuppressLogLevel;
  AdjustLogLevel logLevel = AdjustLogLevel::Info;
  bool sendInBackground = false;
};

/// The component the attribution service lives on: the scene object named "Adjust" carries it, kept across
/// scene loads.
class AdjustBehaviour : public engine::Component {
 public:
  void Awake() override;
};

/// The attribution service as the services use it.
class Adjust {
 public:
  virtual ~Adjust() = default;

  /// Starts the service with `config`; a second start is ignored by the service.
  virtual void start(const AdjustConfig& config) = 0;
  /// The device's push token, sent with the service's reports.
  virtual void setDeviceToken(std::string_view pushToken) = 0;
  virtual bool isStarted() const = 0;
};

/// The installed attribution service; a desktop stand-in until one is installed.
Adjust& AdjustSdk();
/// Installs `service`, taking ownership; nullptr makes a fresh desktop stand-in on the next AdjustSdk().
void InstallAdjust(std::unique_ptr<Adjust> service);

}  // namespace sdk
