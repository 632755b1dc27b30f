#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace architecture {

/// The rules of docs/architecture.md: per folder the folders it may include, the single files allowed to
/// cross between two folders that know each other, and the namespace of each folder that has one.
struct ArchitectureRules {
  /// Folder (as "engine", "app/frontend", "tests/app/frontend") to the folders and "<SDL>" it may include.
  std::map<std::string, std::set<std::string>> mayInclude;
  /// File (as "src/level/Slot.cpp") to the headers it may include beyond its folder's row.
  std::map<std::string, std::set<std::string>> crossings;
  /// Folder under src/ (as "content", "app/headless") to the one namespace its files open.
  std::map<std::string, std::set<std::string>> namespaces;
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

/// Reads the tables under "## Allowed includes", "## Files that cross" and "## Namespaces" of the document.
ArchitectureRules ParseRules(const std::string& markdown);

/// Checks the include lines of one file. `path` is relative to the repository root and starts with "src/" or
/// "tests/"; `text` is the file's contents.
std::vector<Violation> CheckFile(const ArchitectureRules& rules, const std::string& path,
                                 const std::string& text);

/// Empty when `text` opens the namespace its folder's row names (`namespace app::headless {`, or a group
/// inside it such as `namespace app::headless::script {`), or when the folder has no row; else one line
/// naming the file and the namespace. `path` starts with "src/".
std::string CheckNamespace(const ArchitectureRules& rules, const std::string& path, const std::string& text);

/// Every (file, header) of the crossings list that `files` (path to contents) no longer includes.
std::vector<std::string> UnusedCrossings(const ArchitectureRules& rules,
                                         const std::map<std::string, std::string>& files);

}  // namespace architecture
