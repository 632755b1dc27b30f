/*
 * Turns the tables of docs/architecture.md into maps and holds source text against them.
 * ParseRules comes first, and its result is passed to the checks, which keep no state of their
 * own. CheckFile finds the table row of the including file and of each included header and reports
 * pairs the row does not list; the other checks work from the remaining two tables. Callers supply
 * file contents as strings, since nothing here opens a file. Includes are matched line by line
 * without preprocessing, so one inside a disabled #if block counts too.
 */
#include "architecture/ArchitectureRules.h"

#include <filesystem>
#include <regex>
#include <sstream>

namespace architecture {
namespace {

const std::string kSdl = "<SDL>";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The `quoted` tokens of a table cell.
std::vector<std::string> Tokens(const std::string& cell) {
  static const std::regex token("`([^`]+)`");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(cell.begin(), cell.end(), token); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1].str());
  return found;
}

// The cells of a table row "| a | b |"; empty for any other line and for the separator row.
std::vector<std::string> Cells(const std::string& line) {
  // The separator is recognised by "---" anywhere in the line, so a row whose text contains three
  // dashes is skipped as well.
  if (line.empty() || line[0] != '|' || line.find("---") != std::string::npos) return {};
  std::vector<std::string> cells;
  std::string cell;
  // Starts behind the leading bar and stores a cell at each further bar, so "| a | b |" gives " a
  // " and " b ". Text after the last bar is dropped.
  for (char c : line.substr(1)) {
    if (c == '|') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  return cells;
}

// Lets the document write `engine/` or `engine` for the same folder.
std::string TrimSlash(std::string folder) {
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

// Fills `target` from the first table after the heading that starts with `heading`.
void ReadTable(const std::vector<std::string>& lines, const std::string& heading,
               std::map<std::string, std::set<std::string>>& target, std::vector<std::string>& problems) {
  bool inSection = false;
  bool header = true;
  for (const std::string& line : lines) {
    // The next second-level heading ends the section. A "### " line does not, as its third
    // character is not a space.
    if (line.rfind("## ", 0) == 0) {
      if (inSection) return;
      inSection = line.rfind(heading, 0) == 0;
      continue;
    }
    if (!inSection) continue;
    const std::vector<std::string> cells = Cells(line);
    if (cells.empty()) continue;
    if (header) {  // the row of column names
      header = false;
      continue;
    }
    const std::vector<std::string> from = Tokens(cells[0]);
    // A row needs two cells and exactly one quoted name in the first. "| core | `engine` |" has
    // none there, so it is reported instead of silently dropped.
    if (cells.size() < 2 || from.size() != 1) {
      problems.push_back(line);
      continue;
    }
    // Creates the entry even when the second cell quotes nothing, which gives a folder that may
    // include nothing. Repeated rows for one folder add up.
    std::set<std::string>& allowed = target[TrimSlash(from[0])];
    for (const std::string& to : Tokens(cells[1])) allowed.insert(to == kSdl ? to : TrimSlash(to));
  }
  if (target.empty()) problems.push_back("no table under \"" + heading + "\"");
}

// The slash keeps names that merely share a beginning apart: "app/frontend" lies within "app",
// "application" does not.
bool Within(const std::string& folder, const std::string& prefix) {
  return folder == prefix || folder.rfind(prefix + "/", 0) == 0;
}

// The longest row name that `folder` lies within, among rows that do (or do not) start with "tests".
std::string RowOf(const ArchitectureRules& rules, const std::string& folder, bool testsRows) {
  // For "app/frontend/x" both "app" and "app/frontend" match, and the longer one wins. The result
  // stays empty when no row matches.
  std::string best;
  for (const auto& [row, allowed] : rules.mayInclude) {
    if ((row.rfind("tests", 0) == 0) != testsRows) continue;
    if (Within(folder, row) && row.size() > best.size()) best = row;
  }
  return best;
}

struct IncludeLine {
  int line;
  bool angled;
  std::string path;
};

std::vector<IncludeLine> Includes(const std::string& text) {
  // Allows blanks around the hash sign. Because the match starts at the line's beginning, an
  // include behind "//" or inside a quoted string is not taken.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<IncludeLine> found;
  const std::vector<std::string> lines = Lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch match;
    if (std::regex_search(lines[i], match, include))
      found.push_back({static_cast<int>(i) + 1, match[1].str() == "<", match[2].str()});
  }
  return found;
}

}  // namespace

std::string Violation::Describe() const {
  if (include.empty()) return file + ": " + edge + " in docs/architecture.md";
  return file + ":" + std::to_string(line) + ": " + edge + " (#include " + include +
         ") is not allowed by docs/architecture.md";
}

ArchitectureRules ParseRules(const std::string& markdown) {
  ArchitectureRules rules;
  const std::vector<std::string> lines = Lines(markdown);
  ReadTable(lines, "## Allowed includes", rules.mayInclude, rules.problems);
  ReadTable(lines, "## Files that cross", rules.crossings, rules.problems);
  ReadTable(lines, "## Namespaces", rules.namespaces, rules.problems);
  return rules;
}

std::vector<Violation> CheckFile(const ArchitectureRules& rules, const std::string& path,
                                 const std::string& text) {
  namespace fs = std::filesystem;
  const bool isTest = path.rfind("tests/", 0) == 0;
  const fs::path tree = isTest ? "tests" : "src";
  // The folder is kept relative to its tree, since that is also the form in which headers are
  // written. For tests the prefix is put back just for the row lookup.
  const std::string folder = fs::path(path).parent_path().lexically_relative(tree).generic_string();
  const std::string row = RowOf(rules, isTest ? "tests/" + folder : folder, isTest);
  if (row.empty()) return {{path, 0, "folder " + folder + " has no row", ""}};
  const std::set<std::string>& allowed = rules.mayInclude.at(row);
  const auto crossing = rules.crossings.find(path);

  std::vector<Violation> violations;
  for (const IncludeLine& include : Includes(text)) {
    std::string target;
    if (include.angled) {
      // Matches by prefix, so <SDL.h> and <SDL_ttf.h> both count as SDL.
      if (include.path.rfind("SDL", 0) != 0) continue;  // the standard library and the chosen packages
      target = kSdl;
    } else {
      fs::path header = include.path;
      if (!header.has_parent_path()) continue;  // a neighbour in the same folder
      // Resolves against the including folder: "../UiFixture.h" in tests/engine/ui becomes
      // "engine/UiFixture.h" and so belongs to the row `engine`.
      if (include.path[0] == '.') header = (fs::path(folder) / header).lexically_normal();
      const std::string targetFolder = header.parent_path().generic_string();
      target = RowOf(rules, targetFolder, false);
      // A folder without a row stands for itself, so a row can still allow it by its exact name,
      // and a violation can name it.
      if (target.empty()) target = targetFolder;
      // A crossing excuses this one header for this one file; other headers of the same folder
      // still go through the row check.
      if (crossing != rules.crossings.end() && crossing->second.count(header.generic_string()) > 0) continue;
    }
    if (allowed.count(target) > 0) continue;
    const char open = include.angled ? '<' : '"';
    const char close = include.angled ? '>' : '"';
    violations.push_back({path, include.line, row + " -> " + target, open + include.path + close});
  }
  return violations;
}

std::string CheckNamespace(const ArchitectureRules& rules, const std::string& path, const std::string& text) {
  const std::string folder =
      std::filesystem::path(path).parent_path().lexically_relative("src").generic_string();
  std::string row;
  for (const auto& [name, spaces] : rules.namespaces) {
    if (Within(folder, name) && name.size() > row.size()) row = name;
  }
  if (row.empty()) return "";
  const std::set<std::string>& spaces = rules.namespaces.at(row);
  if (spaces.size() != 1) return "docs/architecture.md: folder " + row + " needs exactly one namespace";
  const std::string& name = *spaces.begin();
  // In multiline mode the caret matches at each line start. After the name comes at most one more
  // level and then " {", so a longer name such as "application" does not pass for "app".
  const std::regex opening("^namespace " + name + "(::\\w+)? \\{", std::regex::multiline);
  if (std::regex_search(text, opening)) return "";
  return path + ": does not open namespace " + name + " (docs/architecture.md, Namespaces)";
}

std::vector<std::string> UnusedCrossings(const ArchitectureRules& rules,
                                         const std::map<std::string, std::string>& files) {
  std::vector<std::string> unused;
  for (const auto& [file, headers] : rules.crossings) {
    std::set<std::string> included;
    // A listed file that is not among `files` leaves the set empty, so all its headers are
    // reported as unused.
    if (const auto it = files.find(file); it != files.end()) {
      for (const IncludeLine& include : Includes(it->second)) included.insert(include.path);
    }
    for (const std::string& header : headers) {
      if (included.count(header) == 0) unused.push_back(file + " -> " + header);
    }
  }
  return unused;
}

}  // namespace architecture
