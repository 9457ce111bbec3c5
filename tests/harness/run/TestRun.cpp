// Compiled into every program that links the test harness: the process is marked as a test
// run before any test starts, also when the program is run by hand rather than by ctest, so
// that nothing it does can start the desktop's opener (platform/Shell.cpp).
#include <cstdlib>

namespace {
[[maybe_unused]] const bool kMarked = setenv("KV_TEST_RUN", "1", 1) == 0;
}  // namespace
