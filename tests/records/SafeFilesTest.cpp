// How the settings file reaches the disk: one game per folder, kept copies that nothing
// planted can reach or replace, the permission bits of the file a copy or a save comes from,
// the folder synced after each rename, and messages that name what stood in the way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness/Harness.h"
#include "harness/PlainUser.h"
#include "harness/TempDir.h"
#include "platform/Application.h"
#include "platform/Errors.h"
#include "records/Config.h"
#include "records/HighScores.h"
#include "records/RecordsTestUtil.h"
#include "records/SafeFiles.h"
#include "records/TextCodec.h"
#include "shell/Form.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// A settings file damaged at line 3, before any profile; `noise` tells two of them apart.
std::string Damaged(const std::string& noise) {
  return EncodeText("false") + "\r\n" + EncodeText("true") + "\r\n" + noise + "\r\n";
}

// The message of the error LoadConfig (SaveConfig) raises; "" when it raises none.
std::string LoadMessage() {
  return kvrec::ErrorOf([] { LoadConfig(); });
}
std::string SaveMessage() {
  return kvrec::ErrorOf([] { SaveConfig(); });
}

bool IsPlainFileOfItsOwn(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

mode_t ModeOf(const std::string& name) {
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The file calls as the test sets them, the real ones again afterwards.
struct TCallsGuard {
  TCallsGuard() = default;
  ~TCallsGuard() { ResetFileCalls(); }
  TCallsGuard(const TCallsGuard&) = delete;
  TCallsGuard& operator=(const TCallsGuard&) = delete;
};

using SettingsFileSafety = kvrec::TSettingsFolderTest;

// Nothing planted at the copy's temporary name is written through: it is removed, and the
// kept file is a plain file of its own that holds the original.
TEST_F(SettingsFileSafety, ThingsPlantedAtTheCopysTemporaryNameAreNeverWrittenThrough) {
  fs::create_directory("home");
  const std::string mine = "a file of the player's, elsewhere";
  const std::pair<const char*, std::function<void()>> planted[] = {
      {"a hard link", [] { fs::create_hard_link("home/victim", "Config.cfg.damaged.tmp"); }},
      {"a link", [] { fs::create_symlink(fs::absolute("home/victim"), "Config.cfg.damaged.tmp"); }},
  };
  for (const auto& [what, plant] : planted) {
    std::ofstream("home/victim", std::ios::binary) << mine;
    std::ofstream("Config.cfg", std::ios::binary) << Damaged("loud");
    plant();
    Restart();
    EXPECT_NE(LoadMessage().find("kept as \"Config.cfg.damaged\".\n"), std::string::npos) << what;
    EXPECT_EQ(ReadAll("home/victim"), mine) << what;
    EXPECT_TRUE(IsPlainFileOfItsOwn("Config.cfg.damaged")) << what;
    EXPECT_EQ(ReadAll("Config.cfg.damaged"), Damaged("loud")) << what;
    EXPECT_FALSE(fs::exists(fs::symlink_status("Config.cfg.damaged.tmp"))) << what;
    fs::remove("Config.cfg.damaged");
  }
}

// A kept name that holds the same bytes only by way of a link is not a kept copy: the file
// it reaches may change or go. The copy goes to the next free name.
TEST_F(SettingsFileSafety, ALinkAtAKeptNameIsNotTakenForTheCopy) {
  const std::pair<const char*, std::function<void()>> planted[] = {
      {"a link to the file itself", [] { fs::create_symlink("Config.cfg", "Config.cfg.damaged"); }},
      {"a hard link to the file itself", [] { fs::create_hard_link("Config.cfg", "Config.cfg.damaged"); }},
  };
  for (const auto& [what, plant] : planted) {
    std::ofstream("Config.cfg", std::ios::binary) << Damaged("loud");
    plant();
    Restart();
    const std::string message = LoadMessage();
    EXPECT_NE(message.find("kept as \"Config.cfg.damaged.2\".\n"), std::string::npos)
        << what << ": " << message;
    EXPECT_TRUE(IsPlainFileOfItsOwn("Config.cfg.damaged.2")) << what;
    EXPECT_EQ(ReadAll("Config.cfg.damaged.2"), Damaged("loud")) << what;
    fs::remove("Config.cfg.damaged");
    fs::remove("Config.cfg.damaged.2");
  }
}

// A FIFO at the first kept name holds nothing up: start-up passes it over. Run in a child
// with a deadline, since a start held there would otherwise hang the test for good.
TEST_F(SettingsFileSafety, AFifoAtAKeptNameDoesNotHoldStartUp) {
  std::ofstream("Config.cfg", std::ios::binary) << Damaged("loud");
  ASSERT_EQ(::mkfifo("Config.cfg.damaged", 0644), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool named = LoadMessage().find("kept as \"Config.cfg.damaged.2\".\n") != std::string::npos;
    ::_exit(named && ReadAll("Config.cfg.damaged.2") == Damaged("loud") ? 0 : 1);
  }
  int status = 0;
  pid_t done = 0;
  // Generous: a busy machine only makes it slower; a start held by the FIFO never ends.
  for (int i = 0; i < 6000 && done == 0; ++i) {
    done = ::waitpid(child, &status, WNOHANG);
    if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (done == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "start-up was held by the FIFO";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy did not go to the next free name";
  struct stat st {};
  ASSERT_EQ(::lstat("Config.cfg.damaged", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "what stood there is untouched";
}

int RefuseNoReplace(const char*, const char*) {
  errno = EINVAL;
  return -1;
}
int RefuseLink(const char*, const char*) {
  errno = EPERM;
  return -1;
}

// Where the file system has no no-replace rename, or no hard links either, a second damaged
// content still goes to a name of its own and never replaces the first kept file.
TEST_F(SettingsFileSafety, TheFallbacksOfTheRenameNeverReplaceAKeptFile) {
  for (const bool links : {true, false}) {
    TCallsGuard guard;
    FileCalls().RenameNoReplace = RefuseNoReplace;
    if (!links) FileCalls().Link = RefuseLink;
    std::ofstream("Config.cfg", std::ios::binary) << Damaged("loud");
    Restart();
    EXPECT_NE(LoadMessage().find("kept as \"Config.cfg.damaged\".\n"), std::string::npos) << links;
    std::ofstream("Config.cfg", std::ios::binary) << Damaged("soft");
    Restart();
    EXPECT_NE(LoadMessage().find("kept as \"Config.cfg.damaged.2\".\n"), std::string::npos) << links;
    EXPECT_EQ(ReadAll("Config.cfg.damaged"), Damaged("loud")) << links;
    EXPECT_EQ(ReadAll("Config.cfg.damaged.2"), Damaged("soft")) << links;
    EXPECT_FALSE(fs::exists("Config.cfg.damaged.tmp")) << links;
    // A file that is moved aside (a folder here) takes the next free name as well.
    fs::remove("Config.cfg");
    fs::create_directories("Config.cfg/inside");
    Restart();
    EXPECT_NE(LoadMessage().find("moved to \"Config.cfg.damaged.3\".\n"), std::string::npos) << links;
    EXPECT_TRUE(fs::exists("Config.cfg.damaged.3/inside")) << links;
    EXPECT_EQ(ReadAll("Config.cfg.damaged"), Damaged("loud")) << links;
    for (const char* name : {"Config.cfg.damaged", "Config.cfg.damaged.2", "Config.cfg.damaged.3"})
      fs::remove_all(name);
  }
}

// Anything at "Config.cfg" that is not a plain file is moved aside with the usual message,
// and the saves work from then on.
TEST_F(SettingsFileSafety, WhatIsNoPlainFileIsMovedAside) {
  const std::pair<const char*, std::function<void()>> planted[] = {
      {"a folder", [] { fs::create_directories("Config.cfg/inside"); }},
      {"a link to a folder",
       [] {
         fs::create_directory("elsewhere");
         fs::create_directory_symlink("elsewhere", "Config.cfg");
       }},
      {"a link to nothing", [] { fs::create_symlink("nowhere", "Config.cfg"); }},
      {"a FIFO", [] { ASSERT_EQ(::mkfifo("Config.cfg", 0644), 0); }},
  };
  for (const auto& [what, plant] : planted) {
    plant();
    Restart();
    const std::string message = LoadMessage();
    EXPECT_NE(message.find("\"Config.cfg\" could not be read.\nIt is not a plain file.\n"), std::string::npos)
        << what << ": " << message;
    EXPECT_NE(message.find("moved to \"Config.cfg.damaged\".\n"), std::string::npos)
        << what << ": " << message;
    EXPECT_TRUE(fs::exists(fs::symlink_status("Config.cfg.damaged"))) << what;
    EXPECT_EQ(SaveMessage(), "") << what;
    EXPECT_TRUE(IsPlainFileOfItsOwn("Config.cfg")) << what;
    fs::remove_all("Config.cfg.damaged");
    fs::remove_all("elsewhere");
    fs::remove("Config.cfg");
  }
}

// A first start on a folder at "Config.cfg": the game says so once, and the name page can be
// left, since the first save finds the name free.
TEST(SettingsFolder, AFolderAtTheSettingsNameDoesNotHoldTheNamePage) {
  THarnessOptions o;
  o.BeforeCreate = [](const std::string&) { fs::create_directories("Config.cfg/inside"); };
  THarness h(o);
  ASSERT_EQ(h.Log().Boxes.size(), 1u);
  EXPECT_NE(h.Log().Boxes[0].Text.find("It is not a plain file."), std::string::npos)
      << h.Log().Boxes[0].Text;
  EXPECT_TRUE(kvrec::EnterFirstName(h, "Ann"));
  EXPECT_EQ(h.Log().Boxes.size(), 1u);
  EXPECT_EQ(kvrec::DecodedValues(h.ReadFile("Config.cfg")).at(27), "Ann");
  EXPECT_TRUE(fs::exists(fs::path(h.Dir()) / "Config.cfg.damaged" / "inside"));
}

// A kept copy is as open to others as the file it copies, a save keeps the bits of the file
// it replaces, and a first save makes 0644 less the umask.
TEST_F(SettingsFileSafety, CopiesAndSavesKeepThePermissionBits) {
  const mode_t oldMask = ::umask(022);
  std::ofstream("Config.cfg", std::ios::binary) << Damaged("loud");
  ::chmod("Config.cfg", 0600);
  LoadMessage();
  EXPECT_EQ(ModeOf("Config.cfg.damaged"), 0600u) << "a private file's copy is private";
  SaveConfig();
  EXPECT_EQ(ModeOf("Config.cfg"), 0600u) << "a private file stays private";
  ::chmod("Config.cfg", 0640);
  SaveConfig();
  EXPECT_EQ(ModeOf("Config.cfg"), 0640u);
  fs::remove("Config.cfg");
  SaveConfig();
  EXPECT_EQ(ModeOf("Config.cfg"), 0644u);
  fs::remove("Config.cfg");
  ::umask(077);
  SaveConfig();
  EXPECT_EQ(ModeOf("Config.cfg"), 0600u);
  ::umask(oldMask);
}

int RefuseAll(const char*, const char*) {
  errno = EACCES;
  return -1;
}

// While a damaged file cannot be kept, a save point writes nothing. Each one tries again,
// and keeps what stands at the name then, not what was read at start-up; once something is
// kept the saves write, and keep nothing more. With nothing left at the name, a save writes.
TEST_F(SettingsFileSafety, ASaveOnHoldKeepsWhatStandsAtTheNameThen) {
  std::ofstream("Config.cfg", std::ios::binary) << Damaged("loud");
  {
    TCallsGuard guard;  // no rename or link succeeds: nothing can be kept
    FileCalls().RenameNoReplace = RefuseAll;
    FileCalls().Link = RefuseAll;
    FileCalls().Rename = RefuseAll;
    EXPECT_NE(LoadMessage().find("could not be copied or moved aside."), std::string::npos);
    PlayerName = "Ann";
    EXPECT_EQ(SaveMessage(), "");
    EXPECT_EQ(ReadAll("Config.cfg"), Damaged("loud")) << "nothing is written over it";
  }
  // A backup put back in its place meanwhile is what the next save keeps.
  const std::string backup = Damaged("backup");
  std::ofstream("Config.cfg", std::ios::binary) << backup;
  EXPECT_EQ(SaveMessage(), "");
  EXPECT_EQ(ReadAll("Config.cfg.damaged"), backup);
  EXPECT_EQ(kvrec::DecodedValues(ReadAll("Config.cfg")).at(4), "Ann");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SaveMessage(), "");
  EXPECT_FALSE(fs::exists("Config.cfg.damaged.2")) << "kept once";

  // Held again, and the file deleted meanwhile: the next save simply writes a whole file.
  fs::remove("Config.cfg.damaged");
  std::ofstream("Config.cfg", std::ios::binary) << Damaged("loud");
  Restart();
  {
    TCallsGuard guard;
    FileCalls().RenameNoReplace = RefuseAll;
    FileCalls().Link = RefuseAll;
    FileCalls().Rename = RefuseAll;
    LoadMessage();
  }
  fs::remove("Config.cfg");
  PlayerName = "Bo";
  EXPECT_EQ(SaveMessage(), "");
  EXPECT_EQ(kvrec::DecodedValues(ReadAll("Config.cfg")).size(), 27u);
  EXPECT_EQ(kvrec::DecodedValues(ReadAll("Config.cfg")).at(4), "Bo");
  EXPECT_FALSE(fs::exists("Config.cfg.damaged"));
}

std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}
int LoggedRename(const char* from, const char* to) {
  CallLog().push_back(std::string("rename ") + from + " " + to);
  return std::rename(from, to);
}
int LoggedNoReplace(const char* from, const char* to) {
  CallLog().push_back(std::string("rename ") + from + " " + to);
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
int LoggedSync() {
  CallLog().push_back("sync the folder");
  return 0;
}

// A rename that saves or keeps a file reaches the disk only with its folder: each is
// followed by a sync of the folder, so a power cut cannot bring the old file back.
TEST_F(SettingsFileSafety, EachRenameIsFollowedByASyncOfTheFolder) {
  TCallsGuard guard;
  FileCalls().Rename = LoggedRename;
  FileCalls().RenameNoReplace = LoggedNoReplace;
  FileCalls().SyncFolder = LoggedSync;
  SaveConfig();
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"rename Config.cfg.tmp Config.cfg", "sync the folder"}));
  CallLog().clear();
  std::ofstream("Config.cfg", std::ios::binary) << Damaged("loud");
  LoadMessage();
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"rename Config.cfg.damaged.tmp Config.cfg.damaged",
                                                 "sync the folder"}));
  CallLog().clear();
  fs::create_directory("Config.cfg.damaged.2");
  fs::remove("Config.cfg");
  fs::create_directory("Config.cfg");
  LoadMessage();
  EXPECT_EQ(CallLog(), (std::vector<std::string>{
                           "rename Config.cfg Config.cfg.damaged", "rename Config.cfg Config.cfg.damaged.2",
                           "rename Config.cfg Config.cfg.damaged.3", "sync the folder"}));
  CallLog().clear();
}

// A save that cannot be written says which file stood in the way, or which folder takes no
// new file; every line but the folder's name is short.
TEST_F(SettingsFileSafety, AFailedSaveNamesWhatStoodInTheWay) {
  struct Case {
    const char* what;
    std::function<void()> plant;
    std::vector<std::string> parts;
  };
  const std::string folder = fs::current_path().string();
  const Case cases[] = {
      {"a folder at the temporary name",
       [] { fs::create_directory("Config.cfg.tmp"); },
       {"Cannot save \"Config.cfg\".\n\"Config.cfg.tmp\" could not be written.\nThe reason: Is a "
        "directory."}},
      {"a folder at the settings name",
       [] { fs::create_directories("Config.cfg/inside"); },
       {"Cannot save \"Config.cfg\".\n\"Config.cfg\" could not be replaced.\nThe reason: "}},
      {"a folder the player cannot write",
       [] { fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec); },
       {"Cannot save \"Config.cfg\".\nThe game's folder cannot be written:\n" + folder + "\n",
        "\nThe game keeps its settings in its own folder.\nThat folder must be writable by the player.\n",
        "The reason: Permission denied."}},
  };
  for (const Case& c : cases) {
    c.plant();
    std::string message;
    {
      kvtest::TPlainUser user;
      message = SaveMessage();
    }
    for (const std::string& part : c.parts)
      EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);)
      if (line != folder) {
        EXPECT_LE(line.size(), 64u) << c.what << ": " << line;
      }
    fs::permissions(".", fs::perms::owner_all);
    fs::remove_all("Config.cfg.tmp");
    fs::remove_all("Config.cfg");
  }
}

// A second copy of the game in the same folder ends at once, saying why, and reads and writes
// no settings file.
TEST(SettingsFolder, ASecondCopyEndsWithoutTouchingTheSettings) {
  TFolderLock first;  // the copy that runs already
  THarnessOptions o;
  o.ConfigText = Damaged("loud");
  o.BeforeCreate = [&first](const std::string&) { ASSERT_EQ(first.Take(), TFolderLock::Taken); };
  o.Show = false;
  THarness h(o);
  ASSERT_EQ(h.Log().Boxes.size(), 1u);
  const std::string box = h.Log().Boxes[0].Text;
  EXPECT_NE(box.find("already running from this folder."), std::string::npos) << box;
  std::istringstream lines(box);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 64u) << line;
  EXPECT_TRUE(Application().Terminated());
  EXPECT_EQ(h.ReadFile("Config.cfg"), Damaged("loud"));
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(h.Dir())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Config.cfg", "Data", "Sounds"})) << "nothing kept or saved";
}

// The lock is the folder's for as long as its holder lives: a second holder is refused, the
// end of a killed game frees it, and a program the game started does not hold it on.
TEST(SettingsFolder, TheFolderLockLastsAsLongAsTheGame) {
  kvtest::TTempDir dir("kv_lock");
  {
    TFolderLock a, b;
    EXPECT_EQ(a.Take(dir.String()), TFolderLock::Taken);
    EXPECT_EQ(b.Take(dir.String()), TFolderLock::HeldElsewhere);
    // A child started while the lock is held, still running when the game has gone.
    pid_t sleeper = 0;
    char sleep[] = "sleep", seconds[] = "60";
    char* argv[] = {sleep, seconds, nullptr};
    ASSERT_EQ(::posix_spawnp(&sleeper, "sleep", nullptr, nullptr, argv, environ), 0);
    a.Release();
    EXPECT_EQ(b.Take(dir.String()), TFolderLock::Taken) << "the started program holds it on";
    ::kill(sleeper, SIGKILL);
    ::waitpid(sleeper, nullptr, 0);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TFolderLock held;
    if (held.Take(dir.String()) != TFolderLock::Taken) ::_exit(1);
    ::raise(SIGKILL);  // a game killed while it runs
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not take the lock";
  TFolderLock next;
  EXPECT_EQ(next.Take(dir.String()), TFolderLock::Taken) << "the killed game's lock keeps the next start out";
}

}  // namespace
