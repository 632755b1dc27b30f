// The remote configuration values: any bytes as the cache of the last fetch are served, or refused and
// fetched afresh; then every value is read as the game reads it (text, and a whole number cut to 32 bits).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "sdk/DesktopRemoteConfig.h"
#include "sdk/ServiceRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::QuietLog();
  engine::Resources::SetContentDir(fuzzsupport::ScratchFolder() / "content");
  fuzzsupport::WriteScratch("content/services/remoteconfig.json",
                            R"({"latencySeconds": 0.1, "fails": false, "values": {"int_ad_delay": 40}})");
  sdk::ServiceRecord::SetFolder(fuzzsupport::ScratchFolder() / "data");
  fuzzsupport::WriteScratch("data/remoteconfig-cache.json", fuzzsupport::AsText(data, size));

  engine::Runtime runtime;
  runtime.Scenes().CreateEmptyScene("fuzz");
  sdk::DesktopRemoteConfig remote;
  remote.SetDefaultsAsync({{"int_ad_delay", engine::Json(25)}, {"dimension", engine::Json("N/A")}});
  bool fetched = false;
  remote.FetchAsync(1e18, [&fetched] { fetched = true; });
  runtime.StepSeconds(0.5);
  remote.ActivateAsync([](bool) {});
  runtime.StepSeconds(0.1);
  for (const std::string& key : remote.Keys()) {
    const sdk::ConfigValue value = remote.GetValue(key);
    if (value.IsWholeNumber()) (void)static_cast<std::int32_t>(static_cast<std::uint32_t>(value.LongValue()));
    (void)value.StringValue().size();
  }
  return 0;
}
