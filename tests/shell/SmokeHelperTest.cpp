// Writes a settings file with one profile for the smoke run of the real executable
// (tests/scripts/smoke.sh), with the game's own writer. Skipped unless the script asks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "harness/Harness.h"

TEST(SmokeHelper, WriteConfigWithOneProfile) {
  const char* dir = std::getenv("KV_SMOKE_CONFIG_DIR");
  if (!dir) GTEST_SKIP() << "only run by the smoke script";
  THarnessOptions o;
  o.Show = false;
  o.PlayerNames = {"Smoke"};
  THarness h(o);
  std::filesystem::copy_file(std::filesystem::path(h.Dir()) / "Config.cfg",
                             std::filesystem::path(dir) / "Config.cfg",
                             std::filesystem::copy_options::overwrite_existing);
}
