// Backup and restore of 100 000 records, each measured against what the sqlite3 shell needs to
// .dump the same database and to load that dump into a new one. The counter "x_sqlite" is the
// ratio: our time divided by the shell's. Run by hand; it needs the sqlite3 shell on the PATH.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

constexpr int kRecords = 100000;

// A device folder of its own, holding the thirteen stores with kRecords records between them.
struct Device {
  fs::path folder;
  fs::path database;
  fs::path backup;
  fs::path dump;
};

const Device& FilledDevice() {
  static const Device device = [] {
    Device d;
    static char pattern[] = "/tmp/quorvel-bench-XXXXXX";  // outlives every destructor at exit
    d.folder = mkdtemp(pattern);
    std::atexit([] { fs::remove_all(pattern); });
    setenv("XDG_DATA_HOME", d.folder.c_str(), 1);
    ce::CloseObjectStore();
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
    return d;
  }();
  return device;
}

// Runs the sqlite3 shell with `args`, its input and output redirected to files; seconds taken,
// or a negative value when the shell could not be run.
double TimeSqliteShell(const std::vector<std::string>& args, const fs::path& in, const fs::path& out) {
  std::vector<char*> argv;
  std::string program = "sqlite3";
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  auto start = Clock::now();
  pid_t pid = 0;
  int status = 0;
  bool ran = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ) == 0 &&
             waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return ran ? seconds : -1.0;
}

double SqliteDumpSeconds() {
  const Device& d = FilledDevice();
  return TimeSqliteShell({d.database.string(), ".dump"}, "/dev/null", d.dump);
}

double SqliteLoadSeconds() {
  const Device& d = FilledDevice();
  if (!fs::exists(d.dump)) SqliteDumpSeconds();
  fs::path loaded = d.folder / "loaded.db";
  fs::remove(loaded);
  return TimeSqliteShell({loaded.string()}, d.dump, "/dev/null");
}

// Times `ours` once per iteration and reports it against the shell's time for the same job.
template <class Ours>
void MeasureAgainstShell(benchmark::State& state, Ours ours, double (*shell)()) {
  double ourTotal = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(ours());
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    ourTotal += seconds;
  }
  double shellSeconds = 0;
  for (int i = 0; i < 3; ++i) {
    double once = shell();
    shellSeconds = once < 0 || shellSeconds < 0 ? -1.0 : shellSeconds + once / 3;
  }
  if (shellSeconds <= 0) {
    state.SkipWithError("the sqlite3 shell could not be run");
    return;
  }
  state.counters["x_sqlite"] = ourTotal / static_cast<double>(state.iterations()) / shellSeconds;
  state.counters["records"] = kRecords;
}

void BM_Backup(benchmark::State& state) {
  const Device& d = FilledDevice();
  MeasureAgainstShell(state, [&] { return qv::WriteBackupFile(d.backup.wstring()); }, SqliteDumpSeconds);
}
BENCHMARK(BM_Backup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Restore(benchmark::State& state) {
  const Device& d = FilledDevice();
  qv::WriteBackupFile(d.backup.wstring());
  MeasureAgainstShell(state, [&] { return qv::RestoreBackupFile(d.backup.wstring()); }, SqliteLoadSeconds);
}
BENCHMARK(BM_Restore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
