// What the start-up check of the records file costs, beside the sqlite3 shell on the same file:
//   StoreFileCheck/N           a file whose thirteen backed-up stores hold N records each, closed
//                              cleanly; the shell opens it and reads one table (what any start
//                              needs)
//   StoreFileCheckAfterKill/N  the same file after another program rewrote every record in one
//                              write and was killed before it took its log in: the start must
//                              read the file with the log, whose index a crash leaves stale; the
//                              shell (read-only, so that it takes nothing in when it ends) must
//                              rebuild that index to read one table
//   StoreFileCheckQuickCheck   what a full PRAGMA quick_check of every page would cost instead
// The counter "x_sqlite" is our time divided by the shell's median of five runs. Run by hand
// (the largest file takes a minute to make and about a gigabyte in the temporary folder):
//   build/bench/quorvel_bench --benchmark_filter=StoreFileCheck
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
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/device_folder.h"
#include "platform/objectstore.h"
#include "store/catalogue.h"
#include "store/store.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The temporary folder of the run; removed at exit.
const fs::path& RunFolder() {
  static const fs::path folder = [] {
    static char pattern[] = "/tmp/quorvel-check-bench-XXXXXX";
    fs::path made = mkdtemp(pattern);
    std::atexit([] { fs::remove_all(pattern); });
    return made;
  }();
  return folder;
}

// Points the device folder at a folder of the run's own, made at first use.
fs::path UseDeviceFolder(const std::string& name) {
  const fs::path home = RunFolder() / name;
  fs::create_directories(home);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  ce::CloseObjectStore();
  return ce::DeviceFolder() / "quorvel.db";
}

// A records file whose thirteen backed-up stores hold `perStore` records each, made once.
fs::path FilledStoreFile(int perStore) {
  static std::map<int, fs::path> made;
  if (auto it = made.find(perStore); it != made.end()) {
    UseDeviceFolder("filled-" + std::to_string(perStore));
    return it->second;
  }
  const fs::path file = UseDeviceFolder("filled-" + std::to_string(perStore));
  qv::StoreTransaction group;
  qv::CreateWinMainStores();
  for (const qv::StoreInfo& info : qv::StoreCatalogue) {
    if (!info.backupSection) continue;
    qv::StoreHandle store = qv::OpenStore(info.name);
    for (int r = 1; r <= perStore; ++r) {
      qv::RecordValues values{std::to_wstring(r)};
      for (int n = 2; n <= info.propertyCount; ++n)
        values.push_back(L"Field " + std::to_wstring(n) + L" of record " + std::to_wstring(r));
      qv::WriteNewRecord(store, values);
    }
    qv::CloseStore(store);
  }
  group.Commit();
  ce::CloseObjectStore();
  return made[perStore] = file;
}

// The files of a records file's folder as another program left it: the file, its log and the
// log's index.
const char* const kKept[] = {"", "-wal", "-shm"};

// The filled file after another program rewrote every record in one write and was killed: its
// connection ends with no checkpoint, as a kill leaves it, and the log's index is zeroed (what a
// stale one costs is the same rebuild). The folder is kept aside, to be laid down anew before
// every run.
fs::path KilledWriterFolder(int perStore) {
  static std::map<int, fs::path> made;
  const fs::path aside = RunFolder() / ("killed-" + std::to_string(perStore));
  if (!made.count(perStore)) {
    const fs::path filled = FilledStoreFile(perStore);
    fs::create_directories(aside);
    fs::copy_file(filled, aside / "quorvel.db");
    sqlite3* db = nullptr;
    sqlite3_open((aside / "quorvel.db").c_str(), &db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // One empty property more for every record; || makes text of blobs, so the whole is made a
    // blob again, as a record is stored.
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE records SET props = CAST(props || x'00' AS BLOB)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    const fs::path index = aside / "quorvel.db-shm";
    fs::resize_file(index, 0);
    fs::resize_file(index, 32768);
    made[perStore] = aside;
  }
  return aside;
}

// Lays the killed writer's folder down as the device folder's records file.
fs::path LayKilledWriterFolder(int perStore) {
  const fs::path aside = KilledWriterFolder(perStore);
  const fs::path file = UseDeviceFolder("check-" + std::to_string(perStore));
  for (const char* suffix : kKept) {
    fs::copy_file(aside / ("quorvel.db" + std::string(suffix)), file.string() + suffix,
                  fs::copy_options::overwrite_existing);
  }
  return file;
}

// Seconds the sqlite3 shell takes to run `sql` on the file with `options`, printing to
// /dev/null; negative when it could not be run.
double ShellSeconds(const fs::path& file, const std::string& sql, const std::vector<std::string>& options = {}) {
  std::vector<std::string> words{"sqlite3"};
  words.insert(words.end(), options.begin(), options.end());
  words.push_back(file.string());
  words.push_back(sql);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  auto start = Clock::now();
  pid_t pid = 0;
  int status = 0;
  bool ran = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv.data(), environ) == 0 &&
             waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return ran ? seconds : -1.0;
}

// Times `ours` once per iteration, after `prepare` (untimed) has laid the file down, and sets
// the ratio to the median of five runs of `shell` (each after `prepare` too).
void MeasureBesideShell(benchmark::State& state, const std::function<void()>& prepare,
                        const std::function<double()>& ours, const std::function<double()>& shell) {
  double total = 0;
  for (auto _ : state) {
    prepare();
    const double seconds = ours();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  ce::CloseObjectStore();
  double runs[5];
  for (double& run : runs) {
    prepare();
    run = shell();
  }
  std::sort(std::begin(runs), std::end(runs));
  if (runs[0] < 0) {
    state.SkipWithError("the sqlite3 shell could not be run");
    return;
  }
  state.counters["x_sqlite"] = total / static_cast<double>(state.iterations()) / runs[2];
  state.counters["records"] = static_cast<double>(state.range(0)) * 13;
}

// The start-up check, timed; the file is closed before it (untimed). A check that refuses the
// file is no check of it: the run fails.
double TimedCheck(benchmark::State& state) {
  ce::CloseObjectStore();
  const auto start = Clock::now();
  const std::wstring problem = qv::StoreFileProblem();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!problem.empty()) state.SkipWithError("the check refused the file");
  return seconds;
}

// The start-up check of a file closed cleanly: open, schema, the stores and their index, first
// and last record of every store, the password store whole, a write begun.
void StoreFileCheck(benchmark::State& state) {
  const int perStore = static_cast<int>(state.range(0));
  const fs::path file = FilledStoreFile(perStore);
  MeasureBesideShell(
      state, [] {}, [&] { return TimedCheck(state); }, [&] { return ShellSeconds(file, "SELECT count(*) FROM stores"); });
}
BENCHMARK(StoreFileCheck)->Arg(100000 / 13)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same check of what a killed writer left: the log read with an index rebuilt.
void StoreFileCheckAfterKill(benchmark::State& state) {
  const int perStore = static_cast<int>(state.range(0));
  fs::path file;
  MeasureBesideShell(
      state, [&] { ce::CloseObjectStore(); file = LayKilledWriterFolder(perStore); }, [&] { return TimedCheck(state); },
      [&] { return ShellSeconds(file, "SELECT count(*) FROM stores", {"-readonly"}); });
}
BENCHMARK(StoreFileCheckAfterKill)->Arg(100000 / 13)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// What a full check of every page at each start would cost, in this process.
void StoreFileCheckQuickCheck(benchmark::State& state) {
  const fs::path file = FilledStoreFile(static_cast<int>(state.range(0)));
  auto quickCheck = [&] {
    const auto start = Clock::now();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
      sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  MeasureBesideShell(state, [] {}, quickCheck, [&] { return ShellSeconds(file, "PRAGMA quick_check"); });
}
BENCHMARK(StoreFileCheckQuickCheck)->Arg(100000 / 13)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
