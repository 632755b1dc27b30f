/*
 * Stores colours by name, with "_Color" routed to the public color field so that the main colour
 * has just one copy.
 */
#include "engine/Material.h"

namespace engine {

void Material::SetColor(const std::string& colorName, Color value) {
  if (colorName == kMainColor) {
    color = value;
  } else {
    colors_[colorName] = value;
  }
}

Color Material::GetColor(const std::string& colorName) const {
  if (colorName == kMainColor) return color;
  const auto found = colors_.find(colorName);
  // Uses the find result, so asking for an unset name adds no entry.
  return found == colors_.end() ? Color(0.0f) : found->second;
}

bool Material::HasColor(const std::string& colorName) const {
  return colorName == kMainColor || colors_.contains(colorName);
}

}  // namespace engine
