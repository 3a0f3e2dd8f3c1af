// The stores of the screen benchmarks and their anchor tables for the sqlite3 shell.
#include "bench/screen_stores.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <cwctype>
#include <functional>
#include <chrono>
#include <vector>

#include "core/utf8.h"
#include "screens/module_table.h"
#include "store/catalogue.h"
#include "store/store.h"

// Fills the benchmark stores with records computed from an index alone, and writes the same module
// records into a plain SQLite file so that the sqlite3 shell can be timed on a matching list
// query. FillStores or FillAppointmentsWithAlarms must run first, since they set StoreSize, which
// the name and record builders depend on. ModuleRecord feeds both the stores and
// WriteAnchorTables, whose tables are queried with the text from AnchorListQuery through RunShell.
// Separately, BenchProgram keeps one driver alive for as long as callers ask for the same name.
extern char** environ;

namespace bench {
namespace {

// The ten module codes, in the order of the home screen.
constexpr std::array<int, 10> kModuleCodes{2, 1, 3, 4, 5, 11, 10, 7, 8, 9};
constexpr int kMembersPerTeam = 100;

const wchar_t* const kSyllables[] = {L"al", L"Bri", L"co", L"Dex", L"el", L"fa", L"Gor", L"hu",
                                     L"ix", L"Jo", L"ka", L"Lum", L"mé", L"No", L"or", L"pa",
                                     L"Qui", L"ra", L"Sto", L"tu", L"Ul", L"ve", L"Wy", L"zé"};
constexpr int kSyllableCount = static_cast<int>(std::size(kSyllables));

// Records per store, set by the two fill functions. StoreName and SourceName take a remainder by
// it, so it must not be 0 when they run.
int StoreSize = 0;

// A day of March 2024 that is never the benchmarks' day (the 14th): 1 to 28 without it.
int DayOf(int i) {
  // The remainder gives 1 to 27, and days from 14 on move up by one: i = 12 gives 13, i = 13 gives
  // 15, i = 26 gives 28.
  int day = 1 + i % 27;
  return day >= 14 ? day + 1 : day;
}
std::wstring TwoDigits(int n) { return (n < 10 ? L"0" : L"") + std::to_wstring(n); }
std::wstring DateOf(int i) { return L"03/" + TwoDigits(DayOf(i)) + L"/2024"; }

// The name a box of `source` offers for the i-th record that names one.
std::wstring SourceName(const qv::NameSource& source, int i) {
  int pick = static_cast<int>((static_cast<long long>(i) * 31) % StoreSize);
  if (source.conditionValue != nullptr) {  // industries on even indexes, categories on odd ones
    // Keeps the pair that was picked but takes its even or odd member, matching the kinds that
    // FillStores writes to IndCatStore; change both together.
    pick = 2 * (pick / 2) + (std::wstring(source.conditionValue) == qv::IndustryKind ? 0 : 1);
    // With an odd size the last pair is half empty: of five records, pick 4 becomes 5 for a
    // category and steps back to 3.
    if (pick >= StoreSize) pick -= 2;
  }
  return StoreName(source.store, pick);
}

// Property numbers start at 1. A number of 0 or past the record's end is dropped, so ModuleRecord
// need not check whether a field has a sort key or month property.
void Put(qv::RecordValues& record, int property, std::wstring text) {
  if (property > 0 && property <= static_cast<int>(record.size()))
    record[static_cast<std::size_t>(property) - 1] = std::move(text);
}

// Later steps overwrite earlier ones that name the same property, so their order decides the final
// text.
qv::RecordValues ModuleRecord(const qv::ModuleScreenParams& m, int i, bool alarms) {
  qv::RecordValues record(static_cast<std::size_t>(qv::FindStoreInfo(m.storeName)->propertyCount));
  Put(record, 1, std::to_wstring(i + 1));
  Put(record, m.keyProperty, StoreName(m.storeName, i));
  for (const qv::ListFilter& filter : m.filters)
    if (filter.kind == qv::FilterKind::Names) Put(record, filter.comparedProperty, SourceName(filter.sources[0], i));
  for (const qv::FormField& field : m.fields) {
    if (field.lookup.store != nullptr) Put(record, field.property, SourceName(field.lookup, i));
    if (field.kind == qv::FieldKind::Date) {
      Put(record, field.property, DateOf(i));
      // Year first, so that comparing the texts also orders them by date, which the month-first
      // display text would not do across years.
      Put(record, field.sortKeyProperty, L"2024/03/" + TwoDigits(DayOf(i)));
      Put(record, field.monthProperty, L"March 2024");
    }
  }
  if (m.dateFilter.modeControlId != 0) {
    Put(record, m.dateFilter.monthProperty, L"March 2024");
    Put(record, m.dateFilter.dateProperty, DateOf(i));
  }
  if (m.sortProperty != m.keyProperty) Put(record, m.sortProperty, L"2024/03/" + TwoDigits(DayOf(i)));
  if (alarms && m.storeName == std::wstring(qv::AppointmentStore)) {
    // The date and minute form that the reminder scan's minute check compares with the clock; i =
    // 75 gives "03/23/2024 09:15".
    Put(record, 11, DateOf(i) + L" 09:" + TwoDigits(i % 60));
    Put(record, 12, DateOf(i) + L" 10:" + TwoDigits(i % 60));
  }
  return record;
}

void FillStore(const std::wstring& store, const std::function<qv::RecordValues(int)>& make) {
  qv::StoreHandle handle = qv::OpenStore(store);
  for (int i = 0; i < StoreSize; ++i) qv::WriteNewRecord(handle, make(i));
  qv::CloseStore(handle);
}

struct Running {
  std::string name;
  std::unique_ptr<ce::test::Driver> driver;
};
Running Program;

}  // namespace

ce::test::Driver& BenchProgram(const std::string& name,
                               const std::function<void(ce::test::Driver&)>& prepare) {
  if (Program.driver && Program.name == name) return *Program.driver;
  EndBenchProgram();
  // The old driver is already gone here, so two never exist together; a reference returned for
  // another name is dead from then on.
  Program.driver = std::make_unique<ce::test::Driver>();
  prepare(*Program.driver);
  // Named only once prepare has returned, so a preparation that throws is not later taken for a
  // ready program.
  Program.name = name;
  return *Program.driver;
}

void EndBenchProgram() {
  Program.driver.reset();
  Program.name.clear();
}

std::wstring StoreName(const std::wstring& store, int i) {
  // A permutation of 0..size-1, so that store order is not name order.
  const int k = static_cast<int>((static_cast<long long>(i) * 7919) % StoreSize);
  // k is written in base 24, one syllable per digit, with the middle one shifted by the length of
  // the store's name. The number at the end keeps names distinct even where syllables repeat.
  std::wstring name = std::wstring(kSyllables[k % kSyllableCount]) +
                      kSyllables[(k / kSyllableCount + store.size()) % kSyllableCount] +
                      kSyllables[(k / (kSyllableCount * kSyllableCount)) % kSyllableCount];
  if (k % 5 == 0) name[0] = static_cast<wchar_t>(std::towlower(name[0]));
  // Runs after the lowering, so a k divisible by both 5 and 7, such as 35, ends up with a capital.
  if (k % 7 == 0) name[0] = static_cast<wchar_t>(std::towupper(name[0]));
  return name + L" " + std::to_wstring(k);
}

void FillStores(int size) {
  StoreSize = size;
  qv::CreateWinMainStores();
  qv::StoreTransaction group;
  for (int code : kModuleCodes) {
    const qv::ModuleScreenParams& m = *qv::FindModuleParams(code);
    FillStore(m.storeName, [&](int i) { return ModuleRecord(m, i, false); });
  }
  FillStore(qv::TeamsStore, [](int i) { return qv::RecordValues{std::to_wstring(i + 1), StoreName(qv::TeamsStore, i)}; });
  FillStore(qv::MembersStore, [](int i) {
    // Members 0 to 99 join team 0, the next hundred team 1, so only the first teams have members.
    return qv::RecordValues{std::to_wstring(i + 1), StoreName(qv::TeamsStore, i / kMembersPerTeam),
                            StoreName(qv::MembersStore, i)};
  });
  FillStore(qv::IndCatStore, [](int i) {
    return qv::RecordValues{StoreName(qv::IndCatStore, i), i % 2 == 0 ? qv::IndustryKind : qv::CategoryKind};
  });
  group.Commit();
}

void FillAppointmentsWithAlarms(int size) {
  StoreSize = size;
  qv::CreateWinMainStores();
  qv::StoreTransaction group;
  const qv::ModuleScreenParams& m = *qv::FindModuleParams(9);
  // Only this store is filled: names pointing to other stores are computed by StoreName, not read
  // from them.
  FillStore(m.storeName, [&](int i) { return ModuleRecord(m, i, true); });
  group.Commit();
}

void WriteAnchorTables(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return;
  // One transaction for all the tables, as SQLite would otherwise commit each insert on its own.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (int code : kModuleCodes) {
    const qv::ModuleScreenParams& m = *qv::FindModuleParams(code);
    const int count = qv::FindStoreInfo(m.storeName)->propertyCount;
    std::string columns, marks;
    for (int p = 1; p <= count; ++p) {
      columns += (p > 1 ? ", p" : "p") + std::to_string(p) + " TEXT";
      marks += p > 1 ? ", ?" : "?";
    }
    const std::string table = "m" + std::to_string(code);
    sqlite3_exec(db, ("CREATE TABLE " + table + "(" + columns + ")").c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, ("INSERT INTO " + table + " VALUES(" + marks + ")").c_str(), -1, &insert, nullptr);
    for (int i = 0; i < StoreSize; ++i) {
      const qv::RecordValues record = ModuleRecord(m, i, false);
      for (int p = 1; p <= count; ++p) {
        const std::string text = qv::Utf8FromWide(record[static_cast<std::size_t>(p) - 1]);
        // SQLite must copy the text, because the string is destroyed before the insert is stepped.
        sqlite3_bind_text(insert, p, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

std::string AnchorListQuery(const qv::ModuleScreenParams& m) {
  std::string sql = "SELECT ";
  for (const qv::ListColumn& column : m.columns) sql += "p" + std::to_string(column.property) + ", ";
  // The record number always comes last, which also closes the comma left by the columns.
  sql += "p1 FROM m" + std::to_string(m.moduleCode);
  if (m.dateFilter.modeControlId != 0)
    sql += " WHERE p" + std::to_string(m.dateFilter.monthProperty) + " = 'March 2024'";
  // Names start in either case at random, so the order is taken on lowered text.
  return sql + " ORDER BY lower(p" + std::to_string(m.sortProperty) + ");";
}

// Returns the seconds from spawning the shell to its exit, so its start and the opening of the
// file count too. The result is -1 when it cannot be spawned, is killed or exits with a nonzero
// status.
double RunShell(const std::filesystem::path& file, const std::string& sql) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string path = file.string();
  std::vector<char*> argv{const_cast<char*>("sqlite3"), const_cast<char*>("-batch"), path.data(),
                          const_cast<char*>(sql.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int status = 0;
  const bool ran = posix_spawnp(&child, "sqlite3", &actions, nullptr, argv.data(), environ) == 0 &&
                   waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!ran) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
