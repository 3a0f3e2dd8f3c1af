// A pass that only reads and passes over damaged records visits every record of its store that
// can be read, before and after each damaged one, and still reports that it did not read the
// whole store. Damage it cannot go past ends it where it lies, as it ends every other pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/objectstore.h"
#include "store/store.h"
#include "tests/records_file_sql.h"
#include "tests/store/device_folder_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::RunSqlOnFile;

const std::wstring kStore = L"Quorvel_Test";

// The rowid of the n-th record of the store (0-based), in SQL.
std::string NthRecord(int n) {
  return "(SELECT oid FROM records ORDER BY oid LIMIT 1 OFFSET " + std::to_string(n) + ")";
}

// SQL that damages the stored value of the n-th record so that it cannot be decoded: cut short
// inside its second property.
std::string CutShort(int n) {
  return "UPDATE records SET props = substr(props, 1, 4) WHERE oid = " + NthRecord(n) + ";";
}

// Record n: its number, a name, and a third property that the even records share.
RecordValues Record(int n) {
  return {std::to_wstring(n), L"Record number " + std::to_wstring(n), n % 2 == 0 ? L"Acme" : L"Beta"};
}

// The numbers of the records from 0 to end - 1 but those `left out`; only the even ones when
// `even`.
std::vector<std::wstring> Numbers(int end, const std::vector<int>& leftOut, bool even = false) {
  std::vector<std::wstring> numbers;
  for (int n = 0; n < end; ++n)
    if (std::find(leftOut.begin(), leftOut.end(), n) == leftOut.end() && (!even || n % 2 == 0))
      numbers.push_back(std::to_wstring(n));
  return numbers;
}

// Every record number from 0 to count - 1.
std::vector<int> Every(int count) {
  std::vector<int> all;
  for (int n = 0; n < count; ++n) all.push_back(n);
  return all;
}

class ReadPastDamage : public testing::DeviceFolderTest {
 protected:
  // A new store file whose store holds `count` records.
  void FillRecords(int count) {
    ce::CloseObjectStore();
    fs::remove_all(root_ / "quorvel");
    std::vector<RecordValues> records;
    for (int n = 0; n < count; ++n) records.push_back(Record(n));
    StoreTransaction group;
    Fill(kStore, records);
    ASSERT_TRUE(group.Commit());
    ce::CloseObjectStore();
  }
  fs::path File() const { return root_ / "quorvel" / "quorvel.db"; }
  // The property 1 of every record, as a pass that passes over damaged records visits them:
  // whole, in part, and only those whose property 3 is "Acme" (the even ones).
  struct Visited {
    std::vector<std::wstring> whole, part, where;
    bool wholeRead = true, partRead = true, whereRead = true;
  };
  Visited ReadPast() {
    Visited v;
    auto into = [](std::vector<std::wstring>& out) {
      return [&out](ObjectId, const RecordValues& values) {
        out.push_back(values.at(0));
        return PassAction::Keep;
      };
    };
    v.wholeRead = StoreReadPass(kStore, into(v.whole), AtDamagedRecord::PassOver);
    v.partRead = StoreReadPass(kStore, {1}, into(v.part), AtDamagedRecord::PassOver);
    v.whereRead = StoreReadPassWhere(kStore, 3, L"Acme", into(v.where), AtDamagedRecord::PassOver);
    return v;
  }
};

// Every record that can be decoded is visited, whichever records around it are damaged, and
// every pass says it did not read the whole store.
TEST_F(ReadPastDamage, APassThatPassesOverDamageVisitsEveryRecordThatCanBeRead) {
  constexpr int kCount = 20;
  struct Case {
    const char* name;
    std::string damage;
    std::vector<int> damaged;  // the records damaged, in order
  };
  const Case cases[] = {
      {"the first record cut short", CutShort(0), {0}},
      {"a record in the middle cut short", CutShort(9), {9}},
      {"the last record cut short", CutShort(kCount - 1), {kCount - 1}},
      {"a record stored as text", "UPDATE records SET props = 'text' WHERE oid = " + NthRecord(5), {5}},
      {"a record stored as a number", "UPDATE records SET props = 7 WHERE oid = " + NthRecord(5), {5}},
      {"a record of more properties than a record may have",
       "UPDATE records SET props = zeroblob(300) WHERE oid = " + NthRecord(5), {5}},
      {"a record of a property longer than a property may be",
       "UPDATE records SET props = x'c0b802' || zeroblob(20000) WHERE oid = " + NthRecord(5), {5}},
      {"a record longer than any record may be",
       "UPDATE records SET props = zeroblob(20000000) WHERE oid = " + NthRecord(5), {5}},
      {"the first, two together and the last",
       CutShort(0) + CutShort(7) + "UPDATE records SET props = 'x' WHERE oid = " + NthRecord(8) + ";" +
           CutShort(kCount - 1),
       {0, 7, 8, kCount - 1}},
      {"every record", "UPDATE records SET props = 'x';", Every(kCount)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillRecords(kCount);
    RunSqlOnFile(File(), c.damage);
    const std::string counted = testing::QueryText(File(), "SELECT record_count || '/' || last_number FROM stores");

    const Visited v = ReadPast();
    EXPECT_EQ(v.whole, Numbers(kCount, c.damaged));
    EXPECT_EQ(v.part, Numbers(kCount, c.damaged));
    EXPECT_EQ(v.where, Numbers(kCount, c.damaged, true));
    EXPECT_FALSE(v.wholeRead);
    EXPECT_FALSE(v.partRead);
    EXPECT_FALSE(v.whereRead);
    // Every other pass still ends at the first damaged record.
    std::vector<RecordValues> all;
    EXPECT_FALSE(ReadAllRecords(kStore, all));
    EXPECT_EQ(all.size(), static_cast<std::size_t>(c.damaged.front()));
    ce::CloseObjectStore();
    EXPECT_EQ(testing::QueryText(File(), "SELECT record_count || '/' || last_number FROM stores"), counted);
  }
}

// A pass that passes over a record has not read its whole store, even when it then stops; one
// that stops before any damage has. A visitor that asks to write writes nothing and the pass
// reports failure.
TEST_F(ReadPastDamage, APassThatPassedOverARecordIsNeverWholeAndNeverWrites) {
  FillRecords(6);
  RunSqlOnFile(File(), CutShort(2));
  auto stopAt = [](const std::wstring& number) {
    return [number](ObjectId, const RecordValues& values) {
      return values.at(0) == number ? PassAction::Stop : PassAction::Keep;
    };
  };
  EXPECT_TRUE(StoreReadPass(kStore, stopAt(L"1"), AtDamagedRecord::PassOver));
  EXPECT_FALSE(StoreReadPass(kStore, stopAt(L"3"), AtDamagedRecord::PassOver));
  EXPECT_FALSE(StoreReadPass(kStore, {1}, stopAt(L"4"), AtDamagedRecord::PassOver));
  for (PassAction write : {PassAction::Rewrite, PassAction::Delete}) {
    int visited = 0;
    EXPECT_FALSE(StoreReadPass(kStore, [&](ObjectId, const RecordValues& values) {
      ++visited;
      return values.at(0) == L"4" ? write : PassAction::Keep;
    }, AtDamagedRecord::PassOver));
    EXPECT_EQ(visited, 4);  // 0, 1, 3 and 4, where it ends
  }
  std::vector<std::wstring> left;
  StoreReadPass(kStore, [&](ObjectId, const RecordValues& values) {
    left.push_back(values.at(0) + L":" + values.at(1));
    return PassAction::Keep;
  }, AtDamagedRecord::PassOver);
  EXPECT_EQ(left, (std::vector<std::wstring>{L"0:Record number 0", L"1:Record number 1", L"3:Record number 3",
                                             L"4:Record number 4", L"5:Record number 5"}));
}

// Gives the page of the closed file that holds record 1000 a type that no page has: SQLite
// cannot read it, nor any record on it.
void DamagePageOfRecord1000(const fs::path& file) {
  std::string bytes = testing::FileBytes(file);
  bytes[testing::PageHolding(bytes, "Record number 1000").at] = '\x42';
  testing::WriteFileBytes(file, bytes);
}

// Damage that lies outside any one record's value ends the pass where it lies, or is found at
// its end: every pass visits the records it met and says it did not read the whole store. Where
// SQLite cannot read a page, the pass ends there, having visited the records before it.
TEST_F(ReadPastDamage, DamageBeyondOneRecordEndsThePassWhereItLies) {
  constexpr int kCount = 2000;
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    int end;                   // the pass visits no record from this one on; -1: the page's
    std::vector<int> missing;  // records before it that it does not visit
  };
  const std::string loseRecord = "DROP TRIGGER record_removed; DELETE FROM records WHERE oid = " + NthRecord(1000);
  const Case cases[] = {
      {"a record gone behind the store's count",
       [&](const fs::path& file) { RunSqlOnFile(file, loseRecord); }, kCount, {1000}},
      {"a record more than the store counts",
       [](const fs::path& file) { RunSqlOnFile(file, "UPDATE stores SET record_count = record_count - 1"); },
       kCount - 1, {}},
      {"a record cut short, then one gone behind the store's count",
       [&](const fs::path& file) { RunSqlOnFile(file, CutShort(10) + loseRecord); }, kCount, {10, 1000}},
      {"a page that SQLite cannot read", DamagePageOfRecord1000, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillRecords(kCount);
    c.damage(File());
    const Visited v = ReadPast();
    EXPECT_FALSE(v.wholeRead);
    EXPECT_FALSE(v.partRead);
    EXPECT_FALSE(v.whereRead);
    const int end = c.end >= 0 ? c.end : static_cast<int>(v.whole.size());
    EXPECT_GT(end, 0);
    EXPECT_LE(end, c.end >= 0 ? kCount : 1000);
    EXPECT_EQ(v.whole, Numbers(end, c.missing));
    EXPECT_EQ(v.part, Numbers(end, c.missing));
    EXPECT_EQ(v.where, Numbers(end, c.missing, true));
  }
}

}  // namespace
}  // namespace qv
