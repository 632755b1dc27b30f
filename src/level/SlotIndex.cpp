#include "level/SlotIndex.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "level/Slot.h"

namespace {

// Places farther out than this are asked about by a plain walk: cell numbers stay well inside an int.
constexpr float kLargestPlace = 1e5f;

struct Entry {
  Slot* slot;
  const engine::Scene* scene;
  std::size_t order;
  glm::vec3 place;  // the slot's world place when the grid was built; rebuilt once any watched one moves
};

// The slots on a grid of square cells in the x-y plane; the cells list their slots in scene order.
struct Grid {
  bool built = false;
  bool usable = false;
  std::uint64_t slotVersion = 0;
  std::uint64_t moves = 0;
  const engine::Runtime* runtime = nullptr;
  const engine::Scene* activeScene = nullptr;
  std::vector<Entry> entries;
  glm::vec2 origin{0.0f};
  float cell = 1.0f;
  int columns = 0;
  int rows = 0;
  std::vector<std::uint32_t> cellStart;
  std::vector<std::uint32_t> cellEntries;
};

std::uint64_t slotVersion = 1;

Grid& TheGrid() {
  static Grid grid;
  return grid;
}

bool Finite(const glm::vec3& place) {
  return std::abs(place.x) < kLargestPlace && std::abs(place.y) < kLargestPlace &&
         std::abs(place.z) < kLargestPlace;
}

const engine::Scene* ActiveScene() {
  return engine::Runtime::Current().Scenes().ActiveScene();
}

bool Current(const Grid& grid) {
  return grid.built && grid.slotVersion == slotVersion && grid.moves == engine::Transform::WatchedMoves() &&
         grid.runtime == &engine::Runtime::Current() && grid.activeScene == ActiveScene();
}

int CellOf(float coordinate, float origin, float cell) {
  return static_cast<int>(std::floor((coordinate - origin) / cell));
}

void Build(Grid& grid) {
  grid = Grid{};
  std::vector<glm::vec3> places;
  for (Slot* slot : engine::World::FindObjectsOfType<Slot>(true)) {
    engine::Transform* transform = slot->transform();
    transform->Watch();
    places.push_back(transform->position());
    grid.entries.push_back({slot, slot->gameObject()->scene(), grid.entries.size(), places.back()});
  }
  // Read after every place: reading a place never moves anything.
  grid.moves = engine::Transform::WatchedMoves();
  grid.slotVersion = slotVersion;
  grid.runtime = &engine::Runtime::Current();
  grid.activeScene = ActiveScene();
  grid.built = true;
  grid.usable = !places.empty() && std::all_of(places.begin(), places.end(), Finite);
  if (!grid.usable) return;

  glm::vec2 low(places.front());
  glm::vec2 high(places.front());
  for (const glm::vec3& place : places) {
    low = glm::min(low, glm::vec2(place));
    high = glm::max(high, glm::vec2(place));
  }
  const glm::vec2 size = high - low;
  const float count = static_cast<float>(places.size());
  // About two slots a cell over the area the slots cover; a line of slots gets cells along its length.
  const float area = std::max(size.x, 1e-3f) * std::max(size.y, 1e-3f);
  grid.cell = std::max({std::sqrt(2.0f * area / count), std::max(size.x, size.y) / (2.0f * count), 1e-3f});
  grid.origin = low;
  grid.columns = CellOf(high.x, low.x, grid.cell) + 1;
  grid.rows = CellOf(high.y, low.y, grid.cell) + 1;

  const auto cellIndex = [&grid](const glm::vec3& place) {
    const int column = std::clamp(CellOf(place.x, grid.origin.x, grid.cell), 0, grid.columns - 1);
    const int row = std::clamp(CellOf(place.y, grid.origin.y, grid.cell), 0, grid.rows - 1);
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) +
           static_cast<std::size_t>(column);
  };
  grid.cellStart.assign(static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows) + 1, 0);
  for (const glm::vec3& place : places) ++grid.cellStart[cellIndex(place) + 1];
  for (std::size_t i = 1; i < grid.cellStart.size(); ++i) grid.cellStart[i] += grid.cellStart[i - 1];
  grid.cellEntries.resize(places.size());
  std::vector<std::uint32_t> filled(grid.cellStart.begin(), grid.cellStart.end() - 1);
  for (std::size_t i = 0; i < places.size(); ++i)
    grid.cellEntries[filled[cellIndex(places[i])]++] = static_cast<std::uint32_t>(i);
}

bool Candidate(const Slot& slot, const std::function<bool(const Slot&)>& accepts) {
  return slot.IsAlive() && accepts(slot) && slot.gameObject()->activeInHierarchy();
}

// Every slot in scene order, as the index stands in for.
Slot* Walk(const glm::vec3& target, const std::function<bool(const Slot&)>& accepts) {
  Slot* best = nullptr;
  float bestDistance = 0.0f;
  for (Slot* slot : engine::World::FindObjectsOfType<Slot>(true)) {
    if (!Candidate(*slot, accepts)) continue;
    const float distance = glm::distance(slot->transform()->position(), target);
    // Only a strictly nearer slot replaces the best, so ties go to the slot listed first.
    if (best == nullptr || distance < bestDistance) {
      best = slot;
      bestDistance = distance;
    }
  }
  return best;
}

// The rings of cells around the target's cell, nearest first, until no cell left can hold a nearer slot.
// False when a slot changed scene since the grid was built (its place in the scene order is unknown).
bool Search(const Grid& grid, const glm::vec3& target, const std::function<bool(const Slot&)>& accepts,
            Slot*& best) {
  const int centreColumn = CellOf(target.x, grid.origin.x, grid.cell);
  const int centreRow = CellOf(target.y, grid.origin.y, grid.cell);
  float bestDistance = 0.0f;
  std::size_t bestOrder = 0;
  const auto visit = [&](int column, int row) {
    if (column < 0 || column >= grid.columns || row < 0 || row >= grid.rows) return true;
    const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) +
                             static_cast<std::size_t>(column);
    for (std::uint32_t i = grid.cellStart[cell]; i < grid.cellStart[cell + 1]; ++i) {
      const Entry& entry = grid.entries[grid.cellEntries[i]];
      if (!entry.slot->IsAlive()) continue;
      if (entry.slot->gameObject()->scene() != entry.scene) return false;
      if (!Candidate(*entry.slot, accepts)) continue;
      const float distance = glm::distance(entry.place, target);
      if (best == nullptr || distance < bestDistance ||
          (distance == bestDistance && entry.order < bestOrder)) {
        best = entry.slot;
        bestDistance = distance;
        bestOrder = entry.order;
      }
    }
    return true;
  };
  // The first ring that meets the grid; the rings inside it hold no cell.
  const int outside = std::max(
      {0, -centreColumn, centreColumn - (grid.columns - 1), -centreRow, centreRow - (grid.rows - 1)});
  for (int ring = outside;; ++ring) {
    // A slot in this ring lies at least ring - 1 cells from the target in x or y; one cell more covers a slot
    // that rounding put in the cell beside its own.
    if (best != nullptr && static_cast<float>(ring - 2) * grid.cell > bestDistance) return true;
    const int left = centreColumn - ring;
    const int right = centreColumn + ring;
    const int bottom = centreRow - ring;
    const int top = centreRow + ring;
    for (int column = std::max(left, 0); column <= std::min(right, grid.columns - 1); ++column) {
      if (!visit(column, bottom)) return false;
      if (ring > 0 && !visit(column, top)) return false;
    }
    for (int row = std::max(bottom + 1, 0); row <= std::min(top - 1, grid.rows - 1); ++row) {
      if (!visit(left, row)) return false;
      if (ring > 0 && !visit(right, row)) return false;
    }
    if (left <= 0 && bottom <= 0 && right >= grid.columns - 1 && top >= grid.rows - 1) return true;
  }
}

}  // namespace

Slot* SlotIndex::Nearest(const glm::vec3& target, const std::function<bool(const Slot&)>& accepts) {
  if (!Finite(target)) return Walk(target, accepts);
  Grid& grid = TheGrid();
  if (!Current(grid)) Build(grid);
  if (!grid.usable) return Walk(target, accepts);
  Slot* best = nullptr;
  if (Search(grid, target, accepts, best)) return best;
  grid.built = false;
  return Walk(target, accepts);
}

void SlotIndex::SlotsChanged() {
  ++slotVersion;
}
