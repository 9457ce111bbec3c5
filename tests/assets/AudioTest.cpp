// The shipped sounds and music in the game folder's Sounds/: every effect is a clean 16-bit WAV of
// the right length, and every module is a well-formed XM that SDL_mixer loads and that plays for
// at least 45 seconds before it loops.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty vector, which the tests check before parsing.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SoundPath(const std::string& file) { return std::string(KV_GAME_DIR) + "/Sounds/" + file; }

// Little-endian reads that fail the test, rather than read past the end, on a short file.
struct Reader {
  // Only a reference, so the bytes must outlive the Reader.
  const std::vector<uint8_t>& b;
  size_t pos = 0;
  // Once false it stays false: later reads return zero or empty text and leave pos alone. A parser
  // can therefore read a run of fields and check once at the end.
  bool ok = true;
  bool Has(size_t n) const { return ok && pos + n <= b.size(); }
  // Takes at most 4 bytes, the size of the result. The bytes 44 AC (hex) give 0xAC44, which is
  // 44100.
  uint32_t U(size_t n) {
    if (!Has(n)) {
      ok = false;
      return 0;
    }
    uint32_t v = 0;
    for (size_t i = 0; i < n; i++) v |= static_cast<uint32_t>(b[pos + i]) << (8 * i);
    pos += n;
    return v;
  }
  uint8_t U8() { return static_cast<uint8_t>(U(1)); }
  uint16_t U16() { return static_cast<uint16_t>(U(2)); }
  uint32_t U32() { return U(4); }
  std::string Text(size_t n) {
    if (!Has(n)) {
      ok = false;
      return {};
    }
    std::string s(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos + n));
    pos += n;
    return s;
  }
  void Skip(size_t n) {
    if (!Has(n))
      ok = false;
    else
      pos += n;
  }
};

// ---------------------------------------------------------------------------------------------
// Effects

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;  // interleaved
  // Samples of all channels are counted together, so 88200 stereo samples at 44100 last one
  // second. Zero channels or rate gives 0 instead of a division by zero.
  double Seconds() const {
    return channels && rate ? static_cast<double>(samples.size()) / channels / rate : 0;
  }
};

// Walks the RIFF chunks; returns nothing unless there are a "fmt " and a "data" chunk.
std::optional<Wav> ParseWav(const std::vector<uint8_t>& bytes, std::string& why) {
  Reader r{bytes};
  // The comma operator stores the reason first and then returns nullopt; the failures below use
  // the same form.
  if (r.Text(4) != "RIFF") return why = "no RIFF", std::nullopt;
  uint32_t riffSize = r.U32();
  if (r.Text(4) != "WAVE") return why = "no WAVE", std::nullopt;
  // The RIFF size leaves out its own field and the tag before it, 8 bytes in all: a 1044-byte file
  // states 1036.
  if (riffSize + 8 != bytes.size()) return why = "RIFF size does not match the file", std::nullopt;
  Wav w;
  bool fmt = false, data = false;
  while (r.Has(8)) {
    std::string id = r.Text(4);
    uint32_t size = r.U32();
    // Chunks are padded to an even length, and the pad byte is not in size: a 5-byte chunk takes
    // up 6.
    size_t next = r.pos + size + (size & 1);
    if (!r.Has(size)) return why = "chunk " + id + " runs past the end", std::nullopt;
    if (id == "fmt ") {
      w.format = r.U16(), w.channels = r.U16(), w.rate = static_cast<int>(r.U32());
      // Passes over the byte rate and the block alignment to reach the bit depth.
      r.U32(), r.U16();
      w.bits = r.U16();
      fmt = true;
    } else if (id == "data") {
      // The format has to come first, as the samples mean nothing without it.
      if (!fmt) return why = "data before fmt", std::nullopt;
      // Reads 16-bit samples whatever w.bits says, so the caller must check that field. An odd
      // last byte is left out.
      for (uint32_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<int16_t>(r.U16()));
      data = true;
    }
    // Jumps by the stated size, not by what was read, so unknown chunks and longer "fmt " chunks
    // are passed over.
    r.pos = next;
  }
  if (!fmt || !data) return why = "missing fmt or data", std::nullopt;
  return w;
}

// The key names the case in test names and messages; maxSeconds is an inclusive limit.
struct EffectCase {
  const char* file;
  const char* key;
  double maxSeconds;
};

// "begin" plays during the 3.3-second level intro and must be over soon after the level's name
// shows; "levcompl" must end before the 2.5-second panel goes; the rest repeat quickly.
const EffectCase kEffects[] = {
    {"s1.wav", "check1", 0.4},   {"s2.wav", "check2", 0.4}, {"s3.wav", "coin", 0.6},
    {"s4.wav", "levcompl", 2.5}, {"s5.wav", "begin", 2.0},  {"s6.wav", "bite", 0.6},
    {"s7.wav", "back", 0.4},
};

// GoogleTest finds this by argument type and prints the key instead of the struct's raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.key; }

class EffectTest : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectTest, IsACleanWavOfTheRightLength) {
  const EffectCase& c = GetParam();
  std::vector<uint8_t> bytes = ReadAll(SoundPath(c.file));
  // Stops here, since an empty file would otherwise be reported as "no RIFF".
  ASSERT_FALSE(bytes.empty()) << c.file << " is missing";
  std::string why;
  std::optional<Wav> wav = ParseWav(bytes, why);
  ASSERT_TRUE(wav) << c.file << ": " << why;
  EXPECT_EQ(wav->format, 1) << "PCM";
  EXPECT_TRUE(wav->channels == 1 || wav->channels == 2);
  EXPECT_EQ(wav->rate, 44100);
  EXPECT_EQ(wav->bits, 16);
  EXPECT_GT(wav->Seconds(), 0.03) << c.key;
  EXPECT_LE(wav->Seconds(), c.maxSeconds) << c.key;

  int peak = 0;
  double energy = 0;
  for (int16_t s : wav->samples) {
    peak = std::max(peak, std::abs(static_cast<int>(s)));
    energy += static_cast<double>(s) * s;
  }
  // The lower bound of 1 avoids dividing by zero when there are no samples.
  double rms = std::sqrt(energy / static_cast<double>(std::max<size_t>(1, wav->samples.size())));
  // Below full scale, so nothing clips even at full volume; but well above silence.
  EXPECT_LT(peak, 32000) << c.key << " clips";
  // About half of full scale, so together with the limit above the loudest peaks lie within a
  // factor of two of each other.
  EXPECT_GT(peak, 16000) << c.key << " is too quiet beside the others";
  EXPECT_GT(rms, 1000) << c.key << " is nearly silent";
  // Fades at both ends: the first and last millisecond stay near zero, so there is no click.
  size_t edge = static_cast<size_t>(wav->rate / 1000 * wav->channels);
  // One millisecond is 44 frames at 44100, so 88 samples in stereo. The sound must be longer than
  // two such edges, which also keeps front(), back() and the loop's index within the vector.
  ASSERT_GT(wav->samples.size(), 2 * edge);
  EXPECT_LT(std::abs(static_cast<int>(wav->samples.front())), 300) << c.key << " starts with a click";
  EXPECT_LT(std::abs(static_cast<int>(wav->samples.back())), 300) << c.key << " ends with a click";
  // Only the end is checked sample by sample, with a looser limit than the very last sample, as a
  // fade may still be running.
  for (size_t i = 0; i < edge; i++)
    EXPECT_LT(std::abs(static_cast<int>(wav->samples[wav->samples.size() - 1 - i])), 3000)
        << c.key << " stops abruptly";
}

// The key becomes the end of the test name, so keys must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Sounds, EffectTest, ::testing::ValuesIn(kEffects),
                         [](const auto& info) { return std::string(info.param.key); });

// ---------------------------------------------------------------------------------------------
// Music

struct XmSummary {
  // restart is an index into order, not a pattern number.
  int speed = 0, bpm = 0, channels = 0, restart = 0;
  std::vector<int> order;
  double secondsToLoop = 0;  // the whole order list, from the start to where it jumps back
  double loopSeconds = 0;    // from the restart position to the end of the order list
  int instruments = 0;
};

// Reads an XM as a loader would: the header, every packed pattern (timing it row by row, tempo
// changes included), and every instrument with its samples, which must end exactly at the file's
// end. Returns nothing, with the reason, on any inconsistency.
std::optional<XmSummary> ParseXm(const std::vector<uint8_t>& bytes, std::string& why) {
  Reader r{bytes};
  XmSummary s;
  if (r.Text(17) != "Extended Module: ") return why = "bad signature", std::nullopt;
  // The module's name, 20 bytes; the tracker's name, skipped below, is as long.
  r.Skip(20);
  if (r.U8() != 0x1A) return why = "no 0x1A after the name", std::nullopt;
  r.Skip(20);
  if (r.U16() != 0x0104) return why = "version is not 0x0104", std::nullopt;
  // The header size counts from its own field, so this position is needed to find the first
  // pattern.
  size_t headerStart = r.pos;
  uint32_t headerSize = r.U32();
  int songLength = r.U16();
  s.restart = r.U16();
  s.channels = r.U16();
  int patterns = r.U16();
  s.instruments = r.U16();
  r.U16();
  s.speed = r.U16();
  s.bpm = r.U16();
  // The table has 256 entries whatever the song length; all are read, but only those in use are
  // kept.
  for (int i = 0; i < 256; i++) {
    int o = r.U8();
    if (i < songLength) s.order.push_back(o);
  }
  // One check covers all header reads, because a failed read leaves ok false.
  if (!r.ok) return why = "short header", std::nullopt;
  if (songLength < 1 || songLength > 256) return why = "bad song length", std::nullopt;
  if (s.restart >= songLength) return why = "restart position past the order list", std::nullopt;
  if (s.channels < 1 || s.channels > 32) return why = "bad channel count", std::nullopt;
  // A bpm of zero would divide by zero in the timing below.
  if (s.speed < 1 || s.bpm < 32) return why = "bad speed or bpm", std::nullopt;
  r.pos = headerStart + headerSize;

  // Zero means that the row leaves that value as it was.
  struct Row {
    int speed = 0, bpm = 0;
  };
  std::vector<std::vector<Row>> rows(patterns);
  for (int p = 0; p < patterns; p++) {
    size_t start = r.pos;
    uint32_t len = r.U32();
    if (r.U8() != 0) return why = "unknown pattern packing", std::nullopt;
    int n = r.U16();
    uint32_t packed = r.U16();
    if (!r.ok || n < 1 || n > 256) return why = "bad pattern header", std::nullopt;
    // Skips any extra header bytes; the stated length counts from the start of the length field.
    r.pos = start + len;
    size_t end = r.pos + packed;
    if (end > bytes.size()) return why = "pattern data past the end", std::nullopt;
    rows[p].resize(n);
    for (int row = 0; row < n; row++)
      for (int ch = 0; ch < s.channels; ch++) {
        // With the top bit set, the low five bits tell which fields follow, so 0x80 alone is an
        // empty cell and 0x83 brings a note and an instrument. Without it, the byte is itself the
        // note and four more bytes follow.
        uint8_t flags = r.U8(), note = 0, eff = 0, param = 0;
        if (flags & 0x80) {
          if (flags & 1) note = r.U8();
          if (flags & 2) r.U8();
          if (flags & 4) r.U8();
          if (flags & 8) eff = r.U8();
          if (flags & 16) param = r.U8();
        } else {
          note = flags;
          r.U8(), r.U8();
          eff = r.U8(), param = r.U8();
        }
        // Notes run from 1 to 96, and 97 is key off.
        if (note > 97) return why = "note out of range", std::nullopt;
        // Effect 0x0F sets the speed below 32 and the bpm from there on: 6 gives speed 6, 125
        // gives 125 bpm. If several channels set the same value, the last one wins.
        if (eff == 0x0F && param > 0) (param < 32 ? rows[p][row].speed : rows[p][row].bpm) = param;
      }
    // The cells must use up exactly the packed size; otherwise the next pattern would be read from
    // the wrong place.
    if (!r.ok || r.pos != end) return why = "pattern data does not fill its size", std::nullopt;
  }
  // Checked before the timing, which uses these numbers as indexes into rows.
  for (int o : s.order)
    if (o >= patterns) return why = "order names a missing pattern", std::nullopt;

  // Speed and bpm carry over from one pattern to the next, so time is added up in play order. Rows
  // count as played straight through, and only effect 0x0F changes the timing.
  int speed = s.speed, bpm = s.bpm;
  for (size_t k = 0; k < s.order.size(); k++)
    for (const Row& row : rows[s.order[k]]) {
      if (row.speed) speed = row.speed;
      if (row.bpm) bpm = row.bpm;
      // A tick lasts 2.5 / bpm seconds and a row lasts speed ticks: speed 6 at 125 bpm gives 0.12
      // seconds, or 7.68 for 64 rows.
      double t = speed * 2.5 / bpm;
      s.secondsToLoop += t;
      if (static_cast<int>(k) >= s.restart) s.loopSeconds += t;
    }

  for (int i = 0; i < s.instruments; i++) {
    size_t start = r.pos;
    uint32_t size = r.U32();
    // The instrument's name of 22 bytes and its type byte.
    r.Skip(23);
    int samples = r.U16();
    // This field is read only if the instrument has samples.
    uint32_t sampleHeader = samples ? r.U32() : 0;
    // 29 bytes are the size field, name, type and sample count: 4 + 22 + 1 + 2.
    if (!r.ok || size < 29) return why = "bad instrument header", std::nullopt;
    if (samples == 0) return why = "instrument " + std::to_string(i + 1) + " has no sample", std::nullopt;
    r.pos = start + size;
    // All sample headers of an instrument come before its sample data, so the lengths are kept
    // until the headers have been read.
    std::vector<uint32_t> lengths;
    for (int k = 0; k < samples; k++) {
      size_t h = r.pos;
      uint32_t length = r.U32(), loopStart = r.U32(), loopLength = r.U32();
      r.Skip(2);
      uint8_t type = r.U8();
      if (!r.ok) return why = "short sample header", std::nullopt;
      // The low two bits select a loop; a looped sample needs a loop that is not empty and ends
      // within the sample.
      if ((type & 3) && (loopLength == 0 || loopStart + loopLength > length))
        return why = "sample loop outside its sample", std::nullopt;
      // Lengths are in bytes, so a 16-bit sample needs an even one.
      if ((type & 0x10) && (length % 2)) return why = "odd byte count in a 16-bit sample", std::nullopt;
      lengths.push_back(length);
      r.pos = h + sampleHeader;
    }
    for (uint32_t length : lengths) r.Skip(length);
    if (!r.ok) return why = "sample data past the end", std::nullopt;
  }
  // An exact end shows that the sizes added up through the whole file.
  if (r.pos != bytes.size()) return why = "bytes left after the last sample", std::nullopt;
  return s;
}

struct ModuleCase {
  const char* file;
  const char* key;
};
const ModuleCase kModules[] = {{"1.xm", "menumusic"}, {"2.xm", "gamemusic"}, {"3.xm", "losemusic"}};

void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.key; }

class ModuleTest : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(ModuleTest, IsAWellFormedXmOfAtLeast45SecondsBeforeItLoops) {
  const ModuleCase& c = GetParam();
  std::vector<uint8_t> bytes = ReadAll(SoundPath(c.file));
  ASSERT_FALSE(bytes.empty()) << c.file << " is missing";
  std::string why;
  std::optional<XmSummary> xm = ParseXm(bytes, why);
  ASSERT_TRUE(xm) << c.file << ": " << why;
  EXPECT_GE(xm->secondsToLoop, 45.0) << c.key;
  // The part that repeats is measured apart from the intro, which plays once.
  EXPECT_GE(xm->loopSeconds, 20.0) << c.key << " repeats too soon";
  EXPECT_GE(xm->instruments, 3) << c.key;
  EXPECT_GE(xm->channels, 4) << c.key;
}

TEST_P(ModuleTest, LoadsAndPlaysWithSdlMixer) {
  const ModuleCase& c = GetParam();
  // The last argument 0 keeps a driver that is already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
    // GTEST_SKIP returns from the test, so the subsystem has to be closed before it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    GTEST_SKIP() << "no audio device: " << Mix_GetError();
  }
  Mix_Music* music = Mix_LoadMUS(SoundPath(c.file).c_str());
  EXPECT_NE(music, nullptr) << c.file << ": " << Mix_GetError();
  if (music) {
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MOD);
    // Looping without end means that the music cannot run out before the next check.
    EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    Mix_HaltMusic();
    // The music must be freed while the mixer is still open.
    Mix_FreeMusic(music);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

INSTANTIATE_TEST_SUITE_P(Sounds, ModuleTest, ::testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.key); });

TEST(EffectsWithSdlMixer, EveryEffectLoads) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    GTEST_SKIP() << "no audio device: " << Mix_GetError();
  }
  // One open device serves all effects, and EXPECT lets the loop go on to report every file that
  // fails.
  for (const EffectCase& c : kEffects) {
    Mix_Chunk* chunk = Mix_LoadWAV(SoundPath(c.file).c_str());
    EXPECT_NE(chunk, nullptr) << c.file << ": " << Mix_GetError();
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
