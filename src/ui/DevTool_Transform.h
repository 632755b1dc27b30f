#pragma once

#include <array>
#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/DevToolMain.h"

/// Moves and turns a target with six sliders (position x, y, z, rotation x, y, z) while the panel is open.
class DevTool_Transform : public DevToolMain {
 public:
  /// One slider and the text that shows its value.
  struct DevSlider {
    /// A label for the editor.
    std::string className;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> valueText;

    /// Sets the slider (limited to its range) and shows its value.
    void SetSliderValue(float value);
    /// Shows the slider's value and returns it.
    float GetSliderValue();
  };

  /// Position x, y, z, then rotation x, y, z.
  std::array<DevSlider, 6> devSliders;
  engine::Ref<engine::Transform> target;
  /// The values last read from the sliders.
  std::array<float, 3> pos{};
  std::array<float, 3> rot{};
  /// True while the sliders drive the target.
  bool toolUpdate = false;

  /// `value` in the pattern "#.##": at most two fractional digits, no trailing zeros, no leading zero, and
  /// nothing at all for a value that rounds to 0 (1.5 → "1.5", 0.25 → ".25", 0 → "").
  static std::string FormatValue(float value);

  /// Fills the sliders from the target's world position and local angles and starts driving it; without a
  /// target writes the null-reference error.
  void Open() override;
  /// Stops driving the target, which keeps what the sliders last set.
  void Close() override;
  /// While driving: world position from sliders 0 to 2, world rotation from the angles of sliders 3 to 5.
  void Update() override;
};
