// A folder of one test's own, made fresh under the system's temporary folder.
//
//   kvtest::TTempDir dir("kv_config");        // e.g. /tmp/kv_config-a8Zk2Q, mode 0700
//   std::ofstream(dir / "Config.cfg") << ...;
//
// The name is new each time (mkdtemp), so neither another user's files nor a second checkout
// testing at the same moment can be in the way. The folder goes with everything in it when
// the object goes, also when a test took the rights away from what is inside; it is kept
// when KV_KEEP_TEMP is set.
#pragma once
#include <filesystem>
#include <string>

namespace kvtest {

class TTempDir {
 public:
  explicit TTempDir(const std::string& prefix = "kvtest");
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string String() const { return path_.string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Removes a folder and what it holds, giving its owner back the rights a test may have taken
// from the folders inside first. Errors are ignored: it is a clean-up.
void RemoveTree(const std::filesystem::path& path);

}  // namespace kvtest
