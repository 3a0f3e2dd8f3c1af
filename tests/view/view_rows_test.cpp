// The record view's rows for every module, built from records seeded through the store layer:
// labels in order with the stored values, the task's related-type label, the appointment's
// reminder minutes, and which record a key and number pick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/store.h"
#include "tests/store/device_folder_fixture.h"
#include "tests/view/view_cases.h"
#include "view/record_view.h"

namespace qv {
namespace {

using ViewRowsTest = testing::DeviceFolderTest;
using testing::CaseRecord;
using testing::ExpectedRows;
using testing::MakeRecord;
using testing::ModuleCase;
using testing::ModuleCases;

// The rows of the only record of a store, seeded with two properties set.
std::vector<ViewRowText> RowsOfOnlyRecord(int code, const wchar_t* store, int first,
                                          const std::wstring& firstText, const std::wstring& secondText) {
  EmptyStore(store);
  RecordValues record = MakeRecord(store, L"1", L"Key");
  record[static_cast<std::size_t>(first - 1)] = firstText;
  record[static_cast<std::size_t>(first)] = secondText;
  testing::DeviceFolderTest::Fill(store, {record});
  return RecordViewRows(code, L"Key", L"1");
}

std::vector<std::pair<std::wstring, std::wstring>> Pairs(const std::vector<ViewRowText>& rows) {
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
  for (const ViewRowText& row : rows) pairs.emplace_back(row.label, row.value);
  return pairs;
}

// Each module shows its caption and its labelled rows in order with the stored values of the
// record of the key and number, among records that differ in the key's case, the number, or
// both only by a trailing blank.
TEST_F(ViewRowsTest, EachModuleShowsItsLabelledRowsWithTheStoredValues) {
  ASSERT_EQ(ModuleCases().size(), RecordViewLayouts.size());
  for (const ModuleCase& c : ModuleCases()) {
    SCOPED_TRACE(c.caption);
    const RecordValues record = CaseRecord(c, L"7", L"Key");
    Fill(c.store, {MakeRecord(c.store, L"7", L"key", L"case"), MakeRecord(c.store, L"8", L"Key", L"number"),
                   record, MakeRecord(c.store, L"7 ", L"Key", L"blank"),
                   MakeRecord(c.store, L"7", L"Key ", L"blank")});

    const RecordViewLayout* layout = FindRecordViewLayout(c.code);
    ASSERT_NE(layout, nullptr);
    EXPECT_STREQ(layout->caption, c.caption);

    EXPECT_EQ(Pairs(RecordViewRows(c.code, L"Key", L"7")), ExpectedRows(c, record));
  }
}

// With no record of the key and number every label stands with an empty value; the task's
// related-type label, which comes from the record, is empty too.
TEST_F(ViewRowsTest, NoMatchShowsTheLabelsWithEmptyValues) {
  for (const ModuleCase& c : ModuleCases()) {
    SCOPED_TRACE(c.caption);
    Fill(c.store, {MakeRecord(c.store, L"7", L"Key")});
    std::vector<std::pair<std::wstring, std::wstring>> expected;
    for (const testing::ExpectedRow& row : c.rows)
      expected.emplace_back(c.code == 8 && row.property == 10 ? L"" : row.label, L"");
    EXPECT_EQ(Pairs(RecordViewRows(c.code, L"Key", L"70")), expected);
  }
  EXPECT_TRUE(RecordViewRows(6, L"Key", L"7").empty());
  EXPECT_TRUE(RecordViewRows(0, L"Key", L"7").empty());
}

// The reminder minutes of an appointment: a stored text is shown with " minutes", a reminder
// that is off ("") stays empty.
TEST_F(ViewRowsTest, AppointmentRemindersShowTheirMinutes) {
  struct Case {
    std::wstring first, second;
    std::wstring shownFirst, shownSecond;
  };
  const std::vector<Case> cases = {
      {L"15", L"", L"15 minutes", L""},
      {L"", L"60", L"", L"60 minutes"},
      {L"5", L"30", L"5 minutes", L"30 minutes"},
      {L"", L"", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + L"/" + c.second);
    const std::vector<ViewRowText> rows = RowsOfOnlyRecord(9, AppointmentStore, 13, c.first, c.second);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[4].label, L"Remind before");
    EXPECT_EQ(rows[4].value, c.shownFirst);
    EXPECT_EQ(rows[6].label, L"Remind before");
    EXPECT_EQ(rows[6].value, c.shownSecond);
  }
}

// Row 7 of a task carries its related type as the label, whatever the type.
TEST_F(ViewRowsTest, TaskRelatedRowIsLabelledByItsType) {
  struct Case {
    std::wstring type, name;
  };
  const std::vector<Case> cases = {
      {L"Type", L""}, {L"Account", L"Acme"}, {L"Lead", L"Unfiled"},
      {L"Opportunity", L"Deal"}, {L"Quote", L"Q-1"}, {L"Order", L"Big order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::vector<ViewRowText> rows = RowsOfOnlyRecord(8, TasksStore, 9, c.type, c.name);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[7].label, c.type);
    EXPECT_EQ(rows[7].value, c.name);
    EXPECT_EQ(rows[8].label, L"Contact");
  }
}

// Two records under one key are told apart by their numbers; two with one key and one number
// show the later in store order, which a rewrite in place does not change.
TEST_F(ViewRowsTest, KeyAndNumberPickTheRecordAndTheLastMatchStands) {
  Fill(CasesStore, {MakeRecord(CasesStore, L"1", L"Leak", L"first"),
                    MakeRecord(CasesStore, L"2", L"Leak", L"second"),
                    MakeRecord(CasesStore, L"1", L"Leak", L"third"),
                    MakeRecord(CasesStore, L"3", L"Leak", L"fourth")});
  struct Case {
    std::wstring number;
    std::wstring priority;  // property 3, row 1
  };
  const std::vector<Case> cases = {{L"1", L"third:3"}, {L"2", L"second:3"}, {L"3", L"fourth:3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const std::vector<ViewRowText> rows = RecordViewRows(7, L"Leak", c.number);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].value, L"Leak");
    EXPECT_EQ(rows[1].value, c.priority);
  }
  // The earlier twin rewritten keeps its place: the later one still stands.
  StorePass(CasesStore, [](ObjectId, RecordValues& record) {
    if (record[2] != L"first:3") return PassAction::Keep;
    record[2] = L"first, edited";
    return PassAction::Rewrite;
  });
  EXPECT_EQ(RecordViewRows(7, L"Leak", L"1")[1].value, L"third:3");
}

// A record written with fewer properties than its layout (a short line of an old file) shows
// its missing properties as empty.
TEST_F(ViewRowsTest, MissingPropertiesShowEmpty) {
  Fill(TasksStore, {{L"4", L"Short", L"01/02/2006"}});
  const std::vector<ViewRowText> rows = RecordViewRows(8, L"Short", L"4");
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[1].value, L"01/02/2006");
  EXPECT_EQ(rows[7].label, L"");
  EXPECT_EQ(rows[8].value, L"");
}

}  // namespace
}  // namespace qv
