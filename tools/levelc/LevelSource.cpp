/*
 * Converts levels between three forms: the text source people edit, the Level structure, and the
 * binary level file of fixed-size records. ParseSource and ReadLevelFile build a Level and throw
 * SourceError on input they cannot take; FormatSource and WriteLevelFile go the other way and
 * check nothing. Whether codes and fish make sense for play is left to CheckLevel. The binary
 * reader and writer share their byte offsets by agreement alone, so a change to one must be made
 * in the other.
 */
#include "LevelSource.h"

#include <cstring>
#include <sstream>

namespace levels {

namespace {

// The values index the legend, grid and layer arrays below, and their order is also the order of
// the layers in the level file.
enum Layer { kGround = 0, kPaint = 1, kBonus = 2 };

// Within a layer each code has one character, which lets LegendChar search the map backwards. A
// source can add codes with legend lines, but CheckLevel still refuses those its KnownCode does
// not list.
const std::map<char, int32_t>& BuiltIn(int layer) {
  static const std::map<char, int32_t> ground = {
      {'.', 0}, {'1', 1}, {'2', 2}, {'3', 3}, {'A', 10}, {'B', 11}, {'C', 12},
      {'D', 13}, {'E', 14}, {'F', 15}, {'P', 100}, {'Q', 101}};
  static const std::map<char, int32_t> paint = {{'.', 0}, {'a', 20}, {'b', 21}, {'c', 22}, {'d', 23}, {'e', 24}};
  static const std::map<char, int32_t> bonus = {{'.', 0},  {'w', 40}, {'x', 41}, {'y', 42},
                                                {'z', 43}, {'$', 44}, {'o', 45}, {'O', 46}};
  return layer == kGround ? ground : layer == kPaint ? paint : bonus;
}

// Also serves as the test for a layer heading: -1 means the word names no layer.
int LayerIndex(const std::string& word) {
  if (word == "ground") return kGround;
  if (word == "paint") return kPaint;
  if (word == "bonus") return kBonus;
  return -1;
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// A '#' ends the line wherever it stands, so it cannot serve as a legend character or appear in a
// level name.
std::string StripComment(const std::string& s) {
  size_t hash = s.find('#');
  return hash == std::string::npos ? s : s.substr(0, hash);
}

// Both numbers must use up their whole text: "12,34" passes, "12x,34" fails because stoi stops
// before the comma. Empty or overflowing numbers make stoi throw, which also answers false. x may
// already be changed when the answer is false.
bool ParsePoint(const std::string& token, int32_t& x, int32_t& y) {
  size_t comma = token.find(',');
  if (comma == std::string::npos) return false;
  try {
    size_t used = 0;
    x = std::stoi(token.substr(0, comma), &used);
    if (used != comma) return false;
    const std::string ys = token.substr(comma + 1);
    y = std::stoi(ys, &used);
    return used == ys.size();
  } catch (const std::exception&) {
    return false;
  }
}

// Writes the low byte first whatever the host's byte order; 800 (0x320) becomes 20 03 00 00. The
// caller must leave four bytes of room at the offset.
void PutI32(std::vector<uint8_t>& rec, size_t at, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) rec[at + i] = uint8_t(u >> (8 * i));
}

int32_t GetI32(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

}  // namespace

// Answers 0 when the built-in legend has no character for the code; FormatSource then assigns one
// of its own.
char LegendChar(int layer, int32_t code) {
  for (const auto& [c, v] : BuiltIn(layer))
    if (v == code) return c;
  return 0;
}

Level ParseSource(const std::string& text, const std::string& where) {
  Level lv;
  // Copies of the built-in legends, so legend lines can add to or override them for this source
  // alone. Characters are looked up after the whole text is read, so a legend line may also follow
  // the grid that uses it.
  std::map<char, int32_t> legend[3] = {BuiltIn(kGround), BuiltIn(kPaint), BuiltIn(kBonus)};
  std::vector<std::string> grids[3];
  bool seenGrid[3] = {false, false, false};
  bool haveStart = false;
  int current = -1;  // layer whose rows are being read

  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Throws every time, so the code after a failed test can count on the values being good.
  auto fail = [&](const std::string& msg) { throw SourceError(where + ":" + std::to_string(lineNo) + ": " + msg); };

  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = Trim(StripComment(raw));
    // Grid rows: a line of legend characters right after a layer heading. Rows may hold
    // '#'-free characters only, so comments after a row are still allowed.
    if (current >= 0) {
      if (line.empty()) {
        // Blank lines between a heading and its first row are skipped; after a row, a blank line
        // ends the layer. A line holding just a comment counts as blank here.
        if (!grids[current].empty()) current = -1;
        continue;
      }
      std::istringstream words(line);
      std::string first;
      words >> first;
      const bool keyword = first == "name" || first == "start" || first == "cell" || first == "fish" ||
                           first == "legend" || LayerIndex(first) >= 0;
      if (!keyword) {
        grids[current].push_back(line);
        continue;
      }
      // A keyword ends the layer without a blank line, and the same line is then handled below.
      current = -1;
    }
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "name") {
      std::getline(words, lv.Name);
      lv.Name = Trim(lv.Name);
    } else if (key == "start") {
      if (!(words >> lv.StartX >> lv.StartY)) fail("start needs two numbers: start X Y");
      haveStart = true;
    } else if (key == "cell") {
      // Zero is refused because CheckLevel divides by the cell size.
      if (!(words >> lv.CellW >> lv.CellH) || lv.CellW <= 0 || lv.CellH <= 0)
        fail("cell needs two positive numbers: cell W H");
    } else if (LayerIndex(key) >= 0) {
      current = LayerIndex(key);
      if (seenGrid[current]) fail("layer '" + key + "' given twice");
      // Set by the heading itself, so a layer without rows counts as given and is judged by its
      // row count later.
      seenGrid[current] = true;
    } else if (key == "legend") {
      std::string layerWord, ch;
      int32_t code = 0;
      if (!(words >> layerWord >> ch >> code) || LayerIndex(layerWord) < 0 || ch.size() != 1)
        fail("legend needs: legend ground|paint|bonus CHAR CODE");
      legend[LayerIndex(layerWord)][ch[0]] = code;
    } else if (key == "fish") {
      Fish f;
      std::string at, startTok, routeWord;
      if (!(words >> f.Kind >> f.Speed >> at >> startTok) || at != "at" || !ParsePoint(startTok, f.StartX, f.StartY))
        fail("fish needs: fish KIND SPEED at X,Y [route X,Y X,Y ...]");
      // The route is optional; without it the fish has no way-points and CheckLevel's track keeps
      // it in place. The number of points is not limited here.
      if (words >> routeWord) {
        if (routeWord != "route") fail("expected 'route' after the fish's start point");
        std::string tok;
        while (words >> tok) {
          std::pair<int32_t, int32_t> p;
          if (!ParsePoint(tok, p.first, p.second)) fail("bad way-point '" + tok + "' (expected X,Y)");
          f.Points.push_back(p);
        }
      }
      lv.FishList.push_back(f);
    } else {
      fail("unknown keyword '" + key + "'");
    }
  }

  if (!haveStart) throw SourceError(where + ": no start point (start X Y)");
  for (int l = 0; l < 3; ++l)
    if (!seenGrid[l]) throw SourceError(where + ": missing layer '" + std::string(l == 0 ? "ground" : l == 1 ? "paint" : "bonus") + "'");
  lv.Rows = static_cast<int32_t>(grids[kGround].size());
  // Ground sets the size: its row count and the width of its first row. The other rows and layers
  // must match it exactly.
  lv.Cols = lv.Rows ? static_cast<int32_t>(grids[kGround][0].size()) : 0;
  std::vector<std::vector<int32_t>>* out[3] = {&lv.Ground, &lv.Paint, &lv.Bonus};
  const char* names[3] = {"ground", "paint", "bonus"};
  for (int l = 0; l < 3; ++l) {
    if (static_cast<int32_t>(grids[l].size()) != lv.Rows)
      throw SourceError(where + ": layer '" + names[l] + "' has " + std::to_string(grids[l].size()) + " rows, ground has " +
                        std::to_string(lv.Rows));
    for (int32_t r = 0; r < lv.Rows; ++r) {
      const std::string& row = grids[l][r];
      if (static_cast<int32_t>(row.size()) != lv.Cols)
        throw SourceError(where + ": layer '" + names[l] + "' row " + std::to_string(r) + " has " +
                          std::to_string(row.size()) + " columns, expected " + std::to_string(lv.Cols));
      std::vector<int32_t> codes;
      for (int32_t c = 0; c < lv.Cols; ++c) {
        auto it = legend[l].find(row[c]);
        if (it == legend[l].end())
          throw SourceError(where + ": layer '" + names[l] + "' column " + std::to_string(c) + ", row " + std::to_string(r) +
                            ": unknown character '" + std::string(1, row[c]) + "'");
        codes.push_back(it->second);
      }
      out[l]->push_back(codes);
    }
  }
  return lv;
}

std::string FormatSource(const Level& lv) {
  std::ostringstream o;
  if (!lv.Name.empty()) o << "name " << lv.Name << "\n";
  o << "start " << lv.StartX << " " << lv.StartY << "\n";
  o << "cell " << lv.CellW << " " << lv.CellH << "\n";
  const std::vector<std::vector<int32_t>>* layers[3] = {&lv.Ground, &lv.Paint, &lv.Bonus};
  const char* names[3] = {"ground", "paint", "bonus"};
  // Codes without a built-in character get one of their own, declared before the grids.
  std::map<int32_t, char> extra[3];
  // Holds no built-in character and no '#', so a declared character neither hides a built-in one
  // nor starts a comment.
  const std::string spare = "ghijklmnprstuvGHIJKLMNRSTUVXYZ!@%^&*+=-~:;?/|<>";
  for (int l = 0; l < 3; ++l) {
    size_t next = 0;
    for (const auto& row : *layers[l])
      for (int32_t code : row)
        if (!LegendChar(l, code) && !extra[l].count(code)) {
          char c = next < spare.size() ? spare[next++] : '?';
          extra[l][code] = c;
          o << "legend " << names[l] << " " << c << " " << code << "\n";
        }
  }
  for (int l = 0; l < 3; ++l) {
    o << names[l] << "\n";
    for (const auto& row : *layers[l]) {
      for (int32_t code : row) {
        // Makes the same choice as the pass above, so a code without a built-in character finds
        // the one declared for it.
        char c = LegendChar(l, code);
        o << (c ? c : extra[l][code]);
      }
      o << "\n";
    }
    // The blank line ends the layer when ParseSource reads the text back.
    o << "\n";
  }
  for (const Fish& f : lv.FishList) {
    o << "fish " << f.Kind << " " << f.Speed << " at " << f.StartX << "," << f.StartY;
    if (!f.Points.empty()) {
      o << " route";
      for (const auto& p : f.Points) o << " " << p.first << "," << p.second;
    }
    o << "\n";
  }
  return o.str();
}

std::vector<uint8_t> WriteLevelFile(const Level& lv) {
  // The records are counted first: the file is made at its size, zeroed, and filled in order.
  size_t records = 3 + 1 + lv.FishList.size();
  for (const auto* layer : {&lv.Ground, &lv.Paint, &lv.Bonus})
    for (const auto& row : *layer) records += row.size();
  // A level of 32 x 21 cells with 2 fish takes 3 + 1 + 2 + 3 * 672 = 2022 records. The sum must
  // match the calls of record() below, which does not check the end of the buffer.
  std::vector<uint8_t> out(records * kRecord, 0);
  size_t next = 0;
  auto record = [&]() -> size_t {
    next += kRecord;
    return next - kRecord;
  };
  size_t r = record();
  // The file holds the last column and row, not the counts: 32 columns are stored as 31, and
  // ReadLevelFile adds the 1 back.
  PutI32(out, r, lv.Cols - 1);
  PutI32(out, r + 4, lv.Rows - 1);
  r = record();
  PutI32(out, r, lv.CellW);
  PutI32(out, r + 4, lv.CellH);
  r = record();
  PutI32(out, r, lv.StartX);
  PutI32(out, r + 4, lv.StartY);
  // The cell size is written a second time here; ReadLevelFile takes this copy and skips the
  // earlier one.
  PutI32(out, r + 16, lv.CellW);
  PutI32(out, r + 20, lv.CellH);
  for (const auto* layer : {&lv.Ground, &lv.Paint, &lv.Bonus})
    for (const auto& row : *layer)
      for (int32_t code : row) PutI32(out, record(), code);
  PutI32(out, record(), static_cast<int32_t>(lv.FishList.size()));
  for (const Fish& f : lv.FishList) {
    r = record();
    PutI32(out, r, f.Kind);
    PutI32(out, r + 4, f.StartX);
    PutI32(out, r + 8, f.StartY);
    PutI32(out, r + 32, static_cast<int32_t>(f.Points.size()));
    // Points take 8 bytes each from offset 36, so ten of them end at 116, just below the speed at
    // 120.
    for (size_t i = 0; i < f.Points.size() && i < kMaxPoints; ++i) {
      PutI32(out, r + 36 + 8 * i, f.Points[i].first);
      PutI32(out, r + 40 + 8 * i, f.Points[i].second);
    }
    std::memcpy(out.data() + r + 120, &f.Speed, 8);  // IEEE 754 double, little-endian host
  }
  return out;
}

Level ReadLevelFile(const std::vector<uint8_t>& bytes, const std::string& where) {
  size_t next = 0;
  auto record = [&](const char* what) -> const uint8_t* {
    // A record must be there in full before its pointer is handed out, so the fixed offsets read
    // from it stay inside the bytes.
    if (next + kRecord > bytes.size()) throw SourceError(where + ": level file ends before " + what);
    const uint8_t* p = bytes.data() + next;
    next += kRecord;
    return p;
  };
  Level lv;
  const uint8_t* p = record("the grid size");
  lv.Cols = GetI32(p) + 1;
  lv.Rows = GetI32(p + 4) + 1;
  // Checked before the layers are allocated, so a damaged size cannot ask for a huge grid. A
  // stored -1 gives 0 and is accepted here; CheckLevel refuses it.
  if (lv.Cols < 0 || lv.Rows < 0 || lv.Cols > kMaxGrid || lv.Rows > kMaxGrid)
    throw SourceError(where + ": grid size outside 0..41");
  // Read just to step past it; the cell size comes from the next record.
  record("the cell size");
  p = record("the start point");
  lv.StartX = GetI32(p);
  lv.StartY = GetI32(p + 4);
  lv.CellW = GetI32(p + 16);
  lv.CellH = GetI32(p + 20);
  for (auto* layer : {&lv.Ground, &lv.Paint, &lv.Bonus}) {
    layer->assign(lv.Rows, std::vector<int32_t>(lv.Cols, 0));
    for (int32_t row = 0; row < lv.Rows; ++row)
      for (int32_t col = 0; col < lv.Cols; ++col) (*layer)[row][col] = GetI32(record("the end of a layer"));
  }
  const int32_t count = GetI32(record("the fish count"));
  if (count < 0 || count > kMaxFish) throw SourceError(where + ": fish count outside 0..11");
  for (int32_t i = 0; i < count; ++i) {
    p = record("a fish record");
    Fish f;
    f.Kind = GetI32(p);
    f.StartX = GetI32(p + 4);
    f.StartY = GetI32(p + 8);
    const int32_t points = GetI32(p + 32);
    // The upper limit keeps the reads below inside the record. A count of zero or less simply
    // gives no way-points.
    if (points > kMaxPoints) throw SourceError(where + ": a fish has more than 10 way-points");
    for (int32_t k = 0; k < points; ++k) f.Points.push_back({GetI32(p + 36 + 8 * k), GetI32(p + 40 + 8 * k)});
    std::memcpy(&f.Speed, p + 120, 8);
    lv.FishList.push_back(f);
  }
  return lv;
}

}  // namespace levels
