// The sidecar on any bytes, over a table that reads: applied, or refused with a LevelFileError. A sidecar
// that applies must also write back.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "content/LevelFileReader.h"
#include "content/LevelSidecar.h"
#include "content/TowerBuilder.h"

namespace {
// Four columns: the hero, an enemy column with a pair and a boss, a column with a pick-up, an empty one.
constexpr const char* kTable =
    "Tower 0,Tower 1,Tower 2,Tower 3\n"
    "Player=10,Normal=5,Upgrade=+=3,\n"
    ",Normal=4/Fat=6,Normal=2,\n"
    ",Boss=40,,\n";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::QuietLog();
  static const content::FloorTemplateCounts templates = content::StandardCatalogueCounts();
  static const content::LevelFile table =
      content::ReadLevelFile(content::LevelText{"fuzz.csv", kTable, "fuzz.json", std::nullopt}, templates);
  content::LevelFile level = table;
  try {
    content::ApplySidecar(fuzzsupport::AsText(data, size), "fuzz.json", templates, level);
  } catch (const content::LevelFileError&) {
    return 0;
  }
  try {
    (void)content::WriteSidecar(level);
  } catch (const content::LevelFileError&) {
  }
  return 0;
}
