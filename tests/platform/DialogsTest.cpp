// Message boxes keep their lines short enough for the 800-pixel window, whatever text
// reaches them: a library's error, a long folder path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Headless.h"
#include "platform/Dialogs.h"
#include "platform/Log.h"

namespace {

// Checks the line breaking of box texts in two stages. A table first runs BoxLines on texts with
// known results, and LineLengths measures every line of each result against kBoxLineLimit. The
// second test then sends one long text through three box calls and compares what PlatformLog
// recorded with BoxLines of the same text, so it relies on the table having settled what BoxLines
// returns.
std::string Rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Characters (UTF-8 code points) of each line.
std::vector<size_t> LineLengths(const std::string& text) {
  // Starting with one zero makes empty text count as one empty line, and a trailing newline adds
  // another.
  std::vector<size_t> lengths{0};
  for (char c : text) {
    if (c == '\n')
      lengths.push_back(0);
    else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++lengths.back();
  }
  return lengths;
}

TEST(BoxLines, BreaksOnlyTheLongLinesAtASpaceThenASlashThenHard) {
  const std::string a64 = Rep("a", 64);
  // The second slash is character 68, past the limit of 64, so the break comes after the one at
  // 37, leaving 41 characters.
  const std::string path =
      std::string("/home/") + Rep("d", 30) + std::string("/") + Rep("e", 30) + "/Config.cfg";  // 78
  const struct {
    const char* what;
    std::string text, shown;
  } cases[] = {
      {"empty", "", ""},
      {"short", "Can't connect to server!", "Can't connect to server!"},
      {"exactly the limit", a64, a64},
      {"short lines and empty ones kept", "One.\n\nTwo.\n", "One.\n\nTwo.\n"},
      {"at the last space within the limit", Rep("x", 60) + " yyyy zz", Rep("x", 60) + "\nyyyy zz"},
      {"a space just after the limit", a64 + " b", a64 + "\nb"},
      {"a path after a slash", path,
       std::string("/home/") + Rep("d", 30) + std::string("/\n") + Rep("e", 30) + "/Config.cfg"},
      {"words, then the path on its own lines", "It is kept as " + path,
       std::string("It is kept as\n/home/") + Rep("d", 30) + std::string("/\n") + Rep("e", 30) +
           "/Config.cfg"},
      {"hard, as often as needed", Rep("a", 130), a64 + "\n" + a64 + "\naa"},
      {"a leading space is no break", std::string(" ") + Rep("a", 70),
       std::string(" ") + Rep("a", 63) + std::string("\n") + Rep("a", 7)},
      {"only the long line of several", "Short.\n" + a64 + "a\nEnd.", "Short.\n" + a64 + "\na\nEnd."},
      {"characters, not bytes", Rep("\xC3\xA9", 65), Rep("\xC3\xA9", 64) + "\n\xC3\xA9"},
      {"a multi-byte character at the limit", Rep("a", 63) + "\xE2\x82\xAC\xE2\x82\xAC",
       Rep("a", 63) + "\xE2\x82\xAC\n\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    const std::string got = BoxLines(c.text);
    EXPECT_EQ(got, c.shown) << c.what;
    // Holds the limit apart from the expected strings, so a mistyped expectation cannot hide an
    // overlong line.
    for (size_t n : LineLengths(got)) EXPECT_LE(n, size_t(kBoxLineLimit)) << c.what << ": " << got;
  }
}

TEST(Dialogs, EveryBoxShowsAndRecordsItsTextInShortLines) {
  UseHeadlessDrivers();
  PlatformLog().Clear();
  PlatformLog().Headless = true;
  const std::string text = "The settings file could not be read: " + Rep("/folder", 12) + "/Config.cfg";
  ShowErrorBox(text);
  MessageDlg(text);
  ShowMessageBox("Error!", text);
  // Fatal, because the loop below would pass without checking anything if no box were recorded.
  ASSERT_EQ(PlatformLog().Boxes.size(), 3u);
  for (const auto& box : PlatformLog().Boxes) {
    EXPECT_EQ(box.Text, BoxLines(text)) << box.Title;
    // Proves the text really needed breaking; otherwise the comparison above would also hold for
    // boxes that skip BoxLines.
    EXPECT_NE(box.Text, text) << box.Title;
  }
  PlatformLog().Clear();
}

}  // namespace
