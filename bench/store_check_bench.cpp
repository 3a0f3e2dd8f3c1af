// What the start-up check of the records file costs at 100 000 records, beside the sqlite3
// shell: opening the same file and reading one table (what any start needs), and a full
// PRAGMA quick_check (what checking every page would cost). The counter "x_sqlite" is our time
// divided by the shell's. Run by hand: build/bench/quorvel_bench --benchmark_filter=StoreFileCheck
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/device_folder.h"
#include "platform/objectstore.h"
#include "store/catalogue.h"
#include "store/store.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRecords = 100000;

// A device folder of its own whose thirteen backed-up stores hold kRecords records between
// them; removed at exit.
const fs::path& FilledStoreFile() {
  static const fs::path file = [] {
    static char pattern[] = "/tmp/quorvel-check-bench-XXXXXX";
    fs::path folder = mkdtemp(pattern);
    std::atexit([] { fs::remove_all(pattern); });
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    ce::CloseObjectStore();
    qv::StoreTransaction group;
    qv::CreateWinMainStores();
    int written = 0;
    for (const qv::StoreInfo& info : qv::StoreCatalogue) {
      if (!info.backupSection) continue;
      qv::StoreHandle store = qv::OpenStore(info.name);
      for (int r = 1; r <= kRecords / 13 + 1 && written < kRecords; ++r, ++written) {
        qv::RecordValues values{std::to_wstring(r)};
        for (int n = 2; n <= info.propertyCount; ++n)
          values.push_back(L"Field " + std::to_wstring(n) + L" of record " + std::to_wstring(r));
        qv::WriteNewRecord(store, values);
      }
      qv::CloseStore(store);
    }
    group.Commit();
    ce::CloseObjectStore();
    return ce::DeviceFolder() / "quorvel.db";
  }();
  return file;
}

// Seconds the sqlite3 shell takes to run `sql` on the file, printing to /dev/null; negative
// when it could not be run.
double ShellSeconds(const std::string& sql) {
  std::string program = "sqlite3";
  std::string file = FilledStoreFile().string();
  std::string statement = sql;
  char* argv[] = {program.data(), file.data(), statement.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  auto start = Clock::now();
  pid_t pid = 0;
  int status = 0;
  bool ran = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ) == 0 &&
             waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return ran ? seconds : -1.0;
}

// Times `ours` once per iteration (a closed store file each time) and sets the ratio to the
// shell's median of five runs of `shellSql`.
template <class Ours>
void MeasureBesideShell(benchmark::State& state, Ours ours, const std::string& shellSql) {
  FilledStoreFile();
  double total = 0;
  for (auto _ : state) {
    ce::CloseObjectStore();
    auto start = Clock::now();
    benchmark::DoNotOptimize(ours());
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  ce::CloseObjectStore();
  double runs[5];
  for (double& run : runs) run = ShellSeconds(shellSql);
  std::sort(std::begin(runs), std::end(runs));
  if (runs[0] < 0) {
    state.SkipWithError("the sqlite3 shell could not be run");
    return;
  }
  state.counters["x_sqlite"] = total / static_cast<double>(state.iterations()) / runs[2];
  state.counters["records"] = kRecords;
}

// The start-up check: open, tables, first and last record of every store, a write begun.
void StoreFileCheck(benchmark::State& state) {
  MeasureBesideShell(state, [] { return ce::ObjectStoreProblem(); }, "SELECT count(*) FROM stores");
}
BENCHMARK(StoreFileCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// What a full check of every page at each start would cost, in this process.
void StoreFileCheckQuickCheck(benchmark::State& state) {
  auto quickCheck = [] {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(FilledStoreFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
  };
  MeasureBesideShell(state, quickCheck, "PRAGMA quick_check");
}
BENCHMARK(StoreFileCheckQuickCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
