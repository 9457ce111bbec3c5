#include "records/Config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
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

// Writes all of `bytes` to the file, syncs and closes it: 0, or the first error.
int WriteAndClose(int fd, const std::string& bytes) {
  size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

// A real settings file is a few KiB; anything above this is not one, and reading it whole
// (or splitting it into lines) could take the game's memory with it.
constexpr off_t kMostConfigBytes = 1 << 20;

// The names a kept file may take: "Config.cfg.damaged", then "Config.cfg.damaged.2", ...
// An earlier kept file is never written over.
std::string KeptName(int n) {
  return n == 1 ? kDamagedCopy : std::string(kDamagedCopy) + "." + std::to_string(n);
}
constexpr int kMostKeptFiles = 1000;

// A whole copy under a free name; created exclusively and without following a link, so it
// can never land on an earlier kept file or wherever a planted link points.
bool CopyAside(const std::string& bytes, std::string& keptAs, int& err) {
  for (int n = 1; n <= kMostKeptFiles; ++n) {
    const std::string name = KeptName(n);
    const std::string path = HostPath(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      err = errno;
      return false;
    }
    const int e = WriteAndClose(fd, bytes);
    if (e == 0) {
      keptAs = name;
      return true;
    }
    ::unlink(path.c_str());  // ours, made just now: a half copy keeps nothing
    err = e;
    return false;
  }
  err = EEXIST;
  return false;
}

// Moves the settings file itself to a free name. A rename needs no room and cannot half
// succeed; it never replaces an existing file.
bool MoveAside(std::string& keptAs, int& err) {
  const std::string from = HostPath(kConfigFile);
  for (int n = 1; n <= kMostKeptFiles; ++n) {
    const std::string name = KeptName(n);
    const std::string to = HostPath(name);
    int r = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without the no-replace rename: a hard link fails on an existing
      // name too; without links, look first.
      r = ::link(from.c_str(), to.c_str());
      if (r == 0) {
        ::unlink(from.c_str());
      } else if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV) {
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0) continue;
        r = std::rename(from.c_str(), to.c_str());
      }
    }
    if (r == 0) {
      keptAs = name;
      return true;
    }
    if (errno == EEXIST) continue;
    err = errno;
    return false;
  }
  err = EEXIST;
  return false;
}

// Keeps the settings file as it stands before any save can replace it: a whole copy when
// its bytes were read whole, else (or when the copy fails: no room) the file moved aside.
bool KeepAside(const std::string* whole, std::string& keptAs, bool& moved, int& err) {
  moved = false;
  if (whole && CopyAside(*whole, keptAs, err)) return true;
  moved = true;
  return MoveAside(keptAs, err);
}

// The file's bytes, refused before reading when it is far too large for settings. On
// failure `failure` says why in plain words, to follow "The settings file ...".
bool ReadWhole(std::string& bytes, std::string& failure) {
  const int fd = ::open(HostPath(kConfigFile).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    failure = std::string("could not be read (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) {
    failure = "could not be read (it is not a plain file)";
  } else if (st.st_size > kMostConfigBytes) {
    failure = "is too large to hold settings (" + std::to_string(st.st_size) +
              " bytes; a settings file is a few KiB)";
    ok = false;
  } else {
    char buffer[4096];
    while (ok) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failure = std::string("could not be read (") + std::strerror(errno) + ")";
        ok = false;
      } else if (n == 0) {
        break;
      } else if (bytes.size() + static_cast<size_t>(n) > static_cast<size_t>(kMostConfigBytes)) {
        // It grew since it was measured.
        failure = "is too large to hold settings (more than 1 MiB; a settings file is a few KiB)";
        ok = false;
      } else {
        bytes.append(buffer, static_cast<size_t>(n));
      }
    }
  }
  ::close(fd);
  return ok;
}

// Reads the values over the form's, line by line. A line that fails to convert raises
// EConvertError; `line` is then the failing line's number.
void ReadValues(TForm1& form, const std::string& bytes, int& line) {
  size_t at = 0;
  line = 0;
  // Lines past the end read as empty; the CR of the line end is not a symbol and the
  // decoder skips it like any other stray character. Only the lines the layout names are
  // looked at: what follows the last profile line is never split up.
  auto value = [&]() {
    ++line;
    if (at >= bytes.size()) return DecodeText(std::string());
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    const std::string raw = bytes.substr(at, end - at);
    at = end + 1;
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
  // A file that stops before its profiles are complete keeps only those read whole: a count
  // the file does not live up to would bring blank players, and the next save would store
  // them.
  int whole = 0;
  try {
    form.CurrentPlayer = std::clamp(StrToInt(Stripped(value())), 0, std::max(form.PlayerCount - 1, 0));
    for (int j = 0; j < form.PlayerCount; ++j) {
      form.Players[j].Name = Stripped(value());
      form.Players[j].UnlockedGroups = std::clamp(StrToInt(Stripped(value())), 1, 10);
      ++whole;
    }
  } catch (const EConvertError&) {
    for (int j = whole; j < static_cast<int>(form.Players.size()); ++j) form.Players[j] = TPlayerProfile{};
    form.PlayerCount = whole;
    form.CurrentPlayer = std::clamp(form.CurrentPlayer, 0, std::max(whole - 1, 0));
    throw;
  }
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// What happened to a file that could not be read whole, for the one message at start-up.
std::string KeptReport(bool kept, bool moved, const std::string& keptAs, int err) {
  if (kept && moved) return "The file was moved to " + Quoted(keptAs) + ", so nothing of it is lost.";
  if (kept) return "The file as it was is kept as " + Quoted(keptAs) + ", so nothing of it is lost.";
  return std::string("It could not be copied or moved aside (") + std::strerror(err) +
         "), so the game will not save its settings over it: changes are not stored until it can be.";
}

}  // namespace

void SaveConfig(TForm1& form) {
  TForm1::TUnkeptConfig& unkept = form.UnkeptConfig;
  if (unkept.Pending) {
    // The file the game could not read is still in its place: it must be kept first.
    std::string keptAs;
    bool moved = false;
    int err = 0;
    if (FileExists(kConfigFile) && !KeepAside(unkept.Whole ? &*unkept.Whole : nullptr, keptAs, moved, err))
      throw EInOutError(std::string("Cannot save ") + kConfigFile +
                        ": the settings file that could not be read is in its place and could not be kept "
                        "aside (" +
                        std::strerror(err) + ")");
    unkept = {};
  }
  const std::string text = ConfigText(form);
  const std::string tmp = HostPath(kTempFile);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) SaveFailed(errno);  // nothing of ours to remove
  int err = WriteAndClose(fd, text);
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

void LoadConfig(TForm1& form) {
  form.UnkeptConfig = {};
  if (!FileExists(kConfigFile)) return;
  std::string bytes, failure;
  const bool whole = ReadWhole(bytes, failure);
  if (whole) {
    int line = 0;
    try {
      ReadValues(form, bytes, line);
      return;
    } catch (const EConvertError& e) {
      failure = "is damaged (line " + std::to_string(line) + ": " + e.what() + ")";
    }
  }
  // Whatever could not be read whole is kept before any save may replace it; a file read
  // whole is damaged; one that was not has given no values at all.
  std::string keptAs;
  bool moved = false;
  int err = 0;
  const bool kept = KeepAside(whole ? &bytes : nullptr, keptAs, moved, err);
  const std::string message =
      "The settings file " + Quoted(kConfigFile) + " " + failure + ". " +
      (whole ? "The game started with what it could read of it and the defaults for the rest. "
             : "The game started with the default settings. ") +
      KeptReport(kept, moved, keptAs, err);
  if (!kept) form.UnkeptConfig = {true, whole ? std::optional<std::string>(std::move(bytes)) : std::nullopt};
  if (whole) throw EConvertError(message);
  throw EInOutError(message);
}

void LoadConfig() {
  if (Form1) LoadConfig(*Form1);
}
