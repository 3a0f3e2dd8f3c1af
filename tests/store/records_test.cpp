// Numbering of new records and matching of a record's identity (key and number, both exact).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/records.h"
#include "store/store.h"
#include "tests/store/device_folder_fixture.h"

namespace qv {
namespace {

using RecordsTest = testing::DeviceFolderTest;

const std::wstring kStore = L"Quorvel_Accounts";

// Each case refills the same store, so the answer can come only from the numbers in that case's
// records. "007" and "5x" count as 7 and 5, which makes the next number 8. The thirty-digit case
// is beyond a 64-bit integer, so the sum has to carry through all its digits.
TEST_F(RecordsTest, NextRecordNumberIsOneAboveTheHighest) {
  struct Case {
    const char* name;
    std::vector<std::wstring> numbers;
    std::wstring next;
  };
  const std::vector<Case> cases = {
      {"empty store", {}, L"1"},
      {"in order", {L"1", L"2", L"3"}, L"4"},
      {"highest in the middle", {L"1", L"9", L"2"}, L"10"},
      {"numeric, not text order", {L"9", L"10"}, L"11"},
      {"leading zeros and trailing text", {L"007", L"5x"}, L"8"},
      {"no leading digits counts as 0", {L"abc", L""}, L"1"},
      {"thirty digits", {L"3", L"999999999999999999999999999999"},
       L"1000000000000000000000000000000"},
  };
  // A store that was never created numbers from 1, just as an empty one does.
  EXPECT_EQ(NextRecordNumber(L"Quorvel_Missing"), L"1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyStore(kStore);
    std::vector<RecordValues> records;
    for (const std::wstring& n : c.numbers) records.push_back({n, L"name"});
    Fill(kStore, records);
    EXPECT_EQ(NextRecordNumber(kStore), c.next);
  }
}

TEST_F(RecordsTest, TopNumberIsGivenAgainAfterItsRecordIsDeleted) {
  CreateStore(kStore);
  // Each record must be stored before the next number is asked for, because the number is worked
  // out from what the store holds: 1, 2, 3.
  for (const wchar_t* name : {L"a", L"b", L"c"}) Fill(kStore, {{NextRecordNumber(kStore), name}});
  EXPECT_TRUE(IdentityPass(kStore, 2, L"c", L"3", [](ObjectId, RecordValues&) {
    return PassAction::Delete;
  }));
  EXPECT_EQ(NextRecordNumber(kStore), L"3");
  // Only number 2 is left after this, so the next is 3 again and not the freed 1.
  IdentityPass(kStore, 2, L"a", L"1", [](ObjectId, RecordValues&) { return PassAction::Delete; });
  EXPECT_EQ(NextRecordNumber(kStore), L"3");  // a gap below the top is not filled
}

TEST_F(RecordsTest, IdentityMatchesKeyAndNumberExactly) {
  // Near misses of one identity: another case, a trailing space, a leading zero. The last record
  // repeats key "Acme" and number "2", with a third property to tell the twins apart.
  Fill(kStore, {{L"1", L"Acme"}, {L"2", L"Acme"}, {L"3", L"acme"}, {L"4", L"Acme "},
                {L"02", L"Acme"}, {L"2", L"Acme", L"twin"}});
  struct Case {
    std::wstring key, number;
    std::vector<std::wstring> found;  // property 1 and the count of properties of each match
  };
  const std::vector<Case> cases = {
      {L"Acme", L"2", {L"2:2", L"2:3"}},
      {L"acme", L"3", {L"3:2"}},
      {L"Acme", L"3", {}},
      {L"Acme ", L"4", {L"4:2"}},
      {L"Acme", L"02", {L"02:2"}},
      {L"", L"", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::wstring> found;
    IdentityPass(kStore, 2, c.key, c.number, [&](ObjectId, RecordValues& v) {
      // The twins share their number, so the property count separates them: "2:2" and "2:3".
      found.push_back(v[0] + L":" + std::to_wstring(v.size()));
      return PassAction::Keep;
    });
    EXPECT_EQ(found, c.found) << "key '" << std::string(c.key.begin(), c.key.end()) << "'";
  }
  // A rewrite through the identity touches only its records.
  IdentityPass(kStore, 2, L"Acme", L"1", [](ObjectId, RecordValues& v) {
    // Properties count from 1 but the vector from 0, so this is property 2, the key.
    v[1] = L"Renamed";
    return PassAction::Rewrite;
  });
  std::vector<RecordValues> all = ReadAllRecords(kStore);
  EXPECT_EQ(all[0], (RecordValues{L"1", L"Renamed"}));
  // Same old key but another number, so it must stay unchanged.
  EXPECT_EQ(all[1], (RecordValues{L"2", L"Acme"}));
}

}  // namespace
}  // namespace qv
