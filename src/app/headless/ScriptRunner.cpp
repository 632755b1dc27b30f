/*
 * Carries out parsed steps in order and stops at the first that fails. Run calls Play for each
 * step and wraps the reason it gives with the step's number and description. Play finds the step's
 * type and acts on the runtime, the input driver or the application, with waits measured on the
 * game clock and not in real time.
 */
#include "app/headless/ScriptRunner.h"

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/ui/UI.h"
#include "level/Slot.h"

namespace app::headless {

bool ScriptRunner::Run(const std::vector<script::Step>& steps, std::string* error) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Starts empty for each step. `error` itself must not be null, as it is written without a
    // check on failure.
    std::string why;
    if (!Play(steps[i], &why)) {
      *error = fmt::format("step {} ({}): {}", i + 1, script::Describe(steps[i]), why);
      return false;
    }
  }
  return true;
}

bool ScriptRunner::Play(const script::Step& step, std::string* error) {
  // A new step type needs its own branch in this chain; without one it would reach the end and
  // count as played.
  if (const auto* wait = std::get_if<script::Wait>(&step)) {
    runtime_.StepSeconds(wait->seconds);
  } else if (const auto* frames = std::get_if<script::Frames>(&step)) {
    runtime_.StepFrames(frames->count);
  } else if (const auto* press = std::get_if<script::Press>(&step)) {
    // A person waits for the button to show up (the play button comes once the level has started).
    const double deadline = runtime_.Clock().time + kPressWaitSeconds;
    // A button already visible costs no frame. Otherwise frames run until it appears or the clock
    // reaches the deadline: a wait begun at 42 s gives up at 52 s.
    while (engine::UI::FindVisibleButton(press->button) == nullptr && runtime_.Clock().time < deadline) {
      runtime_.StepFrame();
    }
    // Tried even after the wait has run out, so that PressButton supplies the reason. The waiting
    // time is added only if the button is still not visible, not when a visible one refuses the
    // press.
    if (!InputDriver::PressButton(press->button, error)) {
      if (engine::UI::FindVisibleButton(press->button) == nullptr) {
        *error += fmt::format(" within {:g} game seconds", kPressWaitSeconds);
      }
      return false;
    }
    // Lets one frame run after the press before the next step is played.
    runtime_.StepFrame();
  } else if (const auto* drag = std::get_if<script::Drag>(&step)) {
    Slot* slot = drag->slot ? InputDriver::SlotAt(drag->column, drag->floor, *drag->slot, error)
                            : InputDriver::FreeHeroSlot(drag->column, drag->floor, error);
    // A failed lookup ends the step before the drag is tried.
    if (slot == nullptr || !input_.DragHeroOnto(*slot, error)) return false;
  } else if (const auto* point = std::get_if<script::DragTo>(&step)) {
    if (!input_.DragHeroTo(point->point, error)) return false;
  } else if (const auto* key = std::get_if<script::Key>(&step)) {
    input_.PressKey(key->key);
  } else if (const auto* network = std::get_if<script::Network>(&step)) {
    engine::Application::SetInternetReachability(network->reachable
                                                     ? engine::NetworkReachability::ReachableViaLocalArea
                                                     : engine::NetworkReachability::NotReachable);
  } else if (const auto* dump = std::get_if<script::Dump>(&step)) {
    // With no callback set, a dump step does nothing and still succeeds.
    if (onDump) onDump(dump->label);
  }
  return true;
}

}  // namespace app::headless
