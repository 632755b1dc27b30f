/*
 * Shows the game's state to the page's scripts in two ways. Publish pushes a JSON snapshot after a
 * frame, and the getters of `window.stackfall` read from the latest one. The point functions
 * instead call the exported C functions at the bottom, which work out a position at that moment
 * and answer with JSON text. Game events and store saves update the counters in between, through
 * handlers that the constructor registers and the destructor removes. The scale for the points
 * comes from the last Publish and is 1 before the first.
 */
#include "app/web/PageHook.h"

#include <emscripten/emscripten.h>

#include "app/headless/InputDriver.h"
#include "combat/Character.h"
#include "content/CombatBuilder.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/SaveManager.h"
#include "engine/Camera.h"
#include "engine/Json.h"
#include "engine/Preferences.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "level/Slot.h"

namespace app::web {
namespace {

// clang-format off
EM_JS(void, InstallHook, (), {
  let state = Object.freeze({});
  const point = (json) => { const p = JSON.parse(json); return p ? Object.freeze(p) : null; };
  Module.stackfallPublish = (json) => { state = Object.freeze(JSON.parse(json)); };
  const hook = {
    heroPoint: () => point(UTF8ToString(Module._stackfall_hero_point())),
    dropPoint: (column, floor) => point(UTF8ToString(Module._stackfall_drop_point(column, floor))),
    buttonPoint: (method) => {
      const size = lengthBytesUTF8(method) + 1;
      const text = Module._malloc(size);
      stringToUTF8(method, text, size);
      const answer = UTF8ToString(Module._stackfall_button_point(text));
      Module._free(text);
      return point(answer);
    },
  };
  for (const name of ["level", "fights", "wins", "losses", "recordStored", "storedLevelsWon", "seconds", "frames", "frameMs"])
    Object.defineProperty(hook, name, { get: () => state[name], enumerable: true });
  Object.defineProperty(window, "stackfall", { value: Object.freeze(hook), writable: false, configurable: false });
});
// InstallHook must have run first, since it defines the function called here.
EM_JS(void, PublishState, (const char* json), { Module.stackfallPublish(UTF8ToString(json)); });
// clang-format on

float g_cssPerPixel = 1.0f;
// Keeps the latest answer alive after the exported function returns. The next answer overwrites
// it, so the caller copies the text at once, as the script does with UTF8ToString.
std::string g_answer;

// The stored record's levels won, or -1 without a readable record.
int StoredLevelsWon() {
  const std::optional<engine::Json> json = engine::ParseJson(engine::Prefs().GetString(SaveManager::kKey));
  // The shape is checked before the number is read, so a record of another form gives -1 and not
  // an exception.
  if (!json || !json->is_object() || !json->contains("levelLoop") ||
      !(*json)["levelLoop"].is_number_integer())
    return -1;
  return (*json)["levelLoop"].get<int>();
}

// The screen counts y from the bottom and the page from the top. At height 600 and scale 0.5, the
// point (100, 150) becomes (50, 225).
std::optional<glm::vec2> ToPage(glm::vec2 screen) {
  const auto height = static_cast<float>(engine::Screen::height());
  return glm::vec2{screen.x, height - screen.y} * g_cssPerPixel;
}

const char* Answer(const std::optional<glm::vec2>& point) {
  // Without a point the text is "null", which the script parses and returns as null.
  engine::Json json = nullptr;
  if (point) json = {{"x", point->x}, {"y", point->y}};
  g_answer = engine::ToJson(json);
  return g_answer.c_str();
}

}  // namespace

PageHook::PageHook() {
  InstallHook();
  EventManager::FightManagerCompleted.Add(this, &PageHook::OnFight);
  EventManager::GameOver.Add(this, &PageHook::OnGameOver);
  // The callback captures `this`, so the hook must not move and has to unregister before it goes.
  saveObserver_ = engine::Prefs().AddSaveObserver([this](int keys) { OnSave(keys); });
  // Acts as if one key had just been saved, so a record already in the store when the page loads
  // counts as stored.
  OnSave(1);
}

// The events and the store would otherwise go on calling a destroyed hook.
PageHook::~PageHook() {
  EventManager::FightManagerCompleted.Remove(this, &PageHook::OnFight);
  EventManager::GameOver.Remove(this, &PageHook::OnGameOver);
  engine::Prefs().RemoveObserver(saveObserver_);
}

// `stored_` goes from false to true and is not reset by later saves.
void PageHook::OnSave(int keysWritten) {
  // The record counts as stored once a save of the store holding it reached the browser's storage.
  if (keysWritten > 0 && engine::Prefs().IsPersistent() && StoredLevelsWon() >= 0) stored_ = true;
}

void PageHook::Publish(double gameSeconds, float cssPerPixel, double frameMs) {
  // Kept for the point functions, which scripts may call between frames and which get no scale of
  // their own.
  g_cssPerPixel = cssPerPixel;
  const int won = StoredLevelsWon();
  // The level being played follows the levels won: 4 won gives 5, while 0 won and no record (-1)
  // both give 1.
  const engine::Json state = {{"level", won >= 0 ? won + 1 : 1},
                              {"fights", fights_},
                              {"wins", wins_},
                              {"losses", losses_},
                              {"recordStored", stored_},
                              {"storedLevelsWon", won},
                              {"seconds", gameSeconds},
                              {"frames", ++frames_},
                              {"frameMs", frameMs}};
  PublishState(engine::ToJson(state).c_str());
}

std::optional<glm::vec2> PageHook::HeroPoint() {
  const Character* hero = headless::InputDriver::Hero();
  const engine::Camera* camera = engine::Camera::main();
  if (hero == nullptr || camera == nullptr) return std::nullopt;
  // Aims one unit above the hero's position along y, not at the position itself.
  const glm::vec3 body = camera->WorldToScreenPoint(hero->position() + glm::vec3(0, 1, 0));
  return ToPage({body.x, body.y});
}

std::optional<glm::vec2> PageHook::DropPoint(int column, int floor) {
  std::string error;
  // The reason for a missing slot is dropped; the script sees null.
  const Slot* slot = headless::InputDriver::FreeHeroSlot(column, floor, &error);
  if (slot == nullptr) return std::nullopt;
  const glm::vec3 place = slot->transform()->position();
  // The pointer position comes from content::DragPointer, not from the camera projection that
  // HeroPoint uses.
  return ToPage(content::DragPointer({place.x, place.y}));
}

std::optional<glm::vec2> PageHook::ButtonPoint(const std::string& method) {
  const engine::Button* button = engine::UI::FindVisibleButton(method);
  // A missing button and a button without a RectTransform both end as no point.
  const auto* rect = button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) return std::nullopt;
  const engine::Rect r = rect->ScreenRect();
  // Takes the centre: a button at x 100 with width 80 is pressed at 140, before scaling.
  return ToPage({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

}  // namespace app::web

extern "C" {
// extern "C" keeps the plain name and the macro keeps the function in the build, so the script
// finds it as Module._stackfall_hero_point.
EMSCRIPTEN_KEEPALIVE const char* stackfall_hero_point() {
  return app::web::Answer(app::web::PageHook::HeroPoint());
}
EMSCRIPTEN_KEEPALIVE const char* stackfall_drop_point(int column, int floor) {
  return app::web::Answer(app::web::PageHook::DropPoint(column, floor));
}
// `method` points to memory that the script frees after the call; the std::string parameter of
// ButtonPoint takes a copy.
EMSCRIPTEN_KEEPALIVE const char* stackfall_button_point(const char* method) {
  return app::web::Answer(app::web::PageHook::ButtonPoint(method));
}
}
