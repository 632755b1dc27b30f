#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <string>

namespace engine {

/// Linear RGBA, each channel 0..1.
using Color = glm::vec4;

/// Surface data the front end draws with: a main colour and further named colours (sky materials use
/// "_TopColor" and "_BottomColor"). Renderers share a material through std::shared_ptr<Material>.
class Material {
 public:
  /// The colour name that stands for `color` itself in SetColor and GetColor.
  static constexpr const char* kMainColor = "_Color";

  std::string name;
  Color color{1.0f};

  /// Sets a named colour ("_Color" sets `color`).
  void SetColor(const std::string& colorName, Color value);
  /// A named colour ("_Color" reads `color`); (0, 0, 0, 0) when the name was never set.
  Color GetColor(const std::string& colorName) const;
  /// True for "_Color" and for every name set with SetColor.
  bool HasColor(const std::string& colorName) const;

 private:
  std::map<std::string, Color> colors_;
};

}  // namespace engine
