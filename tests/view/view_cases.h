// What the record view must show for each of the ten modules: its caption, its store, the
// properties a seeded record sets apart, and its rows in order (label and the property shown).
// Shared by the row tests and the screen tests.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "store/catalogue.h"
#include "store/store.h"

namespace qv::testing {

// An expected row: its label and the property whose stored text it shows, unless `shown`
// gives the text itself.
struct ExpectedRow {
  // A label need not be unique in a module: "City" stands twice in the account rows, so rows are
  // told apart by position, not by label.
  std::wstring label;
  // Counted from 1, so property 3 is read from record[2]. The no-match test also uses it to pick
  // out the task row whose label must come out empty.
  int property;
  // Null means the stored text is expected as it is. An empty string is not null, so L"" overrides
  // the stored text and expects an empty value.
  const wchar_t* shown = nullptr;
};

// `stored` and `rows` must be changed together. The task case stores "Order" in property 9, and
// that text is the expected label of the row showing property 10; the appointment case stores "15"
// in property 13 and expects "15 minutes".
struct ModuleCase {
  // Passed to FindRecordViewLayout and RecordViewRows. The codes have a gap at 6, for which the
  // tests expect no rows, so a code can't serve as an index into the table.
  int code;
  const wchar_t* caption;
  const wchar_t* store;
  // Property numbers count from 1. An empty text still counts as an entry: {14, L""} replaces
  // "v:14".
  std::vector<std::pair<int, std::wstring>> stored;  // properties set apart from "v:<n>"
  // The order matters, because the tests compare the whole list at once.
  std::vector<ExpectedRow> rows;
};

// The table is built on the first call and then shared, so the returned reference stays valid
// between tests. The row test asserts that it has as many entries as RecordViewLayouts, so a new
// layout needs a case here too.
inline const std::vector<ModuleCase>& ModuleCases() {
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

// A record of the store's size whose property n holds "<tag>:<n>", with its number and key set.
inline RecordValues MakeRecord(const std::wstring& store, const std::wstring& number,
                               const std::wstring& key, const std::wstring& tag = L"v") {
  // The store must be one the catalogue knows, since the result is read straight away.
  const StoreInfo* info = FindStoreInfo(store);
  RecordValues record;
  // A different text in each property makes a row that shows the wrong one fail the comparison.
  // With the tag "third", property 3 holds "third:3".
  for (int n = 1; n <= info->propertyCount; ++n) record.push_back(tag + L":" + std::to_wstring(n));
  // Property 1 is the record's number in every store, so its tagged text is replaced.
  record[0] = number;
  // keyProperty counts from 1 as well: a value of 2 sets record[1].
  record[static_cast<std::size_t>(info->keyProperty - 1)] = key;
  return record;
}

// The module's seeded record: "v:<n>" apart from its key, its number and the case's texts.
inline RecordValues CaseRecord(const ModuleCase& c, const std::wstring& number, const std::wstring& key) {
  RecordValues record = MakeRecord(c.store, number, key);
  // Applied last, so an entry for the number or key property would replace what MakeRecord set.
  // For tasks, {9, L"Order"} goes to record[8].
  for (const auto& [property, text] : c.stored) record[static_cast<std::size_t>(property - 1)] = text;
  return record;
}

// The labels and the values that the case's rows show of `record`.
inline std::vector<std::pair<std::wstring, std::wstring>> ExpectedRows(const ModuleCase& c,
                                                                       const RecordValues& record) {
  // A list of pairs keeps both the row order and the repeated labels, which a map would lose.
  std::vector<std::pair<std::wstring, std::wstring>> rows;
  // For an appointment, property 4 gives record[3], "v:4", while property 13 gives "15 minutes"
  // although record[12] holds "15". The record must reach the highest property read this way.
  for (const ExpectedRow& row : c.rows)
    rows.emplace_back(row.label, row.shown ? row.shown : record[static_cast<std::size_t>(row.property - 1)]);
  return rows;
}

}  // namespace qv::testing
