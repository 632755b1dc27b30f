/*
 * Declares the four subcommands to CLI11 and turns argv into either a filled AuthorOptions or an
 * exit status with its text. ParseAuthorCommandLine owns one AuthorOptions; the Add functions bind
 * their options to its fields by reference, and the callback of the subcommand that was given sets
 * the command. CLI11 converts, checks and stores the values inside app.parse, so the fields are
 * ready only once it returns without throwing. Rules that span two options, here the model file
 * against --tower, are tested by hand afterwards.
 */
#include "app/author/AuthorCommandLine.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <sstream>

#include "app/author/LevelDraft.h"

namespace app::author {

namespace {

// The lambdas and bound fields keep references into options, so it must outlive app's parse.
// Values such as --lock stay plain text here; they are split into numbers when the draft is built.
void AddCreate(CLI::App& app, AuthorOptions& options) {
  CLI::App* create = app.add_subcommand("create", "Make a level from a model of towers and write its files");
  create->add_option("model", options.modelFile, "JSON description of the level (towers, ops, seed, ...)")
      ->check(CLI::ExistingFile);
  create->add_option("--tower", options.towers,
                     "A tower as entries, bottom first: Null, End, Start=V, Add=V, Multiple=V, Percent=V "
                     "(repeat for each tower)");
  create
      ->add_option("--op", options.ops,
                   "An operation, in order: balance, upgrade, shuffle, clear, base=N "
                   "(repeat; replaces the description's)")
      ->check([](const std::string& op) {
        // CLI11 takes an empty string from a check as acceptance and other text as the error
        // message, so a misspelt operation already fails in the parse.
        std::string error;
        return IsDraftOperation(op, &error) ? std::string() : error;
      });
  // The field is an optional, so a seed of 0 given here still differs from no seed at all, which
  // leaves the description's in force.
  create->add_option("--seed", options.seed,
                     "Seed of every random draw (default: the description's, else 1)");
  create->add_flag("--no-boss", options.noBoss, "The last tower's top enemy is an ordinary enemy");
  create->add_flag("--tutorial", options.tutorial, "The level teaches the drag (give its --tutorial-path)");
  create->add_option("--tutorial-path", options.tutorialPath,
                     "COLUMN:FLOOR:SLOT: the hero's start slot, then the target of each move (repeat)");
  create->add_option("--lock", options.locks, "COLUMN:STEP: lock that column's first upgrade floor");
  create->add_option("--chest", options.chests,
                     "COLUMN:COIN: the strongest enemy of that column carries a chest");
  create->add_option("--out", options.out,
                     "Table to write (the sidecar goes beside it); default: print both");
  create->add_flag("--show", options.show, "Print the model's labels after the operations");
  create->callback([&options] { options.command = AuthorOptions::Command::Create; });
}

void AddPrint(CLI::App& app, AuthorOptions& options) {
  CLI::App* print = app.add_subcommand("print", "Read level tables and print their towers cell by cell");
  print->add_option("tables", options.files, "Level tables")->required()->check(CLI::ExistingFile);
  print->callback([&options] { options.command = AuthorOptions::Command::Print; });
}

// Shares files, seed and framesPerSecond with other subcommands; since one run takes a single
// subcommand, the values cannot mix.
void AddValidate(CLI::App& app, AuthorOptions& options) {
  CLI::App* validate =
      app.add_subcommand("validate", "Build each level's scene and let the bot play it headless");
  validate->add_option("tables", options.files, "Level tables")->required()->check(CLI::ExistingFile);
  validate->add_option("--seed", options.seed, "Seed of the engine's generator (default 1)");
  validate->add_option("--fps", options.framesPerSecond, "Frames per game second")
      ->check(CLI::Range(10, 240));
  validate->add_flag("--quiet", options.quiet, "Only one line per level");
  validate->callback([&options] { options.command = AuthorOptions::Command::Validate; });
}

void AddReport(CLI::App& app, AuthorOptions& options) {
  CLI::App* report = app.add_subcommand(
      "report", "Play every listed level with the bot; write the difficulty table and chart");
  report->add_option("--markdown", options.markdown, "Markdown table to write (default docs/levels.md)");
  report->add_option("--chart", options.chart, "PNG chart to write (default docs/difficulty.png)");
  report->add_option("--seed", options.seed, "Seed of the engine's generator (default 1)");
  report->add_option("--fps", options.framesPerSecond, "Frames per game second")->check(CLI::Range(10, 240));
  report
      ->add_option("--content-dir", options.contentDir,
                   "Folder of the game's data (default: the built-in one)")
      ->check(CLI::ExistingDirectory);
  report->callback([&options] { options.command = AuthorOptions::Command::Report; });
}

}  // namespace

AuthorCommandLineResult ParseAuthorCommandLine(int argc, const char* const* argv) {
  AuthorOptions options;
  CLI::App app{"Stackfall level tool: make level tables, read them, and let the bot play them.",
               "stackfall-author"};
  // Exactly one subcommand must be given; none or two of them end as a ParseError below.
  app.require_subcommand(1);
  AddCreate(app, options);
  AddPrint(app, options);
  AddValidate(app, options);
  AddReport(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 knows which subcommand's help was asked for.
    std::ostringstream out;
    std::ostringstream err;
    // A request for help also arrives as a ParseError, but app.exit returns 0 for it and puts the
    // help text in out. CLI11's other exit codes are all folded into 2 on the next line, with the
    // exception's own message in place of the text in err.
    if (app.exit(error, out, err) == 0) return CommandLineExit{0, out.str()};
    return CommandLineExit{2, fmt::format("stackfall-author: {}", error.what())};
  }
  // The command must be tested as well, because print, validate and report leave both fields empty
  // as a matter of course.
  if (options.command == AuthorOptions::Command::Create && options.modelFile.empty() &&
      options.towers.empty()) {
    return CommandLineExit{2, "stackfall-author: create: give a description file or at least one --tower"};
  }
  // No test of the command is needed: create alone binds these two fields, so both can be filled
  // only under it.
  if (!options.modelFile.empty() && !options.towers.empty()) {
    return CommandLineExit{2, "stackfall-author: create: give a description file or --tower, not both"};
  }
  return options;
}

}  // namespace app::author
