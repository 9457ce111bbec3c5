// xmwrite: turns one of our compact scores into an Extended Module (XM, version 0x0104) with a
// synthesized sample per instrument.
//
//   xmwrite SCORE OUT.xm        writes the module and prints its length and loop length
//
// A score is plain text; '#' starts a comment when it begins a word (so F#4 is still a note).
//
//   title    Drifting           module name (up to 20 characters)
//   speed    6                  ticks per row
//   bpm      100                tempo: a tick lasts 2.5 / bpm seconds
//   channels 8                  an even number, up to 32
//   instrument NAME KIND key=value ...     (kinds and settings: see Synthesize)
//   define NAME tokens ...                 a named run of tokens, used as $NAME
//   pattern NAME ROWS
//     CH INSTRUMENT tokens ...             channel 1..channels; lines for one channel join up
//   end
//   order intro | a b a c                  play order; the song loops back to the entry after '|'
//
// Tokens of a channel line, each one starting on the row where the previous one ended:
//   C4 F#3 Bb2    a note (C4 is middle C), then silence or the held note until the next token
//   -             nothing new on this row
//   ~E4           legato: the sounding note glides to E4 at once, without a new attack
//   ^             key off: the instrument's release begins
//   !Axy          an effect (letter or digit, two hex digits) on a row without a note
//   :N            suffix: the token lasts N rows; the length sticks for the following tokens
//   @V            suffix: volume 0..64 for this note
//   !Axy          suffix on a note: that note's effect
//   [NAME]        switch this channel to another instrument
//   { ... }*N     the tokens inside, N times
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Every sample is rendered as if played at the rate XM gives note C-4 with relative note +24 and
// finetune +2: 8363 Hz x 2^(2 + 1/768) (linear frequency table). A period of 128 samples then
// sounds as middle C, less than a cent flat, and looped waves stay seamless on whole periods.
constexpr int kRelativeNote = 24;
constexpr int kFinetune = 2;
const double kSampleRate = 8363.0 * std::pow(2.0, (kRelativeNote * 64 + kFinetune / 2) / 768.0);
constexpr int kPeriod = 128;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

double Number(const std::string& s, const std::string& where) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end != '\0' || !std::isfinite(v)) Fail(where, "bad number '" + s + "'");
  return v;
}

std::vector<double> NumberList(const std::string& s, const std::string& where) {
  std::vector<double> out;
  std::stringstream in(s);
  std::string item;
  while (std::getline(in, item, ',')) out.push_back(Number(item, where));
  if (out.empty()) Fail(where, "empty list");
  return out;
}

// ---------------------------------------------------------------------------------------------
// Instruments

struct Instrument {
  std::string name, kind;
  std::map<std::string, std::string> opts;
  // Results of synthesis.
  std::vector<int16_t> data;
  uint32_t loopStart = 0, loopLength = 0;  // in samples; loopLength 0 = one-shot
  int volume = 48, pan = 128;
  // Volume envelope in ticks: attack, decay to sustain level, release after key off.
  int attack = 0, decay = 0, sustain = 64, release = 4, fadeout = 0;
  int vibDepth = 0, vibRate = 0, vibSweep = 0;

  double Opt(const std::string& k, double def) const {
    auto it = opts.find(k);
    return it == opts.end() ? def : Number(it->second, "instrument " + name + " " + k);
  }
  std::vector<double> List(const std::string& k, const std::vector<double>& def) const {
    auto it = opts.find(k);
    return it == opts.end() ? def : NumberList(it->second, "instrument " + name + " " + k);
  }
};

struct Noise {
  std::mt19937 gen;
  std::uniform_real_distribution<double> dist{-1.0, 1.0};
  explicit Noise(unsigned seed) : gen(seed) {}
  double operator()() { return dist(gen); }
};

// One-pole filters, enough to colour noise.
struct OnePole {
  double a = 0, y = 0;
  OnePole(double hz) : a(1.0 - std::exp(-2 * kPi * hz / kSampleRate)) {}
  double Low(double x) { return y += a * (x - y); }
  double High(double x) { return x - Low(x); }
};

void Normalize(std::vector<double>& w, double peak) {
  double m = 0;
  for (double s : w) m = std::max(m, std::abs(s));
  if (m > 0)
    for (double& s : w) s *= peak / m;
}

// Sustained sound, looped: whole harmonics of middle C, each with two copies detuned by `chorus`
// cycles over the loop, so the loop is seamless and the sound shimmers slowly.
std::vector<double> SynthSustain(const Instrument& in, uint32_t& loopStart, uint32_t& loopLength) {
  std::vector<double> amps = in.List("partials", {1});
  int periods = static_cast<int>(in.Opt("periods", 256));
  if (periods < 1 || periods > 1024) Fail("instrument " + in.name, "periods goes 1..1024");
  double chorus = in.Opt("chorus", 1), spread = in.Opt("spread", 0.5);
  size_t len = static_cast<size_t>(kPeriod) * periods;
  std::vector<double> w(len, 0.0);
  std::mt19937 gen(static_cast<unsigned>(in.Opt("seed", 3)));
  std::uniform_real_distribution<double> phase(0, 2 * kPi);
  for (size_t h = 1; h <= amps.size(); h++) {
    if (amps[h - 1] == 0) continue;
    double cycles = static_cast<double>(h) * periods;
    if (cycles * 2 >= static_cast<double>(len)) break;
    struct Voice {
      double cycles, amp, phase;
    };
    std::vector<Voice> voices{{cycles, 1.0, phase(gen)}};
    if (chorus > 0) {
      voices.push_back({cycles + chorus, spread, phase(gen)});
      voices.push_back({cycles - chorus, spread, phase(gen)});
    }
    for (const Voice& v : voices)
      for (size_t i = 0; i < len; i++)
        w[i] += amps[h - 1] * v.amp * std::sin(2 * kPi * v.cycles * static_cast<double>(i) / len + v.phase);
  }
  loopStart = 0;
  loopLength = static_cast<uint32_t>(len);
  return w;
}

// Struck or plucked sound, one-shot: partials at the given ratios of the pitch, each fading
// exponentially, the higher ones faster (`damp`).
std::vector<double> SynthStrike(const Instrument& in) {
  std::vector<double> ratios = in.List("ratios", {1, 2, 3, 4, 5, 6});
  std::vector<double> amps = in.List("partials", {1, 0.5, 0.33, 0.25, 0.2, 0.16});
  double decay = in.Opt("decay", 0.6), damp = in.Opt("damp", 0.5), length = in.Opt("length", 0);
  double click = in.Opt("click", 0.002);
  // By default the sample ends once the slowest partial has fallen about 30 dB.
  if (length <= 0) length = std::min(3.0, decay * 3.5);
  size_t len = static_cast<size_t>(length * kSampleRate);
  std::vector<double> w(len, 0.0);
  double f0 = kSampleRate / kPeriod;
  for (size_t p = 0; p < ratios.size() && p < amps.size(); p++) {
    double f = f0 * ratios[p];
    if (f * 2 >= kSampleRate) continue;
    double d = decay / (1 + damp * (ratios[p] - 1));
    for (size_t i = 0; i < len; i++) {
      double t = static_cast<double>(i) / kSampleRate;
      w[i] += amps[p] * std::exp(-t / d) * std::sin(2 * kPi * f * t);
    }
  }
  size_t ramp = static_cast<size_t>(click * kSampleRate);
  for (size_t i = 0; i < ramp && i < len; i++) w[i] *= static_cast<double>(i) / ramp;
  size_t tail = len / 5;
  for (size_t i = 0; i < tail; i++) w[len - 1 - i] *= static_cast<double>(i) / tail;
  return w;
}

std::vector<double> SynthDrum(const Instrument& in) {
  double length = in.Opt("length", 0.4);
  size_t len = static_cast<size_t>(length * kSampleRate);
  std::vector<double> w(len, 0.0);
  Noise noise(static_cast<unsigned>(in.Opt("seed", 11)));
  double phase = 0;
  const std::string& k = in.kind;
  OnePole lo(in.Opt("lowpass", k == "snare" ? 6000 : 9000)), hi(in.Opt("highpass", k == "hat" ? 6000 : 3500));
  for (size_t i = 0; i < len; i++) {
    double t = static_cast<double>(i) / kSampleRate, s = 0;
    if (k == "kick") {
      double f = 45 + 110 * std::exp(-t / 0.03);
      phase += 2 * kPi * f / kSampleRate;
      s = std::sin(phase) * std::exp(-t / in.Opt("decay", 0.18)) + 0.15 * noise() * std::exp(-t / 0.004);
    } else if (k == "snare") {
      phase += 2 * kPi * (180 + 40 * std::exp(-t / 0.02)) / kSampleRate;
      s = 0.5 * std::sin(phase) * std::exp(-t / 0.05) +
          hi.High(lo.Low(noise())) * 1.4 * std::exp(-t / in.Opt("decay", 0.1));
    } else if (k == "hat" || k == "shaker") {
      double env = k == "hat" ? std::exp(-t / in.Opt("decay", 0.035))
                              : std::min(1.0, t / 0.012) * std::exp(-t / in.Opt("decay", 0.05));
      s = hi.High(noise()) * env;
    } else if (k == "bubble") {
      double f = 300 * std::pow(2.0, t / 0.05);
      phase += 2 * kPi * std::min(f, 3000.0) / kSampleRate;
      s = std::sin(phase) * std::min(1.0, t / 0.004) * std::exp(-t / in.Opt("decay", 0.04));
    }
    w[i] = s;
  }
  size_t ramp = static_cast<size_t>(0.001 * kSampleRate);
  for (size_t i = 0; i < ramp && i < len; i++) w[i] *= static_cast<double>(i) / ramp;
  size_t tail = static_cast<size_t>(0.01 * kSampleRate);
  for (size_t i = 0; i < tail && i < len; i++) w[len - 1 - i] *= static_cast<double>(i) / tail;
  return w;
}

// Settings every kind takes: volume (0..64), pan (0..255), attack, decay_ticks, sustain (0..64)
// and release of the volume envelope in ticks, fadeout (after key off, 0..4095), and auto-vibrato
// (vibdepth, vibrate, vibsweep). Kinds and their own settings:
//   sustain  partials=a1,a2,... chorus=cycles spread=amount periods=N   looped, for pads and leads
//   strike   ratios=r1,... partials=a1,... decay=s damp=k length=s     one-shot, plucks and bells
//   kick snare hat shaker bubble   decay=s length=s lowpass=Hz highpass=Hz seed=N
void Synthesize(Instrument& in) {
  static const std::map<std::string, std::vector<std::string>> kSettings{
      {"",
       {"volume", "pan", "attack", "decay_ticks", "sustain", "release", "fadeout", "vibdepth", "vibrate",
        "vibsweep"}},
      {"sustain", {"partials", "chorus", "spread", "periods", "seed"}},
      {"strike", {"ratios", "partials", "decay", "damp", "length", "click"}},
      {"drum", {"decay", "length", "lowpass", "highpass", "seed"}}};
  bool drum = in.kind == "kick" || in.kind == "snare" || in.kind == "hat" || in.kind == "shaker" ||
              in.kind == "bubble";
  for (const auto& [key, value] : in.opts) {
    const std::vector<std::string>& common = kSettings.at("");
    auto own = kSettings.find(drum ? "drum" : in.kind);
    bool known = std::find(common.begin(), common.end(), key) != common.end() ||
                 (own != kSettings.end() &&
                  std::find(own->second.begin(), own->second.end(), key) != own->second.end());
    if (!known) Fail("instrument " + in.name, "unknown setting '" + key + "'");
  }
  std::vector<double> w;
  if (in.kind == "sustain")
    w = SynthSustain(in, in.loopStart, in.loopLength);
  else if (in.kind == "strike")
    w = SynthStrike(in);
  else if (drum)
    w = SynthDrum(in);
  else
    Fail("instrument " + in.name, "unknown kind '" + in.kind + "'");
  double peak = 0;
  for (double v : w) peak = std::max(peak, std::abs(v));
  if (w.size() < 64 || peak <= 0) Fail("instrument " + in.name, "renders no sound");
  Normalize(w, 0.9 * 32767);
  in.data.resize(w.size());
  for (size_t i = 0; i < w.size(); i++)
    in.data[i] = static_cast<int16_t>(std::clamp(std::lround(w[i]), -32767L, 32767L));
  bool looped = in.loopLength > 0;
  in.volume = static_cast<int>(in.Opt("volume", 48));
  in.pan = static_cast<int>(in.Opt("pan", 128));
  in.attack = static_cast<int>(in.Opt("attack", looped ? 6 : 0));
  in.decay = static_cast<int>(in.Opt("decay_ticks", 0));
  in.sustain = static_cast<int>(in.Opt("sustain", 64));
  in.release = static_cast<int>(in.Opt("release", looped ? 24 : 6));
  in.fadeout = static_cast<int>(in.Opt("fadeout", 0));
  in.vibDepth = static_cast<int>(in.Opt("vibdepth", 0));
  in.vibRate = static_cast<int>(in.Opt("vibrate", 0));
  in.vibSweep = static_cast<int>(in.Opt("vibsweep", 0));
  if (in.volume < 0 || in.volume > 64 || in.sustain < 0 || in.sustain > 64 || in.pan < 0 || in.pan > 255)
    Fail("instrument " + in.name, "volume and sustain go 0..64, pan 0..255");
}

// ---------------------------------------------------------------------------------------------
// The score

struct Cell {
  uint8_t note = 0, instrument = 0, volume = 0, effect = 0, param = 0;
  bool Empty() const { return !note && !instrument && !volume && !effect && !param; }
};

struct Pattern {
  std::string name;
  int rows = 64;
  std::vector<std::vector<Cell>> cells;  // [row][channel]
  std::vector<int> filled;               // rows written so far, per channel
};

struct Song {
  std::string title = "untitled";
  int speed = 6, bpm = 125, channels = 8;
  std::vector<Instrument> instruments;
  std::map<std::string, std::string> defines;
  std::vector<Pattern> patterns;
  std::vector<int> order;
  int restart = 0;
};

std::string StripComment(std::string s) {
  for (size_t i = 0; i < s.size(); i++)
    if (s[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(s[i - 1])))) return s.substr(0, i);
  return s;
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Expands $macros and { ... }*N groups into a flat token list.
void Expand(const Song& song, const std::vector<std::string>& in, size_t& i, std::vector<std::string>& out,
            const std::string& where, int depth) {
  if (depth > 16) Fail(where, "macros nest too deep");
  while (i < in.size()) {
    const std::string& t = in[i++];
    if (t == "{") {
      std::vector<std::string> inner;
      Expand(song, in, i, inner, where, depth + 1);
      if (i >= in.size() || in[i].rfind("}", 0) != 0) Fail(where, "'{' without '}'");
      std::string close = in[i++];
      int times = 1;
      if (close.size() > 1) {
        if (close[1] != '*') Fail(where, "expected }*N, got '" + close + "'");
        times = static_cast<int>(Number(close.substr(2), where));
      }
      for (int k = 0; k < times; k++) out.insert(out.end(), inner.begin(), inner.end());
    } else if (t.rfind("}", 0) == 0) {
      i--;
      return;
    } else if (t[0] == '$') {
      auto it = song.defines.find(t.substr(1));
      if (it == song.defines.end()) Fail(where, "unknown macro " + t);
      std::vector<std::string> words = Words(it->second);
      size_t j = 0;
      Expand(song, words, j, out, where + " in $" + it->first, depth + 1);
    } else {
      out.push_back(t);
    }
  }
}

int NoteNumber(const std::string& s, size_t& i, const std::string& where) {
  static const std::map<char, int> kSteps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                          {'G', 7}, {'A', 9}, {'B', 11}};
  int semis = kSteps.at(s[i++]);
  if (i < s.size() && s[i] == '#')
    semis++, i++;
  else if (i < s.size() && s[i] == 'b')
    semis--, i++;
  if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i])))
    Fail(where, "note without octave: " + s);
  int octave = s[i++] - '0';
  int note = octave * 12 + semis + 1;  // XM: 1 = C-0, 49 = C-4
  if (note < 1 || note > 96) Fail(where, "note out of range: " + s);
  return note;
}

int HexDigit(char c, const std::string& where) {
  if (std::isdigit(static_cast<unsigned char>(c))) return c - '0';
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  Fail(where, std::string("bad hex digit '") + c + "'");
}

void ParseEffect(const std::string& s, size_t& i, Cell& cell, const std::string& where) {
  if (i + 3 > s.size()) Fail(where, "effect needs a letter and two hex digits: " + s);
  char e = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
  if (std::isdigit(static_cast<unsigned char>(e)))
    cell.effect = static_cast<uint8_t>(e - '0');
  else if (e >= 'A' && e <= 'Z')
    cell.effect = static_cast<uint8_t>(e - 'A' + 10);
  else
    Fail(where, "bad effect " + s);
  cell.param = static_cast<uint8_t>(HexDigit(s[i + 1], where) * 16 + HexDigit(s[i + 2], where));
  i += 3;
}

void ParseChannelLine(Song& song, Pattern& p, const std::vector<std::string>& words,
                      const std::string& where) {
  int ch = static_cast<int>(Number(words[0], where)) - 1;
  if (ch < 0 || ch >= song.channels) Fail(where, "no channel " + words[0]);
  if (words.size() < 2) Fail(where, "a channel line needs an instrument");
  auto findInstrument = [&](const std::string& name) {
    for (size_t k = 0; k < song.instruments.size(); k++)
      if (song.instruments[k].name == name) return static_cast<int>(k) + 1;
    Fail(where, "unknown instrument " + name);
  };
  int instrument = findInstrument(words[1]);
  std::vector<std::string> raw(words.begin() + 2, words.end()), tokens;
  size_t i = 0;
  Expand(song, raw, i, tokens, where, 0);
  if (i != raw.size()) Fail(where, "'}' without '{'");
  int len = 1, row = p.filled[ch];
  for (const std::string& t : tokens) {
    if (t.front() == '[' && t.back() == ']') {
      instrument = findInstrument(t.substr(1, t.size() - 2));
      continue;
    }
    Cell cell;
    size_t j = 0;
    char c = t[0];
    if (c >= 'A' && c <= 'G') {
      cell.note = static_cast<uint8_t>(NoteNumber(t, j, where));
      cell.instrument = static_cast<uint8_t>(instrument);
    } else if (c == '~' && t.size() > 1 && t[1] >= 'A' && t[1] <= 'G') {
      // Legato: slide the sounding note to the new pitch within a tick or two (tone portamento),
      // without starting the sample or its envelope again.
      j = 1;
      cell.note = static_cast<uint8_t>(NoteNumber(t, j, where));
      cell.effect = 3;
      cell.param = 0x40;
    } else if (c == '^') {
      cell.note = 97;
      j = 1;
    } else if (c == '-') {
      j = 1;
    } else if (c == '!') {
      j = 1;
      ParseEffect(t, j, cell, where);
    } else {
      Fail(where, "bad token '" + t + "'");
    }
    while (j < t.size()) {
      char s = t[j++];
      size_t k = j;
      while (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]))) k++;
      if (s == ':' || s == '@') {
        if (k == j) Fail(where, "missing number in '" + t + "'");
        int v = std::stoi(t.substr(j, k - j));
        if (s == ':') {
          if (v < 1) Fail(where, "length below one row in '" + t + "'");
          len = v;
        } else {
          if (v > 64) Fail(where, "volume above 64 in '" + t + "'");
          cell.volume = static_cast<uint8_t>(0x10 + v);
        }
        j = k;
      } else if (s == '!') {
        ParseEffect(t, j, cell, where);
      } else {
        Fail(where, "bad suffix in '" + t + "'");
      }
    }
    if (row + len > p.rows)
      Fail(where, "channel " + words[0] + " runs past row " + std::to_string(p.rows) + " of " + p.name);
    p.cells[row][ch] = cell;
    row += len;
  }
  p.filled[ch] = row;
}

void ParseInstrument(Song& song, const std::vector<std::string>& words, const std::string& where) {
  if (words.size() < 3) Fail(where, "instrument needs a name and a kind");
  Instrument in;
  in.name = words[1];
  in.kind = words[2];
  for (size_t k = 3; k < words.size(); k++) {
    auto eq = words[k].find('=');
    if (eq == std::string::npos) Fail(where, "expected key=value, got " + words[k]);
    in.opts[words[k].substr(0, eq)] = words[k].substr(eq + 1);
  }
  for (const Instrument& other : song.instruments)
    if (other.name == in.name) Fail(where, "instrument " + in.name + " twice");
  song.instruments.push_back(in);
}

Song ParseScore(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot open " + path);
  Song song;
  std::string raw;
  int lineNo = 0;
  Pattern* current = nullptr;
  std::vector<std::string> orderNames;
  bool sawOrder = false;
  while (std::getline(file, raw)) {
    lineNo++;
    std::string where = path + ":" + std::to_string(lineNo);
    std::vector<std::string> w = Words(StripComment(raw));
    if (w.empty()) continue;
    if (current) {
      if (w[0] == "end")
        current = nullptr;
      else
        ParseChannelLine(song, *current, w, where);
      continue;
    }
    const std::string& key = w[0];
    auto arg = [&](size_t n) -> const std::string& {
      if (w.size() <= n) Fail(where, key + " needs more values");
      return w[n];
    };
    if (key == "title") {
      std::string t = StripComment(raw);
      t = t.substr(t.find("title") + 5);
      t.erase(0, t.find_first_not_of(" \t"));
      t.erase(t.find_last_not_of(" \t\r") + 1);
      song.title = t.substr(0, 20);
    } else if (key == "speed")
      song.speed = static_cast<int>(Number(arg(1), where));
    else if (key == "bpm")
      song.bpm = static_cast<int>(Number(arg(1), where));
    else if (key == "channels")
      song.channels = static_cast<int>(Number(arg(1), where));
    else if (key == "instrument")
      ParseInstrument(song, w, where);
    else if (key == "define") {
      std::string body;
      for (size_t k = 2; k < w.size(); k++) body += w[k] + " ";
      song.defines[arg(1)] = body;
    } else if (key == "pattern") {
      Pattern p;
      p.name = arg(1);
      p.rows = static_cast<int>(Number(arg(2), where));
      if (p.rows < 1 || p.rows > 256) Fail(where, "a pattern has 1..256 rows");
      for (const Pattern& other : song.patterns)
        if (other.name == p.name) Fail(where, "pattern " + p.name + " twice");
      p.cells.assign(p.rows, std::vector<Cell>(song.channels));
      p.filled.assign(song.channels, 0);
      song.patterns.push_back(p);
      current = &song.patterns.back();
    } else if (key == "order") {
      sawOrder = true;
      for (size_t k = 1; k < w.size(); k++) {
        if (w[k] == "|") {
          song.restart = static_cast<int>(orderNames.size());
          continue;
        }
        orderNames.push_back(w[k]);
      }
    } else
      Fail(where, "unknown line '" + key + "'");
    if (song.channels < 2 || song.channels > 32 || song.channels % 2)
      Fail(where, "channels must be an even number from 2 to 32");
    if (song.speed < 1 || song.speed > 31 || song.bpm < 32 || song.bpm > 255)
      Fail(where, "speed goes 1..31 and bpm 32..255");
  }
  if (current) Fail(path, "pattern " + current->name + " has no end");
  if (!sawOrder || orderNames.empty()) Fail(path, "no order");
  for (const std::string& n : orderNames) {
    auto it = std::find_if(song.patterns.begin(), song.patterns.end(),
                           [&](const Pattern& p) { return p.name == n; });
    if (it == song.patterns.end()) Fail(path, "order names unknown pattern " + n);
    song.order.push_back(static_cast<int>(it - song.patterns.begin()));
  }
  if (song.order.size() > 256) Fail(path, "more than 256 orders");
  if (song.restart >= static_cast<int>(song.order.size())) Fail(path, "'|' after the last order");
  if (song.instruments.empty() || song.instruments.size() > 128) Fail(path, "1..128 instruments");
  return song;
}

// ---------------------------------------------------------------------------------------------
// Writing the module (all numbers little-endian)

struct Writer {
  std::string b;
  void U8(int v) { b += static_cast<char>(v & 0xFF); }
  void U16(int v) { U8(v), U8(v >> 8); }
  void U32(uint32_t v) { U16(static_cast<int>(v & 0xFFFF)), U16(static_cast<int>(v >> 16)); }
  void Text(const std::string& s, size_t n) {
    for (size_t i = 0; i < n; i++) b += i < s.size() ? s[i] : '\0';
  }
};

std::string PackPattern(const Pattern& p, int channels) {
  Writer w;
  for (int r = 0; r < p.rows; r++)
    for (int c = 0; c < channels; c++) {
      const Cell& cell = p.cells[r][c];
      int flags = 0x80 | (cell.note ? 1 : 0) | (cell.instrument ? 2 : 0) | (cell.volume ? 4 : 0) |
                  (cell.effect ? 8 : 0) | (cell.param ? 16 : 0);
      w.U8(flags);
      if (cell.note) w.U8(cell.note);
      if (cell.instrument) w.U8(cell.instrument);
      if (cell.volume) w.U8(cell.volume);
      if (cell.effect) w.U8(cell.effect);
      if (cell.param) w.U8(cell.param);
    }
  return w.b;
}

void WriteInstrument(Writer& w, const Instrument& in) {
  size_t start = w.b.size();
  w.U32(263);
  w.Text(in.name, 22);
  w.U8(0);
  w.U16(1);
  w.U32(40);
  for (int k = 0; k < 96; k++) w.U8(0);  // every note plays sample 0
  // Volume envelope: rise, fall to the sustain level and hold there, then release to silence.
  std::vector<std::pair<int, int>> env;
  int t = 0;
  env.push_back({0, in.attack > 0 ? 0 : 64});
  if (in.attack > 0) env.push_back({t += in.attack, 64});
  if (in.decay > 0) env.push_back({t += in.decay, in.sustain});
  int sustainPoint = static_cast<int>(env.size()) - 1;
  if (in.decay == 0 && in.sustain != 64) Fail("instrument " + in.name, "a sustain level needs decay_ticks");
  env.push_back({t + std::max(1, in.release), 0});
  for (int k = 0; k < 12; k++) {
    w.U16(k < static_cast<int>(env.size()) ? env[k].first : 0);
    w.U16(k < static_cast<int>(env.size()) ? env[k].second : 0);
  }
  for (int k = 0; k < 12; k++) w.U16(0), w.U16(k == 0 ? 32 : 0);  // panning envelope, unused
  w.U8(static_cast<int>(env.size()));
  w.U8(0);
  w.U8(sustainPoint);
  w.U8(0), w.U8(0);           // volume loop
  w.U8(0), w.U8(0), w.U8(0);  // panning sustain and loop
  w.U8(1 | 2);                // volume envelope on, with sustain
  w.U8(0);
  w.U8(0);  // auto-vibrato: sine
  w.U8(in.vibSweep);
  w.U8(in.vibDepth);
  w.U8(in.vibRate);
  w.U16(in.fadeout);
  while (w.b.size() - start < 263) w.U8(0);
  // The one sample's header, then its data as 16-bit deltas.
  w.U32(static_cast<uint32_t>(in.data.size() * 2));
  w.U32(in.loopStart * 2);
  w.U32(in.loopLength * 2);
  w.U8(in.volume);
  w.U8(kFinetune);
  w.U8(0x10 | (in.loopLength ? 1 : 0));
  w.U8(in.pan);
  w.U8(kRelativeNote);
  w.U8(0);
  w.Text(in.name, 22);
  int16_t prev = 0;
  for (int16_t s : in.data) {
    w.U16(static_cast<uint16_t>(static_cast<int16_t>(s - prev)));
    prev = s;
  }
}

std::string WriteModule(const Song& song) {
  Writer w;
  w.Text("Extended Module: ", 17);
  w.Text(song.title, 20);
  w.U8(0x1A);
  w.Text("xmwrite", 20);
  w.U16(0x0104);
  w.U32(276);
  w.U16(static_cast<int>(song.order.size()));
  w.U16(song.restart);
  w.U16(song.channels);
  w.U16(static_cast<int>(song.patterns.size()));
  w.U16(static_cast<int>(song.instruments.size()));
  w.U16(1);  // linear frequency table
  w.U16(song.speed);
  w.U16(song.bpm);
  for (int k = 0; k < 256; k++) w.U8(k < static_cast<int>(song.order.size()) ? song.order[k] : 0);
  for (const Pattern& p : song.patterns) {
    std::string packed = PackPattern(p, song.channels);
    if (packed.size() > 0xFFFF) Fail("pattern " + p.name, "too much data");
    w.U32(9);
    w.U8(0);
    w.U16(p.rows);
    w.U16(static_cast<int>(packed.size()));
    w.b += packed;
  }
  for (const Instrument& in : song.instruments) WriteInstrument(w, in);
  return w.b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: xmwrite SCORE OUT.xm\n";
    return 2;
  }
  try {
    Song song = ParseScore(argv[1]);
    for (Instrument& in : song.instruments) Synthesize(in);
    std::string bytes = WriteModule(song);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    double row = song.speed * 2.5 / song.bpm, total = 0, loop = 0;
    for (size_t k = 0; k < song.order.size(); k++) {
      double len = song.patterns[song.order[k]].rows * row;
      total += len;
      if (static_cast<int>(k) >= song.restart) loop += len;
    }
    std::printf("%s: plays %.1f s, then loops over its last %.1f s\n", argv[2], total, loop);
  } catch (const std::exception& ex) {
    std::cerr << "xmwrite: " << ex.what() << "\n";
    return 1;
  }
  return 0;
}
