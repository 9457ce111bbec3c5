/*
 * Checks which address is taken out of a shortcut's text, and what is handed to the desktop opener
 * when play.url is opened from the working directory. A shell script takes the opener's place and
 * writes its arguments to a file. The tests poll for that file, so they don't rely on the opener
 * having finished when the call returns.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "harness/TempDir.h"
#include "platform/Log.h"
#include "records/GoToLink.h"

namespace fs = std::filesystem;

namespace {

TEST(LinkFile, OnlyAWebAddressIsTakenFromIt) {
  // The key matches in either case, blanks around the address are dropped and the first URL line
  // wins. Another scheme, or a blank or control character inside the address, gives an empty
  // string.
  const std::pair<std::string, std::string> cases[] = {
      {"[InternetShortcut]\r\nURL=https://example.org/play?x=1\r\n", "https://example.org/play?x=1"},
      {"[InternetShortcut]\nurl=  HTTP://Example.org/  \n", "HTTP://Example.org/"},
      {"IconIndex=0\nURL=http://a/\nURL=http://b/\n", "http://a/"},
      {"URL=file:///etc/passwd\n", ""},
      {"URL=javascript:alert(1)\n", ""},
      {"URL=http://a b/\n", ""},
      {"URL=http://a/\x01x\n", ""},
      {"URL=-http://a/\n", ""},
      {"[InternetShortcut]\n", ""},
      {"", ""},
  };
  for (const auto& [text, url] : cases) EXPECT_EQ(LinkFileUrl(text), url) << text;
}

// A working directory and a stand-in desktop opener (a test run starts only the one that
// KV_TEST_OPENER names) that writes down the arguments it was started with.
class PlayUrl : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    fs::create_directories(dir_ / "bin");
    {
      // The script writes to opened.part and then renames it, so the polling loop never reads a
      // half-written list.
      std::ofstream s(dir_ / "bin" / "xdg-open");
      s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << (dir_ / "opened.part").string() << "\"\nmv \""
        << (dir_ / "opened.part").string() << "\" \"" << (dir_ / "opened").string() << "\"\n";
    }
    fs::permissions(dir_ / "bin" / "xdg-open", fs::perms::owner_all);
    setenv("KV_TEST_OPENER", (dir_ / "bin" / "xdg-open").c_str(), 1);
    fs::current_path(dir_);
    PlatformLog().Clear();
  }
  void TearDown() override {
    unsetenv("KV_TEST_OPENER");
    fs::current_path(old_);
  }
  // The opener's argument lines (count first), once it has run; empty after 5 s without it.
  std::string Opened() {
    for (int i = 0; i < 500 && !fs::exists(dir_ / "opened"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream f(dir_ / "opened");
    std::ostringstream s;
    // If the file never appeared, nothing is inserted and the result is an empty string.
    s << f.rdbuf();
    return s.str();
  }
  kvtest::TTempDir tmp_{"kv_link"};
  // dir_ is initialised from tmp_, so tmp_ must stay declared before it.
  fs::path old_, dir_ = tmp_.Path();
};

TEST_F(PlayUrl, NoFileOpensNothing) {
  OpenPlayUrl(nullptr);
  EXPECT_TRUE(PlatformLog().Opened.empty());
}

TEST_F(PlayUrl, TheAddressInsideGoesToTheOpener) {
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // opened.
  std::ofstream("play.url") << "[InternetShortcut]\r\nURL=https://example.org/a b?$(x)\r\n";
  OpenPlayUrl(nullptr);
  EXPECT_EQ(Opened(), "1\nplay.url\n") << "an address with a blank is no clean address: the file goes";

  // Without this, Opened() would find the earlier result at once and return it.
  fs::remove(dir_ / "opened");
  std::ofstream("play.url") << "[InternetShortcut]\r\nURL=https://example.org/play?a=1&b=$(id)\r\n";
  OpenPlayUrl(nullptr);
  EXPECT_EQ(Opened(), "1\nhttps://example.org/play?a=1&b=$(id)\n") << "one argument, nothing run by a shell";
}

}  // namespace
