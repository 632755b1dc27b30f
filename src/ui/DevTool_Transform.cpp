/*
 * Open copies the target's pose into the six sliders and sets toolUpdate; each Update then reads
 * the sliders back and writes the whole pose to the target until Close. While the tool is open the
 * sliders therefore override other movement of the target.
 */
#include "ui/DevTool_Transform.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/vec3.hpp>

#include "engine/Debug.h"

std::string DevTool_Transform::FormatValue(float value) {
  // Traced: 10 gives "10.00", then "10." and "10", as the point stops the stripping of zeros. -0.5
  // gives "-0.50", "-0.5" and finally "-.5". -0.001 gives "-0.00" and ends up empty, without a
  // stray minus sign.
  std::string text = fmt::format("{:.2f}", value);
  while (text.ends_with('0')) text.pop_back();
  if (text.ends_with('.')) text.pop_back();
  const bool negative = text.starts_with('-');
  std::string digits = negative ? text.substr(1) : text;
  if (digits.starts_with('0')) digits.erase(0, 1);
  if (digits.empty()) return "";
  return negative ? "-" + digits : digits;
}

void DevTool_Transform::DevSlider::SetSliderValue(float value) {
  if (!slider) return;
  slider->SetValue(value);
  // Read back from the slider, which may have limited the value.
  if (valueText) valueText->text = FormatValue(slider->value());
}

float DevTool_Transform::DevSlider::GetSliderValue() {
  if (!slider) return 0.0f;
  if (valueText) valueText->text = FormatValue(slider->value());
  return slider->value();
}

void DevTool_Transform::Open() {
  if (!target) {
    engine::Debug::LogError("NullReferenceException: Object reference not set to an instance of an object");
    return;
  }
  toolUpdate = true;
  const glm::vec3 position = target->position();
  const glm::vec3 angles = target->localEulerAngles();
  for (int i = 0; i < 3; ++i) {
    devSliders[static_cast<std::size_t>(i)].SetSliderValue(position[i]);
    devSliders[static_cast<std::size_t>(i) + 3].SetSliderValue(angles[i]);
  }
}

void DevTool_Transform::Close() {
  toolUpdate = false;
}

void DevTool_Transform::Update() {
  if (!toolUpdate || !target) return;
  for (std::size_t i = 0; i < 3; ++i) {
    pos[i] = devSliders[i].GetSliderValue();
    rot[i] = devSliders[i + 3].GetSliderValue();
  }
  target->SetPosition({pos[0], pos[1], pos[2]});
  // The angles read on opening are local; the ones written are world angles, as the tool always did.
  target->SetEulerAngles({rot[0], rot[1], rot[2]});
}
