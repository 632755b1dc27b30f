/*
 * Runs a Dear ImGui window over the registered debug options, with a button for each action and a
 * slider for each number. TakesEvent must see events before the game does, as it holds the toggle
 * key and says which events the window has used. Draw builds and renders a complete ImGui frame,
 * but only while the panel is open.
 */
#include "app/frontend/DebugOptionsPanel.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <string>

#include "sdk/DebugOptionsRegistry.h"

namespace app::frontend {

DebugOptionsPanel::DebugOptionsPanel(SDL_Window* window, SDL_Renderer* renderer) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // No imgui.ini in the working directory: the panel's layout is not worth a file.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForSDLRenderer(window);
  ImGui_ImplSDLRenderer_Init(renderer);
}

DebugOptionsPanel::~DebugOptionsPanel() {
  // The reverse of the constructor: both backends need the context, so it goes last.
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DebugOptionsPanel::TakesEvent(const SDL_Event& event) {
  // Key repeats are ignored, or holding the key would flicker the panel.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == kToggleKey && event.key.repeat == 0) {
    open_ = !open_;
    return true;
  }
  if (!open_) return false;
  // ImGui gets the event even if the game will too, so its picture of mouse and keys stays
  // current.
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void DebugOptionsPanel::DrawCategory(const char* category) {
  for (const sdk::DebugOption* option : sdk::DebugOptionsRegistry::InCategory(category)) {
    // The "-" and "+" labels recur for each option, and ImGui tells widgets apart by ID.
    ImGui::PushID(option->name.c_str());
    if (option->kind == sdk::DebugOption::Kind::Action) {
      if (ImGui::Button(option->Label().c_str(), ImVec2(-1.0f, 0.0f)) && option->action) option->action();
    } else if (option->get && option->set) {
      int value = option->get();
      const int low = static_cast<int>(option->minimum);
      // std::clamp needs low not above high; a range of 5 to 2 becomes 5 to 5.
      const int high = std::max(low, static_cast<int>(option->maximum));
      // An increment of 0.25 truncates to 0 and would leave the buttons dead, so 1 is the least.
      const int step = std::max(1, static_cast<int>(option->increment));
      ImGui::SetNextItemWidth(-90.0f);
      bool changed = ImGui::SliderInt(option->Label().c_str(), &value, low, high);
      ImGui::SameLine();
      if (ImGui::SmallButton("-")) {
        value -= step;
        changed = true;
      }
      ImGui::SameLine();
      if (ImGui::SmallButton("+")) {
        value += step;
        changed = true;
      }
      // The setter runs only on a change, and a step past the end stops there: 9 plus 5 with a
      // maximum of 10 sets 10.
      if (changed) option->set(std::clamp(value, low, high));
    }
    ImGui::PopID();
  }
}

void DebugOptionsPanel::Draw() {
  if (!open_) return;
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(20.0f, 20.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(380.0f, 300.0f), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Debug Options (F1)", &open_)) {
    const std::vector<std::string> categories = sdk::DebugOptionsRegistry::Categories();
    if (categories.empty()) ImGui::TextUnformatted("No debug options are registered.");
    for (const std::string& category : categories) {
      if (ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
        DrawCategory(category.c_str());
    }
  }
  // Begin needs its End even when it returns false for a collapsed window.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace app::frontend
