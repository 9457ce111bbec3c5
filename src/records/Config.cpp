#include "records/Config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "records/TextCodec.h"
#include "shell/Form.h"

namespace {

const char* const kConfigFile = "Config.cfg";
const char* const kTempFile = "Config.cfg.tmp";
const char* const kDamagedCopy = "Config.cfg.damaged";

// Every padded value is a multiple of 5 characters long, so it survives the codec exactly.
std::string Padded(std::string value, size_t unit) {
  if (unit > 0)
    while (value.size() % unit != 0) value += '%';
  return value;
}

std::string Stripped(std::string value) {
  while (!value.empty() && value.back() == '%') value.pop_back();
  return value;
}

std::string ConfigText(const TForm1& form) {
  std::string out;
  auto line = [&out](const std::string& value, size_t unit) {
    out += EncodeText(Padded(value, unit));
    out += "\r\n";
  };
  line(FullScreenOption ? "true" : "false", 0);
  line(MusicOn ? "true" : "false", 0);
  line(IntToStr(SoundVolume), 10);
  line(AddInfo, 5);
  line(PlayerName, 5);
  for (int i = 1; i <= 10; ++i) {
    line(HighScores[i].Name, 5);
    line(HighScores[i].Score, 5);
  }
  const int count = std::clamp(form.PlayerCount, 0, 10);
  line(IntToStr(count), 10);
  line(IntToStr(form.CurrentPlayer), 10);
  for (int j = 0; j < count; ++j) {
    line(form.Players[j].Name, 10);
    line(IntToStr(form.Players[j].UnlockedGroups), 10);
  }
  return out;
}

[[noreturn]] void SaveFailed(int err) {
  throw EInOutError(std::string("Cannot save ") + kConfigFile + ": " + std::strerror(err));
}

}  // namespace

void SaveConfig(const TForm1& form) {
  const std::string text = ConfigText(form);
  const std::string tmp = HostPath(kTempFile);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) SaveFailed(errno);  // nothing of ours to remove
  size_t done = 0;
  int err = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && std::rename(tmp.c_str(), HostPath(kConfigFile).c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    SaveFailed(err);
  }
}

void SaveConfig() {
  if (!Form1) throw EInOutError(std::string("Cannot save ") + kConfigFile + ": no form");
  SaveConfig(*Form1);
}

namespace {

// The values a damaged file gave stay, but the next save would write over the rest of
// it: a copy of the file as it was keeps the player's records within reach.
void KeepDamagedCopy(const std::string& bytes) {
  const std::string path = HostPath(kDamagedCopy);
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !ok) ::unlink(path.c_str());
  }
}

void ReadValues(TForm1& form, const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find('\n', at);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(at));
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  size_t next = 0;
  // Lines past the end read as empty; the CR of the line end is not a symbol and the
  // decoder skips it like any other stray character.
  auto value = [&]() {
    const std::string raw = next < lines.size() ? lines[next] : std::string();
    ++next;
    return DecodeText(raw);
  };

  if (value() != "false") {
    FullScreenOption = true;
    AppliedFullScreen = true;
    if (!form.OmegaScreen1.FullScreen()) form.OmegaScreen1.ToggleFullScreen();
  }
  if (value() == "false") MusicOn = false;
  // Numbers outside their range (only a hand-edited or damaged file holds them) are
  // brought to the nearest valid value, so no profile index can leave the ten slots.
  SoundVolume = std::clamp(StrToInt(Stripped(value())), 0, 6);
  AddInfo = Stripped(value());
  PlayerName = Stripped(value());
  for (int i = 1; i <= 10; ++i) {
    const std::string name = value();
    if (!name.empty()) HighScores[i].Name = Stripped(name);
    const std::string score = value();
    if (!score.empty()) HighScores[i].Score = Stripped(score);
  }
  form.PlayerCount = std::clamp(StrToInt(Stripped(value())), 0, 10);
  form.CurrentPlayer = std::clamp(StrToInt(Stripped(value())), 0, std::max(form.PlayerCount - 1, 0));
  for (int j = 0; j < form.PlayerCount; ++j) {
    form.Players[j].Name = Stripped(value());
    form.Players[j].UnlockedGroups = std::clamp(StrToInt(Stripped(value())), 1, 10);
  }
}

}  // namespace

void LoadConfig(TForm1& form) {
  if (!FileExists(kConfigFile)) return;
  std::FILE* f = std::fopen(HostPath(kConfigFile).c_str(), "rb");
  if (!f) throw EInOutError(std::string("Cannot read ") + kConfigFile + ": " + std::strerror(errno));
  std::string bytes;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw EInOutError(std::string("Cannot read ") + kConfigFile);
  try {
    ReadValues(form, bytes);
  } catch (const EConvertError&) {
    KeepDamagedCopy(bytes);
    throw;
  }
}

void LoadConfig() {
  if (Form1) LoadConfig(*Form1);
}
