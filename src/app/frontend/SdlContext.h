#pragma once

#include <memory>
#include <string>

namespace app::frontend {

/// SDL's video subsystem and the font library for the life of this object; one at a time per process.
/// Touch and mouse stay apart (no synthetic events either way), so one press never arrives twice.
class SdlContext {
 public:
  /// Starts SDL. `offscreen` forces SDL's dummy video driver, which needs no display and draws with the
  /// software renderer. None, with a one-line reason in `error`, when SDL or the fonts cannot start.
  static std::unique_ptr<SdlContext> Open(bool offscreen, std::string* error);
  ~SdlContext();
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;

 private:
  SdlContext() = default;
};

}  // namespace app::frontend
