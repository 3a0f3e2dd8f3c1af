// The Cases screens through the driver: the form's tabs and boxes, the stored layout after a
// Save, the edit of one case of a shared subject, the account filter, search and sort, Delete
// and Clear, and the exports byte for byte.
#include "modules/service/cases/cases.h"
#include "tests/cases/service_screens.h"

namespace qv::testing {
namespace {

// Control ids of the case list (151) and form (152).
constexpr int kFilter = 1301;
constexpr int kTabs = 1306, kSave = 1307, kFormCancel = 1308, kSubject = 1016, kPriority = 1309,
              kStatus = 1310, kTeam = 1311, kAssigned = 1312, kAccount = 1313, kDescription = 1319,
              kResolution = 1062;

RecordValues CaseRecord(const std::wstring& number, const std::wstring& subject,
                        const std::wstring& account = L"Unfiled") {
  RecordValues r = KeyRecord(9, 2, number, subject);
  r[3] = L"- None -";
  r[6] = account;
  return r;
}

RecordValues Team(const std::wstring& name) { return KeyRecord(2, 2, L"1", name); }
RecordValues Member(const std::wstring& team, const std::wstring& name) {
  RecordValues r = KeyRecord(3, 2, L"1", team);
  r[2] = name;
  return r;
}

class CaseScreens : public ServiceScreens {
 protected:
  CaseScreens() : ServiceScreens(CaseScreenParams, 7, &CaseListWindow, &CaseFormWindow) {}
};

// A new form: each tab shows exactly its controls; the boxes hold their lists and open on
// their first choices; every typed field stops at its limit.
TEST_F(CaseScreens, ANewFormShowsEachTabWithItsBoxes) {
  Add(AccountsStore, {KeyRecord(26, 2, L"1", L"Zeta"), KeyRecord(26, 2, L"2", L"Acme")});
  OpenFromHome();
  ASSERT_EQ(Shown(), CaseFormWindow);
  EXPECT_TRUE(driver.InputPanelUp());
  EXPECT_EQ(driver.ComboItems(FormItem(kPriority)), (std::vector<std::wstring>{L"High", L"Medium", L"Low"}));
  EXPECT_EQ(driver.ComboSelection(FormItem(kPriority)), -1);
  EXPECT_EQ(driver.ComboItems(FormItem(kStatus)),
            (std::vector<std::wstring>{L"- None -", L"New", L"Assigned", L"Closed", L"Pending Input", L"Rejected",
                                       L"Duplicate"}));
  EXPECT_EQ(Choice(FormItem(kStatus)), L"- None -");
  EXPECT_EQ(driver.ComboItems(FormItem(kAccount)), (std::vector<std::wstring>{L"Unfiled", L"Acme", L"Zeta"}));
  EXPECT_EQ(Choice(FormItem(kAccount)), L"Unfiled");
  EXPECT_EQ(driver.ComboItems(FormItem(kAssigned)), std::vector<std::wstring>{});

  const std::vector<std::vector<int>> tabs = {
      {kSubject, kPriority, kStatus, kTeam, kAssigned, kAccount, 1314, 1315, 1316, 1320, 1321, 1322},
      {kDescription, kResolution, 1317, 1318}};
  for (int shown : {0, 1, 0}) {
    SCOPED_TRACE(shown);
    ce::test::SwitchTab(FormItem(kTabs), shown);
    for (int always : {kTabs, kSave, kFormCancel}) EXPECT_TRUE(driver.Visible(FormItem(always))) << always;
    for (int tab = 0; tab < 2; ++tab)
      for (int id : tabs[static_cast<std::size_t>(tab)]) EXPECT_EQ(driver.Visible(FormItem(id)), tab == shown) << id;
  }
  for (const auto& [id, limit] : {std::pair{kSubject, 50}, {kDescription, 500}, {kResolution, 500}})
    EXPECT_EQ(SendMessageW(FormItem(id), EM_GETLIMITTEXT, 0, 0), limit) << id;
}

// What a Save stores: all nine properties, numbered from the highest stored number; a blank
// subject is refused without a word; subjects need not be unique and "All" is one like others.
TEST_F(CaseScreens, SaveStoresTheNinePropertiesAndRefusesOnlyABlankSubject) {
  Add(AccountsStore, {KeyRecord(26, 2, L"1", L"Acme")});
  Add(TeamsStore, {Team(L"Red"), Team(L"Blue")});
  Add(MembersStore, {Member(L"Red", L"Kim"), Member(L"Blue", L"Lou"), Member(L"Red", L"Ann")});
  OpenFromHome();

  TypeInto(FormItem(kSubject), std::wstring(50, L' '));
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(Shown(), CaseFormWindow);
  EXPECT_TRUE(driver.MessageBoxes().empty());
  EXPECT_TRUE(ReadAllRecords(CasesStore).empty());

  TypeInto(FormItem(kSubject), L"Printer jam");
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(Shown(), CaseListWindow);
  EXPECT_FALSE(driver.InputPanelUp());

  // Everything chosen or typed: a typed priority keeps 50 characters.
  driver.Tap(ListItem(m.newId));
  TypeInto(FormItem(kSubject), L" a");
  TypeInto(FormItem(kPriority), std::wstring(51, L'p'));
  driver.PickComboItem(FormItem(kStatus), L"Closed");
  driver.PickComboItem(FormItem(kTeam), L"Blue");
  driver.PickComboItem(FormItem(kTeam), L"Red");  // the second team's members, none chosen
  EXPECT_EQ(driver.ComboItems(FormItem(kAssigned)), (std::vector<std::wstring>{L"Ann", L"Kim"}));
  EXPECT_EQ(driver.ComboSelection(FormItem(kAssigned)), -1);
  driver.PickComboItem(FormItem(kAssigned), L"Kim");
  driver.PickComboItem(FormItem(kAccount), L"Acme");
  ce::test::SwitchTab(FormItem(kTabs), 1);
  TypeInto(FormItem(kDescription), L"Paper stuck");
  TypeInto(FormItem(kResolution), L"Opened the tray");
  driver.Tap(FormItem(kSave));

  // The same subject again, and "All": both saved.
  for (const wchar_t* subject : {L" a", L"All"}) {
    driver.Tap(ListItem(m.newId));
    TypeInto(FormItem(kSubject), subject);
    driver.Tap(FormItem(kSave));
  }
  const std::vector<RecordValues> expected = {
      {L"1", L"Printer jam", L"", L"- None -", L"", L"", L"Unfiled", L"", L""},
      {L"2", L" a", std::wstring(50, L'p'), L"Closed", L"Red", L"Kim", L"Acme", L"Paper stuck", L"Opened the tray"},
      {L"3", L" a", L"", L"- None -", L"", L"", L"Unfiled", L"", L""},
      {L"4", L"All", L"", L"- None -", L"", L"", L"Unfiled", L"", L""},
  };
  EXPECT_EQ(ReadAllRecords(CasesStore), expected);
  EXPECT_TRUE(driver.MessageBoxes().empty());
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L" a", L" a", L"All", L"Printer jam"}));
}

// An edit loads every field of the tapped case and rewrites only that case (its subject and
// number), keeping its number; a typed priority loads as typed; what the user leaves untouched
// is saved as stored: an account shown in the offered case, a team no longer offered (no choice).
TEST_F(CaseScreens, AnEditRewritesOnlyTheTappedCase) {
  Add(AccountsStore, {KeyRecord(26, 2, L"1", L"Acme")});
  Add(TeamsStore, {Team(L"Red")});
  Add(MembersStore, {Member(L"Red", L"Kim"), Member(L"Red", L"Ann")});
  const RecordValues first{L"1", L"Jam", L"Soon!", L"Closed", L"Red", L"Kim", L"ACME", L"Stuck", L"Fixed"};
  const RecordValues second{L"2", L"Jam", L"Low", L"New", L"Gone", L"Lou", L"Acme", L"", L""};
  Add(CasesStore, {first, second});
  OpenFromHome();
  ASSERT_EQ(Listed(), (std::vector<std::wstring>{L"Jam", L"Jam"}));

  RowCommand(0, 0);
  ASSERT_EQ(Shown(), CaseFormWindow);
  EXPECT_EQ(driver.Text(FormItem(kSubject)), L"Jam");
  EXPECT_EQ(driver.Text(FormItem(kPriority)), L"Soon!");
  EXPECT_EQ(driver.Text(FormItem(kStatus)), L"Closed");
  EXPECT_EQ(Choice(FormItem(kTeam)), L"Red");
  EXPECT_EQ(driver.ComboItems(FormItem(kAssigned)), (std::vector<std::wstring>{L"Ann", L"Kim"}));
  EXPECT_EQ(Choice(FormItem(kAssigned)), L"Kim");
  EXPECT_EQ(Choice(FormItem(kAccount)), L"Acme");
  EXPECT_EQ(driver.Text(FormItem(kDescription)), L"Stuck");
  EXPECT_EQ(driver.Text(FormItem(kResolution)), L"Fixed");
  TypeInto(FormItem(kSubject), L"Jammed");
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(Shown(), CaseListWindow);
  EXPECT_EQ(ReadAllRecords(CasesStore),
            (std::vector<RecordValues>{{L"1", L"Jammed", L"Soon!", L"Closed", L"Red", L"Kim", L"ACME", L"Stuck", L"Fixed"},
                                       second}));
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"Jam", L"Jammed"}));

  RowCommand(0, 0);
  EXPECT_EQ(driver.ComboSelection(FormItem(kTeam)), -1);
  EXPECT_EQ(driver.ComboItems(FormItem(kAssigned)), std::vector<std::wstring>{});
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(ReadAllRecords(CasesStore).at(1), second);
}

// The account filter compares the stored account exactly; the search is a prefix without regard
// to case; subjects equal but for case keep their store order.
TEST_F(CaseScreens, TheListFiltersByAccountAndSearchesBySubject) {
  Add(AccountsStore, {KeyRecord(26, 2, L"1", L"Zeta"), KeyRecord(26, 2, L"2", L"acme")});
  Add(CasesStore, {CaseRecord(L"1", L"Printer", L"acme"), CaseRecord(L"2", L"pr"),
                   CaseRecord(L"3", L"PRINTER", L"ACME"), CaseRecord(L"4", L"Alarm", L"Zeta"),
                   CaseRecord(L"5", L"Reprint", L"acme")});
  OpenFromHome();
  ASSERT_EQ(Shown(), CaseListWindow);
  EXPECT_EQ(driver.ComboItems(ListItem(kFilter)), (std::vector<std::wstring>{L"All", L"Unfiled", L"acme", L"Zeta"}));
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"Alarm", L"pr", L"Printer", L"PRINTER", L"Reprint"}));

  struct Row {
    std::wstring account, search;
    std::vector<std::wstring> listed;
  };
  const Row rows[] = {
      {L"acme", L"", {L"Printer", L"Reprint"}},
      {L"Unfiled", L"", {L"pr"}},
      {L"All", L"pri", {L"Printer", L"PRINTER"}},
      {L"All", L"PR", {L"pr", L"Printer", L"PRINTER"}},
      {L"acme", L"print", {L"Printer"}},
      {L"Zeta", L"pr", {}},
  };
  for (const Row& r : rows) {
    driver.PickComboItem(ListItem(kFilter), r.account);
    Search(r.search);
    EXPECT_EQ(Listed(), r.listed) << r.listed.size();
  }
}

// Delete removes the case of the tapped row's number only, after its question; whatever the
// answer, Clear and Export follow what the store holds and the number counter goes back to 0.
// Clear empties the store and shows "All", and the choice made before it comes back.
TEST_F(CaseScreens, DeleteAndClearAskAndKeepTheFilterForLater) {
  Add(AccountsStore, {KeyRecord(26, 2, L"1", L"Acme")});
  Add(CasesStore, {CaseRecord(L"1", L"Jam", L"Acme"), CaseRecord(L"2", L"Jam", L"Acme")});
  OpenFromHome();
  driver.PickComboItem(ListItem(kFilter), L"Acme");

  CaseNumberCounter = 5;
  RowCommand(1, 1, [&] { driver.AnswerMessageBox(IDNO); });
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete the case detail of 'Jam' ?");
  EXPECT_EQ(driver.MessageBoxes().back().caption, L"Quorvel Manager");
  EXPECT_EQ(driver.MessageBoxes().back().Icon(), MB_ICONQUESTION);
  EXPECT_EQ(CaseNumberCounter, 0);
  EXPECT_EQ(Column(CasesStore, 1), (std::vector<std::wstring>{L"1", L"2"}));
  RowCommand(1, 1, [&] { driver.AnswerMessageBox(IDYES); });
  EXPECT_EQ(Column(CasesStore, 1), std::vector<std::wstring>{L"1"});
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"Jam"});
  EXPECT_TRUE(driver.Enabled(ListItem(m.clearId)));
  EXPECT_TRUE(driver.Enabled(ListItem(m.exportId)));

  Search(L"j");
  driver.AnswerMessageBox(IDYES);
  driver.Tap(ListItem(m.clearId));
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete all the Case details?");
  EXPECT_TRUE(ReadAllRecords(CasesStore).empty());
  EXPECT_EQ(Choice(ListItem(kFilter)), L"All");
  EXPECT_EQ(driver.Text(ListItem(m.searchEditId)), L"");
  EXPECT_FALSE(driver.Enabled(ListItem(m.clearId)));
  EXPECT_FALSE(driver.Enabled(ListItem(m.exportId)));

  driver.Tap(ListItem(m.newId));
  TypeInto(FormItem(kSubject), L"Fan");
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(Shown(), CaseListWindow);
  EXPECT_EQ(Choice(ListItem(kFilter)), L"Acme");
  EXPECT_EQ(Listed(), std::vector<std::wstring>{});  // saved on "Unfiled"
  EXPECT_EQ(Column(CasesStore, 1), std::vector<std::wstring>{L"1"});
}

// The form's Cancel: home on an empty store, forgetting the list's filter choice and search
// text; back to the list, with both, while cases exist.
TEST_F(CaseScreens, CancelGoesToTheListOrHome) {
  CaseSearchText = L"zz";
  CaseSearchLength = 2;
  OpenFromHome();
  CaseAccountFilterIndex = 1;
  driver.Tap(FormItem(kFormCancel));
  ASSERT_EQ(Shown(), HomeWindow);
  EXPECT_TRUE(driver.MenuBarButtonEnabled(IDM_REMINDER));
  EXPECT_EQ(CaseAccountFilterIndex, 0);
  EXPECT_EQ(CaseSearchText, L"");
  Add(CasesStore, {CaseRecord(L"1", L"Jam"), CaseRecord(L"2", L"Fan", L"Acme")});
  OpenFromHome();
  ASSERT_EQ(Shown(), CaseListWindow);
  driver.PickComboItem(ListItem(kFilter), L"Unfiled");
  Search(L"j");
  driver.Tap(ListItem(m.newId));
  driver.Tap(FormItem(kFormCancel));
  ASSERT_EQ(Shown(), CaseListWindow);
  EXPECT_EQ(Choice(ListItem(kFilter)), L"Unfiled");
  EXPECT_EQ(driver.Text(ListItem(m.searchEditId)), L"j");
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"Jam"});
  EXPECT_EQ(ReadAllRecords(CasesStore).size(), 2u);
}

// The row popup and the Export popup, numbered from 11100.
TEST_F(CaseScreens, ThePopupsCountFromTheModulesBase) {
  Add(CasesStore, {CaseRecord(L"1", L"Jam")});
  OpenFromHome();
  EXPECT_EQ(m.listCommandBase, 11100);
  ExpectPopupsFromTheBase();
}

// ---- exports ------------------------------------------------------------------------------

const RecordValues kPlainCase{L"1", L"Jam", L"High", L"New", L"Red", L"Kim", L"Acme", L"", L"Fixed"};

constexpr char kCaseHtml[] =
    "<html><body bgcolor=#c0f0b0>"
    "<table border=1 width=340 bgcolor=yellow><tr><td><font color=red><center><b>Jam</b></center></font></td></tr>"
    "</table><table border=0 cellpadding=2>"
    "<tr><td><b><font color=maroon>Priority</font></b></td><td><b>High</b></td></tr>"
    "<tr><td><b><font color=maroon>Status</font></b></td><td><b>New</b></td></tr>"
    "<tr><td><b><font color=maroon>Team</font></b></td><td><b>Red</b></td></tr>"
    "<tr><td><b><font color=maroon>Assigned to</font></b></td><td><b>Kim</b></td></tr>"
    "<tr><td><b><font color=maroon>Account</font></b></td><td><b>Acme</b></td></tr>"
    "<tr><td><b><font color=maroon>Description</font></b></td><td><b></b></td></tr>"
    "<tr><td><b><font color=maroon>Resolution</font></b></td><td><b>Fixed</b></td></tr>"
    "</table><hr></body></html>";

constexpr char kCaseText[] =
    "***Jam***\nPriority : High\nStatus : New\nTeam : Red\nAssigned to : Kim\nAccount : Acme\n"
    "Description : \nResolution : Fixed\n\n";

constexpr char kCaseCsv[] =
    "\"***Jam***\",\n\"Priority\",\"High\",\n\"Status\",\"New\",\n\"Team\",\"Red\",\n\"Assigned to\",\"Kim\",\n"
    "\"Account\",\"Acme\",\n\"Description\",\"\",\n\"Resolution\",\"Fixed\",\n\n";

// The tapped case in the three formats, byte for byte: every field labelled, the empty
// description included, and nothing after the resolution.
TEST_F(CaseScreens, TheTappedCaseExportsByteForByte) {
  Add(CasesStore, {kPlainCase});
  OpenFromHome();
  ExpectFirstRowExports(kCaseHtml, kCaseText, kCaseCsv);
}

// The listed cases in list order, only those the filter lets through.
TEST_F(CaseScreens, TheListedCasesExportInListOrder) {
  Add(AccountsStore, {KeyRecord(26, 2, L"1", L"Acme")});
  RecordValues fan = kPlainCase;
  fan[0] = L"2";
  fan[1] = L"Fan";
  fan[2] = L"Low";
  Add(CasesStore, {kPlainCase, CaseRecord(L"3", L"Other"), fan});
  OpenFromHome();
  driver.PickComboItem(ListItem(kFilter), L"Acme");
  const auto text = Folder() / "cases.txt";
  ListedExport(7, [&] { driver.AnswerSaveFile(text.wstring()); });
  std::string fanText = kCaseText;
  fanText.replace(0, 9, "***Fan***");
  fanText.replace(fanText.find("High"), 4, "Low");
  EXPECT_EQ(FileBytes(text), fanText + kCaseText);
}

}  // namespace
}  // namespace qv::testing
