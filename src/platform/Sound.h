// Sounds and music over SDL2_mixer: WAV effects on 32 channels, XM modules looping.
#pragma once
#include <memory>
#include <string>
#include <vector>

// A sound's volume (0..100) as the mixer's channel volume (0..128).
int SoundMixVolume(int volume);

class TSoundListItem {
 public:
  TSoundListItem(std::string name, std::string fileName, int volume);
  ~TSoundListItem();
  std::string Name;
  std::string FileName;  // game path, "Sounds\s1.wav"
  int Volume;            // 0..100
  // Loads the file on first use; a missing or unreadable file shows one clear box the
  // first time and plays nothing, and the game goes on.
  void Play();
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

class TSoundListCollection {
 public:
  TSoundListItem* Add(const std::string& name, const std::string& fileName, int volume);
  TSoundListItem* Find(const std::string& name) const;  // exact name; nullptr when absent
  int Count() const { return static_cast<int>(items_.size()); }
  TSoundListItem* Items(int i) const { return items_.at(i).get(); }

 private:
  std::vector<std::unique_ptr<TSoundListItem>> items_;
};

class TModListItem {
 public:
  TModListItem(std::string name, std::string fileName, int volume);
  ~TModListItem();
  std::string Name;
  std::string FileName;  // "Sounds\1.xm"
  int Volume;            // stored only: modules always play at full volume
  // Loads on first play, then plays looping from the start; one module plays at a time.
  void Play();
  void Stop();
  // Stops and releases the module.
  void Unload();
  bool Playing() const;
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

class TModListCollection {
 public:
  TModListItem* Add(const std::string& name, const std::string& fileName, int volume);
  TModListItem* Find(const std::string& name) const;
  int Count() const { return static_cast<int>(items_.size()); }
  TModListItem* Items(int i) const { return items_.at(i).get(); }

 private:
  std::vector<std::unique_ptr<TModListItem>> items_;
};

class TOmegaSound3D {
 public:
  TOmegaSound3D();
  ~TOmegaSound3D();
  TSoundListCollection Sounds;
  TModListCollection Mods;
  // Opens the audio device (stereo, 32 channels). Without a device sounds are logged only.
  void CreateAudioPaths();
  bool Ready() const { return ready_; }

 private:
  bool ready_ = false;
};
