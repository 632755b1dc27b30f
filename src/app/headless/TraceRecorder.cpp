/*
 * Turns what happens in a run into trace records by hooking the event bus, log, preferences, scene
 * loads, animation triggers and particle effects. Attach installs the hooks and makes this
 * recorder the target of the static Service; Detach undoes both. Each callback builds a small JSON
 * object and passes it to Write, which hands it to the TraceWriter while a runtime exists. The
 * callbacks hold a plain pointer to the recorder, so it must stay at its address while attached
 * and be detached before it goes away.
 */
#include "app/headless/TraceRecorder.h"

#include <utility>

#include "app/headless/PlayerViewDump.h"
#include "app/headless/StateDump.h"
#include "app/headless/TraceWriter.h"
#include "core/EventManager.h"
#include "engine/Animator.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace app::headless {

namespace {

using engine::Json;

// An empty object adds no members, so the record carries the event's name alone.
Json NoPayload() {
  return Json::object();
}

// Tells only whether a manager was passed; the text is fixed and not read from the object.
Json GameManagerPayload(GameManager* gm) {
  return Json{{"gameManager", gm != nullptr ? Json("GameManager") : Json(nullptr)}};
}

Json TransformPayload(engine::Transform* point) {
  return Json{{"transform", point != nullptr ? Json(point->gameObject()->name) : Json(nullptr)}};
}

// FigureRef gives null for no figure, and merging null would add nothing; the explicit member
// keeps "figure" in the record.
Json FigurePayload(Character* figure) {
  Json payload = state_dump::FigureRef(figure);
  return payload.is_null() ? Json{{"figure", nullptr}} : payload;
}

// Null members mean the event carried no slot, whereas -1 from SlotPlace means a slot whose place
// could not be found.
Json SlotPayload(Slot* slot) {
  Json payload = state_dump::SlotPlace(slot);
  return payload.is_null() ? Json{{"column", nullptr}, {"floor", nullptr}, {"slot", nullptr}} : payload;
}

// Null stands for no column at all; -1 for a column that is not among the active ones.
Json ColumnPayload(TowerManager* column) {
  return Json{{"column", column != nullptr ? Json(state_dump::ColumnIndex(column)) : Json(nullptr)}};
}

const char* LevelName(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Info:
      return "info";
    case engine::LogLevel::Warning:
      return "warning";
    case engine::LogLevel::Error:
      return "error";
  }
  return "info";
}

// Each action fills only the members it has: `kind` is dereferenced for a set alone, and a delete
// of everything names no key.
Json ChangeFields(const engine::PreferenceChange& change) {
  using Action = engine::PreferenceChange::Action;
  Json fields = Json::object();
  switch (change.action) {
    case Action::Set:
      fields["action"] = "set";
      fields["key"] = change.key;
      fields["type"] = engine::PreferenceKindName(*change.kind);
      fields["value"] = change.value;
      break;
    case Action::Delete:
      fields["action"] = "delete";
      fields["key"] = change.key;
      break;
    case Action::DeleteAll:
      fields["action"] = "deleteAll";
      break;
  }
  return fields;
}

}  // namespace

/// The state shared by the recorder and the call it chains into SceneManager::onSceneLoaded: the recorder
/// (none once detached) and the call that was there before.
struct TraceRecorder::SceneHook {
  // Cleared by UnhookSceneLoads, so a call left in place stops recording and does not reach a
  // recorder that is gone.
  TraceRecorder* recorder;
  std::function<void(engine::Scene&)> previous;
};

/// The call put into onSceneLoaded; a named type, so that Detach can tell whether it is still the one there.
struct TraceRecorder::SceneLoadCall {
  // Copying a std::function copies this pointer, not the hook, so clearing the recorder once
  // silences each copy of the call.
  std::shared_ptr<SceneHook> hook;
  void operator()(engine::Scene& scene) const {
    // Recording comes first, so the "scene" record precedes anything the earlier call causes to be
    // written.
    if (hook->recorder != nullptr) hook->recorder->RecordSceneLoad(scene);
    if (hook->previous) hook->previous(scene);
  }
};

TraceRecorder::TraceRecorder(TraceWriter& writer) : writer_(writer) {}

TraceRecorder::~TraceRecorder() {
  Detach();
}

void TraceRecorder::Attach(engine::Runtime& runtime) {
  // Guards against double subscription, and leaves everything unhooked if the writer has no file;
  // open the writer before attaching.
  if (attached_ || !writer_.IsOpen()) return;
  attached_ = true;
  // The recorder attached last receives the Service calls; an earlier one keeps its own hooks.
  current_ = this;
  SubscribeEvents();
  HookLog();
  HookPreferences();
  HookSceneLoads(runtime);
  HookFeedback();
}

void TraceRecorder::Detach() {
  if (!attached_) return;
  attached_ = false;
  // Another recorder may have attached since and taken this place; it must keep it.
  if (current_ == this) current_ = nullptr;
  for (const std::function<void()>& unsubscribe : unsubscribes_) unsubscribe();
  unsubscribes_.clear();
  engine::Debug::RemoveSink(logSink_);
  // The store may have been replaced since Attach; a replaced store took its observers with it.
  if (&engine::Prefs() == prefs_) {
    for (const int id : prefObservers_) prefs_->RemoveObserver(id);
  }
  prefObservers_.clear();
  prefs_ = nullptr;
  UnhookSceneLoads();
  engine::Animator::RemoveTriggerObserver(triggerObserver_);
  engine::ParticleSystem::RemovePlayObserver(effectObserver_);
}

// The label goes in first, so it leads the record, and the members of the state follow at the same
// level instead of nested under a key.
void TraceRecorder::Dump(std::string_view label) {
  if (!attached_) return;
  Json fields = Json{{"label", label}};
  Json state = state_dump::DumpState();
  for (auto& [key, value] : state.items()) fields[key] = std::move(value);
  Write("dump", std::move(fields));
}

// Static, so services can report without holding a recorder; the call is dropped when none is
// attached.
void TraceRecorder::Service(std::string_view service, std::string_view call, engine::Json args) {
  if (current_ == nullptr) return;
  current_->Write("service", Json{{"service", service}, {"call", call}, {"args", std::move(args)}});
}

// The one way from the hooks to the writer. TraceWriter::Write asks for the current runtime's
// clock, so the check below must stay ahead of it.
void TraceRecorder::Write(std::string_view kind, engine::Json fields) {
  // Lines logged while a runtime is torn down have no clock to stamp them with.
  if (!engine::Runtime::HasCurrent()) return;
  writer_.Write(kind, std::move(fields));
}

// Ties one event to `describe`, which turns the arguments of a raise into an object whose members
// are merged beside "event". `name` is kept as a view, so pass a string literal or other text that
// outlives the subscription. The event is captured by reference for the removal and must outlive
// it too.
template <class... Args, class Describe>
void TraceRecorder::Subscribe(engine::Event<Args...>& event, std::string_view name, Describe describe) {
  event.Add(this, typename engine::Event<Args...>::Call([this, name, describe](Args... args) {
              Json fields = Json{{"event", name}};
              Json payload = describe(args...);
              for (auto& [key, value] : payload.items()) fields[key] = std::move(value);
              Write("event", std::move(fields));
            }));
  // The recorder's address is the key for both Add and Remove, and the stored closure spares
  // Detach a second list of events.
  unsubscribes_.push_back([this, &event] { event.Remove(this); });
}

// An event missing from this list leaves no trace record. The describer must accept the event's
// argument types, which the compiler checks, so a changed signature shows up here.
void TraceRecorder::SubscribeEvents() {
  Subscribe(EventManager::SetVariable, "SetVariable", GameManagerPayload);
  Subscribe(EventManager::AwakeGame, "AwakeGame", NoPayload);
  Subscribe(EventManager::StartGame, "StartGame", NoPayload);
  Subscribe(EventManager::WinGame, "WinGame", NoPayload);
  Subscribe(EventManager::LoseGame, "LoseGame", NoPayload);
  Subscribe(EventManager::GameOver, "GameOver", [](bool win) { return Json{{"win", win}}; });
  Subscribe(EventManager::PlayGame, "PlayGame", NoPayload);
  Subscribe(EventManager::CameraMoveNextPoint, "CameraMoveNextPoint", NoPayload);
  Subscribe(EventManager::CameraMoveManuelPos, "CameraMoveManuelPos", TransformPayload);
  Subscribe(EventManager::CameraMoveCompleted, "CameraMoveCompleted", NoPayload);
  Subscribe(EventManager::FightManagerAddCharacter, "FightManagerAddCharacter", FigurePayload);
  Subscribe(EventManager::FightManagerControlArena, "FightManagerControlArena", NoPayload);
  Subscribe(EventManager::FightManagerCompleted, "FightManagerCompleted", NoPayload);
  Subscribe(EventManager::CharacterPlace, "CharacterPlace", FigurePayload);
  Subscribe(EventManager::CharacterTake, "CharacterTake", FigurePayload);
  Subscribe(EventManager::PlayerPlace, "PlayerPlace", NoPayload);
  Subscribe(EventManager::PlayerTake, "PlayerTake", NoPayload);
  Subscribe(EventManager::SetChest, "SetChest", [](int coin) { return Json{{"coin", coin}}; });
  Subscribe(EventManager::LockFightWinAdd, "LockFightWinAdd", NoPayload);
  Subscribe(EventManager::LockKeyActive, "LockKeyActive", SlotPayload);
  Subscribe(EventManager::TowerManagerIsNextTower, "TowerManagerIsNextTower", ColumnPayload);
  Subscribe(EventManager::UpgradeManagerComplate, "UpgradeManagerComplate", NoPayload);
  Subscribe(EventManager::TowerShopItemSelect, "TowerShopItemSelect", [](const std::string& towerName) {
    return Json{{"towerName", towerName}};
  });
  Subscribe(
      EventManager::ChangeTowerMesh, "ChangeTowerMesh",
      [](const std::string& towerName, float duration, bool locked) {
        // JsonFloat turns the float into a JSON value here, where a plain float would be widened
        // to double.
        return Json{{"towerName", towerName}, {"duration", engine::JsonFloat(duration)}, {"locked", locked}};
      });
}

void TraceRecorder::HookLog() {
  logSink_ = engine::Debug::AddSink([this](const engine::LogRecord& record) {
    Write("log", Json{{"level", LevelName(record.level)}, {"text", record.text}});
  });
}

void TraceRecorder::HookPreferences() {
  // The address is remembered so that Detach can tell whether the current store is still the one
  // observed here.
  prefs_ = &engine::Prefs();
  prefObservers_.push_back(prefs_->AddChangeObserver(
      [this](const engine::PreferenceChange& change) { Write("pref", ChangeFields(change)); }));
  // Both observer ids go into one list, since Detach removes either kind through the same
  // RemoveObserver.
  prefObservers_.push_back(prefs_->AddSaveObserver([this](int keysWritten) {
    Write("save", Json{{"keys", keysWritten}});
  }));
}

// These observers are registered on the classes, not on single objects, so animators and effects
// created later are covered as well.
void TraceRecorder::HookFeedback() {
  triggerObserver_ = engine::Animator::AddTriggerObserver(
      [this](const engine::Animator& animator, const std::string& trigger) {
        Write("trigger", Json{{"object", state_dump::AnimatorOwner(animator)}, {"trigger", trigger}});
      });
  effectObserver_ = engine::ParticleSystem::AddPlayObserver([this](const engine::ParticleSystem& effect) {
    Write("effect", Json{{"effect", effect.name()},
                         {"position", state_dump::Position(effect.transform()->position())}});
  });
}

void TraceRecorder::HookSceneLoads(engine::Runtime& runtime) {
  runtime_ = &runtime;
  engine::SceneManager& scenes = runtime.Scenes();
  // The earlier call is moved into the hook before the next line overwrites it; in the other order
  // it would be lost and its owner would no longer hear of scene loads.
  sceneHook_ = std::make_shared<SceneHook>(SceneHook{this, std::move(scenes.onSceneLoaded)});
  scenes.onSceneLoaded = SceneLoadCall{sceneHook_};
}

void TraceRecorder::UnhookSceneLoads() {
  if (sceneHook_ == nullptr) return;
  // Done before the checks below, since the call may have to stay installed or live on as a copy
  // inside another one.
  sceneHook_->recorder = nullptr;
  // Only a runtime that is still the current one can be touched; a destroyed one took its hook with it.
  if (runtime_ != nullptr && engine::Runtime::HasCurrent() && &engine::Runtime::Current() == runtime_) {
    engine::SceneManager& scenes = runtime_->Scenes();
    // Gives null when the installed call is of another type. The hook comparison further down then
    // tells this recorder's call from that of another recorder.
    const SceneLoadCall* ours = scenes.onSceneLoaded.target<SceneLoadCall>();
    // Put back the call we chained onto, unless someone chained onto ours since: then ours stays as a
    // plain pass-through to the previous call.
    if (ours != nullptr && ours->hook == sceneHook_) scenes.onSceneLoaded = std::move(sceneHook_->previous);
  }
  // Must follow the restoring above: assigning onSceneLoaded destroys the installed call with its
  // share of the hook, and this pointer keeps `previous` alive while it is moved out.
  sceneHook_.reset();
  runtime_ = nullptr;
}

void TraceRecorder::RecordSceneLoad(const engine::Scene& scene) {
  Write("scene", Json{{"name", scene.name()}, {"buildIndex", scene.buildIndex()}});
}

}  // namespace app::headless
