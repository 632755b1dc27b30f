/*
 * Turns the address' query into PageOptions. It starts from the build's defaults and applies the
 * pairs from left to right, so the last seed, after or debug wins, while service settings add up.
 * Pairs are split at "&" and "=" before their escapes are undone, so an escaped separator stays
 * part of its name or value. The first invalid number ends the parse.
 */
#include "app/web/PageOptions.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "app/DataFolder.h"

namespace app::web {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes the address' escapes: "+" is a space and "%XX" a byte.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, the letter A. A broken escape such as "%4" or "%zz" stays as
      // written.
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

template <class T>
bool ReadNumber(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "7x" fails, as do an empty text and a number too large for
  // T.
  return !text.empty() && ec == std::errc() && at == end;
}

}  // namespace

std::optional<PageOptions> ParsePageOptions(const std::string& query, std::string* error) {
  PageOptions page;
  page.game.contentDir = STACKFALL_DEFAULT_CONTENT_DIR;
  page.game.dataDir = DefaultDataFolder();
#if STACKFALL_DEBUG_BUILD
  page.game.debugBuild = true;
#endif
  std::size_t start = 0;
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string_view pair(query.data() + start, end - start);
    // After the last pair this passes query.size() and ends the loop.
    start = end + 1;
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    // Without "=" the whole pair is the name and the value is empty, so a bare "debug" switches
    // the flag on.
    const std::string name = Unescape(pair.substr(0, equals));
    const std::string value = equals == std::string_view::npos ? "" : Unescape(pair.substr(equals + 1));
    if (name == "seed") {
      std::uint32_t seed = 0;
      if (!ReadNumber(value, seed)) {
        *error = "seed: not a whole number from 0 to 4294967295: " + value;
        return std::nullopt;
      }
      page.game.seed = seed;
    } else if (name == "after") {
      double seconds = 0;
      // from_chars also reads "inf" and "nan", hence the check for a finite number.
      if (!ReadNumber(value, seconds) || !std::isfinite(seconds) || seconds < 0) {
        *error = "after: not a number of game seconds: " + value;
        return std::nullopt;
      }
      page.stopAfter = seconds;
    } else if (name == "service-setting") {
      page.game.serviceSettings.push_back(value);
    } else if (name == "debug") {
      page.game.debugBuild = value != "0";
    }
  }
  return page;
}

}  // namespace app::web
