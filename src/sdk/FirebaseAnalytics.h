#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

/// One parameter of an analytics event: a name and a text, a whole number or a double.
struct Parameter {
  std::string name;
  std::variant<std::string, long long, double> value;
};

/// The app-platform service's analytics as the services use it.
class FirebaseAnalytics {
 public:
  /// The predefined level events and their parameters.
  static constexpr const char* EventLevelStart = "level_start";
  static constexpr const char* EventLevelEnd = "level_end";
  static constexpr const char* ParameterLevelName = "level_name";
  static constexpr const char* ParameterSuccess = "success";

  virtual ~FirebaseAnalytics() = default;

  virtual void SetUserProperty(std::string_view name, std::string_view property) = 0;
  /// One event with its parameters, in order.
  virtual void LogEvent(std::string_view name, const std::vector<Parameter>& parameters) = 0;
};

/// The installed analytics of the app-platform service; a desktop stand-in until one is installed.
FirebaseAnalytics& AppAnalytics();
/// Installs `service`, taking ownership; nullptr makes a fresh desktop stand-in on the next AppAnalytics().
void InstallAppAnalytics(std::unique_ptr<FirebaseAnalytics> service);

}  // namespace sdk
