/*
 * Keeps a button's visibility in step with the stored consent answer and opens the consent
 * settings when pressed. It refreshes shortly after being enabled and again whenever an answer is
 * announced.
 */
#include "services/ManageDataButton.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "services/GdprConsentManager.h"

namespace Corvane::GDPR {

void ManageDataButton::Awake() {
  thisButton = GetComponent<engine::Button>();
}

void ManageDataButton::Start() {
  if (!thisButton) return;
  thisButton->onClick = [] {
    // The manager is looked up at press time, so a press without a live one does nothing.
    if (GdprConsentManager* manager = GdprConsentManager::Instance.Get()) manager->OpenConsentSettings();
  };
}

void ManageDataButton::OnEnable() {
  GdprConsentManager::OnGdprConsentVerified.Add(this,
                                                [this](const ConsentInfo& info) { OnConsentVerified(info); });
  Invoke("UpdateConsentInfo", 0.1f, [this] { UpdateConsentInfo(); });
}

void ManageDataButton::OnDisable() {
  GdprConsentManager::OnGdprConsentVerified.Remove(this);
}

void ManageDataButton::OnConsentVerified(const ConsentInfo&) {
  // The record passed in is ignored; the preferences were saved before the event was raised.
  UpdateConsentInfo();
}

void ManageDataButton::UpdateConsentInfo() {
  const ConsentInfo info = GdprConsentManager::GetConsentInfo();
  if (!info.ConsentVerified) {
    // Scaling to zero instead of deactivating keeps the subscription from OnEnable, so a later
    // answer can still bring the button up.
    transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    return;
  }
  switch (info.ConsentState) {
    case ConsentState::Applies:
      transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
      return;
    case ConsentState::Unknown:
    case ConsentState::DoesNotApply:
      gameObject()->SetActive(false);
      return;
  }
  throw std::out_of_range("consent state out of range");
}

}  // namespace Corvane::GDPR
