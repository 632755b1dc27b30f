#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Json.h"

namespace engine {
class Preferences;
class Runtime;
class Scene;
}  // namespace engine

namespace app::headless {

class TraceWriter;

/// Records a run into a trace: every raise of the event bus with a readable payload, every log line, every
/// preference write and save, every scene load, every animation trigger fired and particle effect started,
/// state dumps on request, and the calls the services report through Service. Records hold names and places
/// in the level, never addresses, so equal runs give equal traces. Nothing is hooked while the recorder is
/// detached, and a recorder on a writer with no file attaches nothing, so a run without a trace pays nothing.
class TraceRecorder {
 public:
  explicit TraceRecorder(TraceWriter& writer);
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  /// Hooks the event bus, the log, the current preference store and the scene loads of `runtime`. Attach
  /// before the first scene loads, so that its load is recorded and the recorder hears each raise before
  /// the handlers of the scene do (nested raises then follow the raise that caused them).
  void Attach(engine::Runtime& runtime);
  /// Removes every hook Attach made; safe to call twice. Call it while the runtime and the store attached
  /// to still exist (the destructor calls it).
  void Detach();
  bool IsAttached() const { return attached_; }

  /// Writes a "dump" record: the state of the active scene under `label`.
  void Dump(std::string_view label);

  /// Records one call of the service layer (`service` such as "analytics", "ad" or "attribution", `call`
  /// the call's name, `args` its arguments as a JSON object) in the attached recorder's trace; nothing when
  /// no recorder is attached.
  static void Service(std::string_view service, std::string_view call,
                      engine::Json args = engine::Json::object());

 private:
  struct SceneHook;
  struct SceneLoadCall;

  void SubscribeEvents();
  void HookLog();
  void HookPreferences();
  void HookSceneLoads(engine::Runtime& runtime);
  /// Animation triggers fired and particle effects started.
  void HookFeedback();
  void UnhookSceneLoads();
  void RecordSceneLoad(const engine::Scene& scene);
  template <class... Args, class Describe>
  void Subscribe(engine::Event<Args...>& event, std::string_view name, Describe describe);
  void Write(std::string_view kind, engine::Json fields);

  TraceWriter& writer_;
  bool attached_ = false;
  std::vector<std::function<void()>> unsubscribes_;
  int logSink_ = 0;
  engine::Preferences* prefs_ = nullptr;
  std::vector<int> prefObservers_;
  engine::Runtime* runtime_ = nullptr;
  std::shared_ptr<SceneHook> sceneHook_;
  int triggerObserver_ = 0;
  int effectObserver_ = 0;

  static inline TraceRecorder* current_ = nullptr;
};

}  // namespace app::headless
