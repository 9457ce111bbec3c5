/*
 * Path conversion for the host, and an existence test that accepts regular files only, not
 * directories.
 */
#include "platform/Files.h"

#include <sys/stat.h>

std::string HostPath(const std::string& gamePath) {
  std::string p = gamePath;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

bool FileExists(const std::string& gamePath) {
  struct stat st {};
  return ::stat(HostPath(gamePath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
