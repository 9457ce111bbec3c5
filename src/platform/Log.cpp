#include "platform/Log.h"

// Clearing the records keeps the mode: a test that clears the log is still headless.
void TPlatformLog::Clear() {
  Sounds.clear();
  Music.clear();
  Boxes.clear();
  Opened.clear();
  HttpRequests.clear();
  HttpTimeLimitsMs.clear();
}

TPlatformLog& PlatformLog() {
  static TPlatformLog log;
  return log;
}
