/*
 * Runs a program to its end with stdout and stderr sent to two temporary files and stdin empty,
 * then returns their text with the exit code. Output goes to files rather than pipes, so a child
 * that writes a lot cannot block on a full pipe while the parent waits.
 */
#include "tests/support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testing_support {
namespace {
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnv) {
  char outPath[] = "/tmp/mr-out-XXXXXX";
  char errPath[] = "/tmp/mr-err-XXXXXX";
  // mkstemp writes the real names over the X's, so the arrays must be writable; the same paths are
  // read and unlinked below.
  int outFd = mkstemp(outPath), errFd = mkstemp(errPath);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

  // argv points into these strings, so all are stored before the first pointer is taken; a later
  // insertion could move them.
  std::vector<std::string> argStore{program};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore;
  // The game's language at first start is the locale's: children get none unless a test gives
  // one, so they all start in English whatever this machine's locale is.
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // Only inherited entries are filtered; extraEnv is added afterwards, so a test can still set
    // LANG.
    if (name != "LANGUAGE" && name != "LC_ALL" && name != "LC_MESSAGES" && name != "LANG")
      envStore.push_back(entry);
  }
  envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  ProcessResult r;
  pid_t pid;
  if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives 128 plus its number, as a shell does: signal 9 gives 137.
    // If the spawn fails, exitCode stays -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(outFd);
  close(errFd);
  r.stdoutText = Slurp(outPath);
  r.stderrText = Slurp(errPath);
  unlink(outPath);
  unlink(errPath);
  return r;
}

ProcessResult RunBinary(const std::vector<std::string>& args,
                        const std::vector<std::string>& extraEnv) {
  return RunProcess(MR_BINARY, args, extraEnv);
}

}  // namespace testing_support
