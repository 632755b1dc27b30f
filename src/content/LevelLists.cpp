#include "content/LevelLists.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "core/LevelData.h"
#include "engine/Debug.h"
#include "engine/Json.h"
#include "engine/Resources.h"

namespace content {

namespace {

bool ReadNames(const engine::Json& json, const char* member, std::vector<std::string>& out,
               std::string& error) {
  const auto it = json.find(member);
  if (it == json.end() || !it->is_array()) {
    error = fmt::format("\"{}\" is missing or not a list", member);
    return false;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const engine::Json& name = (*it)[i];
    if (!name.is_string() || name.get<std::string>().empty()) {
      error = fmt::format("entry {} of \"{}\" is not a level name", i, member);
      return false;
    }
    out.push_back(name.get<std::string>());
  }
  return true;
}

// Reads the lists directly from a text in the form the game ships them in: one object whose members are lists
// of names in plain printable ASCII, both lists present and no name empty. Start-up reads the lists first of
// all, and a general JSON parser spends about 2,000 instructions a name. Anything else (an escape, another
// byte, a number, a repeated key, a missing list, text after the object) is left to the JSON parser, which
// gives the same lists for what is read here and the message for what is wrong.
class PlainLists {
 public:
  explicit PlainLists(std::string_view text) : text_(text) {}

  std::optional<LevelData> Read() {
    LevelData read;
    bool control = false;
    bool variant = false;
    std::vector<std::string_view> keys;
    if (!Take('{')) return std::nullopt;
    do {
      std::string_view key;
      if (!Name(key) || std::find(keys.begin(), keys.end(), key) != keys.end() || !Take(':'))
        return std::nullopt;
      keys.push_back(key);
      std::vector<std::string>* list = nullptr;
      if (key == "controlVarientLevels") {
        list = &read.controlVarientLevels;
        control = true;
      } else if (key == "aVarientLevels") {
        list = &read.aVarientLevels;
        variant = true;
      }
      if (!Names(list)) return std::nullopt;
    } while (Take(','));
    if (!Take('}')) return std::nullopt;
    SkipBlanks();
    if (at_ != text_.size() || !control || !variant) return std::nullopt;
    return read;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  bool Take(char c) {
    SkipBlanks();
    if (at_ == text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  // A string of printable ASCII other than a backslash.
  bool Name(std::string_view& name) {
    if (!Take('"')) return false;
    const std::size_t begin = at_;
    while (at_ < text_.size() && text_[at_] != '"') {
      if (text_[at_] < 0x20 || text_[at_] > 0x7e || text_[at_] == '\\') return false;
      ++at_;
    }
    if (at_ == text_.size()) return false;
    name = text_.substr(begin, at_ - begin);
    ++at_;
    return true;
  }

  // A list of non-empty names, kept in `into` when it is one of the two lists.
  bool Names(std::vector<std::string>* into) {
    if (!Take('[')) return false;
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == ']') {
      ++at_;
      return true;
    }
    do {
      std::string_view name;
      if (!Name(name) || name.empty()) return false;
      if (into != nullptr) into->emplace_back(name);
    } while (Take(','));
    return Take(']');
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

bool LevelLists::Parse(std::string_view text, LevelData& into, std::string& error) {
  if (std::optional<LevelData> plain = PlainLists(text).Read()) {
    into = std::move(*plain);
    return true;
  }
  const std::optional<engine::Json> json = engine::ParseJson(text);
  if (!json || !json->is_object()) {
    error = "it is not a JSON object";
    return false;
  }
  LevelData read;
  if (!ReadNames(*json, "controlVarientLevels", read.controlVarientLevels, error)) return false;
  if (!ReadNames(*json, "aVarientLevels", read.aVarientLevels, error)) return false;
  into = std::move(read);
  return true;
}

bool LevelLists::Load(LevelData& into, std::string_view file) {
  const std::string path = engine::Resources::ContentPath(file).string();
  const std::optional<std::string> text = engine::Resources::LoadText(file);
  std::string error = "the file cannot be read";
  if (text && Parse(*text, into, error)) return true;
  engine::Debug::LogError(fmt::format("Level lists '{}' cannot be used: {}.", path, error));
  return false;
}

}  // namespace content
