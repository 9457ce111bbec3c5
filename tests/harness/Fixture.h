// Fixture pictures: every key the game looks up, at its tile size and tile count, each
// tile a flat colour of its own (kvtest::TileColour). Logic tests run on these instead of
// the shipped art, so a redrawn picture never breaks them.
//
//   THarness h;                                    // uses FixtureDataDir() by default
//   auto menu = kvfix::MenuPictures();             // the entries of "Data/data1.oil"
//   menu.erase(...);                               // e.g. a list without "mousecursor"
//   kvtest::WriteImageList(dir + "/data1.oil", menu);
#pragma once
#include <string>
#include <vector>

#include "platform/ImageListFile.h"

namespace kvfix {

struct TPictureSpec {
  const char* Key;
  int TileW, TileH, Tiles;
};

// The 65 menu pictures ("Data\data1.oil") and the 43 game pictures ("Data\data2.oil").
const std::vector<TPictureSpec>& MenuPictureSpecs();
const std::vector<TPictureSpec>& GamePictureSpecs();
const TPictureSpec* FindSpec(const std::vector<TPictureSpec>& specs, const std::string& key);

std::vector<TImageListEntry> MenuPictures();
std::vector<TImageListEntry> GamePictures();

// A folder holding data1.oil and data2.oil made from the lists above: written once per
// build tree (atomically, so parallel test processes may race for it) and reused.
std::string FixtureDataDir();

}  // namespace kvfix
