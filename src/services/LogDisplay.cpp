/*
 * Shows one log entry by writing its title, title colour and message into two text components,
 * either of which may be unset.
 */
#include "services/LogDisplay.h"

#include <stdexcept>

namespace Corvane {
namespace {

engine::Color TitleColour(LogType logType) {
  switch (logType) {
    case LogType::Log:
      return {0.0f, 1.0f, 0.0f, 1.0f};
    case LogType::Warning:
      return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
    case LogType::Error:
      return {1.0f, 0.0f, 0.0f, 1.0f};
  }
  throw std::out_of_range("logType");
}

}  // namespace

void LogDisplay::ShowLog(LogType logType, const std::string& title, const std::string& message) {
  // Looked up before either text is touched, so an invalid kind throws and leaves the old line
  // intact.
  const engine::Color colour = TitleColour(logType);
  if (engine::Text* t = txtLogTitle.Get()) {
    t->text = title;
    t->color = colour;
  }
  if (engine::Text* t = txtLogContent.Get()) t->text = message;
}

}  // namespace Corvane
