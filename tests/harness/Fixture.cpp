/*
 * Turns two tables of key, tile size and tile count into picture lists, and keeps them on disk as
 * the image lists that tests load in place of the shipped art. The tables are the single source:
 * MenuPictures and GamePictures build entries from them in memory, and FixtureDataDir writes those
 * same entries out. A file that exists is reused without being compared with its table. Writing
 * goes through a temporary file, so test processes can share the folder while it is being filled.
 */
#include "harness/Fixture.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "harness/TestImages.h"

namespace kvfix {

namespace {
// Keeps the order of the table, one entry for each spec, with the picture itself made by
// kvtest::Picture.
std::vector<TImageListEntry> Entries(const std::vector<TPictureSpec>& specs) {
  std::vector<TImageListEntry> out;
  out.reserve(specs.size());
  for (const TPictureSpec& s : specs) out.push_back(kvtest::Picture(s.Key, s.TileW, s.TileH, s.Tiles));
  return out;
}

// Writes next to the target, then renames: a reader never sees half a file.
void WriteAtomically(const std::string& path, const std::vector<TImageListEntry>& pictures) {
  // The process id gives each process its own temporary file, so two that write at once don't mix
  // their bytes. It lies in the target's folder because a rename only replaces a file in one step
  // within one file system.
  const std::string tmp = path + ".tmp" + std::to_string(getpid());
  // A failed write leaves the target untouched. If two processes race, the later rename replaces a
  // file of the same content.
  if (kvtest::WriteImageList(tmp, pictures)) std::filesystem::rename(tmp, path);
}
}  // namespace

// Built on the first call and kept until the program ends, so references and pointers into it stay
// valid. Pictures that swap in place have equal sizes here too, such as the help pages and "b1" to
// "b9". Sizes the layout fixes, such as 140x30 for "bar" and 284x18 for "chooseline", must match
// the shipped art.
const std::vector<TPictureSpec>& MenuPictureSpecs() {
  static const std::vector<TPictureSpec> specs = {
      {"logo", 360, 260, 1},
      {"mainback", 800, 600, 2},
      {"loading", 800, 600, 2},
      {"scr_select", 800, 600, 1},
      {"scr_help", 514, 340, 1},
      {"scr_help2", 514, 340, 1},
      {"scr_help3", 514, 340, 1},
      {"scr_ExitTheGame", 514, 340, 1},
      {"scr_opt", 514, 340, 1},
      {"scr_hiscr", 514, 340, 1},
      {"scr_clearhiscr", 514, 340, 1},
      {"scr_change", 514, 340, 1},
      {"scr_entername", 514, 340, 1},
      {"scr_add", 514, 340, 1},
      {"scr_delete", 514, 340, 1},
      {"mousecursor", 32, 32, 8},
      {"ballon", 10, 10, 1},
      {"light1", 200, 200, 1},
      {"light2", 200, 200, 1},
      {"chooseline", 284, 18, 1},
      {"bm_arrows", 100, 60, 8},
      {"bm_words", 100, 60, 8},
      {"bm_enter", 64, 32, 8},
      {"bm_esc", 40, 32, 8},
      {"Edit", 150, 28, 1},
      {"e_name", 240, 36, 1},
      {"bar", 140, 30, 2},
      {"b_stgame", 220, 38, 2},
      {"b_opt", 220, 38, 2},
      {"b_help", 220, 38, 2},
      {"b_hiscr", 220, 38, 2},
      {"b_visit", 220, 38, 2},
      {"b_exit", 220, 38, 2},
      {"b_logo", 200, 120, 2},
      {"b_presshere", 216, 40, 2},
      {"b_back2", 96, 40, 3},
      {"b1", 166, 130, 3},
      {"b2", 166, 130, 3},
      {"b3", 166, 130, 3},
      {"b4", 166, 130, 3},
      {"b5", 166, 130, 3},
      {"b6", 166, 130, 3},
      {"b7", 166, 130, 3},
      {"b8", 166, 130, 3},
      {"b9", 166, 130, 3},
      {"b_back1", 112, 40, 2},
      {"b_next", 112, 40, 2},
      {"b_prev", 112, 40, 2},
      {"b_yes", 116, 40, 2},
      {"b_no", 116, 40, 2},
      {"b_apply", 103, 40, 2},
      {"b_cancel", 103, 40, 2},
      {"b_on", 70, 30, 2},
      {"b_off", 70, 30, 2},
      {"b_menuleft", 28, 30, 2},
      {"b_menuright", 28, 30, 2},
      {"b_clrhiscr", 200, 40, 2},
      {"b_viewwhiscr", 116, 30, 2},
      {"b_back", 150, 40, 2},
      {"b_up", 40, 40, 3},
      {"b_down", 40, 40, 3},
      {"b_add", 96, 40, 3},
      {"b_delete", 96, 40, 3},
      {"b_select", 96, 40, 3},
      {"b_ok", 96, 40, 3},
  };
  return specs;
}

// Kept apart from the menu table because a key can be in both with another size: "ballon" is 8x8
// here but 10x10 there.
const std::vector<TPictureSpec>& GamePictureSpecs() {
  static const std::vector<TPictureSpec> specs = {
      {"background", 800, 600, 1},   {"ground", 25, 25, 3},          {"kirpichi", 25, 25, 6},
      {"prizi", 25, 25, 2},          {"kristal1", 25, 25, 6},        {"kristal2", 25, 25, 6},
      {"kristal3", 25, 25, 6},       {"kristal4", 25, 25, 6},        {"kristal5", 25, 25, 6},
      {"kristal6", 25, 25, 6},       {"money1", 25, 25, 6},          {"money2", 25, 25, 6},
      {"ring", 40, 40, 1},           {"bonusstar", 10, 10, 1},       {"koral1", 50, 50, 1},
      {"koral2", 50, 50, 1},         {"grass1", 30, 70, 3},          {"grass2", 30, 70, 3},
      {"grass3", 30, 70, 3},         {"treeballon", 10, 10, 1},      {"ballon", 8, 8, 1},
      {"fish1", 45, 30, 9},          {"fish2", 45, 30, 9},           {"fish3", 51, 45, 9},
      {"fish4", 52, 45, 9},          {"fish5", 45, 30, 9},           {"fish6", 50, 45, 9},
      {"fish7", 192, 60, 9},         {"vodolaz_str", 100, 100, 4},   {"vodolaz_up", 100, 100, 4},
      {"vodolaz_down", 100, 100, 4}, {"vodolaz_dance", 100, 120, 4}, {"vodolaz_dead", 100, 100, 4},
      {"panel", 800, 75, 1},         {"heart", 24, 22, 1},           {"scr_pause", 348, 88, 1},
      {"scr_exitgame", 350, 240, 1}, {"scr_levcompl", 350, 240, 1},  {"scr_gameover", 350, 240, 1},
      {"scr_youlose", 350, 240, 1},  {"scr_endgame", 800, 600, 1},   {"b_yes1", 100, 40, 2},
      {"b_no1", 100, 40, 2},
  };
  return specs;
}

// Compares the text of the keys, with case, and returns the first match or null. The pointer leads
// into the vector passed in, so it is valid only as long as that vector lives and isn't changed.
const TPictureSpec* FindSpec(const std::vector<TPictureSpec>& specs, const std::string& key) {
  for (const TPictureSpec& s : specs)
    if (key == s.Key) return &s;
  return nullptr;
}

// Both return a new list on each call, so a test can remove or alter entries without affecting
// others.
std::vector<TImageListEntry> MenuPictures() { return Entries(MenuPictureSpecs()); }
std::vector<TImageListEntry> GamePictures() { return Entries(GamePictureSpecs()); }

std::string FixtureDataDir() {
  namespace fs = std::filesystem;
  // Versioned by name: change the suffix when the tables above change.
  const fs::path dir = fs::path(KV_BINARY_DIR) / "test-fixture" / "Data-v1";
  std::error_code ec;
  // A folder that is already there is not an error, which is the usual case after the first run.
  fs::create_directories(dir, ec);
  const fs::path menu = dir / "data1.oil", game = dir / "data2.oil";
  // Each file is checked by itself, so deleting one brings back just that one on the next call.
  if (!fs::exists(menu)) WriteAtomically(menu.string(), MenuPictures());
  if (!fs::exists(game)) WriteAtomically(game.string(), GamePictures());
  return dir.string();
}

}  // namespace kvfix
