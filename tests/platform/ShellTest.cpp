// The desktop opener: started from PATH with the name as one literal argument, detached,
// reaped, and silent when it cannot be started; in a test run never started at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "harness/TempDir.h"
#include "platform/Log.h"
#include "platform/Shell.h"

namespace fs = std::filesystem;

namespace {

// Children of this process: all of them, or only those that have ended but were not reaped.
int Children(bool zombiesOnly) {
  int count = 0;
  const std::string self = std::to_string(::getpid());
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::ifstream stat(e.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...; comm may hold blanks, so read after the last ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state, ppid;
    rest >> state >> ppid;
    if (ppid == self && (!zombiesOnly || state == "Z")) ++count;
  }
  return count;
}

std::optional<std::string> Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}
void SetEnv(const char* name, const std::optional<std::string>& value) {
  if (value)
    ::setenv(name, value->c_str(), 1);
  else
    ::unsetenv(name);
}

// Two programs that write down how they were started, one line each to one log: a pretend
// desktop opener "xdg-open" first on PATH, and a stand-in. Each test says whether it runs
// as a test run (the test programs are marked as one from their start).
class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "bin");
    log_ = dir_ / "ran.log";
    Recorder(dir_ / "bin" / "xdg-open", "xdg-open");
    Recorder(standIn_ = dir_ / "stand-in", "stand-in");
    oldPath_ = Env("PATH");
    oldMark_ = Env("KV_TEST_RUN");
    oldStandIn_ = Env("KV_TEST_OPENER");
    ::setenv("PATH", ((dir_ / "bin").string() + ":" + oldPath_.value_or("")).c_str(), 1);
    PlatformLog().Clear();
    // Outside a test run the desktop opener is the one first on PATH: it must be ours.
    ASSERT_TRUE(fs::exists(dir_ / "bin" / "xdg-open"));
  }
  void TearDown() override {
    SetEnv("PATH", oldPath_);
    SetEnv("KV_TEST_RUN", oldMark_);
    SetEnv("KV_TEST_OPENER", oldStandIn_);
  }
  // A script that appends "NAME ARGC [ARG]..." to the log in one write.
  void Recorder(const fs::path& path, const std::string& name) {
    const std::string script = "#!/bin/sh\nline=\"" + name + " $#\"\n" +
                               "for a in \"$@\"; do line=\"$line [$a]\"; done\n" +
                               "printf '%s\\n' \"$line\" >> \"" + log_.string() + "\"\n";
    std::ofstream(path) << script;
    fs::permissions(path, fs::perms::owner_all);
  }
  std::string Log() {
    std::ifstream in(log_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Opens `name` with the given environment and answers what it started, once every
  // program it started has ended and been reaped.
  std::string Open(const std::string& name, bool testRun, const std::optional<std::string>& standIn) {
    SetEnv("KV_TEST_RUN", testRun ? std::optional<std::string>("1") : std::nullopt);
    SetEnv("KV_TEST_OPENER", standIn);
    ShellExecuteA(nullptr, "open", name, "", "", SW_SHOWNORMAL);
    for (int i = 0; i < 500 && Children(false) > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string log = Log();
    fs::remove(log_);
    return log;
  }

  const kvtest::TTempDir temp_{"kv_shell"};
  const fs::path dir_ = temp_.Path();
  fs::path log_, standIn_;
  std::optional<std::string> oldPath_, oldMark_, oldStandIn_;
};

TEST_F(Shell, ATestRunStartsOnlyTheStandIn) {
  EXPECT_EQ(oldMark_, "1") << "a test program is marked as a test run from its start";
  const std::string standIn = standIn_.string();
  const struct {
    bool testRun;
    std::optional<std::string> standIn;
    std::string started;
  } cases[] = {
      {false, std::nullopt, "xdg-open 1 [play.url]\n"},
      {false, standIn, "xdg-open 1 [play.url]\n"},  // a stand-in only counts in a test run
      {true, std::nullopt, ""},
      {true, standIn, "stand-in 1 [play.url]\n"},
      {true, "xdg-open", ""},  // a bare name is not searched on PATH
      {true, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Open("play.url", c.testRun, c.standIn), c.started)
        << "test run " << c.testRun << ", stand-in " << c.standIn.value_or("(none)");
    // Recorded alike: tests read what the game asked the desktop for.
    EXPECT_EQ(PlatformLog().Opened, (std::vector<std::vector<std::string>>{{"xdg-open", "play.url"}}));
    PlatformLog().Clear();
  }
}

TEST_F(Shell, NameReachesTheOpenerAsOneLiteralArgument) {
  const struct {
    std::string name;
  } cases[] = {
      {"play.url"},
      {"http://scores.example/cgi/version.pl?prg=Kelvaroon&show&type=0"},
      {"a file; rm -rf \"$HOME\" 'quoted' $(touch pwned) `id` | cat > x & *"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Open(c.name, false, std::nullopt), "xdg-open 1 [" + c.name + "]\n");
    EXPECT_EQ(Open(c.name, true, standIn_.string()), "stand-in 1 [" + c.name + "]\n");
  }
  EXPECT_FALSE(fs::exists(dir_ / "pwned"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
  ASSERT_EQ(PlatformLog().Opened.size(), 6u);
  EXPECT_EQ(PlatformLog().Opened[5], (std::vector<std::string>{"xdg-open", cases[2].name}));
}

TEST_F(Shell, FinishedOpenerLeavesNoZombie) {
  ASSERT_EQ(Open("play.url", false, std::nullopt), "xdg-open 1 [play.url]\n");
  ASSERT_EQ(Open("play.url", true, standIn_.string()), "stand-in 1 [play.url]\n");
  EXPECT_EQ(Children(true), 0);
}

TEST_F(Shell, MissingOpenerIsSilent) {
  ::unsetenv("KV_TEST_RUN");
  ::setenv("PATH", (dir_ / "empty").string().c_str(), 1);
  ShellExecuteA(nullptr, "open", "play.url", "", "", SW_SHOWNORMAL);
  ::setenv("KV_TEST_RUN", "1", 1);
  ::setenv("KV_TEST_OPENER", (dir_ / "missing").string().c_str(), 1);
  ShellExecuteA(nullptr, "open", "play.url", "", "", SW_SHOWNORMAL);
  EXPECT_TRUE(PlatformLog().Boxes.empty());
  ASSERT_EQ(PlatformLog().Opened.size(), 2u);  // asked for, even though nothing could start
}

}  // namespace
