/*
 * Rewrites the label on its own object once, on Awake, swapping a placeholder phrase for the
 * product name.
 */
#include "services/AppNameUpdator.h"

#include <algorithm>
#include <cctype>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Corvane::GDPR {
namespace {

// The search resumes after the inserted text, so a name that itself contains the phrase cannot
// loop forever.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

// The capital form wins for the whole text: with the name "Foo", "THIS APP: This App" becomes
// "FOO: This App".
std::string AppNameUpdator::WithProductName(std::string text, std::string_view productName) {
  if (text.find("THIS APP") != std::string::npos) {
    std::string upper(productName);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    ReplaceAll(text, "THIS APP", upper);
  } else if (text.find("This App") != std::string::npos) {
    ReplaceAll(text, "This App", productName);
  }
  return text;
}

void AppNameUpdator::Awake() {
  if (auto* label = GetComponent<engine::Text>())
    label->text = WithProductName(std::move(label->text), engine::Application::ProductName());
}

}  // namespace Corvane::GDPR
