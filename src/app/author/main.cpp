/*
 * Parses the command line and either prints its exit text and returns the status, or hands the
 * options to RunAuthor with a chart writer that is filled in only when the front end is built in.
 */
#include <cstdio>
#include <variant>

#include "app/author/AuthorCommandLine.h"
#include "app/author/AuthorRun.h"

#if STACKFALL_HAS_FRONTEND
#include "app/frontend/DifficultyChart.h"
#endif

namespace app::author {
namespace {

// The chart of the report, drawn by the front end's offscreen path; none without the front end.
ChartWriter MakeChartWriter() {
  ChartWriter writeChart;
#if STACKFALL_HAS_FRONTEND
  writeChart = [](const std::vector<DifficultyRow>& rows, const std::string& png, std::string* error) {
    std::vector<frontend::ChartLevel> levels;
    for (const DifficultyRow& row : rows) {
      // A row whose level could not be played has no fights, so its margin is passed on as 0.
      levels.push_back({row.number, row.play.SmallestMargin(), row.floors, row.chest, row.boss});
    }
    return frontend::WriteDifficultyChart(levels, png, 1600, 800, error);
  };
#endif
  return writeChart;
}

}  // namespace
}  // namespace app::author

int main(int argc, char** argv) {
  const app::author::AuthorCommandLineResult parsed = app::author::ParseAuthorCommandLine(argc, argv);
  if (const auto* exit = std::get_if<app::CommandLineExit>(&parsed)) {
    // Text for status 0 goes to stdout and for other statuses to stderr; a missing final newline
    // is added.
    std::fputs(exit->text.c_str(), exit->status == 0 ? stdout : stderr);
    if (!exit->text.empty() && exit->text.back() != '\n')
      std::fputc('\n', exit->status == 0 ? stdout : stderr);
    return exit->status;
  }
  return app::author::RunAuthor(std::get<app::author::AuthorOptions>(parsed), app::author::MakeChartWriter());
}
