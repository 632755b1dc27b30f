#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace Corvane::GDPR {

/// A button whose label is a web address: a press opens it in the system's browser. Only http and https
/// addresses are opened; anything else is refused with a log line.
class URLButton : public engine::Component {
 public:
  engine::Ref<engine::Button> thisButton;

  void Awake() override;
  void OnEnable() override;

 private:
  void Open() const;
};

}  // namespace Corvane::GDPR
