// The Tasks screens through the driver: the form's related record (a type and a record of that
// type's store), its optional dates and contact box, the stored layout after a Save and an edit,
// the list's type filter with the name filter that follows it, Delete and Clear, and the exports
// whose related-record label is the task's own type.
#include "modules/service/tasks/tasks.h"
#include "tests/cases/service_screens.h"

namespace qv::testing {
namespace {

// Control ids of the task list (153) and form (154).
constexpr int kTypeFilter = 1324, kNameFilter = 1329;
constexpr int kTabs = 1331, kSave = 1329, kFormCancel = 1330, kSubject = 1332, kDueBox = 1341,
              kDuePicker = 1340, kStartBox = 1342, kStartPicker = 1343, kPriority = 1334, kTeam = 1338,
              kAssigned = 1339, kStatus = 1347, kType = 1349, kRelated = 1348, kContact = 1350,
              kDescription = 1353;

RecordValues TaskRecord(const std::wstring& number, const std::wstring& subject, const std::wstring& type = L"Type",
                        const std::wstring& name = L"") {
  RecordValues r = KeyRecord(12, 2, number, subject);
  r[8] = type;
  r[9] = name;
  return r;
}

// One record named `name` in each store that a task can relate to, and a contact.
void SeedRelatedStores() {
  Add(AccountsStore, {KeyRecord(26, 2, L"1", L"Zeta"), KeyRecord(26, 2, L"2", L"Acme")});
  Add(LeadsStore, {KeyRecord(32, 6, L"1", L"Ann Lee")});
  Add(OpportunityStore, {KeyRecord(12, 2, L"1", L"Big deal")});
  Add(QuotesStore, {KeyRecord(26, 2, L"1", L"Q-1")});
  Add(OrdersStore, {KeyRecord(38, 2, L"1", L"O-1")});
  Add(ContactsStore, {KeyRecord(31, 3, L"1", L"Bo Ray"), KeyRecord(31, 3, L"2", L"Al Ito")});
}

class TaskScreens : public ServiceScreens {
 protected:
  TaskScreens() : ServiceScreens(TaskScreenParams, 8, &TaskListWindow, &TaskFormWindow) {}

  // Goes to the form's second tab, where the related record lies.
  void DescriptionTab() { ce::test::SwitchTab(FormItem(kTabs), 1); }
};

// A new form: the subject, dates, priority and team on "Task"; status, related record, contact
// and description on "Description"; the record box hidden until a type is chosen.
TEST_F(TaskScreens, ANewFormShowsEachTabAndNoRelatedRecord) {
  SeedRelatedStores();
  OpenFromHome();
  ASSERT_EQ(Shown(), TaskFormWindow);
  const std::vector<std::vector<int>> tabs = {
      {kSubject, kDueBox, kStartBox, kPriority, kTeam, kAssigned, 1333, 1344, 1345, 1335, 1336, 1337},
      {kStatus, kType, kContact, kDescription, 1346, 1351, 1352}};
  for (int shown : {0, 1, 0}) {
    SCOPED_TRACE(shown);
    ce::test::SwitchTab(FormItem(kTabs), shown);
    for (int always : {kTabs, kSave, kFormCancel}) EXPECT_TRUE(driver.Visible(FormItem(always))) << always;
    for (int tab = 0; tab < 2; ++tab)
      for (int id : tabs[static_cast<std::size_t>(tab)]) EXPECT_EQ(driver.Visible(FormItem(id)), tab == shown) << id;
    for (int hidden : {kDuePicker, kStartPicker, kRelated}) EXPECT_FALSE(driver.Visible(FormItem(hidden))) << hidden;
  }
  EXPECT_EQ(driver.ComboItems(FormItem(kType)), (std::vector<std::wstring>{L"- Select -", L"Account", L"Lead",
                                                                          L"Opportunity", L"Quote", L"Order"}));
  EXPECT_EQ(Choice(FormItem(kType)), L"- Select -");
  EXPECT_EQ(driver.ComboItems(FormItem(kRelated)), std::vector<std::wstring>{});
  EXPECT_EQ(driver.ComboItems(FormItem(kStatus)), (std::vector<std::wstring>{L"Not Started", L"In Progress",
                                                                            L"Completed", L"Pending Input", L"Deferred"}));
  EXPECT_EQ(driver.ComboItems(FormItem(kPriority)), (std::vector<std::wstring>{L"High", L"Medium", L"Low"}));
  EXPECT_EQ(driver.ComboItems(FormItem(kContact)), (std::vector<std::wstring>{L"Al Ito", L"Bo Ray"}));
  for (int box : {kStatus, kPriority, kContact}) {
    EXPECT_EQ(driver.ComboSelection(FormItem(box)), -1) << box;
    EXPECT_EQ(driver.Text(FormItem(box)), L"") << box;
  }
  EXPECT_EQ(SendMessageW(FormItem(kSubject), EM_GETLIMITTEXT, 0, 0), 50);
  EXPECT_EQ(SendMessageW(FormItem(kDescription), EM_GETLIMITTEXT, 0, 0), 500);

  // Nothing but a subject: the twelve properties as a new task stores them.
  TypeInto(FormItem(kSubject), L"Call back");
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(Shown(), TaskListWindow);
  EXPECT_EQ(ReadAllRecords(TasksStore),
            (std::vector<RecordValues>{{L"1", L"Call back", L"", L"", L"", L"", L"", L"", L"Type", L"", L"", L""}}));
}

// Each type offers the keys of its own store after "Unfiled", which is chosen; a type saved
// without a record stores "Unfiled", a chosen record its name, and "- Select -" stores "Type"
// with no name.
TEST_F(TaskScreens, EachRelatedTypeOffersItsStoresNames) {
  SeedRelatedStores();
  struct Row {
    std::wstring type;
    std::vector<std::wstring> offered;
    std::wstring chosen;  // "": none chosen after the type
    RecordValues::value_type savedType, savedName;
  };
  const Row rows[] = {
      {L"Account", {L"Unfiled", L"Acme", L"Zeta"}, L"", L"Account", L"Unfiled"},
      {L"Lead", {L"Unfiled", L"Ann Lee"}, L"Ann Lee", L"Lead", L"Ann Lee"},
      {L"Opportunity", {L"Unfiled", L"Big deal"}, L"Big deal", L"Opportunity", L"Big deal"},
      {L"Quote", {L"Unfiled", L"Q-1"}, L"Q-1", L"Quote", L"Q-1"},
      {L"Order", {L"Unfiled", L"O-1"}, L"O-1", L"Order", L"O-1"},
      {L"- Select -", {}, L"", L"Type", L""},
  };
  OpenFromHome();
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.type.begin(), r.type.end()));
    TypeInto(FormItem(kSubject), r.type);
    DescriptionTab();
    driver.PickComboItem(FormItem(kType), L"Account");
    driver.PickComboItem(FormItem(kRelated), L"Acme");
    driver.PickComboItem(FormItem(kType), r.type);
    EXPECT_EQ(driver.ComboItems(FormItem(kRelated)), r.offered);
    EXPECT_EQ(driver.Visible(FormItem(kRelated)), !r.offered.empty());
    EXPECT_EQ(Choice(FormItem(kRelated)), r.offered.empty() ? L"" : L"Unfiled");
    if (!r.chosen.empty()) driver.PickComboItem(FormItem(kRelated), r.chosen);
    driver.Tap(FormItem(kSave));
    ASSERT_EQ(Shown(), TaskListWindow);
    const RecordValues saved = ReadAllRecords(TasksStore).back();
    EXPECT_EQ(saved[8], r.savedType);
    EXPECT_EQ(saved[9], r.savedName);
    driver.Tap(ListItem(m.newId));
  }
  // Opening and closing the type box without a change puts the record back on "Unfiled".
  DescriptionTab();
  driver.PickComboItem(FormItem(kType), L"Lead");
  driver.PickComboItem(FormItem(kRelated), L"Ann Lee");
  driver.OpenCloseCombo(FormItem(kType));
  EXPECT_EQ(Choice(FormItem(kRelated)), L"Unfiled");
}

// The dates, the typed boxes and the contact: a ticked due date stores the picker's date as
// month/day/year; an edit loads every field back, the record box hidden until its tab is shown;
// a contact longer than can be typed is saved whole; a type no box offers loads as "- Select -".
TEST_F(TaskScreens, AnEditLoadsTheDatesTheRelatedRecordAndTheContact) {
  SeedRelatedStores();
  Add(TeamsStore, {KeyRecord(2, 2, L"1", L"Red")});
  RecordValues kim = KeyRecord(3, 2, L"1", L"Red");
  kim[2] = L"Kim";
  Add(MembersStore, {kim});
  OpenFromHome();
  TypeInto(FormItem(kSubject), L"Visit");
  driver.Tap(FormItem(kDueBox));
  EXPECT_TRUE(driver.Visible(FormItem(kDuePicker)));
  ce::test::SetDatePicker(FormItem(kDuePicker), 2006, 3, 7);
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kDuePicker)), L"Tue, Mar 07, 2006");
  driver.Tap(FormItem(kStartBox));
  driver.Tap(FormItem(kStartBox));  // unticked again: no start date
  EXPECT_FALSE(driver.Visible(FormItem(kStartPicker)));
  TypeInto(FormItem(kPriority), L"Soon");
  driver.PickComboItem(FormItem(kTeam), L"Red");
  driver.PickComboItem(FormItem(kAssigned), L"Kim");
  DescriptionTab();
  EXPECT_FALSE(driver.Visible(FormItem(kDuePicker)));
  TypeInto(FormItem(kStatus), std::wstring(51, L's'));
  driver.PickComboItem(FormItem(kType), L"Quote");
  driver.PickComboItem(FormItem(kRelated), L"Q-1");
  driver.PickComboItem(FormItem(kContact), L"Bo Ray");
  TypeInto(FormItem(kDescription), L"Bring samples");
  driver.Tap(FormItem(kSave));
  const RecordValues visit{L"1",    L"Visit", L"03/07/2006", L"", L"Soon",   L"Red",
                           L"Kim", std::wstring(50, L's'), L"Quote", L"Q-1", L"Bo Ray", L"Bring samples"};
  ASSERT_EQ(ReadAllRecords(TasksStore), std::vector<RecordValues>{visit});

  RowCommand(0, 0);
  ASSERT_EQ(Shown(), TaskFormWindow);
  EXPECT_TRUE(driver.Checked(FormItem(kDueBox)));
  EXPECT_TRUE(driver.Visible(FormItem(kDuePicker)));
  const SYSTEMTIME due = ce::test::DatePickerValue(FormItem(kDuePicker));
  EXPECT_EQ(std::make_tuple(due.wYear, due.wMonth, due.wDay), std::make_tuple(2006, 3, 7));
  EXPECT_FALSE(driver.Checked(FormItem(kStartBox)));
  EXPECT_EQ(driver.Text(FormItem(kPriority)), L"Soon");
  EXPECT_EQ(Choice(FormItem(kAssigned)), L"Kim");
  EXPECT_FALSE(driver.Visible(FormItem(kRelated)));
  DescriptionTab();
  EXPECT_TRUE(driver.Visible(FormItem(kRelated)));
  EXPECT_EQ(Choice(FormItem(kType)), L"Quote");
  EXPECT_EQ(Choice(FormItem(kRelated)), L"Q-1");
  EXPECT_EQ(driver.Text(FormItem(kContact)), L"Bo Ray");
  EXPECT_EQ(driver.Text(FormItem(kDescription)), L"Bring samples");
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(ReadAllRecords(TasksStore), std::vector<RecordValues>{visit});

  // Stored texts that the boxes do not offer, or offer in another case, load as the boxes can
  // show them and, untouched, are saved as stored; a long contact is kept whole.
  struct Row {
    std::wstring type, name;
    std::wstring shownType;
    std::wstring savedType, savedName;
  };
  const Row rows[] = {
      {L"Widget", L"W", L"- Select -", L"Widget", L"W"},
      {L"Lead", L"Gone", L"Lead", L"Lead", L"Gone"},
      {L"account", L"acme", L"Account", L"account", L"acme"},  // the boxes ignore case
  };
  const std::wstring longContact(80, L'c');
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.type.begin(), r.type.end()));
    RecordValues stored = visit;
    stored[8] = r.type;
    stored[9] = r.name;
    stored[10] = longContact;
    ASSERT_TRUE(EmptyStore(TasksStore));
    Add(TasksStore, {stored});
    RowCommand(0, 0);
    DescriptionTab();
    EXPECT_EQ(Choice(FormItem(kType)), r.shownType);
    EXPECT_EQ(driver.Visible(FormItem(kRelated)), r.shownType != L"- Select -");
    driver.Tap(FormItem(kSave));
    const RecordValues saved = ReadAllRecords(TasksStore).at(0);
    EXPECT_EQ(saved[8], r.savedType);
    EXPECT_EQ(saved[9], r.savedName);
    EXPECT_EQ(saved[10], longContact);
  }
}

// The type filter lists the tasks of one type; the name filter, hidden under "All", narrows
// them to one record's name or to "Unfiled"; both compare exactly; the search is a prefix.
TEST_F(TaskScreens, TheTypeAndNameFiltersNarrowTheList) {
  SeedRelatedStores();
  Add(TasksStore, {TaskRecord(L"1", L"Call", L"Account", L"Acme"), TaskRecord(L"2", L"Mail", L"Lead", L"Acme"),
                   TaskRecord(L"3", L"Fax", L"Quote", L"Unfiled"), TaskRecord(L"4", L"Note"),
                   TaskRecord(L"5", L"call", L"Account", L"ACME"), TaskRecord(L"6", L"Visit", L"Account", L"Zeta")});
  OpenFromHome();
  ASSERT_EQ(Shown(), TaskListWindow);
  EXPECT_EQ(driver.ComboItems(ListItem(kTypeFilter)),
            (std::vector<std::wstring>{L"All", L"Account", L"Lead", L"Opportunity", L"Quote", L"Order"}));
  EXPECT_FALSE(driver.Visible(ListItem(kNameFilter)));
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"Call", L"call", L"Fax", L"Mail", L"Note", L"Visit"}));

  struct Row {
    std::wstring type, name, search;
    std::vector<std::wstring> listed;
  };
  const Row rows[] = {
      {L"Account", L"All", L"", {L"Call", L"call", L"Visit"}},
      {L"Account", L"Acme", L"", {L"Call"}},
      {L"Lead", L"All", L"", {L"Mail"}},  // holds "Acme" too, as a lead's name
      {L"Quote", L"Unfiled", L"", {L"Fax"}},
      {L"Order", L"All", L"", {}},
      {L"Account", L"All", L"CA", {L"Call", L"call"}},
      {L"All", L"", L"n", {L"Note"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.type.begin(), r.type.end()) + "/" + std::string(r.name.begin(), r.name.end()));
    driver.PickComboItem(ListItem(kTypeFilter), r.type);
    EXPECT_EQ(driver.Visible(ListItem(kNameFilter)), r.type != L"All");
    if (!r.name.empty()) driver.PickComboItem(ListItem(kNameFilter), r.name);
    Search(r.search);
    EXPECT_EQ(Listed(), r.listed);
  }
  Search(L"");
  driver.PickComboItem(ListItem(kTypeFilter), L"Account");
  EXPECT_EQ(driver.ComboItems(ListItem(kNameFilter)), (std::vector<std::wstring>{L"All", L"Unfiled", L"Acme", L"Zeta"}));
  driver.PickComboItem(ListItem(kNameFilter), L"Zeta");
  driver.OpenCloseCombo(ListItem(kTypeFilter));
  EXPECT_EQ(Choice(ListItem(kNameFilter)), L"All");
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"Call", L"call", L"Visit"}));
}

// Both filters and the search outlive New and Save; Clear shows "All" in both and the earlier
// choices come back with the next list; the list's Cancel forgets them.
TEST_F(TaskScreens, TheFiltersOutliveTheFormAndClearAndGoWithCancel) {
  SeedRelatedStores();
  Add(TasksStore, {TaskRecord(L"1", L"Call", L"Account", L"Acme"), TaskRecord(L"2", L"Cut", L"Account", L"Zeta")});
  OpenFromHome();
  driver.PickComboItem(ListItem(kTypeFilter), L"Account");
  driver.PickComboItem(ListItem(kNameFilter), L"Acme");
  Search(L"c");
  ASSERT_EQ(Listed(), std::vector<std::wstring>{L"Call"});

  driver.Tap(ListItem(m.newId));
  TypeInto(FormItem(kSubject), L"Cheer");
  DescriptionTab();
  driver.PickComboItem(FormItem(kType), L"Account");
  driver.PickComboItem(FormItem(kRelated), L"Acme");
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(Shown(), TaskListWindow);
  EXPECT_EQ(Choice(ListItem(kNameFilter)), L"Acme");
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"Call", L"Cheer"}));

  TaskNumberCounter = 4;
  driver.AnswerMessageBox(IDYES);
  driver.Tap(ListItem(m.clearId));
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete all the Task details?");
  EXPECT_EQ(TaskNumberCounter, 0);
  EXPECT_TRUE(ReadAllRecords(TasksStore).empty());
  EXPECT_EQ(Choice(ListItem(kTypeFilter)), L"All");
  EXPECT_EQ(Choice(ListItem(kNameFilter)), L"All");
  EXPECT_EQ(driver.Text(ListItem(m.searchEditId)), L"");
  EXPECT_FALSE(driver.Enabled(ListItem(m.clearId)));
  EXPECT_FALSE(driver.Enabled(ListItem(m.exportId)));

  driver.Tap(ListItem(m.newId));
  TypeInto(FormItem(kSubject), L"Again");
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(Choice(ListItem(kTypeFilter)), L"Account");
  EXPECT_EQ(Choice(ListItem(kNameFilter)), L"Acme");
  EXPECT_EQ(Listed(), std::vector<std::wstring>{});  // of type "Type": listed only under "All"
  EXPECT_EQ(Column(TasksStore, 1), std::vector<std::wstring>{L"1"});

  driver.Tap(ListItem(m.cancelId));
  ASSERT_EQ(Shown(), HomeWindow);
  OpenFromHome();
  EXPECT_EQ(Choice(ListItem(kTypeFilter)), L"All");
  EXPECT_FALSE(driver.Visible(ListItem(kNameFilter)));
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"Again"});
}

// Delete removes only the tapped row's task after its question; the last one gone, Clear and
// Export are disabled and the form's Cancel goes home, forgetting the list's choices.
TEST_F(TaskScreens, DeleteAsksAndRemovesTheTappedTaskOnly) {
  Add(TasksStore, {TaskRecord(L"1", L"Call"), TaskRecord(L"2", L"Call")});
  OpenFromHome();
  TaskNumberCounter = 2;
  RowCommand(0, 1, [&] { driver.AnswerMessageBox(IDNO); });
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete the task detail of 'Call' ?");
  EXPECT_EQ(driver.MessageBoxes().back().Icon(), MB_ICONQUESTION);
  EXPECT_EQ(TaskNumberCounter, 0);
  EXPECT_EQ(Column(TasksStore, 1), (std::vector<std::wstring>{L"1", L"2"}));
  for (const auto& [row, left] : {std::pair{1, std::vector<std::wstring>{L"1"}}, {0, std::vector<std::wstring>{}}}) {
    RowCommand(row, 1, [&] { driver.AnswerMessageBox(IDYES); });
    EXPECT_EQ(Column(TasksStore, 1), left);
    EXPECT_EQ(driver.Enabled(ListItem(m.clearId)), !left.empty());
    EXPECT_EQ(driver.Enabled(ListItem(m.exportId)), !left.empty());
  }
  TaskTypeFilterIndex = 2;
  TaskNameFilterIndex = 1;
  TaskSearchText = L"zz";
  driver.Tap(ListItem(m.newId));
  driver.Tap(FormItem(kFormCancel));
  ASSERT_EQ(Shown(), HomeWindow);
  EXPECT_TRUE(driver.MenuBarButtonEnabled(IDM_REMINDER));
  EXPECT_EQ(TaskTypeFilterIndex, 0);
  EXPECT_EQ(TaskNameFilterIndex, 0);
  EXPECT_EQ(TaskSearchText, L"");
}

// The row popup and the Export popup, numbered from 12100.
TEST_F(TaskScreens, ThePopupsCountFromTheModulesBase) {
  Add(TasksStore, {TaskRecord(L"1", L"Call")});
  OpenFromHome();
  EXPECT_EQ(m.listCommandBase, 12100);
  ExpectPopupsFromTheBase();
}

// ---- exports ------------------------------------------------------------------------------

const RecordValues kPlainTask{L"1",   L"Visit", L"03/07/2006", L"", L"High",   L"Red",
                              L"Kim", L"Deferred", L"Lead", L"Ann Lee", L"Bo Ray", L"Bring samples"};

constexpr char kTaskHtml[] =
    "<html><body bgcolor=#c0f0b0>"
    "<table border=1 width=340 bgcolor=yellow><tr><td><font color=red><center><b>Visit</b></center></font></td></tr>"
    "</table><table border=0 cellpadding=2>"
    "<tr><td><b><font color=maroon>Due Date</font></b></td><td><b>03/07/2006</b></td></tr>"
    "<tr><td><b><font color=maroon>Start Date</font></b></td><td><b></b></td></tr>"
    "<tr><td><b><font color=maroon>Priority</font></b></td><td><b>High</b></td></tr>"
    "<tr><td><b><font color=maroon>Team</font></b></td><td><b>Red</b></td></tr>"
    "<tr><td><b><font color=maroon>Assigned to</font></b></td><td><b>Kim</b></td></tr>"
    "<tr><td><b><font color=maroon>Status</font></b></td><td><b>Deferred</b></td></tr>"
    "<tr><td><b><font color=maroon>Lead</font></b></td><td><b>Ann Lee</b></td></tr>"
    "<tr><td><b><font color=maroon>Contact</font></b></td><td><b>Bo Ray</b></td></tr>"
    "</table><br><b><font color=maroon>Bring samples</font></b><hr></body></html>";

constexpr char kTaskText[] =
    "***Visit***\nDue Date : 03/07/2006\nStart Date : \nPriority : High\nTeam : Red\nAssigned to : Kim\n"
    "Status : Deferred\nLead : Ann Lee\nContact : Bo Ray\nBring samples\n\n";

constexpr char kTaskCsv[] =
    "\"***Visit***\",\n\"Due Date\",\"03/07/2006\",\n\"Start Date\",\"\",\n\"Priority\",\"High\",\n"
    "\"Team\",\"Red\",\n\"Assigned to\",\"Kim\",\n\"Status\",\"Deferred\",\n\"Lead\",\"Ann Lee\",\n"
    "\"Contact\",\"Bo Ray\",\n\"Bring samples\",\n\n";

// The tapped task in the three formats, byte for byte: the related record labelled with the
// task's own type, the description after the fields.
TEST_F(TaskScreens, TheTappedTaskExportsByteForByte) {
  Add(TasksStore, {kPlainTask});
  OpenFromHome();
  ExpectFirstRowExports(kTaskHtml, kTaskText, kTaskCsv);
}

// The listed tasks as text in list order; a task with no related record is labelled "Type"
// and an empty description still has its line.
TEST_F(TaskScreens, TheListedTasksExportInListOrder) {
  Add(TasksStore, {kPlainTask, TaskRecord(L"2", L"Call")});
  OpenFromHome();
  const auto text = Folder() / "tasks.txt";
  ListedExport(7, [&] { driver.AnswerSaveFile(text.wstring()); });
  EXPECT_EQ(FileBytes(text),
            std::string("***Call***\nDue Date : \nStart Date : \nPriority : \nTeam : \nAssigned to : \nStatus : \n"
                        "Type : \nContact : \n\n\n") +
                kTaskText);
}

}  // namespace
}  // namespace qv::testing
