#include <cstdio>
#include <variant>

#include "app/author/AuthorCommandLine.h"
#include "app/author/AuthorRun.h"

#if STACKFALL_HAS_FRONTEND
#include "app/frontend/DifficultyChart.h"
#endif

int main(int argc, char** argv) {
  const AuthorCommandLineResult parsed = ParseAuthorCommandLine(argc, argv);
  if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
    std::fputs(exit->text.c_str(), exit->status == 0 ? stdout : stderr);
    if (!exit->text.empty() && exit->text.back() != '\n')
      std::fputc('\n', exit->status == 0 ? stdout : stderr);
    return exit->status;
  }
  ChartWriter writeChart;
#if STACKFALL_HAS_FRONTEND
  writeChart = [](const std::vector<DifficultyRow>& rows, const std::string& png, std::string* error) {
    return frontend::WriteDifficultyChart(rows, png, 1600, 800, error);
  };
#endif
  return RunAuthor(std::get<AuthorOptions>(parsed), writeChart);
}
