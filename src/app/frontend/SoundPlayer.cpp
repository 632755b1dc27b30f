/*
 * Mixes sound effects into one mono float stream on SDL's audio thread. Open starts the device,
 * after which SDL calls Mix whenever it needs samples, while Play adds voices from the game's
 * side. Both touch voices_, so Play takes the device lock, which SDL also holds around the
 * callback.
 */
#include "app/frontend/SoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/SoundSwitch.h"

namespace app::frontend {
namespace {

constexpr std::size_t kMaxVoices = 8;

}  // namespace

std::unique_ptr<SoundPlayer> SoundPlayer::Open() {
  const char* video = SDL_GetCurrentVideoDriver();
  if (video == nullptr || std::string_view(video) == "dummy" || std::string_view(video) == "offscreen")
    return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::unique_ptr<SoundPlayer> player(new SoundPlayer());
  SDL_AudioSpec want{};
  want.freq = SoundBank::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SoundPlayer::Mix;
  want.userdata = player.get();
  SDL_AudioSpec have{};
  player->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (player->device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(player->device_, 0);
  return player;
}

SoundPlayer::~SoundPlayer() {
  // Closing the device ends the callbacks before the members that Mix reads are destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::Play(SoundCue cue) {
  if (!engine::SoundSwitch::IsEnabled()) return;
  SDL_LockAudioDevice(device_);
  // With eight voices going, the oldest is cut off to make room for the new one.
  if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
  voices_.push_back({&bank_.Samples(cue), 0});
  SDL_UnlockAudioDevice(device_);
}

void SoundPlayer::Mix(void* self, Uint8* stream, int bytes) {
  auto* player = static_cast<SoundPlayer*>(self);
  const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
  std::vector<float>& mix = player->mix_;
  mix.assign(count, 0.0f);
  for (Voice& v : player->voices_) {
    // Near a clip's end n is what remains: with 512 samples wanted and 100 left, 100 are added and
    // the rest keeps the zeros from assign.
    const std::size_t n = std::min(count, v.samples->size() - v.at);
    for (std::size_t i = 0; i < n; ++i) mix[i] += (*v.samples)[v.at + i];
    v.at += n;
  }
  std::erase_if(player->voices_, [](const Voice& v) { return v.at >= v.samples->size(); });
  // Voices are summed, so two at 0.8 reach 1.6, which is cut to 1.0.
  for (float& s : mix) s = std::clamp(s, -1.0f, 1.0f);
  std::memcpy(stream, mix.data(), count * sizeof(float));
}

}  // namespace app::frontend
