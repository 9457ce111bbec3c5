// The desktop opener: started from PATH with the name as one literal argument, detached,
// reaped, and silent when it cannot be started.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/Shell.h"

namespace fs = std::filesystem;

namespace {

// Children of this process that have ended but were not reaped.
int Zombies() {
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
    if (ppid == self && state == "Z") ++count;
  }
  return count;
}

class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kv_shell_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    out_ = dir_ / "args.txt";
    // A stand-in opener that writes its argument count and each argument on a line, then
    // renames the file into place so the test never reads half of it.
    const fs::path script = dir_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\n"
                             "{ echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \""
                          << out_.string() << ".tmp\"\nmv \"" << out_.string() << ".tmp\" \"" << out_.string()
                          << "\"\n";
    fs::permissions(script, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    PlatformLog().Clear();
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  // What the stand-in recorded, waiting for it to run (it is detached from us).
  std::string Recorded() {
    for (int i = 0; i < 500 && !fs::exists(out_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_, out_;
  std::string oldPath_;
};

TEST_F(Shell, NameReachesTheOpenerAsOneLiteralArgument) {
  const struct {
    std::string name;
  } cases[] = {
      {"play.url"},
      {"http://scores.example/cgi/version.pl?prg=Kelvaroon&show&type=0"},
      {"a file; rm -rf \"$HOME\" 'quoted' $(touch pwned) `id` | cat > x & *"},
  };
  for (const auto& c : cases) {
    fs::remove(out_);
    ShellExecuteA(nullptr, "open", c.name, "", "", SW_SHOWNORMAL);
    EXPECT_EQ(Recorded(), "1\n[" + c.name + "]\n");
  }
  EXPECT_FALSE(fs::exists(dir_ / "pwned"));
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
  ASSERT_EQ(PlatformLog().Opened.size(), 3u);
  EXPECT_EQ(PlatformLog().Opened[2], (std::vector<std::string>{"xdg-open", cases[2].name}));
}

TEST_F(Shell, FinishedOpenerLeavesNoZombie) {
  ShellExecuteA(nullptr, "open", "play.url", "", "", SW_SHOWNORMAL);
  ASSERT_FALSE(Recorded().empty());
  int zombies = 1;
  for (int i = 0; i < 500 && (zombies = Zombies()) > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(zombies, 0);
}

TEST_F(Shell, MissingOpenerIsSilent) {
  ::setenv("PATH", (dir_ / "empty").string().c_str(), 1);
  ShellExecuteA(nullptr, "open", "play.url", "", "", SW_SHOWNORMAL);
  EXPECT_TRUE(PlatformLog().Boxes.empty());
  ASSERT_EQ(PlatformLog().Opened.size(), 1u);  // asked for, even though nothing could start
}

}  // namespace
