/*
 * Turns JSON text into a checked list of steps, and steps back into short descriptions. Load reads
 * a file and hands its text to Parse, which gives each list element to ReadStep. The readers throw
 * a StepError at the first bad value; Parse catches it and adds the script's name and the step's
 * number. A script is accepted whole or not at all: one bad step discards those already read.
 */
#include "app/headless/Script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "content/InputQuote.h"
#include "engine/Json.h"

namespace app::headless {

namespace script {
namespace {

using engine::Json;

// Carries only the reason, since the readers do not know the script's name or the step's number.
// Parse catches this type alone, so the readers check a value's JSON type before they convert it.
struct StepError {
  std::string what;
};

// Both bounds are allowed. The range is tested as long long before narrowing to int, so 4294967297
// is refused instead of wrapping to 1. A number written with a fraction, such as 2.0, is refused
// too.
int WholeNumber(const Json& value, const char* what, int min, int max) {
  if (!value.is_number_integer() || value.get<long long>() < min || value.get<long long>() > max) {
    throw StepError{fmt::format("\"{}\" must be a whole number from {} to {}", what, min, max)};
  }
  return value.get<int>();
}

// The names the engine gives keys (see engine::KeyName), read without regard to case.
std::string KeyName(const std::string& text) {
  // The error text below spells out the same names, so a key added here has to be added there.
  static constexpr std::string_view kNamedKeys[] = {"escape", "space", "return", "f11",
                                                    "left",   "right", "up",     "down"};
  std::string name = text;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a non-ASCII char can have. "Escape" becomes "escape" and "W" becomes "w".
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool letterOrDigit = name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])) != 0;
  if (letterOrDigit ||
      std::find(std::begin(kNamedKeys), std::end(kNamedKeys), name) != std::end(kNamedKeys)) {
    return name;
  }
  throw StepError{fmt::format(
      "unknown key {} (keys are a to z, 0 to 9, escape, space, return, f11, left, right, up, down)",
      content::QuoteInput(text))};
}

Drag ReadDrag(const Json& target) {
  if (!target.is_object()) throw StepError{"\"drag\" takes an object {\"column\": c, \"floor\": f}"};
  // Unknown members are refused before missing ones are looked for, so {"column": 1, "flor": 2} is
  // reported as having no member "flor" and not as lacking "floor".
  for (const auto& [key, value] : target.items()) {
    if (key != "column" && key != "floor" && key != "slot")
      throw StepError{fmt::format("\"drag\" has no member {}", content::QuoteInput(key))};
  }
  if (!target.contains("column") || !target.contains("floor")) {
    throw StepError{"\"drag\" needs \"column\" and \"floor\""};
  }
  Drag drag{
      WholeNumber(target["column"], "column", 0, 999), WholeNumber(target["floor"], "floor", 0, 999), {}};
  // Without "slot" the field stays empty, which tells ScriptRunner to choose a free hero slot on
  // that floor.
  if (target.contains("slot")) drag.slot = WholeNumber(target["slot"], "slot", 0, 999);
  return drag;
}

Step ReadStep(const Json& step) {
  // Exactly one member makes begin() below valid and leaves no doubt about which action is meant.
  if (!step.is_object() || step.size() != 1) throw StepError{"a step is an object with exactly one action"};
  const std::string action = step.begin().key();
  const Json& value = step.begin().value();
  if (action == "wait") {
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 86400) {
      throw StepError{"\"wait\" takes seconds from 0 to 86400"};
    }
    return Wait{value.get<double>()};
  }
  if (action == "frames") return Frames{WholeNumber(value, "frames", 0, 10'000'000)};
  if (action == "press" || action == "key" || action == "dump") {
    // Only a dump label may be empty; a button or key needs a name. is_string is tested first, as
    // reading another type as a string would throw something Parse does not catch.
    if (!value.is_string() || (action != "dump" && value.get<std::string>().empty())) {
      throw StepError{fmt::format("\"{}\" takes a text", action)};
    }
    if (action == "press") return Press{value.get<std::string>()};
    if (action == "key") return Key{KeyName(value.get<std::string>())};
    return Dump{value.get<std::string>()};
  }
  if (action == "drag") return ReadDrag(value);
  if (action == "dragTo") {
    // The array and its length are checked before the elements are indexed; the three numbers are
    // then stored as float.
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
      throw StepError{"\"dragTo\" takes a point [x, y, z]"};
    }
    return DragTo{{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()}};
  }
  if (action == "network") {
    if (!value.is_boolean()) throw StepError{"\"network\" takes true or false"};
    return Network{value.get<bool>()};
  }
  throw StepError{fmt::format("unknown action {}", content::QuoteInput(action))};
}

}  // namespace

std::string Shown(std::string_view text) {
  return content::ShowableLine(text, content::kQuotedInputLength);
}

std::string Describe(const Step& step) {
  // Needs one overload for each alternative of Step: a new step type without one does not compile.
  struct Visitor {
    std::string operator()(const Wait& s) const { return fmt::format("wait {} s", s.seconds); }
    std::string operator()(const Frames& s) const { return fmt::format("frames {}", s.count); }
    std::string operator()(const Press& s) const { return "press " + Shown(s.button); }
    std::string operator()(const Drag& s) const {
      return s.slot ? fmt::format("drag to column {} floor {} slot {}", s.column, s.floor, *s.slot)
                    : fmt::format("drag to column {} floor {}", s.column, s.floor);
    }
    std::string operator()(const DragTo& s) const {
      return fmt::format("drag to ({}, {}, {})", s.point.x, s.point.y, s.point.z);
    }
    std::string operator()(const Key& s) const { return "key " + Shown(s.key); }
    std::string operator()(const Network& s) const { return s.reachable ? "network on" : "network off"; }
    std::string operator()(const Dump& s) const { return "dump " + Shown(s.label); }
  };
  return std::visit(Visitor{}, step);
}

// An empty list is a valid script and gives an empty vector, which is different from nothing.
// `error` may be null when the caller does not want the message.
std::optional<std::vector<Step>> Parse(const std::string& text, const std::string& name, std::string* error) {
  const std::optional<Json> json = engine::ParseJson(text);
  if (!json || !json->is_array()) {
    if (error) *error = fmt::format("{}: not a JSON list of steps", name);
    return std::nullopt;
  }
  std::vector<Step> steps;
  for (std::size_t i = 0; i < json->size(); ++i) {
    try {
      steps.push_back(ReadStep((*json)[i]));
    } catch (const StepError& e) {
      // Steps are counted from 1: in a script named "a.json", [{"wait": 1}, {"frames": -1}] gives:
      // a.json: step 2: "frames" must be a whole number from 0 to 10000000.
      if (error) *error = fmt::format("{}: step {}: {}", name, i + 1, e.what);
      return std::nullopt;
    }
  }
  return steps;
}

std::optional<std::vector<Step>> Load(const std::string& path, std::string* error) {
  // Binary mode hands the bytes to the parser unchanged, with no line-end translation on Windows.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = fmt::format("{}: cannot be read", path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

}  // namespace script

}  // namespace app::headless
