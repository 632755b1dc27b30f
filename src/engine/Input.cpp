/*
 * Answers game code's input queries from the current Runtime's InputState, fetched again on each
 * call so that no copy can go stale between frames.
 */
#include "engine/Input.h"

#include "engine/Runtime.h"

namespace engine {
namespace {
const InputState& S() {
  return Runtime::Current().Input();
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
  // Any button but 0 reads as not pressed, without looking up the state.
  return button == 0 && S().pointerDown;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && S().pointerHeld;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && S().pointerUp;
}
glm::vec2 Input::mousePosition() {
  return S().pointerPosition;
}
glm::vec2 Input::pointerPressPosition() {
  return S().pointerPressPosition;
}
bool Input::GetKeyDown(const KeyName& key) {
  return S().keysDown.contains(key);
}
bool Input::GetKey(const KeyName& key) {
  return S().keysHeld.contains(key);
}

}  // namespace engine
