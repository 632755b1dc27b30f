#include "content/InputQuote.h"

#include <fmt/format.h>

namespace content {
namespace {

// The length of the well-formed UTF-8 sequence of a printable character at `at`, or 0 for a byte that is a
// control byte or does not start one.
std::size_t PrintableSequence(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20 || byte == 0x7f) return 0;
  if (byte < 0x80) return 1;
  std::size_t length = 0;
  if (byte >= 0xc2 && byte <= 0xdf) {
    length = 2;
  } else if (byte >= 0xe0 && byte <= 0xef) {
    length = 3;
  } else if (byte >= 0xf0 && byte <= 0xf4) {
    length = 4;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) return 0;
  }
  // C1 control characters (U+0080 to U+009F) are encoded as C2 80 to C2 9F.
  if (byte == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0) return 0;
  return length;
}

std::string Escape(unsigned char byte) {
  switch (byte) {
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    case '\r':
      return "\\r";
    default:
      return fmt::format("\\x{:02X}", byte);
  }
}

std::string Showable(std::string_view text, std::size_t maxCharacters, bool escapeQuotes) {
  std::string out;
  std::size_t shown = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (shown == maxCharacters) {
      out += "…";
      break;
    }
    const std::size_t length = PrintableSequence(text, at);
    if (length == 0) {
      out += Escape(static_cast<unsigned char>(text[at]));
      ++at;
    } else {
      if (escapeQuotes && (text[at] == '"' || text[at] == '\\')) out += '\\';
      out.append(text.substr(at, length));
      at += length;
    }
    ++shown;
  }
  return out;
}

}  // namespace

std::string QuoteInput(std::string_view text, std::size_t maxCharacters) {
  std::string quoted(1, '"');
  quoted += Showable(text, maxCharacters, true);
  quoted += '"';
  return quoted;
}

std::string ShowableLine(std::string_view line, std::size_t maxCharacters) {
  return Showable(line, maxCharacters, false);
}

}  // namespace content
