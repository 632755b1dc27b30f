#include "app/FrontEndLauncher.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace app {
namespace {

// Built by the same project into the same folder as the game binary.
constexpr const char* kFrontEndExecutable = "stackfall-window";

}  // namespace

bool NeedsFrontEnd(const Options& options) {
  return !options.listScenes && (!options.screenshotFile.empty() || !options.headless);
}

void ExecFrontEnd(char** argv) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  const std::string frontEnd = (self.parent_path() / kFrontEndExecutable).string();
  if (access(frontEnd.c_str(), X_OK) != 0) return;
  execv(frontEnd.c_str(), argv);
}

}  // namespace app
