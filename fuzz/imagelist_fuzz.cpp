// Image-list files come from the game folder, which a player can replace: any bytes must
// load or be refused with a box, never crash.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/ImageList.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return true;
  }();
  (void)ready;
  TOmegaImageList list;
  list.LoadFromBytes(std::vector<uint8_t>(data, data + size));
  for (int i = 0; i < list.Count(); ++i) {
    TImageListItem* item = list.Items(i);
    item->Opaque(item->PatternCount() - 1, item->TileWidth() - 1, item->TileHeight() - 1);
  }
  PlatformLog().Clear();  // boxes would pile up over millions of runs
  return 0;
}
