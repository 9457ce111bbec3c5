// Image-list files come from the game folder, which a player can replace: any bytes must
// load or be refused with a box, never crash, and what loads must become textures and draw.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/ImageList.h"
#include "platform/Log.h"
#include "platform/Screen.h"

namespace {

// One offscreen screen per process: textures are made on the current one. Its frame is
// small, since SDL's blits are no code of ours.
TOmegaScreen& Screen() {
  static const std::unique_ptr<TOmegaScreen> screen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto s = std::make_unique<TOmegaScreen>();
    s->Width = 80;
    s->Height = 60;
    s->Initialize();
    return s;
  }();
  return *screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TOmegaScreen& screen = Screen();
  TOmegaImageList list;
  if (list.LoadFromBytes(std::vector<uint8_t>(data, data + size))) {
    list.CreateTextures();
    screen.Clear(0, 0, 0, 0);
    for (int i = 0; i < list.Count(); ++i) {
      TImageListItem* item = list.Items(i);
      const int last = item->PatternCount() - 1;
      item->Opaque(last, item->TileWidth() - 1, item->TileHeight() - 1);
      item->Draw(0, 0, 0);
      item->DrawEx(10, 10, 30, 0.5f, 0.5f, -1, 2, 255, 128, 64, 200, true, last, 0, true);
    }
    screen.EndScene();
  }
  PlatformLog().Clear();  // boxes would pile up over millions of runs
  return 0;
}
