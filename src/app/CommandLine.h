#pragma once

#include <string>
#include <variant>

#include "app/Options.h"

namespace app {

/// The outcome of reading the command line: options to run with, or an exit with a status and a text
/// (help or a one-line error naming the argument).
struct CommandLineExit {
  int status;
  std::string text;
};

using CommandLineResult = std::variant<Options, CommandLineExit>;

/// Reads the arguments of `stackfall`. Wrong arguments give status 2 and one clear line.
CommandLineResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
