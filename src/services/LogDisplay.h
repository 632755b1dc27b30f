#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace Corvane {

/// The kind of a line of the on-screen log.
enum class LogType : int { Log = 0, Warning = 1, Error = 2 };

/// One line of an on-screen log: a title coloured by the line's kind and its text.
class LogDisplay : public engine::Component {
 public:
  engine::Ref<engine::Text> txtLogTitle;
  engine::Ref<engine::Text> txtLogContent;

  /// Fills the line; the title is green, yellow or red by `logType`, the content keeps its colour. Throws
  /// std::out_of_range naming "logType" for a value outside the three kinds.
  void ShowLog(LogType logType, const std::string& title, const std::string& message);
};

}  // namespace Corvane
