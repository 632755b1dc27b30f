#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace architecture {

/// The include rules as docs/architecture.md states them: per folder the folders it may include, and the
/// single files allowed to cross between two folders that know each other.
struct IncludeRules {
  /// Folder (as "engine", "app/frontend", "tests/app/frontend") to the folders and "<SDL>" it may include.
  std::map<std::string, std::set<std::string>> mayInclude;
  /// File (as "src/level/Slot.cpp") to the headers it may include beyond its folder's row.
  std::map<std::string, std::set<std::string>> crossings;
  /// Lines of the document that looked like rows but could not be read.
  std::vector<std::string> problems;
};

/// One include line that no rule allows.
struct Violation {
  std::string file;
  int line = 0;
  std::string edge;     // "core -> ui"
  std::string include;  // as written, with its quotes or brackets; empty when the folder has no row
  /// "src/core/A.cpp:5: core -> ui (#include "ui/B.h") is not allowed by docs/architecture.md"; a file whose
  /// folder has no row gives "src/x/A.cpp: folder x has no row in docs/architecture.md".
  std::string Describe() const;
};

/// Reads the table under "## Allowed includes" and the table under "## Files that cross" of the document.
IncludeRules ParseRules(const std::string& markdown);

/// Checks the include lines of one file. `path` is relative to the repository root and starts with "src/" or
/// "tests/"; `text` is the file's contents.
std::vector<Violation> CheckFile(const IncludeRules& rules, const std::string& path, const std::string& text);

/// Every (file, header) of the crossings list that `files` (path to contents) no longer includes.
std::vector<std::string> UnusedCrossings(const IncludeRules& rules,
                                         const std::map<std::string, std::string>& files);

}  // namespace architecture
