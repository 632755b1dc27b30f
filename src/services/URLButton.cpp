#include "services/URLButton.h"

#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Corvane::GDPR {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

}  // namespace

void URLButton::Awake() {
  thisButton = GetComponent<engine::Button>();
}

void URLButton::OnEnable() {
  // The press is set, not added, so however often the button is enabled a press opens the address once.
  if (thisButton) thisButton->onClick = [this] { Open(); };
}

void URLButton::Open() const {
  const auto* label = GetComponent<engine::Text>();
  if (label == nullptr) return;
  engine::Application::OpenURL(Trimmed(label->text));
}

}  // namespace Corvane::GDPR
