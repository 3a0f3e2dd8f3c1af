// The record view's rows for every module, built from records seeded through the store layer:
// labels in order with the stored values, the task's related-type label, the appointment's
// reminder minutes, and which record a key and number pick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/store.h"
#include "tests/store/device_folder_fixture.h"
#include "view/record_view.h"

namespace qv {
namespace {

using ViewRowsTest = testing::DeviceFolderTest;

// A record of the store's size whose property n holds "<tag>:<n>", with its number and key set.
RecordValues MakeRecord(const std::wstring& store, const std::wstring& number,
                        const std::wstring& key, const std::wstring& tag = L"v") {
  const StoreInfo* info = FindStoreInfo(store);
  RecordValues record;
  for (int n = 1; n <= info->propertyCount; ++n) record.push_back(tag + L":" + std::to_wstring(n));
  record[0] = number;
  record[static_cast<std::size_t>(info->keyProperty - 1)] = key;
  return record;
}

std::vector<std::wstring> Labels(const std::vector<ViewRowText>& rows) {
  std::vector<std::wstring> labels;
  for (const ViewRowText& row : rows) labels.push_back(row.label);
  return labels;
}

std::vector<std::wstring> Values(const std::vector<ViewRowText>& rows) {
  std::vector<std::wstring> values;
  for (const ViewRowText& row : rows) values.push_back(row.value);
  return values;
}

// An expected row: its label and the property whose stored text it shows, unless `shown`
// gives the text itself.
struct ExpectedRow {
  std::wstring label;
  int property;
  const wchar_t* shown = nullptr;
};

struct ModuleCase {
  int code;
  const wchar_t* caption;
  const wchar_t* store;
  std::vector<std::pair<int, std::wstring>> stored;  // properties set apart from "v:<n>"
  std::vector<ExpectedRow> rows;
};

const std::vector<ModuleCase>& ModuleCases() {
  static const std::vector<ModuleCase> cases = {
      {1, L"Contact Manager", ContactsStore, {},
       {{L"Name", 3}, {L"Account Name", 6}, {L"Lead Source", 7}, {L"Title", 8},
        {L"Department", 9}, {L"Birth Date", 10}, {L"Mobile Phone", 11}, {L"Home Phone", 12},
        {L"Other Phone", 13}, {L"Fax", 14}, {L"E-Mail", 15}, {L"Other E-Mail", 16},
        {L"Assistant", 17}, {L"Assistant Phone", 18}, {L"Address", 19}, {L"City", 20},
        {L"State", 21}, {L"Postal Code", 22}, {L"Country", 23}, {L"Team", 29},
        {L"Assigned to", 30}}},
      {2, L"Account Manager", AccountsStore, {},
       {{L"Account Name", 2}, {L"Account Type", 3}, {L"Industry", 4}, {L"Revenue", 5},
        {L"Ownership", 6}, {L"Employees", 7}, {L"Phone", 8}, {L"Fax", 9}, {L"Other Phone", 10},
        {L"E-Mail", 11}, {L"Other E-Mail", 12}, {L"Website", 13}, {L"Billing Address", 14},
        {L"City", 15}, {L"State", 16}, {L"Postal Code", 17}, {L"Country", 18},
        {L"Shipping Address", 19}, {L"City", 20}, {L"State", 21}, {L"Postal Code", 22},
        {L"Country", 23}, {L"Team", 24}, {L"Assigned to", 25}}},
      {3, L"Lead Manager", LeadsStore, {},
       {{L"Name", 6}, {L"Lead Source", 2}, {L"Referred By", 4}, {L"Account Name", 9},
        {L"Title", 10}, {L"Department", 11}, {L"Status", 12}, {L"Mobile", 14},
        {L"Home Phone", 15}, {L"Office Phone", 16}, {L"Fax", 17}, {L"E-Mail", 18},
        {L"Other E-Mail", 19}, {L"Address", 20}, {L"City", 21}, {L"State", 22},
        {L"Postal Code", 23}, {L"Country", 24}, {L"Team", 30}, {L"Assigned to", 31}}},
      {4, L"Opportunity Manager", OpportunityStore, {},
       {{L"Opportunity Name", 2}, {L"Account Name", 3}, {L"Type", 4}, {L"Lead Source", 5},
        {L"Amount", 6}, {L"Expected Close Date", 7}, {L"Next Step", 8}, {L"Probability", 9},
        {L"Sales Stage", 10}, {L"Team", 11}, {L"Assigned to", 12}}},
      {5, L"Quote Manager", QuotesStore, {},
       {{L"Quote Subject", 2}, {L"Product Name", 3}, {L"Purchase Order #", 4},
        {L"Sub total", 5}, {L"Shipping", 6}, {L"Account Name", 7}, {L"Opportunity Name", 8},
        {L"Quote Stage", 9}, {L"Valid Until", 10}, {L"Tax", 11}, {L"Total", 12},
        {L"Contact", 13}, {L"Billing Address", 14}, {L"City", 15}, {L"State", 16},
        {L"Postal Code", 17}, {L"Country", 18}, {L"Contact", 19}, {L"Shipping Address", 20},
        {L"City", 21}, {L"State", 22}, {L"Postal Code", 23}, {L"Country", 24}, {L"Team", 25},
        {L"Assigned to", 26}}},
      {7, L"Case Manager", CasesStore, {},
       {{L"Case Subject", 2}, {L"Priority", 3}, {L"Status", 4}, {L"Team", 5},
        {L"Assigned to", 6}, {L"Account Name", 7}}},
      {8, L"Task Manager", TasksStore, {{9, L"Order"}, {10, L"Big order"}},
       {{L"Task Subject", 2}, {L"Due Date", 3}, {L"Start Date", 4}, {L"Priority", 5},
        {L"Team", 6}, {L"Assigned to", 7}, {L"Status", 8}, {L"Order", 10}, {L"Contact", 11}}},
      {9, L"Appointment Manager", AppointmentStore, {{13, L"15"}, {14, L""}},
       {{L"Subject", 2}, {L"Type", 3}, {L"Date", 4}, {L"From", 7},
        {L"Remind before", 13, L"15 minutes"}, {L"To", 8}, {L"Remind before", 14, L""},
        {L"Contact", 15}, {L"Team", 16}, {L"Assigned to", 17}}},
      {10, L"Product Manager", ProductsStore, {},
       {{L"Product Name", 2}, {L"Category", 3}, {L"Price", 4}, {L"Manufacturer", 5},
        {L"Contact", 6}, {L"Address", 7}, {L"City", 8}, {L"State", 9}, {L"Postal Code", 10},
        {L"Country", 11}, {L"Phone", 12}, {L"Fax", 13}, {L"Mobile", 14}, {L"E-Mail", 15},
        {L"Product URL", 16}, {L"Team", 17}, {L"Assigned to", 18}}},
      {11, L"Order Manager", OrdersStore, {},
       {{L"Order Subject", 2}, {L"Produt Name", 3}, {L"Quantity", 4}, {L"Purchased Date", 5},
        {L"Account Name", 8}, {L"Status", 9}, {L"Support Starts", 10}, {L"Support Ends", 11},
        {L"Tax Class", 12}, {L"Weight", 13}, {L"Cost", 14}, {L"List Price", 15},
        {L"Unit Price", 16}, {L"Book Value", 17}, {L"Book Value Date", 18},
        {L"Manufacturer", 19}, {L"Mft. Part No.", 20}, {L"Serial No.", 21},
        {L"Vendor No.", 22}, {L"Asset No.", 23}, {L"Contact", 24}, {L"Billing Address", 25},
        {L"City", 26}, {L"State", 27}, {L"Postal Code", 28}, {L"Country", 29},
        {L"Contact", 30}, {L"Shipping Address", 31}, {L"City", 32}, {L"State", 33},
        {L"Postal Code", 34}, {L"Country", 35}, {L"Team", 36}, {L"Assigned to", 37}}},
  };
  return cases;
}

// Each module shows its caption and its labelled rows in order with the stored values of the
// record of the key and number, among records that differ in the key's case, the number, or
// both only by a trailing blank.
TEST_F(ViewRowsTest, EachModuleShowsItsLabelledRowsWithTheStoredValues) {
  ASSERT_EQ(ModuleCases().size(), RecordViewLayouts.size());
  for (const ModuleCase& c : ModuleCases()) {
    SCOPED_TRACE(c.caption);
    RecordValues record = MakeRecord(c.store, L"7", L"Key");
    for (const auto& [property, text] : c.stored) record[static_cast<std::size_t>(property - 1)] = text;
    Fill(c.store, {MakeRecord(c.store, L"7", L"key", L"case"), MakeRecord(c.store, L"8", L"Key", L"number"),
                   record, MakeRecord(c.store, L"7 ", L"Key", L"blank"),
                   MakeRecord(c.store, L"7", L"Key ", L"blank")});

    const RecordViewLayout* layout = FindRecordViewLayout(c.code);
    ASSERT_NE(layout, nullptr);
    EXPECT_STREQ(layout->caption, c.caption);

    std::vector<std::wstring> labels, values;
    for (const ExpectedRow& row : c.rows) {
      labels.push_back(row.label);
      values.push_back(row.shown ? row.shown : record[static_cast<std::size_t>(row.property - 1)]);
    }
    const std::vector<ViewRowText> rows = RecordViewRows(c.code, L"Key", L"7");
    EXPECT_EQ(Labels(rows), labels);
    EXPECT_EQ(Values(rows), values);
  }
}

// With no record of the key and number every label stands with an empty value; the task's
// related-type label, which comes from the record, is empty too.
TEST_F(ViewRowsTest, NoMatchShowsTheLabelsWithEmptyValues) {
  for (const ModuleCase& c : ModuleCases()) {
    SCOPED_TRACE(c.caption);
    Fill(c.store, {MakeRecord(c.store, L"7", L"Key")});
    std::vector<std::wstring> labels;
    for (const ExpectedRow& row : c.rows) labels.push_back(c.code == 8 && row.property == 10 ? L"" : row.label);
    const std::vector<ViewRowText> rows = RecordViewRows(c.code, L"Key", L"70");
    EXPECT_EQ(Labels(rows), labels);
    EXPECT_EQ(Values(rows), std::vector<std::wstring>(labels.size()));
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
    EmptyStore(AppointmentStore);
    RecordValues record = MakeRecord(AppointmentStore, L"1", L"Review");
    record[12] = c.first;
    record[13] = c.second;
    Fill(AppointmentStore, {record});
    const std::vector<ViewRowText> rows = RecordViewRows(9, L"Review", L"1");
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
    EmptyStore(TasksStore);
    RecordValues record = MakeRecord(TasksStore, L"3", L"Call back");
    record[8] = c.type;
    record[9] = c.name;
    Fill(TasksStore, {record});
    const std::vector<ViewRowText> rows = RecordViewRows(8, L"Call back", L"3");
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
