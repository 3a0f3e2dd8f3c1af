// Store passes at the size a real user reaches: 10 000 records of 30 properties in one store.
// Run by hand: build/bench/quorvel_bench --benchmark_filter=Store
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/objectstore.h"
#include "store/links.h"
#include "store/records.h"
#include "store/store.h"

namespace {

constexpr int kRecords = 10000;
constexpr int kProperties = 30;
constexpr int kLinkProperty = 6;
const std::wstring kStore = L"Quorvel_Bench";

// A device folder of its own, filled once for every benchmark of the run and removed at exit.
class BenchDeviceFolder {
 public:
  BenchDeviceFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    root_ = pattern;
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    ce::CloseObjectStore();
    qv::StoreTransaction group;
    qv::CreateStore(kStore);
    qv::StoreHandle store = qv::OpenStore(kStore);
    for (int i = 1; i <= kRecords; ++i) {
      qv::RecordValues values;
      values.push_back(std::to_wstring(i));
      for (int n = 2; n <= kProperties; ++n)
        values.push_back(n == kLinkProperty ? L"Acme Holdings"
                                            : L"Property " + std::to_wstring(n) + L" of record " +
                                                  std::to_wstring(i));
      qv::WriteNewRecord(store, values);
    }
    qv::CloseStore(store);
    group.Commit();
  }
  ~BenchDeviceFolder() {
    ce::CloseObjectStore();
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }

 private:
  std::filesystem::path root_;
};

void EnsureFilled() { static BenchDeviceFolder folder; }

void StoreFullPass(benchmark::State& state) {
  EnsureFilled();
  for (auto _ : state) {
    std::size_t characters = 0;
    qv::StorePass(kStore, [&](qv::ObjectId, qv::RecordValues& values) {
      characters += values[1].size();
      return qv::PassAction::Keep;
    });
    benchmark::DoNotOptimize(characters);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(StoreFullPass)->Unit(benchmark::kMillisecond);

void StoreNumberingPass(benchmark::State& state) {
  EnsureFilled();
  for (auto _ : state) benchmark::DoNotOptimize(qv::NextRecordNumber(kStore));
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(StoreNumberingPass)->Unit(benchmark::kMillisecond);

// Every record holds the name, so each run rewrites all 10 000; runs alternate the two names.
void StoreOnePropertyCascade(benchmark::State& state) {
  EnsureFilled();
  const qv::NameLink link{kStore.c_str(), kLinkProperty};
  std::wstring from = L"Acme Holdings", to = L"Acme Group";
  for (auto _ : state) {
    qv::RenameLink(link, from, to);
    std::swap(from, to);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(StoreOnePropertyCascade)->Unit(benchmark::kMillisecond);

// Empties a second store of 10 000 records and writes them again in one group, as a restore
// replaces each store; the bench store before it stays in place.
void StoreReplaceAll(benchmark::State& state) {
  EnsureFilled();
  const std::wstring replaced = L"Quorvel_Bench_Replaced";
  qv::CreateStore(replaced);
  std::vector<qv::RecordValues> records = qv::ReadAllRecords(kStore);
  for (auto _ : state) {
    qv::StoreTransaction group;
    qv::EmptyStore(replaced);
    qv::StoreHandle store = qv::OpenStore(replaced);
    for (const qv::RecordValues& values : records) qv::WriteNewRecord(store, values);
    qv::CloseStore(store);
    benchmark::DoNotOptimize(group.Commit());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(StoreReplaceAll)->Unit(benchmark::kMillisecond);

}  // namespace
