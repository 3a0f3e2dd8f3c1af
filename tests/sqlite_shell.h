// Another program on the records file, as a user's desktop brings one: the sqlite3 shell,
// started on the file and given SQL through its input. It can be killed as a crash or a power
// cut ends a program, leaving what it had written where SQLite had put it.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

extern char** environ;

namespace qv::testing {

// The sqlite3 shell started on a file, as a user starts it: it opens the file at once, reads
// nothing, and then runs what it is given.
class SqliteShell {
 public:
  explicit SqliteShell(const std::filesystem::path& file) {
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    std::string program = "sqlite3";
    std::string path = file.string();
    char* argv[] = {program.data(), path.data(), nullptr};
    if (posix_spawnp(&pid_, "sqlite3", &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    in_ = input[1];
    out_ = output[0];
  }
  ~SqliteShell() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    Kill();
  }
  SqliteShell(const SqliteShell&) = delete;
  SqliteShell& operator=(const SqliteShell&) = delete;

  // Whether the shell has `file` open, as its descriptors show.
  bool HasOpen(const std::filesystem::path& file) const {
    std::error_code error;
    const std::filesystem::path wanted = std::filesystem::canonical(file, error);
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", error)) {
      std::error_code unreadable;
      if (std::filesystem::read_symlink(fd.path(), unreadable) == wanted) return true;
    }
    return false;
  }

  // Runs `sql` and gives what the shell printed, errors included.
  std::string Run(const std::string& sql) {
    constexpr std::string_view kDone = "quorvel-test-done\n";
    const std::string text = sql + "\n.print " + std::string(kDone);
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "(not written)";
    std::string printed;
    char buffer[4096];
    while (!printed.ends_with(kDone)) {
      const ssize_t got = read(out_, buffer, sizeof buffer);
      if (got <= 0) return printed + "(the shell ended)";
      printed.append(buffer, static_cast<size_t>(got));
    }
    return printed.substr(0, printed.size() - kDone.size());
  }

  // Ends the shell at once, as a crash would: it closes nothing and takes nothing in.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
};

}  // namespace qv::testing
