#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.h"

namespace app::author {

/// What the command line asked `stackfall-author` to do.
struct AuthorOptions {
  enum class Command { Create, Print, Validate, Report };
  Command command = Command::Create;

  // create
  std::string modelFile;
  std::vector<std::string> towers;
  std::vector<std::string> ops;
  std::optional<std::uint32_t> seed;
  bool noBoss = false;
  bool tutorial = false;
  std::vector<std::string> tutorialPath;  ///< "COLUMN:FLOOR:SLOT"
  std::vector<std::string> locks;         ///< "COLUMN:STEP"
  std::vector<std::string> chests;        ///< "COLUMN:COIN"
  std::string out;
  bool show = false;

  // print, validate
  std::vector<std::string> files;
  bool quiet = false;

  // validate, report
  int framesPerSecond = 60;
  std::string contentDir;
  std::string markdown = "docs/levels.md";
  std::string chart = "docs/difficulty.png";
};

using AuthorCommandLineResult = std::variant<AuthorOptions, CommandLineExit>;

/// Reads the arguments of `stackfall-author`. Wrong arguments give status 2 and one clear line.
AuthorCommandLineResult ParseAuthorCommandLine(int argc, const char* const* argv);

}  // namespace app::author
