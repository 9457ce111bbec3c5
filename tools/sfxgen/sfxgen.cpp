// sfxgen: renders the game's sound effects from a readable recipe file into 16-bit PCM WAV files.
//
//   sfxgen RECIPES OUTDIR [NAME...]
//
// The recipe file holds one block per effect:
//
//   effect s3.wav coin          # output file and the game's name for it
//     length 0.45               # seconds in the file
//     lowpass 9000              # optional filters over the whole effect (Hz)
//     highpass 150
//     echo 0.07 0.25            # optional delay (s) and feedback
//     peak -1                   # loudest sample, dBFS (default -1)
//     tone at=0 dur=0.1 wave=sine freq=E6 to=B6 attack=0.002 decay=0.05 gain=1
//
// A tone is one voice: a waveform (sine, triangle, square, saw, noise), a pitch that glides from
// `freq` to `to` over its duration (Hz or a note name such as F#5), an attack ramp, an exponential
// decay, a short release at its end, and optional extras: `fm`/`index`/`idecay` (a sine modulator at
// fm x the pitch), `vib`/`vibrate` (vibrato depth in semitones and rate in Hz), `lp` (a lowpass on
// this tone alone, handy for noise) and `seed` (the noise generator's start).
//
// Every file starts and ends with a short fade, so no effect clicks when it starts or stops.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

struct Tone {
  double at = 0, dur = 0.1;
  std::string wave = "sine";
  double freq = 440, to = -1;
  double attack = 0.003, decay = 0, release = 0.006, gain = 1;
  double fm = 0, index = 0, idecay = 0;
  double vib = 0, vibrate = 5;
  double lp = 0;
  uint32_t seed = 12345;
};

struct Effect {
  std::string file, name;
  double length = 0.2;
  double lowpass = 0, highpass = 0;
  double echoDelay = 0, echoFeedback = 0;
  double peakDb = -1;
  std::vector<Tone> tones;
  int line = 0;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// "A4" = 440 Hz; accepts C, C#, Db ... B with an octave digit, or a plain number of Hz.
double ParsePitch(const std::string& s, const std::string& where) {
  if (s.empty()) Fail(where, "empty pitch");
  if (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '.') {
    char* end = nullptr;
    double hz = std::strtod(s.c_str(), &end);
    if (*end != '\0' || hz <= 0) Fail(where, "bad frequency '" + s + "'");
    return hz;
  }
  static const std::map<char, int> kSteps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                          {'G', 7}, {'A', 9}, {'B', 11}};
  auto it = kSteps.find(static_cast<char>(std::toupper(static_cast<unsigned char>(s[0]))));
  if (it == kSteps.end()) Fail(where, "bad note '" + s + "'");
  int semis = it->second;
  size_t i = 1;
  if (i < s.size() && s[i] == '#')
    semis++, i++;
  else if (i < s.size() && s[i] == 'b')
    semis--, i++;
  if (i + 1 != s.size() || !std::isdigit(static_cast<unsigned char>(s[i])))
    Fail(where, "bad note '" + s + "'");
  int octave = s[i] - '0';
  int midi = (octave + 1) * 12 + semis;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double ParseNumber(const std::string& s, const std::string& where) {
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || *end != '\0' || !std::isfinite(v)) Fail(where, "bad number '" + s + "'");
  return v;
}

Tone ParseTone(std::istringstream& in, const std::string& where) {
  Tone t;
  std::string kv;
  while (in >> kv) {
    auto eq = kv.find('=');
    if (eq == std::string::npos) Fail(where, "expected key=value, got '" + kv + "'");
    std::string k = kv.substr(0, eq), v = kv.substr(eq + 1);
    if (k == "wave") {
      if (v != "sine" && v != "triangle" && v != "square" && v != "saw" && v != "noise")
        Fail(where, "unknown wave '" + v + "'");
      t.wave = v;
    } else if (k == "freq")
      t.freq = ParsePitch(v, where);
    else if (k == "to")
      t.to = ParsePitch(v, where);
    else if (k == "seed")
      t.seed = static_cast<uint32_t>(ParseNumber(v, where));
    else {
      static const std::map<std::string, double Tone::*> kFields{
          {"at", &Tone::at},       {"dur", &Tone::dur},         {"attack", &Tone::attack},
          {"decay", &Tone::decay}, {"release", &Tone::release}, {"gain", &Tone::gain},
          {"fm", &Tone::fm},       {"index", &Tone::index},     {"idecay", &Tone::idecay},
          {"vib", &Tone::vib},     {"vibrate", &Tone::vibrate}, {"lp", &Tone::lp}};
      auto f = kFields.find(k);
      if (f == kFields.end()) Fail(where, "unknown tone setting '" + k + "'");
      t.*(f->second) = ParseNumber(v, where);
    }
  }
  if (t.dur <= 0 || t.at < 0) Fail(where, "a tone needs at >= 0 and dur > 0");
  if (t.to < 0) t.to = t.freq;
  return t;
}

std::vector<Effect> ParseRecipes(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<Effect> effects;
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    lineNo++;
    // A comment starts at a '#' that begins a word, so sharps such as F#5 stay notes.
    for (size_t i = 0; i < raw.size(); i++)
      if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
        raw.erase(i);
        break;
      }
    std::istringstream line(raw);
    std::string word;
    if (!(line >> word)) continue;
    std::string where = path + ":" + std::to_string(lineNo);
    if (word == "effect") {
      Effect e;
      e.line = lineNo;
      if (!(line >> e.file >> e.name)) Fail(where, "effect needs a file and a name");
      effects.push_back(e);
      continue;
    }
    if (effects.empty()) Fail(where, "'" + word + "' before the first effect");
    Effect& e = effects.back();
    if (word == "tone") {
      e.tones.push_back(ParseTone(line, where));
      continue;
    }
    std::string a, b;
    line >> a;
    if (word == "length")
      e.length = ParseNumber(a, where);
    else if (word == "lowpass")
      e.lowpass = ParseNumber(a, where);
    else if (word == "highpass")
      e.highpass = ParseNumber(a, where);
    else if (word == "peak")
      e.peakDb = ParseNumber(a, where);
    else if (word == "echo") {
      line >> b;
      e.echoDelay = ParseNumber(a, where);
      e.echoFeedback = ParseNumber(b, where);
    } else
      Fail(where, "unknown setting '" + word + "'");
    std::string extra;
    if (line >> extra) Fail(where, "unexpected '" + extra + "'");
  }
  for (const Effect& e : effects) {
    std::string where = path + ":" + std::to_string(e.line);
    if (e.tones.empty()) Fail(where, "effect " + e.name + " has no tones");
    if (e.length <= 0 || e.length > 10) Fail(where, "effect " + e.name + " needs a length of 0..10 s");
  }
  return effects;
}

// A band-limited oscillator: the sum of a waveform's harmonics that lie below 18 kHz.
double Wave(const std::string& wave, double phase, double freq) {
  if (wave == "sine") return std::sin(phase);
  double sum = 0;
  int maxH = std::max(1, static_cast<int>(18000.0 / std::max(freq, 1.0)));
  maxH = std::min(maxH, 60);
  for (int h = 1; h <= maxH; h++) {
    if (wave == "saw")
      sum += std::sin(h * phase) / h;
    else if (h % 2 == 1) {
      if (wave == "square")
        sum += std::sin(h * phase) / h;
      else
        sum += ((h / 2) % 2 ? -1.0 : 1.0) * std::sin(h * phase) / (h * h);  // triangle
    }
  }
  if (wave == "saw") return sum * 2 / kPi * 0.9;
  if (wave == "square") return sum * 4 / kPi * 0.9;
  return sum * 8 / (kPi * kPi);
}

// Two-pole (biquad) filters, RBJ cookbook, Q = 0.707.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  static Biquad Make(double hz, bool high) {
    Biquad q;
    double w = 2 * kPi * std::min(hz, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * 0.7071),
           c = std::cos(w);
    double a0 = 1 + alpha;
    if (high) {
      q.b0 = (1 + c) / 2 / a0, q.b1 = -(1 + c) / a0, q.b2 = (1 + c) / 2 / a0;
    } else {
      q.b0 = (1 - c) / 2 / a0, q.b1 = (1 - c) / a0, q.b2 = (1 - c) / 2 / a0;
    }
    q.a1 = -2 * c / a0, q.a2 = (1 - alpha) / a0;
    return q;
  }
  double Run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

void RenderTone(const Tone& t, std::vector<double>& out) {
  size_t start = static_cast<size_t>(t.at * kRate);
  size_t n = static_cast<size_t>(t.dur * kRate);
  uint32_t rng = t.seed ? t.seed : 1;
  double phase = 0, modPhase = 0;
  Biquad lp = Biquad::Make(t.lp > 0 ? t.lp : 20000, false);
  for (size_t i = 0; i < n && start + i < out.size(); i++) {
    double time = static_cast<double>(i) / kRate, frac = time / t.dur;
    double f = t.freq * std::pow(t.to / t.freq, frac);
    if (t.vib > 0) f *= std::pow(2.0, t.vib / 12.0 * std::sin(2 * kPi * t.vibrate * time));
    double s;
    if (t.wave == "noise") {
      rng ^= rng << 13, rng ^= rng >> 17, rng ^= rng << 5;
      s = static_cast<double>(rng) / 2147483648.0 - 1.0;
    } else {
      double pm = 0;
      if (t.fm > 0) {
        double idx = t.index * (t.idecay > 0 ? std::exp(-time / t.idecay) : 1.0);
        pm = idx * std::sin(modPhase);
        modPhase += 2 * kPi * f * t.fm / kRate;
      }
      s = Wave(t.wave, phase + pm, f);
      phase += 2 * kPi * f / kRate;
      if (phase > 2 * kPi * 1e4) phase = std::fmod(phase, 2 * kPi), modPhase = std::fmod(modPhase, 2 * kPi);
    }
    if (t.lp > 0) s = lp.Run(s);
    double env = 1;
    if (t.attack > 0 && time < t.attack) env *= std::sin(0.5 * kPi * time / t.attack);
    if (t.decay > 0) env *= std::exp(-time / t.decay);
    double left = t.dur - time;
    if (t.release > 0 && left < t.release) env *= std::sin(0.5 * kPi * std::max(left, 0.0) / t.release);
    out[start + i] += s * env * t.gain;
  }
}

std::vector<int16_t> Render(const Effect& e) {
  std::vector<double> mix(static_cast<size_t>(e.length * kRate), 0.0);
  for (const Tone& t : e.tones) RenderTone(t, mix);
  if (e.highpass > 0) {
    Biquad q = Biquad::Make(e.highpass, true);
    for (double& s : mix) s = q.Run(s);
  }
  if (e.lowpass > 0) {
    Biquad q = Biquad::Make(e.lowpass, false);
    for (double& s : mix) s = q.Run(s);
  }
  if (e.echoDelay > 0) {
    size_t d = static_cast<size_t>(e.echoDelay * kRate);
    for (size_t i = d; i < mix.size(); i++) mix[i] += mix[i - d] * e.echoFeedback;
  }
  // Fade in over 1.5 ms and out over the last 12 ms: the file never starts or stops mid-wave.
  size_t fadeIn = kRate * 15 / 10000, fadeOut = kRate * 12 / 1000;
  for (size_t i = 0; i < mix.size(); i++) {
    double g = 1;
    if (i < fadeIn) g *= static_cast<double>(i) / fadeIn;
    size_t left = mix.size() - 1 - i;
    if (left < fadeOut) g *= static_cast<double>(left) / fadeOut;
    mix[i] *= g;
  }
  double peak = 0;
  for (double s : mix) peak = std::max(peak, std::abs(s));
  if (peak <= 0) throw std::runtime_error("effect " + e.name + " renders silent");
  double scale = std::pow(10.0, e.peakDb / 20.0) * 32767.0 / peak;
  std::vector<int16_t> pcm(mix.size());
  for (size_t i = 0; i < mix.size(); i++)
    pcm[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i] * scale), -32767L, 32767L));
  return pcm;
}

void Put16(std::string& b, uint32_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// RIFF WAVE, little-endian: "fmt " (PCM, mono, 44100 Hz, 16 bits) and "data".
void WriteWav(const std::string& path, const std::vector<int16_t>& pcm) {
  std::string b;
  uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  b += "RIFF";
  Put32(b, 36 + dataBytes);
  b += "WAVEfmt ";
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, 1);
  Put32(b, kRate);
  Put32(b, kRate * 2);
  Put16(b, 2);
  Put16(b, 16);
  b += "data";
  Put32(b, dataBytes);
  for (int16_t s : pcm) Put16(b, static_cast<uint16_t>(s));
  std::ofstream out(path, std::ios::binary);
  out.write(b.data(), static_cast<std::streamsize>(b.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: sfxgen RECIPES OUTDIR [NAME...]\n";
    return 2;
  }
  try {
    std::vector<Effect> effects = ParseRecipes(argv[1]);
    std::vector<std::string> only(argv + 3, argv + argc);
    for (const Effect& e : effects) {
      if (!only.empty() && std::find(only.begin(), only.end(), e.name) == only.end()) continue;
      std::vector<int16_t> pcm = Render(e);
      WriteWav(std::string(argv[2]) + "/" + e.file, pcm);
    }
  } catch (const std::exception& ex) {
    std::cerr << "sfxgen: " << ex.what() << "\n";
    return 1;
  }
  return 0;
}
