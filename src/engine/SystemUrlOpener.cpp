/*
 * Starts xdg-open as a separate process and returns without waiting for it, so true means that the
 * program started, not that a page opened.
 */
#include "engine/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

#include "engine/Debug.h"

extern char** environ;

namespace engine {
namespace {

/// Reaps earlier opener processes that have finished, so none lingers as a zombie.
void ReapOpeners(std::vector<pid_t>& children) {
  // WNOHANG gives 0 while the child still runs; its pid or -1 drops the entry.
  std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool OpenUrlWithSystem(const std::string& url) {
  static std::vector<pid_t> children;
  ReapOpeners(children);
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error number is the return value, hence strerror(rc) and not errno.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Debug::LogError("Application.OpenURL: cannot start xdg-open for " + url + " (" + std::strerror(rc) + ")");
    return false;
  }
  children.push_back(pid);
  return true;
}

}  // namespace engine
