// The level-table reader on any bytes: a table either reads or is refused with a LevelFileError.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "content/LevelFileReader.h"
#include "content/TowerBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::QuietLog();
  static const content::FloorTemplateCounts templates = content::StandardCatalogueCounts();
  const content::LevelText text{"fuzz.csv", fuzzsupport::AsText(data, size), "fuzz.json", std::nullopt};
  try {
    const content::LevelFile level = content::ReadLevelFile(text, templates);
    (void)level.PlayerColumn();
    (void)level.FinishColumn();
  } catch (const content::LevelFileError&) {
  }
  return 0;
}
