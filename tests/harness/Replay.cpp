/*
 * Turns a text script of game input into a run of the headless game and a text dump of what
 * happened, and writes such scripts from input events. ParseReplay reads setup lines and then
 * steps; ReplayOptions makes harness options of the setup; RunReplay plays the steps through TRun
 * and returns the dump, and CompareDumps finds the first line where two dumps differ.
 * TReplayRecorder goes the other way, merging ticks, moves and clicks into short script lines.
 * Quote and KeyName write what Words and KeyFromName read back, so each pair must change together.
 */
#include "harness/Replay.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "records/TextCodec.h"

namespace fs = std::filesystem;

namespace kvreplay {

namespace {

// Indexed by the number of the state, so the order must follow TGameState: index 9 is gsPlaying. A
// nullptr marks a number without a name; StateName and StateFromName both test for it.
const char* const kStateNames[kStateCount] = {
    "gsQuitLevel",       "gsLogo",         "gsMainMenu",    "gsHelp",    "gsOptions",   "gsHighScores",
    "gsClearHighScores", "gsExitGame",     nullptr,         "gsPlaying", "gsGameOver",  "gsLevelIntro",
    "gsLevelComplete",   nullptr,          "gsPause",       nullptr,     "gsNameEntry", "gsChoosePlayer",
    "gsAddPlayer",       "gsDeletePlayer", "gsSelectLevel", "gsEndGame"};

struct TKeyName {
  const char* Name;
  int Code;
};
// The first name of a code is the one the recorder writes.
const TKeyName kKeyNames[] = {
    {"Back", vk::Back},     {"Backspace", vk::Back}, {"Tab", vk::Tab},         {"Enter", vk::Return},
    {"Return", vk::Return}, {"Shift", vk::Shift},    {"Control", vk::Control}, {"Ctrl", vk::Control},
    {"Alt", vk::Menu},      {"Pause", vk::Pause},    {"Esc", vk::Escape},      {"Escape", vk::Escape},
    {"Space", vk::Space},   {"PageUp", vk::Prior},   {"PageDown", vk::Next},   {"End", vk::End},
    {"Home", vk::Home},     {"Left", vk::Left},      {"Up", vk::Up},           {"Right", vk::Right},
    {"Down", vk::Down},     {"Insert", vk::Insert},  {"Delete", vk::Delete},
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Splits a line into words; a word in double quotes may hold blanks and escapes. A "#"
// outside quotes ends the line.
std::vector<std::string> Words(const std::string& line, const std::string& where) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string w;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < line.size()) {
          // A backslash is followed by another backslash, a quote, or x with two hex digits: \x41
          // gives "A". An x without two digits ends up in the throw below. A backslash at the very
          // end of the line is kept here, but the quote is then unclosed and refused.
          d = line[i++];
          if (d == 'x' && i + 1 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i])) &&
              std::isxdigit(static_cast<unsigned char>(line[i + 1]))) {
            d = static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
            i += 2;
          } else if (d != '\\' && d != '"') {
            throw TReplayError(where + ": unknown escape \\" + std::string(1, d));
          }
        }
        w += d;
      }
      if (!closed) throw TReplayError(where + ": unclosed quote");
      // The mark also keeps an empty quoted word apart from no word at all. TextOf takes it off
      // again; Number does not, so a number in quotes is refused.
      words.push_back("\"" + w);  // a leading quote marks a quoted word
    } else {
      // A bare word ends at a blank or a "#", so "5#note" gives "5". A quote inside it is an
      // ordinary character.
      size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != '#') ++j;
      words.push_back(line.substr(i, j - i));
      i = j;
    }
  }
  return words;
}

// A quoted word's text, or a bare word as it stands.
std::string TextOf(const std::string& word) {
  return !word.empty() && word[0] == '"' ? word.substr(1) : word;
}

// Base 0 accepts the C prefixes: "0x10" is 16 and "010" is 8. The whole word must be used up, so
// "12px" is refused, and a value too big for an int ends in the same error through the catch.
int Number(const std::string& word, const std::string& where) {
  try {
    size_t used = 0;
    const int v = std::stoi(word, &used, 0);
    if (used == word.size()) return v;
  } catch (const std::exception&) {
  }
  throw TReplayError(where + ": not a number: " + word);
}

bool OnOff(const std::string& word, const std::string& where) {
  const std::string w = Lower(word);
  if (w == "on" || w == "true") return true;
  if (w == "off" || w == "false") return false;
  throw TReplayError(where + ": on or off expected, not " + word);
}

// Binary mode keeps the bytes as they are, which matters for files that ReplayOptions passes on
// unchanged.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TReplayError("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads the game's globals at the moment of the call, so the line shows the state after the last
// tick or input.
std::string Status(int tick, const TForm1& f) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "tick %d %s score %d lives %d level %d groups %d", tick,
                StateName(GameState).c_str(), Score, Lives, CurrentLevel, f.GroupsOpen);
  return buf;
}

// The settings file as it stands, each line decoded: all of it, or (with `last`) only the lines
// that differ from the last time, which `last` then keeps.
void WriteSettings(std::ostringstream& out, THarness& h, std::vector<std::string>* last = nullptr) {
  // An empty `last` counts as no earlier look, so the first look, or the first after the file was
  // missing, lists all lines.
  const bool exists = fs::exists(fs::path(h.Dir()) / "Config.cfg");
  if (!exists) {
    out << "Config.cfg: none\n";
    if (last) last->clear();
    return;
  }
  const std::vector<std::string> lines = DecodedConfigLines(h.ReadFile("Config.cfg"));
  out << "Config.cfg: " << lines.size() << " lines";
  if (last && !last->empty()) out << ", changed since the last look:";
  out << "\n";
  int changed = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Lines are compared by position, so one inserted line makes the moved lines after it show up
    // as changed too. Lines that have gone are not listed; only the line count tells of them.
    if (last && !last->empty() && i < last->size() && (*last)[i] == lines[i]) continue;
    out << (i + 1) << " " << Quote(lines[i]) << "\n";
    ++changed;
  }
  if (last && !last->empty() && changed == 0) out << "(none)\n";
  if (last) *last = lines;
}

// Plays the steps and writes the dump as it goes.
class TRun {
 public:
  TRun(THarness& h, std::ostringstream& out) : h_(h), out_(out) {}

  // lastState_ is set first, so that Watch does not write the starting state a second time. Watch
  // then writes what the log already holds from making the form.
  void Start() {
    lastState_ = GameState;
    out_ << Status(0, h_.Form()) << "\n";
    Watch();
  }

  void Run(const std::vector<TReplayStep>& steps) {
    for (const TReplayStep& s : steps) {
      if (!Do(s)) break;
    }
  }

  // The end of the run, as the program's end: the form is destroyed (music unloaded, the link
  // file opened when there is one).
  void Finish() {
    // The first look puts changes still unwritten before the end line; the second, after Destroy,
    // catches what the form's destruction itself logged.
    Watch();
    out_ << "end " << Status(tick_, h_.Form()) << "\n";
    h_.Destroy();
    Watch();
  }

 private:
  // Answers false when the rest of the input makes no sense any more.
  bool Do(const TReplayStep& s) {
    switch (s.Kind) {
      case TReplayStep::Tick:
        // Once the game has closed, the remaining ticks run nothing and tick_ stands still, but
        // the steps that follow are still played.
        for (int i = 0; i < s.A; ++i) OneTick();
        return true;
      case TReplayStep::Until: {
        // Runs no tick when the state is already there, and at most B ticks otherwise. A miss ends
        // the input, since later steps count on that screen.
        for (int i = 0; i < s.B && GameState != s.A; ++i)
          if (!OneTick()) break;
        if (GameState != s.A) {
          out_ << "line " << s.Line << ": until " << StateName(s.A) << " not reached by tick " << tick_
               << "; input stops\n";
          return false;
        }
        return true;
      }
      case TReplayStep::KeyDown:
        h_.KeyDown(s.A);
        break;
      case TReplayStep::KeyUp:
        h_.KeyUp(s.A);
        break;
      case TReplayStep::Key:
        h_.Key(s.A);
        break;
      case TReplayStep::Move:
        h_.MouseMove(s.A, s.B);
        break;
      case TReplayStep::Click:
        h_.Click(s.A, s.B);
        break;
      case TReplayStep::Press:
        // The mouse goes there first because the recorder leaves out a move that ends where the
        // button is pressed or released.
        h_.MouseMove(s.A, s.B);
        Application().MouseButton(true, s.A, s.B);
        break;
      case TReplayStep::Release:
        h_.MouseMove(s.A, s.B);
        Application().MouseButton(false, s.A, s.B);
        break;
      case TReplayStep::Button:
        // A missing button is noted in the dump and the run goes on, unlike a missed "until".
        if (!h_.ClickButton(s.A))
          out_ << "line " << s.Line << ": no active button " << s.A << " at tick " << tick_ << "\n";
        break;
      case TReplayStep::Type:
        h_.Type(s.Text);
        break;
      case TReplayStep::Settings:
        out_ << "tick " << tick_ << " ";
        WriteSettings(out_, h_, &settings_);
        break;
    }
    Watch();
    return true;
  }

  // The count goes up before Watch, so whatever a tick causes is written under that tick's own
  // number. When nothing ran, Watch still looks, but the number stays.
  bool OneTick() {
    if (h_.Tick() == 0) {
      Watch();
      return false;
    }
    ++tick_;
    Watch();
    return true;
  }

  // Writes whatever changed since the last look.
  void Watch() {
    // Each counter marks how far its list in the log has been written, so an entry appears once.
    // Within one look the order is by kind (boxes, music, opened, requests, state), not by time.
    TPlatformLog& log = h_.Log();
    for (; boxes_ < log.Boxes.size(); ++boxes_)
      out_ << "tick " << tick_ << " box " << Quote(log.Boxes[boxes_].Title) << " "
           << Quote(log.Boxes[boxes_].Text) << "\n";
    for (; music_ < log.Music.size(); ++music_)
      out_ << "tick " << tick_ << " music " << log.Music[music_] << "\n";
    for (; opened_ < log.Opened.size(); ++opened_) {
      out_ << "tick " << tick_ << " opened";
      for (const std::string& a : log.Opened[opened_]) out_ << " " << Quote(a);
      out_ << "\n";
    }
    for (; requests_ < log.HttpRequests.size(); ++requests_)
      out_ << "tick " << tick_ << " request " << Quote(log.HttpRequests[requests_]) << "\n";
    // Only the state at the time of the look counts: one that was entered and left again between
    // two looks is not shown.
    if (GameState != lastState_) {
      lastState_ = GameState;
      out_ << Status(tick_, h_.Form()) << "\n";
    }
    TForm1& f = h_.Form();
    // closed_ follows the value both ways, so the line is written when the game goes from open to
    // closed and not at each look after that.
    const bool closed = f.Closing() || f.OmegaTimer1.Released() || !f.OmegaTimer1.Enabled;
    if (closed && !closed_) out_ << "tick " << tick_ << " closed\n";
    closed_ = closed;
  }

  THarness& h_;
  std::ostringstream& out_;
  int tick_ = 0;
  TGameState lastState_ = gsLogo;
  size_t boxes_ = 0, music_ = 0, opened_ = 0, requests_ = 0;
  bool closed_ = false;
  std::vector<std::string> settings_;  // as the last settings line showed them
};

}  // namespace

std::string StateName(int state) {
  if (state >= 0 && state < kStateCount && kStateNames[state]) return kStateNames[state];
  return "state " + std::to_string(state);
}

// Matches the exact spelling, case included. The "state 8" form that StateName gives for an
// unnamed number is not read back.
int StateFromName(const std::string& name) {
  for (int i = 0; i < kStateCount; ++i)
    if (kStateNames[i] && name == kStateNames[i]) return i;
  return -1;
}

// The table is searched from the top, then letters and digits stand for themselves, then F1 to
// F12. Any other code is written in hexadecimal, which KeyFromName reads back.
std::string KeyName(int vk) {
  for (const TKeyName& k : kKeyNames)
    if (k.Code == vk) return k.Name;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, static_cast<char>(vk));
  if (vk >= vk::F1 && vk < vk::F1 + 12) return "F" + std::to_string(vk - vk::F1 + 1);
  // In hexadecimal, so that no code reads as a digit's key.
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%02X", static_cast<unsigned>(vk));
  return buf;
}

// The order settles what digits mean: "5" is a single character and so the key of that digit, code
// 53, while "0x05" is the code 5. Names ignore case, and -1 means unknown.
int KeyFromName(const std::string& name) {
  for (const TKeyName& k : kKeyNames)
    if (Lower(name) == Lower(k.Name)) return k.Code;
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return std::toupper(static_cast<unsigned char>(name[0]));
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f') &&
      std::isdigit(static_cast<unsigned char>(name[1]))) {
    const int n = std::atoi(name.c_str() + 1);
    if (n >= 1 && n <= 12 && name.size() <= 3) return vk::F1 + n - 1;
  }
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
    try {
      size_t used = 0;
      // Base 0 reads the hexadecimal form that KeyName writes: "0x1B" gives 27.
      const int v = std::stoi(name, &used, 0);
      if (used == name.size() && v >= 0 && v <= 0xFFFF) return v;
    } catch (const std::exception&) {
    }
  }
  return -1;
}

// Bytes outside printable ASCII become \xNN, so a line break in the text cannot split a dump or
// script line, and Words gets the same bytes back. A two-byte UTF-8 letter such as C3 A9 is
// written \xC3\xA9.
std::string Quote(const std::string& text) {
  std::string q = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      q += '\\';
      q += static_cast<char>(c);
    } else if (c < 32 || c > 126) {
      // Four characters and the closing zero; c is unsigned, so it never gives more than two
      // digits.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      q += buf;
    } else {
      q += static_cast<char>(c);
    }
  }
  return q + "\"";
}

// Reads one command per line; blank and comment lines are passed over but still counted, so
// messages name the right line. Setup commands finish with continue and fill the fields of r,
// while input commands fall through to the end of the loop and add a step. The first faulty line
// throws, and no partial replay is returned.
TReplay ParseReplay(const std::string& text, const std::string& baseDir, const std::string& where) {
  TReplay r;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool input = false;
  while (std::getline(in, line)) {
    ++lineNo;
    const std::string at = where + ":" + std::to_string(lineNo);
    const std::vector<std::string> w = Words(line, at);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    // w[0] is the command itself, hence n + 1 words.
    auto need = [&](size_t n) {
      if (w.size() != n + 1)
        throw TReplayError(at + ": " + cmd + " takes " + std::to_string(n) + " value" + (n == 1 ? "" : "s"));
    };
    // The setup shapes the harness before it is made, so it cannot change once input has begun.
    auto setup = [&] {
      if (input) throw TReplayError(at + ": " + cmd + " belongs to the setup, before the first input line");
    };
    auto key = [&](const std::string& name) {
      const int k = KeyFromName(name);
      if (k < 0) throw TReplayError(at + ": unknown key '" + name + "'");
      return k;
    };
    TReplayStep s;
    s.Line = lineNo;
    if (cmd == "seed") {
      setup();
      need(1);
      try {
        size_t used = 0;
        // unsigned long may be wider than 32 bits, so the range is checked before the cast could
        // cut the value. The throw is caught just below and gives the same message as a word that
        // is no number.
        const unsigned long v = std::stoul(w[1], &used, 0);
        if (used != w[1].size() || v > 0xFFFFFFFFul) throw std::out_of_range(w[1]);
        r.Seed = static_cast<uint32_t>(v);
      } catch (const std::exception&) {
        throw TReplayError(at + ": not a seed: " + w[1]);
      }
      continue;
    }
    if (cmd == "data") {
      setup();
      need(1);
      if (w[1] != "game" && w[1] != "fixture") throw TReplayError(at + ": data is game or fixture");
      r.FixtureData = w[1] == "fixture";
      continue;
    }
    if (cmd == "profile") {
      setup();
      need(2);
      r.Profiles.push_back(TPlayerProfile{TextOf(w[1]), Number(w[2], at)});
      // Makes ReplayOptions fill in Settings, from which Config.cfg is written. Each command for a
      // stored value sets this.
      r.WriteConfig = true;
      continue;
    }
    if (cmd == "current") {
      setup();
      need(1);
      r.CurrentPlayer = Number(w[1], at);
      r.WriteConfig = true;
      continue;
    }
    if (cmd == "option") {
      setup();
      need(2);
      const std::string o = Lower(w[1]);
      if (o == "music") {
        r.MusicOn = OnOff(w[2], at);
      } else if (o == "fullscreen") {
        r.FullScreen = OnOff(w[2], at);
      } else if (o == "volume") {
        r.Volume = Number(w[2], at);
      } else if (o == "text") {
        // A flag of its own, because an empty text is a value that can be asked for.
        r.HasText = true;
        r.Text = TextOf(w[2]);
      } else {
        throw TReplayError(at + ": unknown option " + w[1]);
      }
      r.WriteConfig = true;
      continue;
    }
    if (cmd == "score") {
      setup();
      need(3);
      const int row = Number(w[1], at);
      // ReplayOptions uses the row directly as an index into HighScores, so the range has to be
      // settled here.
      if (row < 1 || row > 10) throw TReplayError(at + ": score rows are 1 to 10");
      r.Scores.push_back({row, TextOf(w[2]), TextOf(w[3])});
      r.WriteConfig = true;
      continue;
    }
    if (cmd == "file" || cmd == "level") {
      setup();
      need(2);
      TReplay::TFile f;
      f.Level = cmd == "level";
      // "level 7 x.txt" becomes Data/data7.vdata; "file" takes the name as written. Level also
      // tells ReplayOptions to compile the source instead of copying it.
      f.Name = f.Level ? "Data/data" + std::to_string(Number(w[1], at)) + ".vdata" : TextOf(w[1]);
      // Sources are relative to baseDir: "replays" with "../levels/a.txt" gives "levels/a.txt". An
      // absolute source replaces the base.
      f.Source = (fs::path(baseDir) / TextOf(w[2])).lexically_normal().string();
      r.Files.push_back(f);
      continue;
    }
    // Any command that is not setup closes the setup from here on.
    input = true;
    if (cmd == "tick") {
      if (w.size() > 2) throw TReplayError(at + ": tick takes at most one value");
      s.Kind = TReplayStep::Tick;
      s.A = w.size() == 2 ? Number(w[1], at) : 1;
      if (s.A < 0) throw TReplayError(at + ": a negative tick count");
    } else if (cmd == "key" || cmd == "down" || cmd == "up") {
      need(1);
      s.Kind = cmd == "key" ? TReplayStep::Key : cmd == "down" ? TReplayStep::KeyDown : TReplayStep::KeyUp;
      s.A = key(w[1]);
    } else if (cmd == "move" || cmd == "click" || cmd == "press" || cmd == "release") {
      need(2);
      s.Kind = cmd == "move"    ? TReplayStep::Move
               : cmd == "click" ? TReplayStep::Click
               : cmd == "press" ? TReplayStep::Press
                                : TReplayStep::Release;
      s.A = Number(w[1], at);
      s.B = Number(w[2], at);
    } else if (cmd == "button") {
      need(1);
      s.Kind = TReplayStep::Button;
      s.A = Number(w[1], at);
    } else if (cmd == "type") {
      need(1);
      s.Kind = TReplayStep::Type;
      s.Text = TextOf(w[1]);
    } else if (cmd == "settings") {
      need(0);
      s.Kind = TReplayStep::Settings;
    } else if (cmd == "until") {
      need(2);
      s.Kind = TReplayStep::Until;
      // Looked up now, so a misspelt screen fails while the script is read and not in the middle
      // of a run.
      s.A = StateFromName(w[1]);
      if (s.A < 0) throw TReplayError(at + ": unknown screen " + w[1]);
      s.B = Number(w[2], at);
    } else {
      throw TReplayError(at + ": unknown command " + cmd);
    }
    r.Steps.push_back(s);
  }
  return r;
}

// Sources are found from the replay's own folder, whatever the working directory is. Messages
// carry only the file's name.
TReplay LoadReplay(const std::string& path) {
  const fs::path p(path);
  TReplay r = ParseReplay(ReadText(path), p.parent_path().string(), p.filename().string());
  r.Name = p.stem().string();
  return r;
}

THarnessOptions ReplayOptions(const TReplay& r, const TLevelCompiler& compile) {
  THarnessOptions o;
  o.Seed = r.Seed;
  o.DataDir = r.FixtureData ? std::string() : THarness::GameDataDir();
  for (const TReplay::TFile& f : r.Files) {
    // Sources are read here, before the harness changes the working directory and relative paths
    // stop fitting.
    std::string bytes = ReadText(f.Source);
    if (f.Level) {
      if (!compile) throw TReplayError(f.Source + ": no level compiler given");
      bytes = compile(bytes, fs::path(f.Source).filename().string());
    }
    o.Files.emplace_back(f.Name, bytes);
  }
  if (r.WriteConfig) {
    // The replay is captured by copy, since the harness calls this later, when the caller's object
    // may be gone.
    o.Settings = [r](TForm1& form) {
      for (size_t i = 0; i < r.Profiles.size() && i < form.Players.size(); ++i)
        form.Players[i] = r.Profiles[i];
      // The same bound as the loop above: profiles beyond the size of Players are dropped and not
      // counted.
      form.PlayerCount = static_cast<int32_t>(std::min(r.Profiles.size(), form.Players.size()));
      form.CurrentPlayer = r.CurrentPlayer;
      // A current player outside the profiles is stored as given, but PlayerName is then left
      // alone.
      if (r.CurrentPlayer >= 0 && r.CurrentPlayer < form.PlayerCount)
        PlayerName = form.Players[r.CurrentPlayer].Name;
      // A value below zero means the script did not set it, so the first start's default stays.
      if (r.MusicOn >= 0) MusicOn = r.MusicOn != 0;
      if (r.FullScreen >= 0) FullScreenOption = r.FullScreen != 0;
      if (r.Volume >= 0) SoundVolume = r.Volume;
      if (r.HasText) AddInfo = r.Text;
      for (const TReplay::TScoreRow& s : r.Scores) {
        HighScores[s.Row].Name = s.Name;
        HighScores[s.Row].Score = s.Score;
      }
    };
  }
  return o;
}

std::string RunReplay(const TReplay& replay, const TLevelCompiler& compile) {
  std::ostringstream out;
  // Either way of getting a Config.cfg counts: written from the setup, or given as a file.
  bool config = replay.WriteConfig;
  for (const TReplay::TFile& f : replay.Files) config = config || f.Name == "Config.cfg";
  out << "# " << replay.Name << ": seed " << replay.Seed << ", " << (replay.FixtureData ? "fixture" : "game")
      << " data, " << (config ? "a Config.cfg" : "no Config.cfg") << "\n";
  // TRun keeps references to both the harness and the stream, so they are made first and outlive
  // it.
  THarness h(ReplayOptions(replay, compile));
  TRun p(h, out);
  p.Start();
  p.Run(replay.Steps);
  p.Finish();
  // Comes after Finish, so it shows the file as the form's destruction left it, and while the
  // harness still keeps the directory. Without a `last` it lists the whole file.
  WriteSettings(out, h);
  return out.str();
}

// A final line break adds no empty line, so "a\nb\n" gives two lines, but blank lines in between
// are kept. A carriage return is taken off before decoding, as it belongs to the line end and not
// to the encoded text.
std::vector<std::string> DecodedConfigLines(const std::string& fileText) {
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < fileText.size()) {
    size_t j = fileText.find('\n', i);
    if (j == std::string::npos) j = fileText.size();
    std::string line = fileText.substr(i, j - i);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(DecodeText(line));
    i = j + 1;
  }
  return lines;
}

// Stops at the first difference; a default result means none was found. When one dump ends first,
// its side reads "(end of file)". A missing line break at the very end makes no difference.
TDumpDiff CompareDumps(const std::string& expected, const std::string& actual) {
  std::istringstream a(expected), b(actual);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return {};
    if (ha && hb && la == lb) continue;
    return {n, ha ? la : "(end of file)", hb ? lb : "(end of file)"};
  }
}

// The recorder.

TReplayRecorder::TReplayRecorder(std::string header) : text_(std::move(header)) {
  // The first recorded line must start on a line of its own.
  if (!text_.empty() && text_.back() != '\n') text_ += '\n';
}

// Writes a held press first, so that it stays ahead of whatever follows it.
void TReplayRecorder::Put(const std::string& line) {
  FlushPress();
  text_ += line + "\n";
}

void TReplayRecorder::FlushPress() {
  if (pressLine_.empty()) return;
  text_ += pressLine_ + "\n";
  pressLine_.clear();
}

void TReplayRecorder::FlushTicks() {
  if (pendingTicks_ == 0) return;
  Put(pendingTicks_ == 1 ? std::string("tick") : "tick " + std::to_string(pendingTicks_));
  pendingTicks_ = 0;
}

// Ticks counted so far came before the move, so they are written before it.
void TReplayRecorder::FlushMove() {
  if (!movePending_) return;
  movePending_ = false;
  FlushTicks();
  Put("move " + std::to_string(moveX_) + " " + std::to_string(moveY_));
}

// A tick fixes the mouse's place and ends the chance of a click: the pending move and press are
// written before the tick is counted.
void TReplayRecorder::Tick() {
  FlushMove();
  FlushPress();
  ++pendingTicks_;
}

void TReplayRecorder::KeyDown(int vk) {
  FlushMove();
  FlushTicks();
  Put("down " + KeyName(vk));
}

void TReplayRecorder::KeyUp(int vk) {
  FlushMove();
  FlushTicks();
  FlushPress();
  // A key down and up with no tick between is one key line.
  const std::string down = "down " + KeyName(vk) + "\n";
  // Ticks, moves and presses in between have been written by now, so the text ends in the "down"
  // line only when nothing came between. That line is then replaced by a "key" line.
  if (text_.size() >= down.size() && text_.compare(text_.size() - down.size(), down.size(), down) == 0) {
    text_.resize(text_.size() - down.size());
    Put("key " + KeyName(vk));
    return;
  }
  Put("up " + KeyName(vk));
}

// Only the last place before another event is kept: moves to 10 10 and 20 20 followed by a tick
// give one line, "move 20 20".
void TReplayRecorder::MouseMove(int x, int y) {
  movePending_ = true;
  moveX_ = x;
  moveY_ = y;
}

void TReplayRecorder::MouseButton(bool down, int x, int y) {
  // A button line moves the mouse there itself.
  if (movePending_ && (moveX_ != x || moveY_ != y)) FlushMove();
  movePending_ = false;
  FlushTicks();
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  if (down) {
    FlushPress();
    // Held back until it is clear what follows. A release at the same place with no tick between
    // gives "click 5 5"; with a tick between, the lines are "press 5 5", "tick" and "release 5 5".
    pressLine_ = "press " + at;
    pressX_ = x;
    pressY_ = y;
    return;
  }
  if (!pressLine_.empty() && pressX_ == x && pressY_ == y) {
    pressLine_.clear();
    Put("click " + at);
    return;
  }
  // Put writes a press that is still held first, so a drag from 5 5 to 9 9 gives "press 5 5" and
  // then "release 9 9".
  Put("release " + at);
}

void TReplayRecorder::TypeText(const std::string& utf8) {
  FlushMove();
  FlushTicks();
  Put("type " + Quote(utf8));
}

// Adds what is pending without flushing it, so recording can go on and still merge later events. A
// pending move is left out until another event writes it.
std::string TReplayRecorder::Text() const {
  std::string t = text_;
  if (!pressLine_.empty()) t += pressLine_ + "\n";
  if (pendingTicks_ > 0)
    t += (pendingTicks_ == 1 ? std::string("tick") : "tick " + std::to_string(pendingTicks_)) + "\n";
  return t;
}

}  // namespace kvreplay
