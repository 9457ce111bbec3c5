#include "platform/Shell.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/Log.h"

extern char** environ;

namespace {

// A test run (KV_TEST_RUN set: ctest and the test programs set it) must never reach the
// desktop, or every run of the suite on a desktop would open browser tabs. It starts only
// the stand-in that KV_TEST_OPENER names by its path, never a program searched on PATH;
// without one nothing starts. The call is recorded the same either way.
bool TestRun() {
  const char* mark = std::getenv("KV_TEST_RUN");
  return mark && *mark;
}

const char* TestOpener() {
  const char* standIn = std::getenv("KV_TEST_OPENER");
  return standIn && std::string(standIn).find('/') != std::string::npos ? standIn : nullptr;
}

}  // namespace

void ShellExecuteA(void* owner, const std::string& verb, const std::string& file, const std::string& params,
                   const std::string& dir, int show) {
  // The name goes to the opener as one argument: no shell ever reads it, so blanks,
  // quotes or "$(...)" in it stay literal.
  const std::vector<std::string> args{"xdg-open", file};
  PlatformLog().Opened.push_back(args);
  const bool testRun = TestRun();
  const char* program = testRun ? TestOpener() : args[0].c_str();
  if (!program) return;

  std::vector<char*> argv{const_cast<char*>(program)};
  for (size_t i = 1; i < args.size(); ++i) argv.push_back(const_cast<char*>(args[i].c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return;
  }
  // The opener is detached from the game: no terminal output, no input, its own session,
  // default handling of the signals the game may ignore.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
  flags |= POSIX_SPAWN_SETSID;
#endif
  posix_spawnattr_setflags(&attr, flags);

  pid_t pid = 0;
  const int rc = testRun ? posix_spawn(&pid, program, &actions, &attr, argv.data(), environ)
                         : posix_spawnp(&pid, program, &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return;  // no opener: nothing to report, as the game expects

  // Reaped by a thread of its own, so no zombie stays and the game never waits.
  try {
    std::thread([pid] {
      int st = 0;
      while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (...) {
    // No thread to spare: the child is reaped when the game ends.
  }
}
