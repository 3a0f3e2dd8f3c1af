// The families at the size a real user reaches: a list refill with a search prefix over 10 000
// accounts, and an account rename carried into seven holding stores of 10 000 records each.
// Run by hand: build/bench/quorvel_bench --benchmark_filter=Families
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "modules/customers/accounts/accounts.h"
#include "platform/objectstore.h"
#include "screens/list_fill.h"
#include "store/catalogue.h"
#include "store/links.h"

namespace {

constexpr int kRecords = 10000;

// Adds `count` records of `properties` texts to the store; property `link` names "Acme" in
// every tenth record and "Rare" in ten others, and a task is of type "Account".
void Seed(const std::wstring& store, int properties, int link) {
  qv::CreateStore(store);
  qv::StoreHandle handle = qv::OpenStore(store);
  for (int i = 1; i <= kRecords; ++i) {
    qv::RecordValues values(static_cast<std::size_t>(properties), L"some stored text");
    values[0] = std::to_wstring(i);
    values[1] = L"Name " + std::to_wstring(i * 7919 % kRecords);
    values[static_cast<std::size_t>(link) - 1] = i % 10 == 0     ? L"Acme"
                                                 : i % 1000 == 1 ? L"Rare"
                                                                 : L"Other " + std::to_wstring(i);
    if (store == qv::TasksStore) values[8] = L"Account";
    qv::WriteNewRecord(handle, values);
  }
  qv::CloseStore(handle);
}

// One device folder for the run, filled once and removed at exit.
struct FamiliesBenchFolder {
  std::filesystem::path root;
  FamiliesBenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-families-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    root = pattern;
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    ce::CloseObjectStore();
    qv::StoreTransaction group;
    Seed(qv::AccountsStore, 26, 4);
    for (const qv::NameLink& link : qv::Links(qv::LinkedName::Account).rename)
      Seed(link.store, qv::FindStoreInfo(link.store)->propertyCount, link.property);
    group.Commit();
  }
  ~FamiliesBenchFolder() {
    ce::CloseObjectStore();
    std::error_code ignored;
    if (!root.empty()) std::filesystem::remove_all(root, ignored);
  }
};

void Filled() { static FamiliesBenchFolder folder; }

void FamiliesListRefillBySearch(benchmark::State& state) {
  Filled();
  qv::AccountIndustryFilterText = L"All";
  qv::AccountSearchText = L"name 1";
  for (auto _ : state) benchmark::DoNotOptimize(qv::FillModuleRows(qv::AccountScreenParams, true));
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(FamiliesListRefillBySearch)->Unit(benchmark::kMillisecond);

// Each run renames `name` and the next one renames it back. "Acme" has 1 000 holders in each of
// the seven stores, so those runs are mostly rewrites; "Rare" has ten, as a usual account does,
// so those runs are mostly the seven passes.
void FamiliesAccountRenameCascade(benchmark::State& state, const wchar_t* name) {
  Filled();
  const std::wstring from = name, to = from + L" Ltd";
  bool forth = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(forth ? qv::AccountRenameCascade(from, to)
                                   : qv::AccountRenameCascade(to, from));
    forth = !forth;
  }
  state.SetItemsProcessed(state.iterations() * 7 * kRecords);
}
BENCHMARK_CAPTURE(FamiliesAccountRenameCascade, Acme, L"Acme")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FamiliesAccountRenameCascade, Rare, L"Rare")->Unit(benchmark::kMillisecond);

}  // namespace
