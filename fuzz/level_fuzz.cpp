// Level files from outside: any bytes must load or be refused with EInOutError, and a
// loaded level must build without reading outside its grids.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Errors.h"
#include "shell/Form.h"
#include "world/GameProcedures.h"

namespace {

TForm1& Form() {
  static std::unique_ptr<TForm1> form = [] {
    ResetGlobals();
    auto f = std::make_unique<TForm1>();
    Form1 = f.get();
    return f;
  }();
  return *form;
}

const std::string& TempFile() {
  static const std::string path = "/tmp/kv-level-fuzz-" + std::to_string(getpid()) + ".vdata";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TForm1& form = Form();
  if (FILE* f = std::fopen(TempFile().c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  try {
    LoadLevelFile(TempFile());
  } catch (const EInOutError&) {
    return 0;
  }
  // Built without pictures (the list is empty): every sprite is of size 0.
  BuildLevel(0, 0);
  form.OmegaSprite1.Clear();
  return 0;
}
