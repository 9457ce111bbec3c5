#include "records/SafeFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

int RealRenameNoReplace(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int RealRename(const char* from, const char* to) { return std::rename(from, to); }
int RealSyncFolder() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int r = ::fsync(fd);
  ::close(fd);
  return r;
}

constexpr TFileCalls kRealCalls{RealRenameNoReplace, ::link, RealRename, RealSyncFolder};
TFileCalls calls = kRealCalls;

// A file of our own, made just now, open for writing, with the permission bits `mode`; -1
// and errno when it cannot be made. Whatever stood at the name is removed first (a stale
// file of a crash, a planted hard link, a FIFO that would hold the game until somebody reads
// it), and the new file is created exclusively and never through a link, so writing it can
// reach no other file. Given `mode`, it is made private and only then given those bits, so
// it is never more open than asked for; else it is 0644 less the umask, as any new file.
int CreateFresh(const std::string& path, std::optional<mode_t> mode) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const int fd = ::open(path.c_str(), flags, mode ? 0600 : 0644);
  if (fd < 0 || !mode || ::fchmod(fd, *mode) == 0) return fd;
  const int err = errno;
  ::close(fd);
  ::unlink(path.c_str());
  errno = err;
  return -1;
}

// Writes all of `bytes` to the file, syncs and closes it: 0, or the first error.
int WriteAndClose(int fd, const std::string& bytes) {
  size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

// The names a kept file may take: name.damaged, then name.damaged.2, ...
std::string KeptName(const std::string& name, int n) {
  std::string kept = name + ".damaged";
  if (n > 1) {
    kept += '.';
    kept += std::to_string(n);
  }
  return kept;
}
constexpr int kMostKeptFiles = 1000;

// Gives the file `from` the first free kept name of `name`. A rename needs no room and
// cannot half succeed; it never replaces an existing file.
TKept PlaceAtFreeKeptName(const std::string& from, const std::string& name) {
  TKept kept;
  for (int n = 1; n <= kMostKeptFiles; ++n) {
    const std::string to = KeptName(name, n);
    int r = calls.RenameNoReplace(from.c_str(), to.c_str());
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without the no-replace rename: a hard link fails on an existing
      // name too; without links, look first.
      r = calls.Link(from.c_str(), to.c_str());
      if (r == 0) {
        ::unlink(from.c_str());
      } else if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV) {
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0) continue;
        r = calls.Rename(from.c_str(), to.c_str());
      }
    }
    if (r == 0) {
      calls.SyncFolder();
      kept.Kept = true;
      kept.As = to;
      return kept;
    }
    if (errno == EEXIST) continue;
    kept.Err = errno;
    return kept;
  }
  kept.Err = EEXIST;
  return kept;
}

// Whether the file at `path` is a kept copy of `bytes`: a plain file of its own (a hard link
// shares its bytes with a file elsewhere, which may change them) that holds exactly them.
// Opened without following a link and without waiting on a FIFO.
bool HoldsExactly(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
              st.st_size == static_cast<off_t>(bytes.size());
  size_t at = 0;
  char buffer[4096];
  while (same && at < bytes.size()) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    same = n > 0 && static_cast<size_t>(n) <= bytes.size() - at &&
           std::memcmp(buffer, bytes.data() + at, static_cast<size_t>(n)) == 0;
    if (same) at += static_cast<size_t>(n);
  }
  ::close(fd);
  return same;
}

// A whole copy of the file's bytes under a kept name; one copy is enough for one content.
TKept CopyAside(const std::string& name, const TWholeFile& whole) {
  for (int n = 1; n <= kMostKeptFiles; ++n)
    if (HoldsExactly(KeptName(name, n), whole.Bytes)) return {true, false, KeptName(name, n), 0};
  // Written under a name of its own first, so that a kept name only ever holds a whole copy,
  // whenever the game is stopped. It is as open to others as the file it copies, no more.
  const std::string tmp = name + ".damaged.tmp";
  const int fd = CreateFresh(tmp, whole.Mode);
  if (fd < 0) return {false, false, "", errno};
  const int err = WriteAndClose(fd, whole.Bytes);
  TKept kept;
  if (err == 0) kept = PlaceAtFreeKeptName(tmp, name);
  if (!kept.Kept) {
    ::unlink(tmp.c_str());  // ours, made just now: a half copy keeps nothing
    kept.Err = err != 0 ? err : kept.Err;
  }
  return kept;
}

}  // namespace

TFileCalls& FileCalls() { return calls; }
void ResetFileCalls() { calls = kRealCalls; }

bool SomethingAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

TWholeFile ReadWhole(const std::string& path, long long most) {
  TWholeFile file;
  // Only a plain file is opened: a folder, a FIFO or a device at the name is no settings
  // file, and opening some of them could hold the game.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    file.Err = errno;
    if (SomethingAt(path)) file.Status = TWholeFile::NotPlain;  // a link to nothing
    return file;
  }
  if (!S_ISREG(st.st_mode)) {
    file.Status = TWholeFile::NotPlain;
    return file;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    file.Err = errno;
    return file;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    file.Status = TWholeFile::NotPlain;  // swapped since it was looked at
  } else if (st.st_size > most) {
    file.Status = TWholeFile::TooLarge;
    file.Size = st.st_size;
  } else {
    file.Status = TWholeFile::Read;
    file.Mode = st.st_mode & 0777;
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n == 0) break;
      if (n < 0) {
        file.Status = TWholeFile::Unreadable;
        file.Err = errno;
        break;
      }
      if (static_cast<long long>(file.Bytes.size()) + n > most) {
        file.Status = TWholeFile::TooLarge;
        file.Size = -1;
        break;
      }
      file.Bytes.append(buffer, static_cast<size_t>(n));
    }
    if (file.Status != TWholeFile::Read) file.Bytes.clear();
  }
  ::close(fd);
  return file;
}

TKept KeepAside(const std::string& name, const TWholeFile* whole) {
  if (whole) {
    TKept copied = CopyAside(name, *whole);
    if (copied.Kept) return copied;
  }
  TKept moved = PlaceAtFreeKeptName(name, name);
  moved.Moved = true;
  return moved;
}

TReplaceFailure ReplaceWhole(const std::string& name, const std::string& bytes) {
  // The file replaced is only as open to others as it was: a private settings file stays
  // private.
  struct stat st {};
  std::optional<mode_t> mode;
  if (::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) mode = st.st_mode & 0777;
  const std::string tmp = name + ".tmp";
  const int fd = CreateFresh(tmp, mode);
  if (fd < 0) return {errno, tmp};  // nothing of ours to remove
  if (const int err = WriteAndClose(fd, bytes); err != 0) {
    ::unlink(tmp.c_str());
    return {err, tmp};
  }
  if (calls.Rename(tmp.c_str(), name.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return {err, name};
  }
  calls.SyncFolder();
  return {};
}

TFolderLock::~TFolderLock() { Release(); }

TFolderLock::TResult TFolderLock::Take(const std::string& folder) {
  Release();
  // Closed on exec, so that a program the game starts (the desktop's opener) never holds it
  // after the game has ended.
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return Unavailable;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Taken;
  const int err = errno;
  Release();
  return err == EWOULDBLOCK ? HeldElsewhere : Unavailable;
}

void TFolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}
