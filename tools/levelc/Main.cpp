// levelc: compiles level sources into level files, checks them, and prints a level file back.
//   levelc compile SOURCE OUT.vdata [--shipped]
//   levelc check SOURCE [--shipped]
//   levelc decompile FILE.vdata
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "LevelCheck.h"
#include "LevelSource.h"

namespace {

// Binary mode keeps level file bytes unchanged. ok tells whether the file could be opened; if not,
// the result is empty.
std::string ReadAll(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives the level name used in problem messages: levels/level3.txt becomes level3, and only the
// last extension is cut.
std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  return dot == std::string::npos ? base : base.substr(0, dot);
}

int Usage() {
  std::cerr << "usage: levelc compile SOURCE OUT.vdata [--shipped]\n"
               "       levelc check SOURCE [--shipped]\n"
               "       levelc decompile FILE.vdata\n";
  // Wrong usage exits with 2, while unreadable input, a refused level or a failed write exits with
  // 1.
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string mode = argv[1], input = argv[2];
  bool shipped = false;
  for (int i = 3; i < argc; ++i)
    if (std::string(argv[i]) == "--shipped") shipped = true;
  bool ok = false;
  // Read before the mode is looked at, so an unreadable input is reported even when the mode is
  // unknown.
  const std::string text = ReadAll(input, ok);
  if (!ok) {
    std::cerr << "levelc: cannot read " << input << "\n";
    return 1;
  }
  try {
    // A level file is printed without running CheckLevel, so one that breaks the playing rules can
    // still be turned back into source.
    if (mode == "decompile") {
      std::vector<uint8_t> bytes(text.begin(), text.end());
      std::cout << levels::FormatSource(levels::ReadLevelFile(bytes, input));
      return 0;
    }
    if (mode != "compile" && mode != "check") return Usage();
    if (mode == "compile" && argc < 4) return Usage();
    const levels::Level level = levels::ParseSource(text, input);
    const auto problems = levels::CheckLevel(level, BaseName(input), {shipped});
    for (const auto& p : problems) std::cerr << "levelc: " << p << "\n";
    // Both modes stop here on a problem, after printing all of them, so a refused level never
    // touches the output file.
    if (!problems.empty()) return 1;
    if (mode == "compile") {
      const auto bytes = levels::WriteLevelFile(level);
      const std::string out = argv[3];
      std::ofstream f(out, std::ios::binary | std::ios::trunc);
      f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!f) {
        std::cerr << "levelc: cannot write " << out << "\n";
        return 1;
      }
    }
    return 0;
  } catch (const levels::SourceError& e) {
    std::cerr << "levelc: " << e.what() << "\n";
    return 1;
  }
}
