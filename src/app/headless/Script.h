#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app::headless {

/// Steps of an input script. Each step of the JSON list is an object with one action:
/// {"wait": seconds}, {"frames": n}, {"press": "PLAYGAME"}, {"drag": {"column": c, "floor": f}} or with
/// "slot": s, {"dragTo": [x, y, z]}, {"key": "w"}, {"network": true|false}, {"dump": "label"}.
namespace script {

struct Wait {
  double seconds;
};
struct Frames {
  int count;
};
struct Press {
  std::string button;
};
struct Drag {
  int column;
  int floor;
  std::optional<int> slot;
};
struct DragTo {
  glm::vec3 point;
};
struct Key {
  std::string key;
};
struct Network {
  bool reachable;
};
struct Dump {
  std::string label;
};

using Step = std::variant<Wait, Frames, Press, Drag, DragTo, Key, Network, Dump>;

/// A name from a script as messages show it: control bytes escaped, cut with "…" when long.
std::string Shown(std::string_view text);

/// One line describing a step, for messages ("step 3 (press PLAYGAME)").
std::string Describe(const Step& step);

/// Reads a script; on failure returns nothing and sets `error` to one line naming the file and the step.
std::optional<std::vector<Step>> Load(const std::string& path, std::string* error);
/// Reads a script from text; `name` is used in messages.
std::optional<std::vector<Step>> Parse(const std::string& text, const std::string& name, std::string* error);

}  // namespace script

}  // namespace app::headless
