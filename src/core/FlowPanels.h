#pragma once

/// The end-of-level panels as the game flow opens and closes them. The interface root implements it and the
/// scene builder hands it to the flow controller, so the flow never needs the interface layer's types.
class FlowPanels {
 public:
  virtual ~FlowPanels() = default;
  /// Shows the win panel.
  virtual void ShowWinPanel() = 0;
  /// Hides the win panel.
  virtual void HideWinPanel() = 0;
  /// Shows the lose panel.
  virtual void OpenLosePanel() = 0;
  /// Hides the lose panel.
  virtual void CloseLosePanel() = 0;
};
