#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "services/ConsentInfo.h"

namespace Corvane::GDPR {

/// The button that reopens the consent settings: invisible (scaled to zero) while nothing is settled,
/// shown where consent rules apply, removed where they do not or are unknown.
class ManageDataButton : public engine::Component {
 public:
  engine::Ref<engine::Button> thisButton;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Shows, hides or removes the button by the stored answer; throws std::out_of_range for a stored state
  /// outside the three.
  void UpdateConsentInfo();

 private:
  void OnConsentVerified(const ConsentInfo& info);
};

}  // namespace Corvane::GDPR
