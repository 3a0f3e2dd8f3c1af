// A renamed or deleted contact or lead carried into the records that hold its full name: a
// contact into quotes and orders (billing and shipping), tasks, appointments and products; a
// lead into the tasks whose related type is exactly "Lead". Exact matches only.
#include "tests/customers/customer_screens.h"

namespace qv::testing {
namespace {

// One store that holds contact names, with its holding properties.
struct Holder {
  const wchar_t* store;
  int count;
  std::vector<int> properties;
};
const Holder kContactHolders[] = {
    {QuotesStore, 27, {13, 19}}, {TasksStore, 12, {11}},        {AppointmentStore, 18, {15}},
    {ProductsStore, 19, {6}},    {OrdersStore, 38, {24, 30}},
};

// Each holder holds, in every holding property: the exact name, the name in another case, and
// a typed text that only begins with it. The task of the exact name is related to an account
// of that same text, which a contact cascade leaves alone.
const wchar_t* const kHeld[] = {L"Ann Lee", L"ann lee", L"Ann Lee Ltd"};

void SeedContactHolders() {
  for (const Holder& h : kContactHolders) {
    std::vector<RecordValues> records;
    for (const wchar_t* held : kHeld) {
      RecordValues r(static_cast<std::size_t>(h.count), L"v");
      r[0] = std::to_wstring(records.size() + 1);
      for (int p : h.properties) r[static_cast<std::size_t>(p) - 1] = held;
      if (h.store == std::wstring(TasksStore)) {
        r[8] = L"Account";
        r[9] = L"Ann Lee";
      }
      records.push_back(r);
    }
    Add(h.store, records);
  }
}

// Every holding property of every holder record, and the tasks' related names.
std::vector<std::wstring> ContactHoldings() {
  std::vector<std::wstring> out;
  for (const Holder& h : kContactHolders)
    for (const RecordValues& r : ReadAllRecords(h.store))
      for (int p : h.properties) out.push_back(r.at(static_cast<std::size_t>(p) - 1));
  for (const std::wstring& related : Column(TasksStore, 10)) out.push_back(related);
  return out;
}

std::vector<std::wstring> ContactHoldingsWith(const std::wstring& exact) {
  std::vector<std::wstring> out;
  for (const Holder& h : kContactHolders)
    for (const wchar_t* held : kHeld)
      for (std::size_t i = 0; i < h.properties.size(); ++i)
        out.push_back(held == std::wstring(L"Ann Lee") ? exact : held);
  out.insert(out.end(), 3, L"Ann Lee");  // the tasks' related names
  return out;
}

TEST_F(CustomerScreens, AContactRenameAndDeleteReachEveryContactField) {
  const CustomerModule& m = kContacts;
  Add(m.store, {CustomerRecord(m, L"1", L"Ann", L"Lee"), CustomerRecord(m, L"2", L"ann", L"Leeds")});
  SeedContactHolders();
  const auto leadsBefore = ReadAllRecords(LeadsStore);
  Open(m);

  RowCommand(m, 0, 0);
  TypeInto(m, m.lastName, L"Smith");
  driver.Tap(FormItem(m, m.save));
  EXPECT_EQ(ContactHoldings(), ContactHoldingsWith(L"Ann Smith"));

  // Delete (Ann Smith now sorts after ann Leeds): No changes nothing; Yes empties the fields.
  EXPECT_EQ(Listed(m), (std::vector<std::wstring>{L"ann Leeds", L"Ann Smith"}));
  RowCommand(m, 1, 1, [&] { driver.AnswerMessageBox(IDNO); });
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete the contact detail of 'Ann Smith' ?");
  EXPECT_EQ(ContactHoldings(), ContactHoldingsWith(L"Ann Smith"));
  RowCommand(m, 1, 1, [&] { driver.AnswerMessageBox(IDYES); });
  EXPECT_EQ(ContactHoldings(), ContactHoldingsWith(L""));
  EXPECT_EQ(Column(m.store, m.keyProperty), std::vector<std::wstring>{L"ann Leeds"});
  EXPECT_EQ(ReadAllRecords(LeadsStore), leadsBefore);
  EXPECT_TRUE(driver.Enabled(ListItem(m, m.clear)));
}

// Tasks of several related types and contact names, and their (related name, contact) after.
struct Task {
  std::wstring type, related, contact;
};
const Task kTasks[] = {
    {L"Lead", L"Ann Lee", L"Ann Lee"},  // the one the lead cascades touch (its related name)
    {L"Account", L"Ann Lee", L"x"},
    {L"lead", L"Ann Lee", L"x"},
    {L"Lead", L"ann lee", L"x"},
    {L"Lead", L"Ann Lee ", L"x"},
};

void SeedTasks() {
  std::vector<RecordValues> tasks;
  for (const Task& t : kTasks) {
    RecordValues r(12, L"v");
    r[0] = std::to_wstring(tasks.size() + 1);
    r[8] = t.type;
    r[9] = t.related;
    r[10] = t.contact;
    tasks.push_back(r);
  }
  Add(TasksStore, tasks);
}

std::vector<std::wstring> TaskLinksWith(const std::wstring& first) {
  std::vector<std::wstring> out;
  for (const Task& t : kTasks) out.push_back(&t == &kTasks[0] ? first : t.related);
  return out;
}

TEST_F(CustomerScreens, ALeadRenameAndDeleteReachOnlyTasksOfTypeLead) {
  const CustomerModule& m = kLeads;
  Add(m.store, {CustomerRecord(m, L"1", L"Ann", L"Lee")});
  SeedTasks();
  Open(m);

  RowCommand(m, 0, 0);
  TypeName(m, L"ANN", L"LEE");  // a case-only rename is carried too
  driver.Tap(FormItem(m, m.save));
  EXPECT_EQ(Column(TasksStore, 10), TaskLinksWith(L"ANN LEE"));
  EXPECT_EQ(Column(TasksStore, 11)[0], L"Ann Lee");  // the task's contact is no lead link

  RowCommand(m, 0, 1, [&] { driver.AnswerMessageBox(IDYES); });
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete the lead detail of 'ANN LEE' ?");
  EXPECT_EQ(Column(TasksStore, 10), TaskLinksWith(L"Unfiled"));
  EXPECT_TRUE(ReadAllRecords(m.store).empty());
  EXPECT_FALSE(driver.Enabled(ListItem(m, m.clear)));
  EXPECT_FALSE(driver.Enabled(ListItem(m, m.exportButton)));
}

TEST_P(EachCustomerModule, ClearUnlinksEveryName) {
  Add(M().store, {CustomerRecord(M(), L"1", L"Ann", L"Lee"), CustomerRecord(M(), L"2", L"Bob", L"Ray")});
  SeedTasks();
  // A task holding Bob Ray both as a lead and as a contact.
  RecordValues bob(12, L"v");
  bob[0] = L"9";
  bob[8] = L"Lead";
  bob[9] = L"Bob Ray";
  bob[10] = L"Bob Ray";
  Add(TasksStore, {bob});
  Open(M());
  driver.AnswerMessageBox(IDYES);
  driver.Tap(ListItem(M(), M().clear));
  EXPECT_EQ(driver.MessageBoxes().back().text,
            std::wstring(L"Do you want to delete all the ") + M().params->capitalThingWord + L" details?");
  EXPECT_TRUE(ReadAllRecords(M().store).empty());
  EXPECT_EQ(*M().params->deletedKeys, (std::vector<std::wstring>{L"Ann Lee", L"Bob Ray"}));
  EXPECT_EQ(Column(TasksStore, M().taskHolding).front(), M().unlinkValue);
  EXPECT_EQ(Column(TasksStore, M().taskHolding).back(), M().unlinkValue);
  EXPECT_TRUE(Listed(M()).empty());
  EXPECT_FALSE(driver.Enabled(ListItem(M(), M().exportButton)));
}

}  // namespace
}  // namespace qv::testing
