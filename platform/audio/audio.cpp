/*
 * Plays WAV sounds through SDL_mixer. AudioDevice opens the output, loads clips and starts them on
 * mixer channels, while an AudioSource remembers the channel its clip was given and adjusts or
 * halts it later. The mixer hands a channel to other sounds once it is free, so a source checks
 * IsPlaying before it touches its channel. Sources hold a reference to the device, which must
 * outlive them.
 */
#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace platform::audio {

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk) : path_(std::move(path)), chunk_(chunk) {
  // The mixer converts every clip to the device's format when reading it.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0 && channels > 0) {
    // Bytes per second of the device's format. At 44100 Hz, two channels and 16 bits that is
    // 176400, so a chunk of 88200 bytes lasts 0.5 s. If the query fails, the length stays 0.
    const double bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    if (bytesPerSecond > 0) length_ = chunk_->alen / bytesPerSecond;
  }
}

AudioClip::~AudioClip() { Mix_FreeChunk(chunk_); }

AudioDevice::AudioDevice(std::string_view driver) {
  // A driver named here wins over the environment's for this one start.
  const std::string named(driver);
  if (!named.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, named.c_str(), SDL_HINT_OVERRIDE);
  const int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
  // Reset before the result is checked, so a failed start does not leave the hint behind for a
  // later one.
  if (!named.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (started != 0) {
    throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The text is copied before SDL is shut down, which could replace it. The destructor does not
    // run when a constructor throws, so the subsystem is released here.
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error("audio mixer: " + why);
  }
  Mix_AllocateChannels(kChannels);
  // 0.45 x 128 = 57.6, rounded to 58.
  Mix_MasterVolume(static_cast<int>(std::lround(kMixHeadroom * MIX_MAX_VOLUME)));
}

AudioDevice::~AudioDevice() {
  // Channels are halted first so that none still reads a chunk when the cached clips are released,
  // and the mixer closes after that.
  Mix_HaltChannel(-1);
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // The last one out frees what SDL keeps besides its subsystems.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

std::string AudioDevice::Driver() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name != nullptr ? name : "";
}

std::shared_ptr<const AudioClip> AudioDevice::Clip(const std::string& path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) throw std::runtime_error("cannot open sound " + path + ": " + SDL_GetError());
  // The file is closed here: the mixer leaks it when it cannot read a format.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
  SDL_RWclose(file);
  if (chunk == nullptr) throw std::runtime_error("cannot read sound " + path + ": " + Mix_GetError());
  std::shared_ptr<const AudioClip> clip(new AudioClip(path, chunk));
  // Stored only after a successful read, so a failed path is tried again on the next call.
  clips_[path] = clip;
  return clip;
}

std::shared_ptr<const AudioClip> AudioDevice::ClipFromBytes(const std::string& name,
                                                         const std::vector<uint8_t>& bytes) {
  // SDL takes the size as an int, so a larger one would not survive the cast below.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    throw std::runtime_error("cannot read sound " + name + ": larger than 2 GB");
  }
  SDL_RWops* mem = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (mem == nullptr) throw std::runtime_error("cannot read sound " + name + ": " + SDL_GetError());
  Mix_Chunk* chunk = Mix_LoadWAV_RW(mem, 0);
  SDL_RWclose(mem);
  if (chunk == nullptr) throw std::runtime_error("cannot read sound " + name + ": " + Mix_GetError());
  return std::shared_ptr<const AudioClip>(new AudioClip(name, chunk));
}

int AudioDevice::Play(const AudioClip& clip, bool loop, float volume, bool oneShot) {
  // Recorded before a channel is sought, so a sound dropped for want of one is in the record too.
  played_.push_back({clip.Path(), loop, volume, oneShot});
  int channel = Mix_PlayChannel(-1, clip.chunk_, loop ? -1 : 0);
  // Set on each play because a channel keeps the volume of the sound it played before.
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  return channel;  // -1: every channel busy, the sound is dropped
}

float AudioSource::Effective(float scale) const {
  return mute_ ? 0 : std::clamp(volume_ * scale, 0.0f, 1.0f);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  // Goes through Effective, so a muted source stays silent when its volume changes.
  if (IsPlaying()) Mix_Volume(channel_, static_cast<int>(std::lround(Effective(1) * MIX_MAX_VOLUME)));
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  if (IsPlaying()) Mix_Volume(channel_, static_cast<int>(std::lround(Effective(1) * MIX_MAX_VOLUME)));
}

void AudioSource::Play() {
  Stop();
  if (!clip_) return;
  channel_ = device_.Play(*clip_, loop, Effective(1), false);
}

void AudioSource::Stop() {
  if (IsPlaying()) Mix_HaltChannel(channel_);
  channel_ = -1;
}

bool AudioSource::IsPlaying() const {
  // A channel is reused once its sound ends, so it is ours only while it
  // still plays our clip.
  return channel_ >= 0 && clip_ && Mix_Playing(channel_) != 0 &&
         Mix_GetChunk(channel_) == clip_->chunk_;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  // The channel is not kept, so later volume, mute and Stop calls do not reach this sound.
  device_.Play(*clip, false, Effective(volumeScale), true);
}

}  // namespace platform::audio
