// oilpack: packs rendered picture sheets into an image list, or lists one.
//   oilpack --out FILE.oil --manifest manifest.txt --pngdir DIR
//   oilpack --list FILE.oil
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "OilPack.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: oilpack --out FILE.oil --manifest manifest.txt --pngdir DIR\n"
               "       oilpack --list FILE.oil\n");
  return 2;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // Throwing here lets main turn a failure in either mode into one message and exit code 1.
  if (!f) throw EPackError("cannot read " + path);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

int List(const std::string& path) {
  // Prints the same first four fields as a manifest line: key, tile width, tile height and tile
  // count.
  for (const auto& e : ParseImageList(ReadAll(path)))
    std::printf("%s %u %u %u\n", e.Key.c_str(), e.TileWidth, e.TileHeight, e.TileCount);
  return 0;
}

int Pack(const std::string& out, const std::string& manifest, const std::string& pngDir) {
  // The whole list is built in memory before the output is opened, so a bad manifest or sheet
  // leaves no partial file.
  const auto text = ReadAll(manifest);
  const auto lines = ParseManifest(std::string(text.begin(), text.end()), manifest);
  const auto bytes = SerializeImageList(PackPictures(lines, pngDir));
  // Written beside the target and renamed over it, so a failed run keeps the old list.
  const std::string tmp = out + ".part";
  {
    // The inner block closes the stream before the rename, so buffered bytes are written out
    // first.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) throw EPackError("cannot write " + tmp);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) throw EPackError("cannot write " + tmp);
  }
  std::error_code ec;
  // The error_code form does not throw, which leaves the chance to remove the temporary file
  // before reporting.
  std::filesystem::rename(tmp, out, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    throw EPackError("cannot replace " + out);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, manifest, pngDir, list;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Each option needs a value, so a last word without one is wrong usage.
    if (i + 1 >= argc) return Usage();
    const std::string v = argv[++i];
    if (a == "--out")
      out = v;
    else if (a == "--manifest")
      manifest = v;
    else if (a == "--pngdir")
      pngDir = v;
    else if (a == "--list")
      list = v;
    else
      return Usage();
  }
  try {
    // Listing and packing exclude each other, and packing needs all three of its options. An
    // option with an empty value counts as not given.
    if (!list.empty() && out.empty() && manifest.empty() && pngDir.empty()) return List(list);
    if (list.empty() && !out.empty() && !manifest.empty() && !pngDir.empty())
      return Pack(out, manifest, pngDir);
    return Usage();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "oilpack: %s\n", e.what());
    return 1;
  }
}
