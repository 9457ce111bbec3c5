#include "records/Config.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/Files.h"
#include "records/HighScores.h"
#include "records/SafeFiles.h"
#include "records/TextCodec.h"
#include "shell/Form.h"

namespace {

const char* const kConfigFile = "Config.cfg";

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

// A real settings file is a few KiB; anything above this is not one, and reading it whole
// (or splitting it into lines) could take the game's memory with it.
constexpr long long kMostConfigBytes = 1 << 20;

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// Why a save failed, in short lines: which file stood in the way, or, when the folder takes
// no new file, which folder, since the game can keep its settings nowhere else.
std::string SaveFailure(const TReplaceFailure& failed) {
  std::string out = "Cannot save " + Quoted(kConfigFile) + ".\n";
  if (failed.File != kConfigFile && (failed.Err == EACCES || failed.Err == EROFS)) {
    char folder[4096];
    out += "The game's folder cannot be written:\n";
    out += ::getcwd(folder, sizeof folder) ? folder : ".";
    out += "\nThe game keeps its settings in its own folder.\n";
    out += "That folder must be writable by the player.\n";
  } else {
    out += Quoted(failed.File) +
           (failed.File == kConfigFile ? " could not be replaced.\n" : " could not be written.\n");
  }
  return out + "The reason: " + std::strerror(failed.Err) + ".";
}

// How the start-up message begins: `The settings file "Config.cfg" ` and what is wrong.
std::string AboutTheFile(const std::string& what) {
  return "The settings file " + Quoted(kConfigFile) + " " + what;
}

// Why a file that was not read at all was not, in one sentence a line.
std::string NotReadSentences(const TWholeFile& file) {
  switch (file.Status) {
    case TWholeFile::NotPlain:
      return AboutTheFile("could not be read.\nIt is not a plain file.\n");
    case TWholeFile::TooLarge:
      return AboutTheFile("is far too large.\n") +
             (file.Size < 0 ? std::string("It has more than 1 MiB")  // it grew while it was read
                            : "It has " + std::to_string(file.Size) + " bytes") +
             ", where settings take a few KiB.\n";
    default:
      return AboutTheFile("could not be read.\nThe reason: ") + std::strerror(file.Err) + ".\n";
  }
}

// A line that does not hold what its place in the file calls for. The reader stops there.
struct EDamagedLine : EConvertError {
  EDamagedLine(int line, bool present, int linesInFile, std::string wants)
      : EConvertError("line " + std::to_string(line) + " " + wants),
        Line(line),
        Present(present),
        LinesInFile(linesInFile),
        Wants(std::move(wants)) {}
  int Line;
  bool Present;     // false: the file ended before it
  int LinesInFile;  // when it did: how many lines it has
  std::string Wants;
  bool Empty = false;  // the line is there, and empty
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
    present_ = at_ < bytes_.size();
    if (!present_) return DecodeText(std::string());
    linesInFile_ = line_;
    size_t end = bytes_.find('\n', at_);
    if (end == std::string::npos) end = bytes_.size();
    std::string raw = bytes_.substr(at_, end - at_);
    at_ = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    empty_ = raw.empty();
    return DecodeText(raw);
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
  // The next line, decoded, when it is empty or holds a name (a score) as the game writes
  // it; nothing when it holds anything else.
  std::optional<std::string> NameIfGame() { return IfGame(IsGameName); }
  std::optional<std::string> ScoreIfGame() { return IfGame(IsGameScore); }
  // The next line as NameIfGame reads it, where anything else ends the reading.
  std::string Name() {
    std::optional<std::string> name = NameIfGame();
    if (!name) Damaged("should hold a name");
    return *name;
  }
  [[noreturn]] void Damaged(const std::string& wants) const {
    EDamagedLine e(line_, present_, linesInFile_, wants);
    e.Empty = present_ && empty_;
    throw e;
  }

 private:
  std::optional<std::string> IfGame(bool (*isGame)(const std::string&)) {
    std::string value = Next();
    if (!value.empty() && !isGame(Stripped(value))) return std::nullopt;
    return value;
  }

  const std::string& bytes_;
  size_t at_ = 0;
  int line_ = 0;
  int linesInFile_ = 0;
  bool present_ = false;
  bool empty_ = false;
};

// Reads the values over the form's, line by line; a line that does not hold what the game
// writes there raises EDamagedLine. A row of the score table that does not is the exception:
// its number goes into `damagedRows`, and the reading goes on.
void ReadValues(TForm1& form, const std::string& bytes, std::vector<int>& damagedRows) {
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
  // game itself writes there is taken. A row that holds anything else costs that row alone,
  // rather than the players' profiles below it: it takes its default name and score.
  for (int i = 1; i <= 10; ++i) {
    const std::optional<std::string> rowName = in.NameIfGame();
    const std::optional<std::string> score = in.ScoreIfGame();
    if (!rowName || !score) {
      ResetHighScoreRow(i);
      damagedRows.push_back(i);
      continue;
    }
    if (!rowName->empty()) HighScores[i].Name = Stripped(*rowName);
    if (!score->empty()) HighScores[i].Score = Stripped(*score);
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

// Which line is damaged, in one short sentence, by its number alone: the lines are encoded,
// so what they hold would mean nothing to a player.
std::string DamagedLineSentence(const EDamagedLine& e) {
  if (!e.Present)
    return e.LinesInFile == 0 ? "The file is empty.\n"
                              : "The file ends after line " + std::to_string(e.LinesInFile) + ".\n";
  const std::string line = "Line " + std::to_string(e.Line);
  if (e.Empty) return line + " is empty; it " + e.Wants + ".\n";
  return line + " " + e.Wants + ".\n";
}

// Which rows of the score table were damaged, and what became of them.
std::string DamagedRowsSentences(const std::vector<int>& rows) {
  if (rows.empty()) return "";
  std::string list;
  for (size_t i = 0; i < rows.size(); ++i)
    list += (i == 0 ? "" : i + 1 == rows.size() ? " and " : ", ") + std::to_string(rows[i]);
  if (rows.size() == 1)
    return "High-score row " + list + " is damaged.\nIt took its default name and score.\n";
  return "High-score rows " + list + " are damaged.\nThey took their default names and scores.\n";
}

// What became of a file that could not be read whole, for the one message at start-up.
std::string KeptReport(const TKept& kept) {
  const std::string where = "It lies beside " + Quoted(kConfigFile) + ", in the game's folder.\n";
  if (kept.Kept && kept.Moved)
    return "The file was moved to " + Quoted(kept.As) + ".\n" + where + "Nothing of it is lost.";
  if (kept.Kept)
    return "The file as it was is kept as " + Quoted(kept.As) + ".\n" + where + "Nothing of it is lost.";
  return std::string("The file could not be copied or moved aside.\nThe reason: ") + std::strerror(kept.Err) +
         ".\nThe game saves nothing until the file can be kept.";
}

}  // namespace

void SaveConfig(TForm1& form) {
  const std::string name = HostPath(kConfigFile);
  if (form.UnkeptConfig) {
    // A file the game could not read whole could not be kept at start-up. Whatever stands
    // at the name now (that file, or one put back meanwhile) is kept before anything is
    // written over it: a copy when it reads whole, else the file moved. Until it can be,
    // the game plays on without saving (the player was told at start-up), and each save
    // point tries again.
    if (SomethingAt(name)) {
      const TWholeFile now = ReadWhole(name, kMostConfigBytes);
      if (!KeepAside(name, now.Status == TWholeFile::Read ? &now : nullptr).Kept) return;
    }
    form.UnkeptConfig = false;
  }
  const TReplaceFailure failed = ReplaceWhole(name, ConfigText(form));
  if (failed.Err != 0) throw EInOutError(SaveFailure(failed));
}

void SaveConfig() {
  if (!Form1) throw EInOutError(std::string("Cannot save ") + kConfigFile + ": no form");
  SaveConfig(*Form1);
}

void LoadConfig(TForm1& form) {
  form.UnkeptConfig = false;
  const std::string name = HostPath(kConfigFile);
  if (!SomethingAt(name)) return;
  const TWholeFile file = ReadWhole(name, kMostConfigBytes);
  const bool read = file.Status == TWholeFile::Read;
  // The message, one sentence a line: the box that shows it must fit the window.
  std::string message;
  if (read) {
    std::vector<int> rows;
    std::optional<EDamagedLine> stop;
    try {
      ReadValues(form, file.Bytes, rows);
    } catch (const EDamagedLine& e) {
      stop = e;
    }
    if (!stop && rows.empty()) return;
    message = AboutTheFile("is damaged.\n") + DamagedRowsSentences(rows);
    message +=
        stop ? DamagedLineSentence(*stop) +
                   "The game started with what it could read of it.\nThe rest are the default settings.\n"
             : "Everything else was read.\n";
  } else {
    message = NotReadSentences(file) + "The game started with the default settings.\n";
  }
  // Whatever could not be read whole is kept before any save may replace it; a file read
  // whole is damaged; one that was not has given no values at all.
  const TKept kept = KeepAside(name, read ? &file : nullptr);
  message += KeptReport(kept);
  form.UnkeptConfig = !kept.Kept;
  if (read) throw EConvertError(message);
  throw EInOutError(message);
}

void LoadConfig() {
  if (Form1) LoadConfig(*Form1);
}
