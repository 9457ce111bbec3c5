#include "records/Config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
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
// A copy being written; it takes a kept name only once it is whole.
const char* const kCopyTempFile = "Config.cfg.damaged.tmp";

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

// A file of our own, made just now, open for writing; -1 and errno when it cannot be made.
// Whatever stood at the name is removed first (a stale file of a crash, a planted hard link,
// a FIFO that would hold the game until somebody reads it), and the new file is created
// exclusively and never through a link, so writing it can reach no other file.
int CreateFresh(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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

// What became of a file that had to be kept aside.
struct TKept {
  bool Kept = false;
  bool Moved = false;  // the file itself went, rather than a copy of it
  std::string As;      // the kept file's name
  int Err = 0;         // why it could not be kept
};

// Gives the file `from` the first free kept name. A rename needs no room and cannot half
// succeed; it never replaces an existing file.
TKept PlaceAtFreeKeptName(const std::string& from) {
  TKept kept;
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
      kept.Kept = true;
      kept.As = name;
      return kept;
    }
    if (errno == EEXIST) continue;
    kept.Err = errno;
    return kept;
  }
  kept.Err = EEXIST;
  return kept;
}

// Whether the plain file at `path` holds exactly `bytes`. Opened without following a link
// and without waiting on a FIFO.
bool HoldsExactly(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(bytes.size());
  size_t at = 0;
  char buffer[4096];
  while (same && at < bytes.size()) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    same = n > 0 && static_cast<size_t>(n) <= bytes.size() - at &&
           std::memcmp(buffer, bytes.data() + at, static_cast<size_t>(n)) == 0;
    if (same) at += static_cast<size_t>(n);
  }
  ::close(fd);
  return same;
}

// A whole copy of the damaged bytes under a kept name. One copy is enough for one content:
// a start on the same damaged file again names the copy already kept.
TKept CopyAside(const std::string& bytes) {
  for (int n = 1; n <= kMostKeptFiles; ++n)
    if (HoldsExactly(HostPath(KeptName(n)), bytes)) return {true, false, KeptName(n), 0};
  // Written under a name of its own first, so that a kept name only ever holds a whole copy,
  // whenever the game is stopped.
  const std::string tmp = HostPath(kCopyTempFile);
  const int fd = CreateFresh(tmp);
  if (fd < 0) return {false, false, "", errno};
  int err = WriteAndClose(fd, bytes);
  TKept kept;
  if (err == 0) kept = PlaceAtFreeKeptName(tmp);
  if (!kept.Kept) {
    ::unlink(tmp.c_str());  // ours, made just now: a half copy keeps nothing
    kept.Err = err != 0 ? err : kept.Err;
  }
  return kept;
}

// Keeps the settings file as it stands before any save can replace it: a whole copy when
// its bytes were read whole, else (or when the copy fails: no room) the file moved aside.
TKept KeepAside(const std::string* whole) {
  if (whole) {
    TKept copied = CopyAside(*whole);
    if (copied.Kept) return copied;
  }
  TKept moved = PlaceAtFreeKeptName(HostPath(kConfigFile));
  moved.Moved = true;
  return moved;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// How the start-up message begins: `The settings file "Config.cfg" ` and what is wrong.
std::string AboutTheFile(const std::string& what) {
  return "The settings file " + Quoted(kConfigFile) + " " + what;
}

// The file's bytes, refused before reading when it is far too large for settings. On
// failure `failure` holds the message's opening sentences, one a line.
bool ReadWhole(std::string& bytes, std::string& failure) {
  const int fd = ::open(HostPath(kConfigFile).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    failure = AboutTheFile("could not be read.\nThe reason: ") + std::strerror(errno) + ".";
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const std::string tooLarge = AboutTheFile("is far too large.\n");
  if (!ok) {
    failure = AboutTheFile("could not be read.\nIt is not a plain file.");
  } else if (st.st_size > kMostConfigBytes) {
    failure = tooLarge + "It has " + std::to_string(st.st_size) + " bytes, where settings take a few KiB.";
    ok = false;
  } else {
    char buffer[4096];
    while (ok) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failure = AboutTheFile("could not be read.\nThe reason: ") + std::strerror(errno) + ".";
        ok = false;
      } else if (n == 0) {
        break;
      } else if (bytes.size() + static_cast<size_t>(n) > static_cast<size_t>(kMostConfigBytes)) {
        // It grew since it was measured.
        failure = tooLarge + "It has more than 1 MiB, where settings take a few KiB.";
        ok = false;
      } else {
        bytes.append(buffer, static_cast<size_t>(n));
      }
    }
  }
  ::close(fd);
  return ok;
}

// A line that does not hold what its place in the file calls for. The reader stops there.
struct EDamagedLine : EConvertError {
  EDamagedLine(int line, std::string raw, bool present, std::string wants)
      : EConvertError("line " + std::to_string(line) + " " + wants),
        Line(line),
        Raw(std::move(raw)),
        Present(present),
        Wants(std::move(wants)) {}
  int Line;
  std::string Raw;  // as it stands in the file, without its line end
  bool Present;     // false: the file ended before it
  std::string Wants;
};

// The names the game writes: a profile's, "Anonymous" in the score table, or none.
bool IsGameName(const std::string& name) {
  return name.size() <= 12 &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= 32 && c <= 126; });
}

// A score as the game writes it: a 32-bit integer in decimal, without blanks or a plus.
bool IsGameScore(const std::string& score) {
  const size_t sign = !score.empty() && score[0] == '-' ? 1 : 0;
  if (score.size() == sign || score.size() > 11) return false;
  if (!std::all_of(score.begin() + static_cast<long>(sign), score.end(),
                   [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const long long v = std::stoll(score);
  return v >= INT32_MIN && v <= INT32_MAX;
}

// The lines of the file one by one, decoded. Lines past the end read as empty; the CR of
// the line end is not a symbol and the decoder skips it like any other stray character.
// Only the lines the layout names are looked at: what follows the last profile line is
// never split up.
class TLineReader {
 public:
  explicit TLineReader(const std::string& bytes) : bytes_(bytes) {}

  std::string Next() {
    ++line_;
    raw_.clear();
    present_ = at_ < bytes_.size();
    if (!present_) return DecodeText(std::string());
    size_t end = bytes_.find('\n', at_);
    if (end == std::string::npos) end = bytes_.size();
    raw_ = bytes_.substr(at_, end - at_);
    at_ = end + 1;
    if (!raw_.empty() && raw_.back() == '\r') raw_.pop_back();
    return DecodeText(raw_);
  }
  // The next line, stripped, as a decimal integer.
  int Number() {
    const std::string value = Stripped(Next());
    try {
      return StrToInt(value);
    } catch (const EConvertError&) {
      Damaged("should hold a number");
    }
  }
  // The next line, decoded, when it is empty or holds a name (a score) as the game writes it.
  std::string Name() { return Checked(IsGameName, "should hold a name"); }
  std::string Score() { return Checked(IsGameScore, "should hold a score"); }
  [[noreturn]] void Damaged(const std::string& wants) const {
    throw EDamagedLine(line_, raw_, present_, wants);
  }

 private:
  std::string Checked(bool (*isGame)(const std::string&), const char* wants) {
    std::string value = Next();
    if (!value.empty() && !isGame(Stripped(value))) Damaged(wants);
    return value;
  }

  const std::string& bytes_;
  size_t at_ = 0;
  int line_ = 0;
  std::string raw_;
  bool present_ = false;
};

// Reads the values over the form's, line by line; a line that does not hold what the game
// writes there raises EDamagedLine.
void ReadValues(TForm1& form, const std::string& bytes) {
  TLineReader in(bytes);
  if (in.Next() != "false") {
    FullScreenOption = true;
    AppliedFullScreen = true;
    if (!form.OmegaScreen1.FullScreen()) form.OmegaScreen1.ToggleFullScreen();
  }
  if (in.Next() == "false") MusicOn = false;
  // Numbers outside their range (only a hand-edited or damaged file holds them) are
  // brought to the nearest valid value, so no profile index can leave the ten slots.
  SoundVolume = std::clamp(in.Number(), 0, 6);
  AddInfo = Stripped(in.Next());
  PlayerName = Stripped(in.Name());
  // The table's names and scores are shown and compared as they stand, so only what the
  // game itself writes there is taken.
  for (int i = 1; i <= 10; ++i) {
    const std::string rowName = in.Name();
    if (!rowName.empty()) HighScores[i].Name = Stripped(rowName);
    const std::string score = in.Score();
    if (!score.empty()) HighScores[i].Score = Stripped(score);
  }
  form.PlayerCount = std::clamp(in.Number(), 0, 10);
  // A file that stops before its profiles are complete keeps only those read whole: a count
  // the file does not live up to would bring blank players, and the next save would store
  // them.
  int whole = 0;
  try {
    form.CurrentPlayer = std::clamp(in.Number(), 0, std::max(form.PlayerCount - 1, 0));
    for (int j = 0; j < form.PlayerCount; ++j) {
      form.Players[j].Name = Stripped(in.Name());
      form.Players[j].UnlockedGroups = std::clamp(in.Number(), 1, 10);
      ++whole;
    }
  } catch (const EConvertError&) {
    for (int j = whole; j < static_cast<int>(form.Players.size()); ++j) form.Players[j] = TPlayerProfile{};
    form.PlayerCount = whole;
    form.CurrentPlayer = std::clamp(form.CurrentPlayer, 0, std::max(whole - 1, 0));
    throw;
  }
}

// Which line is damaged, in one short sentence: the line quoted as it stands in the file
// when it is short and printable, else only its number.
std::string DamagedLineSentence(const EDamagedLine& e) {
  const std::string line = "Line " + std::to_string(e.Line);
  if (!e.Present) return "The file ends before line " + std::to_string(e.Line) + ".";
  if (e.Raw.empty()) return line + " is empty; it " + e.Wants + ".";
  const bool printable = e.Raw.size() <= 20 && std::all_of(e.Raw.begin(), e.Raw.end(), [](char c) {
                           return c >= 32 && c <= 126 && c != '"';
                         });
  return (printable ? line + " (" + Quoted(e.Raw) + ")" : line) + " " + e.Wants + ".";
}

// What became of a file that could not be read whole, for the one message at start-up.
std::string KeptReport(const TKept& kept) {
  if (kept.Kept && kept.Moved)
    return "The file was moved to " + Quoted(kept.As) + ".\nNothing of it is lost.";
  if (kept.Kept) return "The file as it was is kept as " + Quoted(kept.As) + ".\nNothing of it is lost.";
  return std::string("The file could not be copied or moved aside.\nThe reason: ") + std::strerror(kept.Err) +
         ".\nThe game saves nothing until the file can be kept.";
}

}  // namespace

void SaveConfig(TForm1& form) {
  TForm1::TUnkeptConfig& unkept = form.UnkeptConfig;
  if (unkept.Pending) {
    // The file the game could not read is still in its place. Nothing is written over it
    // before it is kept; until then the game plays on without saving (the player was told
    // at start-up), and each save point tries again.
    if (FileExists(kConfigFile) && !KeepAside(unkept.Whole ? &*unkept.Whole : nullptr).Kept) return;
    unkept = {};
  }
  const std::string text = ConfigText(form);
  const std::string tmp = HostPath(kTempFile);
  const int fd = CreateFresh(tmp);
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
    try {
      ReadValues(form, bytes);
      return;
    } catch (const EDamagedLine& e) {
      failure = AboutTheFile("is damaged.\n") + DamagedLineSentence(e);
    }
  }
  // Whatever could not be read whole is kept before any save may replace it; a file read
  // whole is damaged; one that was not has given no values at all.
  const TKept kept = KeepAside(whole ? &bytes : nullptr);
  // One sentence a line: the box that shows it does not wrap, and must fit the window.
  const std::string message =
      failure + "\n" +
      (whole ? "The game started with what it could read of it.\nThe rest are the default settings.\n"
             : "The game started with the default settings.\n") +
      KeptReport(kept);
  if (!kept.Kept)
    form.UnkeptConfig = {true, whole ? std::optional<std::string>(std::move(bytes)) : std::nullopt};
  if (whole) throw EConvertError(message);
  throw EInOutError(message);
}

void LoadConfig() {
  if (Form1) LoadConfig(*Form1);
}
