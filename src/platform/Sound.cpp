#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace {

constexpr int kChannels = 32;

bool DeviceOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

void ReportMissing(const std::string& kind, const std::string& fileName) {
  ShowMessageBox("Error!",
                 "The " + kind + " \"" + fileName + "\" cannot be played.\nThe reason: " + Mix_GetError());
}

}  // namespace

// ---- sounds ----

struct TSoundListItem::Impl {
  Mix_Chunk* chunk = nullptr;
  bool failed = false;  // reported once; the sound stays silent after that
  ~Impl() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

TSoundListItem::TSoundListItem(std::string name, std::string fileName, int volume)
    : Name(std::move(name)), FileName(std::move(fileName)), Volume(volume), impl_(std::make_unique<Impl>()) {}

TSoundListItem::~TSoundListItem() = default;

int SoundMixVolume(int volume) { return std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100; }

void TSoundListItem::Play() {
  PlatformLog().Sounds.push_back(Name);
  if (!DeviceOpen() || impl_->failed) return;
  if (!impl_->chunk) {
    impl_->chunk = Mix_LoadWAV(HostPath(FileName).c_str());
    if (!impl_->chunk) {
      impl_->failed = true;
      ReportMissing("sound", FileName);
      return;
    }
  }
  // The volume goes on the channel before the sound starts there, so no sample is heard
  // at the previous sound's volume. All channels busy: this sound is dropped.
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
    if (Mix_Playing(ch)) continue;
    Mix_Volume(ch, SoundMixVolume(Volume));
    Mix_PlayChannel(ch, impl_->chunk, 0);
    return;
  }
}

TSoundListItem* TSoundListCollection::Add(const std::string& name, const std::string& fileName, int volume) {
  items_.push_back(std::make_unique<TSoundListItem>(name, fileName, volume));
  return items_.back().get();
}

TSoundListItem* TSoundListCollection::Find(const std::string& name) const {
  for (const auto& i : items_)
    if (i->Name == name) return i.get();
  return nullptr;
}

// ---- modules ----

namespace {
TModListItem* gCurrentModule = nullptr;  // the one module that plays, if any
}

struct TModListItem::Impl {
  Mix_Music* music = nullptr;
  bool failed = false;
  bool playing = false;
  void Free() {
    if (music) Mix_FreeMusic(music);  // halts it first when it plays
    music = nullptr;
  }
};

TModListItem::TModListItem(std::string name, std::string fileName, int volume)
    : Name(std::move(name)), FileName(std::move(fileName)), Volume(volume), impl_(std::make_unique<Impl>()) {}

TModListItem::~TModListItem() {
  if (gCurrentModule == this) gCurrentModule = nullptr;
  impl_->Free();
}

void TModListItem::Play() {
  PlatformLog().Music.push_back("play " + Name);
  if (gCurrentModule && gCurrentModule != this) gCurrentModule->impl_->playing = false;
  gCurrentModule = this;
  impl_->playing = true;
  if (!DeviceOpen() || impl_->failed) {
    // Whatever played before stops: one module at a time, heard or not.
    if (DeviceOpen()) Mix_HaltMusic();
    return;
  }
  if (!impl_->music) {
    impl_->music = Mix_LoadMUS(HostPath(FileName).c_str());
    if (!impl_->music) {
      impl_->failed = true;
      Mix_HaltMusic();
      ReportMissing("music", FileName);
      return;
    }
  }
  Mix_PlayMusic(impl_->music, -1);  // from the start, looping; replaces any other module
}

void TModListItem::Stop() {
  PlatformLog().Music.push_back("stop " + Name);
  impl_->playing = false;
  if (gCurrentModule != this) return;
  gCurrentModule = nullptr;
  if (DeviceOpen()) Mix_HaltMusic();
}

void TModListItem::Unload() {
  PlatformLog().Music.push_back("unload " + Name);
  impl_->playing = false;
  if (gCurrentModule == this) {
    gCurrentModule = nullptr;
    if (DeviceOpen()) Mix_HaltMusic();
  }
  impl_->Free();
}

bool TModListItem::Playing() const { return impl_->playing; }

TModListItem* TModListCollection::Add(const std::string& name, const std::string& fileName, int volume) {
  items_.push_back(std::make_unique<TModListItem>(name, fileName, volume));
  return items_.back().get();
}

TModListItem* TModListCollection::Find(const std::string& name) const {
  for (const auto& i : items_)
    if (i->Name == name) return i.get();
  return nullptr;
}

// ---- the device ----

TOmegaSound3D::TOmegaSound3D() = default;

TOmegaSound3D::~TOmegaSound3D() {
  // Chunks and modules go before the device that plays them.
  Mods = TModListCollection{};
  Sounds = TSoundListCollection{};
  if (ready_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void TOmegaSound3D::CreateAudioPaths() {
  if (ready_) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SDL_Log("No sound: %s", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_MOD);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // No audio device: the game plays on in silence (the sound log still records).
    SDL_Log("No sound: %s", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  Mix_VolumeMusic(MIX_MAX_VOLUME);  // modules always play at full volume
  ready_ = true;
}
