// The runner's input scripts: any text parses to steps or is refused with one line, and every step parsed
// can be described.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "app/headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::QuietLog();
  namespace script = app::headless::script;
  std::string error;
  const auto steps = script::Parse(fuzzsupport::AsText(data, size), "fuzz.json", &error);
  if (!steps) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();  // one line, always
    return 0;
  }
  for (const script::Step& step : *steps) (void)script::Describe(step);
  return 0;
}
