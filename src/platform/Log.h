// What the platform did on the game's behalf, kept for tests: sounds and music,
// message boxes, addresses opened, HTTP requests. Always recorded; cheap.
#pragma once
#include <string>
#include <vector>

struct TPlatformLog {
  std::vector<std::string> Sounds;  // sound keys, in play order
  std::vector<std::string> Music;   // "play KEY", "stop KEY", "unload KEY"
  struct Box {
    std::string Title, Text;
  };
  std::vector<Box> Boxes;                        // every message box shown
  std::vector<std::vector<std::string>> Opened;  // argument vectors handed to the desktop opener
  std::vector<std::string> HttpRequests;         // absolute addresses requested
  std::vector<long> HttpTimeLimitsMs;            // the time limit each of them was given
  bool Headless = false;  // offscreen video: boxes are recorded, never shown or waited on
  void Clear();
};
TPlatformLog& PlatformLog();
