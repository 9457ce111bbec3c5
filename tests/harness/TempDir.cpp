/*
 * Makes the folder in the constructor and takes it down in the destructor through RemoveTree,
 * which walks the tree before deleting it; a failed creation throws, a failed removal is silent.
 */
#include "harness/TempDir.h"

#include <stdlib.h>

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

namespace kvtest {

TTempDir::TTempDir(const std::string& prefix) {
  std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so tmpl holds the real folder name afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder from " + tmpl);
  path_ = tmpl;
}

TTempDir::~TTempDir() {
  if (!std::getenv("KV_KEEP_TEMP")) RemoveTree(path_);
}

void RemoveTree(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links: a link to a folder is itself removed and its target
  // stays untouched.
  if (!fs::is_directory(fs::symlink_status(path, ec))) {
    fs::remove(path, ec);
    return;
  }
  // A folder without write or search rights cannot be emptied: give them back on the way down.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
  // The iterator enters a folder only at the next increment, so rights given in the loop body come
  // in time.
  for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path, ec);
}

}  // namespace kvtest
