#include "app/ErrorLine.h"

#include <cstdio>
#include <string>

#include "content/InputQuote.h"

namespace app {

namespace {
// Long enough for two paths and a sentence; a message longer than this carries outside input.
constexpr std::size_t kMessageLength = 600;
}  // namespace

int ReportError(int status, std::string_view message) {
  const std::string line = content::ShowableLine(message, kMessageLength);
  std::fprintf(stderr, "stackfall: %s\n", line.c_str());
  return status;
}

}  // namespace app
