// Backup and restore of 1 000 000 records, each beside what the sqlite3 shell needs for the same
// rows: `.dump` of the database, and loading that dump into a new one. Each run happens in a
// child process of its own, so that its peak memory can be read: our backup or restore after
// fork (the high-water mark reset first, so the peak counts what the child held, shared pages
// of this process included), the shell as a whole process. Counters:
//   x_sqlite      our time divided by the shell's
//   peak_MB       our peak resident memory;  start_MB  what the child held when it began
//   shell_peak_MB the shell's peak resident memory
// Run by hand (a few minutes, a few GB in the temporary folder; needs the sqlite3 shell):
//   build/bench/quorvel_bench --benchmark_filter='Backup|Restore'
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/backup.h"
#include "platform/device_folder.h"
#include "platform/objectstore.h"
#include "store/store.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRecords = 1'000'000;

// A device folder of its own, holding the thirteen stores with kRecords records between them.
struct Device {
  fs::path folder;
  fs::path database;
  fs::path backup;
  fs::path dump;
};

// Points the object store at the device folder under `root`.
void UseDevice(const fs::path& root) {
  setenv("XDG_DATA_HOME", root.c_str(), 1);
  ce::CloseObjectStore();
}

const Device& FilledDevice() {
  static const Device device = [] {
    Device d;
    static std::string pattern = (fs::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    d.folder = mkdtemp(pattern.data());
    std::atexit([] { fs::remove_all(pattern); });
    UseDevice(d.folder);
    d.database = ce::DeviceFolder() / "quorvel.db";
    d.backup = d.folder / "bench.qvm";
    d.dump = d.folder / "bench.sql";
    const auto& sections = qv::BackupSectionOrder();
    qv::StoreTransaction transaction;
    for (size_t s = 0; s < sections.size(); ++s) {
      qv::CreateStore(sections[s].store);
      qv::StoreHandle store = qv::OpenStore(sections[s].store);
      int count = kRecords / static_cast<int>(sections.size()) + (s < kRecords % sections.size());
      for (int r = 1; r <= count; ++r) {
        qv::RecordValues values{std::to_wstring(r)};
        for (int n = 2; n <= sections[s].fields; ++n) {
          values.push_back(n % 5 == 0 ? L"" : L"Field " + std::to_wstring(n) + L" of record " + std::to_wstring(r));
        }
        qv::WriteNewRecord(store, values);
      }
      qv::CloseStore(store);
    }
    transaction.Commit();
    ce::CloseObjectStore();
    return d;
  }();
  return device;
}

// One measured run: seconds, and the peak resident memory in MB.
struct Run {
  double seconds = -1;
  double peakMb = 0;
  double startMb = 0;
};

double ResidentMb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::char_traits<char>::length(field)) / 1024;
  }
  return 0;
}

// Runs `job` in a child process on the device under `root`, after `prepare` (not timed); a
// negative time when it failed.
Run InChild(const fs::path& root, const std::function<bool()>& job, const std::function<void()>& prepare = {}) {
  ce::CloseObjectStore();  // a connection is never carried across fork
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(pipeFds[0]);
    UseDevice(root);
    if (prepare) prepare();
    std::ofstream("/proc/self/clear_refs") << "5";  // the high-water mark starts from here
    Run run;
    run.startMb = ResidentMb("VmRSS:");
    auto start = Clock::now();
    bool ok = job();
    run.seconds = ok ? std::chrono::duration<double>(Clock::now() - start).count() : -1;
    ce::CloseObjectStore();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    run.peakMb = usage.ru_maxrss / 1024.0;
    ssize_t ignored = write(pipeFds[1], &run, sizeof run);
    (void)ignored;
    _exit(0);
  }
  close(pipeFds[1]);
  Run run;
  if (pid < 0 || read(pipeFds[0], &run, sizeof run) != static_cast<ssize_t>(sizeof run)) run = Run{};
  close(pipeFds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return run;
}

// Runs the sqlite3 shell with `args`, its input and output redirected to files.
Run RunSqliteShell(const std::vector<std::string>& args, const fs::path& in, const fs::path& out) {
  std::vector<std::string> copies = args;
  copies.insert(copies.begin(), "sqlite3");
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  auto start = Clock::now();
  pid_t pid = 0;
  int status = 0;
  rusage usage{};
  bool ran = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ) == 0 &&
             wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  Run run;
  run.seconds = ran ? std::chrono::duration<double>(Clock::now() - start).count() : -1;
  run.peakMb = usage.ru_maxrss / 1024.0;
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

Run SqliteDump() {
  const Device& d = FilledDevice();
  return RunSqliteShell({d.database.string(), ".dump"}, "/dev/null", d.dump);
}

Run SqliteLoad() {
  const Device& d = FilledDevice();
  if (!fs::exists(d.dump)) SqliteDump();
  fs::path loaded = d.folder / "loaded.db";
  fs::remove(loaded);
  Run run = RunSqliteShell({loaded.string()}, d.dump, "/dev/null");
  fs::remove(loaded);
  return run;
}

// Times `ours` in a child once per iteration, then the shell's job three times, and reports the
// medians' ratio and both peaks.
void MeasureAgainstShell(benchmark::State& state, const fs::path& root, const std::function<bool()>& ours,
                         Run (*shell)(), const std::function<void()>& prepare = {}) {
  std::vector<Run> runs;
  for (auto _ : state) {
    Run run = InChild(root, ours, prepare);
    if (run.seconds < 0) {
      state.SkipWithError("our run failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    runs.push_back(run);
  }
  std::vector<Run> shellRuns;
  for (int i = 0; i < 3; ++i) shellRuns.push_back(shell());
  auto median = [](std::vector<Run> list, auto field) {
    std::sort(list.begin(), list.end(), [&](const Run& a, const Run& b) { return a.*field < b.*field; });
    return list[list.size() / 2].*field;
  };
  if (std::any_of(shellRuns.begin(), shellRuns.end(), [](const Run& r) { return r.seconds <= 0; })) {
    state.SkipWithError("the sqlite3 shell could not be run");
    return;
  }
  state.counters["x_sqlite"] = median(runs, &Run::seconds) / median(shellRuns, &Run::seconds);
  state.counters["peak_MB"] = median(runs, &Run::peakMb);
  state.counters["start_MB"] = median(runs, &Run::startMb);
  state.counters["shell_peak_MB"] = median(shellRuns, &Run::peakMb);
  state.counters["records"] = kRecords;
}

bool WriteBenchBackup() {
  return qv::WriteBackupFile(FilledDevice().backup.wstring()) == qv::BackupOutcome::Written;
}

bool RestoreBenchBackup() {
  return qv::RestoreBackupFile(FilledDevice().backup.wstring()) == qv::RestoreOutcome::Restored;
}

void BM_Backup(benchmark::State& state) {
  MeasureAgainstShell(state, FilledDevice().folder, WriteBenchBackup, SqliteDump);
}
BENCHMARK(BM_Backup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The restore a user meets: the stores hold a million records and are replaced by a million.
void BM_Restore(benchmark::State& state) {
  const Device& d = FilledDevice();
  if (!fs::exists(d.backup)) InChild(d.folder, WriteBenchBackup);
  MeasureAgainstShell(state, d.folder, RestoreBenchBackup, SqliteLoad);
}
BENCHMARK(BM_Restore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same file restored into a device that holds no records yet, as the shell loads its dump
// into a new database.
void BM_RestoreIntoEmpty(benchmark::State& state) {
  const Device& d = FilledDevice();
  if (!fs::exists(d.backup)) InChild(d.folder, WriteBenchBackup);
  auto emptyDevice = [] { fs::remove_all(ce::DeviceFolder()); };
  MeasureAgainstShell(state, d.folder / "empty", RestoreBenchBackup, SqliteLoad, emptyDevice);
}
BENCHMARK(BM_RestoreIntoEmpty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
