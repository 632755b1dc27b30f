/*
 * Keeps listeners in one process-wide list, in the order they were added, and calls them in that
 * order on a raise.
 */
#include "engine/SoundEvents.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

std::vector<std::pair<int, SoundEvents::Listener>>& Listeners() {
  static std::vector<std::pair<int, SoundEvents::Listener>> listeners;
  return listeners;
}

}  // namespace

int SoundEvents::AddListener(Listener listener) {
  // Ids start at 1 and are not reused after a removal.
  static int nextId = 0;
  Listeners().emplace_back(++nextId, std::move(listener));
  return nextId;
}

void SoundEvents::RemoveListener(int id) {
  std::erase_if(Listeners(), [id](const auto& entry) { return entry.first == id; });
}

void SoundEvents::Raise(const std::string& name) {
  if (Listeners().empty()) return;
  // A copy: a listener may add or remove listeners.
  const auto listeners = Listeners();
  // A listener removed during this loop is still called; one added waits for the next raise.
  for (const auto& [id, listener] : listeners) listener(name);
}

}  // namespace engine
