#include <cstdio>
#include <variant>

#include "app/CommandLine.h"
#include "app/GameRun.h"

int main(int argc, char** argv) {
  const CommandLineResult parsed = ParseCommandLine(argc, argv);
  if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
    std::fputs(exit->text.c_str(), exit->status == 0 ? stdout : stderr);
    std::fputc('\n', exit->status == 0 ? stdout : stderr);
    return exit->status;
  }
  return RunGame(std::get<Options>(parsed));
}
