// How the settings file reaches the disk and leaves it, whatever it holds: read whole or not
// at all, replaced only by a whole new file, kept aside before anything may replace a file
// the game could not read, and one running game per folder.
#pragma once
#include <sys/types.h>

#include <string>

// The calls a file system may not offer (the no-replace rename, hard links), the plain
// rename, and the folder's sync. Each answers 0, or -1 with errno set. Tests replace them to
// take the fallbacks, or to see in which order they come.
struct TFileCalls {
  int (*RenameNoReplace)(const char* from, const char* to);
  int (*Link)(const char* from, const char* to);
  int (*Rename)(const char* from, const char* to);
  int (*SyncFolder)();  // of the working directory
};
TFileCalls& FileCalls();  // the real calls, unless a test changed them
void ResetFileCalls();

// Whether anything at all stands at `path`: a file, a folder, a link even to nothing.
bool SomethingAt(const std::string& path);

// A file read whole, or why it was not.
struct TWholeFile {
  enum TStatus { Read, NotPlain, TooLarge, Unreadable } Status = Unreadable;
  std::string Bytes;   // every byte, when Read
  mode_t Mode = 0644;  // its permission bits, when it was opened
  int Err = 0;         // Unreadable: the reason
  long long Size = 0;  // TooLarge: its size; -1 when it grew past `most` while it was read
};
// Reads the file at `path` (a link is followed) when it is a plain file of at most `most`
// bytes. Never waits on a FIFO or a device.
TWholeFile ReadWhole(const std::string& path, long long most);

// What became of a file that had to be kept aside.
struct TKept {
  bool Kept = false;
  bool Moved = false;  // the file itself went, rather than a copy of it
  std::string As;      // the kept file's name
  int Err = 0;         // why it could not be kept
};
// Keeps what stands at `name` before anything replaces it, under the first free name of
// name.damaged, name.damaged.2, ...: a whole copy of `whole` (the file as read, with its
// permission bits) when given, else, or when there is no room for a copy, whatever stands at
// `name` moved there. An earlier kept file holding the same bytes is named instead of a new
// copy. A kept name is never written over, and only ever holds a whole file.
TKept KeepAside(const std::string& name, const TWholeFile* whole);

// Why a file could not be replaced; Err 0 when it was.
struct TReplaceFailure {
  int Err = 0;
  std::string File;  // the file that could not be made or written (name.tmp), or replaced (name)
};
// Replaces `name` by a file that holds `bytes`: written into name.tmp, a file made just now
// (whatever stood at that name is removed first), synced, renamed over `name`, and the folder
// synced so that the rename outlives a power cut. The new file has the permission bits of the
// file it replaces; a first one 0644 less the umask. On failure the old file is as it was.
TReplaceFailure ReplaceWhole(const std::string& name, const std::string& bytes);

// One running game per folder: an exclusive lock on the folder itself, held until the object
// goes or the process ends, however it ends. A rename in the folder cannot take it over.
class TFolderLock {
 public:
  enum TResult { Taken, HeldElsewhere, Unavailable };
  TFolderLock() = default;
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;
  // Unavailable: the folder cannot be locked here (a file system without locks); the game
  // runs without.
  TResult Take(const std::string& folder = ".");
  void Release();

 private:
  int fd_ = -1;
};
