#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace Corvane::GDPR {

/// Puts the application's product name into the text of its own object: every "THIS APP" becomes the name
/// in capitals; only when there is none, every "This App" becomes the name as it is.
class AppNameUpdator : public engine::Component {
 public:
  void Awake() override;

  /// `text` with the product name `productName` put in, as Awake does.
  static std::string WithProductName(std::string text, std::string_view productName);
};

}  // namespace Corvane::GDPR
