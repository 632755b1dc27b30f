// The level-file builder: a table and a sidecar, split at the first line "====", read and, when they read,
// built into a scene that then plays a second of game time.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "content/LevelFileReader.h"
#include "content/LevelScene.h"
#include "content/TowerBuilder.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::QuietLog();
  static const content::FloorTemplateCounts templates = content::StandardCatalogueCounts();
  const std::string input = fuzzsupport::AsText(data, size);
  const std::string separator = "\n====\n";
  content::LevelText text{"fuzz.csv", input, "fuzz.json", std::nullopt};
  if (const std::size_t at = input.find(separator); at != std::string::npos) {
    text.table = input.substr(0, at + 1);
    text.sidecar = input.substr(at + separator.size());
  }
  std::optional<content::LevelFile> level;
  try {
    level = content::ReadLevelFile(text, templates);
  } catch (const content::LevelFileError&) {
    return 0;
  }
  engine::Runtime runtime;
  runtime.Scenes().Registry().Add(
      "fuzz", [&level](engine::Scene& scene) { content::BuildLevelScene(scene, *level); });
  runtime.Scenes().LoadSceneNow("fuzz");
  runtime.StepFrames(60);
  return 0;
}
