// Opening an address or a file with the desktop's opener.
#pragma once
#include <string>

constexpr int SW_SHOWNORMAL = 1;

// Starts the desktop opener (xdg-open, found on PATH) with `file` as its one argument:
// an argument vector, never a shell string; detached; the result is not looked at.
// `owner`, `verb`, `params`, `dir` and `show` are kept for the caller's reading only.
// Recorded in PlatformLog().Opened. In a test run (KV_TEST_RUN set) xdg-open is never
// started: only the stand-in KV_TEST_OPENER names by its path, if any.
void ShellExecuteA(void* owner, const std::string& verb, const std::string& file, const std::string& params,
                   const std::string& dir, int show);
