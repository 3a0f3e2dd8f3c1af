// Teams, Team members, Industries and Categories through the driver: what the user sees, and
// what each add, rename and delete leaves in the stores.
#include <gtest/gtest.h>

#include <functional>

#include "app/color_scheme.h"
#include "tests/families/damaged_accounts.h"
#include "tests/records_file_sql.h"
#include "tests/reference_screens/lookup_fixture.h"
#include "tests/store/held_records_file.h"

namespace qv::testing {
namespace {

using RowList = std::vector<std::pair<std::wstring, std::wstring>>;

// Doubles as the input of FillModuleStores and as the expected state wherever nothing may change.
// The third pair differs from the first in the case of the team alone, and the fourth has "Sales"
// as the member, so a match that ignores case or looks at the wrong property shows up as a changed
// record.
const std::vector<TeamAndMember> kSalesRecords = {
    {L"Sales", L"Ann"}, {L"Sales", L"Bob"}, {L"sales", L"Ann"}, {L"Support", L"Sales"}};

// Team "Sales" with Ann and Bob, a record of every module store naming each, and records of a
// team "sales" and of a member called "Sales" that no change of the team may touch.
class SalesTeamTest : public LookupScreenTest {
 protected:
  // The base SetUp runs first because it starts the program whose stores are then filled. The
  // stores are filled before Teams opens, so the list shows the three teams from the start and no
  // message box has been shown when a test begins.
  void SetUp() override {
    LookupScreenTest::SetUp();
    Append(TeamsStore, {{L"1", L"Sales"}, {L"2", L"sales"}, {L"3", L"Support"}});
    // Numbers 1 and 2 belong to "Sales" and follow its changes; 3 and 4 are the near misses and
    // must come through every test as written.
    Append(MembersStore, {{L"1", L"Sales", L"Ann"},
                          {L"2", L"Sales", L"Bob"},
                          {L"3", L"sales", L"Ann"},
                          {L"4", L"Support", L"Sales"}});
    // Each module store gets its four records in the order of the pairs, so the n-th expected pair
    // in a later ModuleStoresHold always describes the n-th record.
    FillModuleStores(kSalesRecords);
    teams = OpenTeams();
  }
  // Handle of the open Teams screen. Cancel destroys that window, so a test that closes the screen
  // and goes on has to take a new handle from OpenTeams.
  HWND teams = nullptr;
};

// Follows one rename through three places: the team's own row, the members that name the team, and
// the team property of the records in each module store.
TEST_F(SalesTeamTest, RenameReachesTheMembersAndTheTenStoresOnly) {
  Rename(TeamScreenParams, teams, L"Sales", 1005, L"Field Sales");
  // The hidden text is the team's number. It stays "1" under the new name, which shows that the
  // record was changed in place and not deleted and added again.
  EXPECT_EQ(Rows(TeamScreenParams, teams),
            (RowList{{L"Field Sales", L"1"}, {L"sales", L"2"}, {L"Support", L"3"}}));
  EXPECT_EQ(ReadAllRecords(MembersStore),
            (std::vector<RecordValues>{{L"1", L"Field Sales", L"Ann"},
                                       {L"2", L"Field Sales", L"Bob"},
                                       {L"3", L"sales", L"Ann"},
                                       {L"4", L"Support", L"Sales"}}));
  // Only the team half of the first two pairs changes; Ann and Bob stay assigned to their records.
  EXPECT_TRUE(ModuleStoresHold({{L"Field Sales", L"Ann"},
                                {L"Field Sales", L"Bob"},
                                {L"sales", L"Ann"},
                                {L"Support", L"Sales"}}));
  // A finished rename puts the screen back in add mode: the button reads "Add" again, the list can
  // be tapped and the field is empty for the next name.
  EXPECT_EQ(driver.Text(teams, TeamScreenParams.addButtonId), L"Add");
  EXPECT_TRUE(driver.Enabled(GetDlgItem(teams, TeamScreenParams.listViewId)));
  EXPECT_EQ(driver.Text(teams, TeamScreenParams.nameFieldId), L"");
}

TEST_F(SalesTeamTest, DeleteAsksThenRemovesTheMembersAndUnlinksTheRecords) {
  // Answering No comes first, so the untouched stores can be checked against the same data that
  // the Yes below then changes.
  Delete(TeamScreenParams, teams, L"Sales", 1006, IDNO);
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  const auto& question = driver.MessageBoxes().back();
  EXPECT_EQ(question.text, L"Are you sure that you want to permanently delete the team 'Sales' ?");
  EXPECT_EQ(question.caption, L"Quorvel Manager");
  EXPECT_EQ(question.Buttons(), MB_YESNO);
  EXPECT_EQ(question.Icon(), MB_ICONQUESTION);
  EXPECT_EQ(Numbers(TeamsStore), (Names{L"1", L"2", L"3"}));
  EXPECT_EQ(Numbers(MembersStore), (Names{L"1", L"2", L"3", L"4"}));
  EXPECT_TRUE(ModuleStoresHold(kSalesRecords));

  // With Yes the team goes from the list and members 1 and 2 go with it, while "sales" keeps its
  // own Ann.
  Delete(TeamScreenParams, teams, L"Sales", 1006, IDYES);
  EXPECT_EQ(RowNames(TeamScreenParams, teams), (Names{L"sales", L"Support"}));
  EXPECT_EQ(Numbers(MembersStore), (Names{L"3", L"4"}));
  // Module records are kept, not deleted: the first two stay in their places with team and member
  // both emptied. ModuleStoresHold compares whole records, so a lost record or any other changed
  // property would fail here too.
  EXPECT_TRUE(
      ModuleStoresHold({{L"", L""}, {L"", L""}, {L"sales", L"Ann"}, {L"Support", L"Sales"}}));
}

// Add, rename and delete while another program holds the records file: each says so in a box
// and changes nothing, neither the teams nor their members nor any record that names them.
TEST_F(SalesTeamTest, WhileAnotherProgramHoldsTheFileNothingChanges) {
  // Taken before any case runs, so each case is compared with the same starting state and a change
  // left by an earlier case cannot pass as normal.
  const auto teamsBefore = ReadAllRecords(TeamsStore);
  const auto membersBefore = ReadAllRecords(MembersStore);
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  // Queues OK for the box that reports the held file. It has to be called before the tap that
  // raises the box, which is why the cases below place it at different points.
  const auto told = [&] { driver.AnswerMessageBox(IDOK); };
  const Case cases[] = {
      {"add",
       [&] {
         told();
         Submit(TeamScreenParams, teams, L"North");
       }},
      {"rename",
       [&] {
         // Opening the rename mode needs no box answer; the refusal comes at "Modify", so OK is
         // queued between the two steps.
         Popup(TeamScreenParams, teams, L"Sales", 1005);
         told();
         Submit(TeamScreenParams, teams, L"Field Sales");
       }},
      {"delete",
       [&] {
         // Two boxes follow one tap: Yes answers the delete question, then OK answers the refusal,
         // so they are queued in that order. The Popup helper taps right after queuing its single
         // answer and would leave no place for the second.
         driver.AnswerPopupMenu(1006);
         driver.AnswerMessageBox(IDYES);
         told();
         // Rows are listed by name as "Sales", "sales", "Support", so index 2 is "Support".
         TapListRow(GetDlgItem(teams, TeamScreenParams.listViewId), 2);  // "Support"
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The driver keeps the boxes of earlier cases, so the count before the action is what tells a
    // new box from an old one. The check below asks for more, not for exactly one more, because
    // delete also shows its question.
    const std::size_t boxes = driver.MessageBoxes().size();
    {
      // The inner block ends the hold before the stores are read back below; the check on the hold
      // itself must come while the object still exists.
      HeldRecordsFile held(driver.DeviceFolder() / "quorvel.db");
      c.act();
      EXPECT_TRUE(held.Met());
    }
    ASSERT_GT(driver.MessageBoxes().size(), boxes);
    EXPECT_EQ(driver.MessageBoxes().back().text,
              L"The records file is in use by another program. Nothing was changed.");
    EXPECT_EQ(ReadAllRecords(TeamsStore), teamsBefore);
    EXPECT_EQ(ReadAllRecords(MembersStore), membersBefore);
    EXPECT_TRUE(ModuleStoresHold(kSalesRecords));
    // Closing and reopening gives the next case a screen in add mode, whatever the refused action
    // left behind. The lambdas read the teams member when they run, so the new handle reaches
    // them.
    driver.Tap(teams, TeamScreenParams.cancelButtonId);
    teams = OpenTeams();
  }
}

TEST_F(SalesTeamTest, PopupOffersEditDeleteMembersAndATapBelowTheRowsOffersNothing) {
  // Queued before the tap, so the popup is shown and recorded but no command is picked.
  driver.DismissPopupMenu();
  TapListRow(GetDlgItem(teams, TeamScreenParams.listViewId), 0);
  ASSERT_EQ(driver.PopupMenus().size(), 1u);
  const auto& menu = driver.PopupMenus().back();
  // Separators are recorded as command 0 with an empty text, so comparing pairs checks the
  // grouping of the commands as well as their order.
  std::vector<std::pair<UINT, std::wstring>> items;
  for (const auto& item : menu.items) items.push_back({item.command, item.text});
  EXPECT_EQ(items,
            (std::vector<std::pair<UINT, std::wstring>>{
                {1005, L"Edit"}, {0, L""}, {1006, L"Delete"}, {0, L""}, {1009, L"Members"}}));
  // Masking leaves just the alignment bit, so other flags given to the menu do not matter here.
  EXPECT_EQ(menu.flags & TPM_CENTERALIGN, TPM_CENTERALIGN);
  // The tap itself stores the row's name and number, even though the popup was dismissed without a
  // command.
  EXPECT_EQ(TeamSelectedName, L"Sales");
  EXPECT_EQ(TeamSelectedNumber, L"1");

  ce::test::TapListBelowLastRow(GetDlgItem(teams, TeamScreenParams.listViewId));
  // Still the one menu of the first tap, so the tap on the empty area opened none.
  EXPECT_EQ(driver.PopupMenus().size(), 1u);
  EXPECT_EQ(driver.ShownDialog(), teams);
}

// In rename mode the list cannot be tapped; a refused name keeps the mode, and Cancel leaves
// without renaming.
TEST_F(SalesTeamTest, RefusedRenameStaysInRenameModeAndCancelRenamesNothing) {
  Popup(TeamScreenParams, teams, L"Sales", 1005);
  driver.AnswerMessageBox(IDOK);
  // "SUPPORT" clashes with the stored "Support" because the duplicate check ignores case. The
  // cascades do tell case apart, which is why the fixture writes "sales" beside "Sales" straight
  // into the store instead of adding it on the screen.
  Submit(TeamScreenParams, teams, L"SUPPORT");
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes().back().text,
            L"Team name already exists. Please enter a different name.");
  EXPECT_EQ(driver.MessageBoxes().back().Icon(), MB_ICONEXCLAMATION);
  EXPECT_EQ(driver.Text(teams, TeamScreenParams.addButtonId), L"Modify");
  EXPECT_FALSE(driver.Enabled(GetDlgItem(teams, TeamScreenParams.listViewId)));
  HWND field = GetDlgItem(teams, TeamScreenParams.nameFieldId);
  EXPECT_EQ(driver.Focus(), field);
  // The whole refused text is selected, 0 to 7 for the seven letters of "SUPPORT", so typing
  // replaces it.
  EXPECT_EQ(driver.Selection(field), std::make_pair(0, 7));

  // Cancel has to undo everything the screen set up: the window is destroyed, home is back with
  // its seven buttons enabled, the input panel is down and the edit mode is 0. Otherwise the next
  // visit would start from stale state.
  driver.Tap(teams, TeamScreenParams.cancelButtonId);
  EXPECT_FALSE(IsWindow(teams));
  EXPECT_EQ(driver.ShownDialog(), HomeWindow);
  EXPECT_EQ(EnabledSwitchedButtons(), 7);
  EXPECT_FALSE(driver.InputPanelUp());
  EXPECT_EQ(TeamEditMode, 0);
  EXPECT_EQ(Numbers(TeamsStore), (Names{L"1", L"2", L"3"}));
  EXPECT_EQ(ReadAllRecords(TeamsStore)[0][1], L"Sales");
}

// A rename left unfinished when the screen is closed from outside (as a reminder closes it)
// never turns a later "Add" into a rename.
TEST_F(SalesTeamTest, ReopenedScreenBeginsInAddMode) {
  Popup(TeamScreenParams, teams, L"Sales", 1005);
  // Makes sure the rename is really pending; without it the test would pass even if "Edit" had
  // done nothing.
  ASSERT_EQ(TeamEditMode, 1);
  CloseEveryScreenButReminderList();
  OpenHomeScreen();
  HWND again = OpenTeams();
  EXPECT_EQ(driver.Text(again, TeamScreenParams.addButtonId), L"Add");
  // The same name that a rename would have given to "Sales". Four rows afterwards, "Sales" among
  // them, prove that a team was added and none renamed.
  Submit(TeamScreenParams, again, L"Field Sales");
  EXPECT_EQ(RowNames(TeamScreenParams, again),
            (Names{L"Field Sales", L"Sales", L"sales", L"Support"}));
  EXPECT_TRUE(ModuleStoresHold(kSalesRecords));
}

TEST_F(LookupScreenTest, TeamsOpenRaisingTheInputPanelWithTheirColumnsAndColours) {
  Append(TeamsStore, {{L"1", L"Sales"}, {L"2", L"Support"}});
  HWND teams = OpenTeams();
  EXPECT_TRUE(driver.InputPanelUp());
  EXPECT_EQ(EnabledSwitchedButtons(), 0);
  EXPECT_EQ(driver.Text(teams, TeamScreenParams.addButtonId), L"Add");
  HWND list = GetDlgItem(teams, TeamScreenParams.listViewId);
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 240);
  // The second column holds the hidden text, here the team's number; a width of 0 keeps it out of
  // sight while the rows still carry it.
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 0);
  auto rows = ListRows(list);
  ASSERT_EQ(rows.size(), 2u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    // Rows alternate between two colour pairs of the scheme: "Sales" at index 0 takes BackI and
    // ForeI, "Support" at index 1 takes BackII and ForeII. Two teams are enough to see both.
    bool even = i % 2 == 0;
    EXPECT_EQ(rows[i].image, 8);
    EXPECT_EQ(rows[i].backColor, SchemeColor(SubDetailsList, even ? BackI : BackII));
    EXPECT_EQ(rows[i].textColor, SchemeColor(SubDetailsList, even ? ForeI : ForeII));
  }
  // The name field takes at most 50 characters.
  EXPECT_EQ(SendDlgItemMessageW(teams, TeamScreenParams.nameFieldId, EM_GETLIMITTEXT, 0, 0), 50);
}

// The number comes from what the store holds at the moment: with C (3) deleted the highest left is
// 2, so D gets 3 again. Member numbers behave differently, as the test of deleting member three
// shows.
TEST_F(LookupScreenTest, TeamsAreNumberedOneAboveTheHighest) {
  HWND teams = OpenTeams();
  AddNames(TeamScreenParams, teams, {L"A", L"B", L"C"});
  EXPECT_EQ(Rows(TeamScreenParams, teams), (RowList{{L"A", L"1"}, {L"B", L"2"}, {L"C", L"3"}}));
  Delete(TeamScreenParams, teams, L"C", 1006);
  Submit(TeamScreenParams, teams, L"D");
  EXPECT_EQ(Rows(TeamScreenParams, teams), (RowList{{L"A", L"1"}, {L"B", L"2"}, {L"D", L"3"}}));
}

TEST_F(LookupScreenTest, NamesListInNameOrderAndABlankNameDoesNothing) {
  HWND teams = OpenTeams();
  // The mixed case matters: an order by character code would put "Banana" before "apple".
  AddNames(TeamScreenParams, teams, {L"cherry", L"Banana", L"apple"});
  EXPECT_EQ(RowNames(TeamScreenParams, teams), (Names{L"apple", L"Banana", L"cherry"}));
  // Three blanks count as no name. No box appears, no record is written and the field keeps what
  // was typed.
  Submit(TeamScreenParams, teams, L"   ");
  EXPECT_EQ(driver.MessageBoxes().size(), 0u);
  EXPECT_EQ(driver.Text(teams, TeamScreenParams.nameFieldId), L"   ");
  EXPECT_EQ(Numbers(TeamsStore), (Names{L"1", L"2", L"3"}));
}

// Far more names than a fixed table would hold are all listed.
TEST_F(LookupScreenTest, EveryNameIsListed) {
  std::vector<RecordValues> teams;
  // Adding 1000 gives every name four digits, T1001 to T1600, so name order equals number order
  // and the last row must be T1600.
  for (int i = 1; i <= 600; ++i)
    teams.push_back({std::to_wstring(i), L"T" + std::to_wstring(1000 + i)});
  Append(TeamsStore, teams);
  HWND screen = OpenTeams();
  Names names = RowNames(TeamScreenParams, screen);
  ASSERT_EQ(names.size(), 600u);
  EXPECT_EQ(names.back(), L"T1600");
}

TEST_F(LookupScreenTest, MembersAreNamedWithinTheirTeam) {
  Append(TeamsStore, {{L"1", L"A"}, {L"2", L"B"}});
  // The records name members that the members store does not have yet. That is why the list opens
  // empty below, and why the later rename can be checked against records of both teams.
  FillModuleStores({{L"A", L"Ann"}, {L"B", L"Ann"}});
  OpenTeams();
  HWND members = OpenMembers(L"A");
  EXPECT_TRUE(driver.InputPanelUp());
  auto rowsA = ListRows(GetDlgItem(members, MemberScreenParams.listViewId));
  EXPECT_TRUE(rowsA.empty());
  Submit(MemberScreenParams, members, L"Ann");
  EXPECT_EQ(Rows(MemberScreenParams, members), (RowList{{L"Ann", L"1"}}));
  EXPECT_EQ(ListRows(GetDlgItem(members, MemberScreenParams.listViewId)).at(0).image, 9);

  driver.AnswerMessageBox(IDOK);
  // Refused in spite of the different case, as with team names, but the check covers the shown
  // team alone: B takes its own "Ann" further down.
  Submit(MemberScreenParams, members, L"ANN");
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes().back().text,
            L"Member name already exists in this team. Please enter a different name.");
  EXPECT_EQ(Numbers(MembersStore), (Names{L"1"}));

  // Cancel goes back to Teams; the buttons stay disabled.
  driver.Tap(members, MemberScreenParams.cancelButtonId);
  EXPECT_EQ(driver.ShownDialog(), TeamListWindow);
  EXPECT_EQ(EnabledSwitchedButtons(), 0);
  HWND membersB = OpenMembers(L"B");
  Submit(MemberScreenParams, membersB, L"Ann");
  // Number 2, not 1: all teams share one members store and one run of numbers.
  EXPECT_EQ(Rows(MemberScreenParams, membersB), (RowList{{L"Ann", L"2"}}));

  // Renaming and deleting A's Ann touch only the records of team A.
  driver.Tap(membersB, MemberScreenParams.cancelButtonId);
  HWND membersA = OpenMembers(L"A");
  Rename(MemberScreenParams, membersA, L"Ann", 1007, L"Anna");
  EXPECT_TRUE(ModuleStoresHold({{L"A", L"Anna"}, {L"B", L"Ann"}}));
  Delete(MemberScreenParams, membersA, L"Anna", 1008);
  // Deleting a member empties only the assigned member and leaves the team "A" in the record,
  // whereas deleting a team empties both.
  EXPECT_TRUE(ModuleStoresHold({{L"A", L""}, {L"B", L"Ann"}}));
  EXPECT_EQ(ReadAllRecords(MembersStore), (std::vector<RecordValues>{{L"2", L"B", L"Ann"}}));
}

TEST_F(LookupScreenTest, ColumnTitlesNameTheListOrTheShownTeam) {
  Append(TeamsStore, {{L"1", L"Field Sales"}});
  EXPECT_EQ(ColumnTitle(GetDlgItem(OpenTeams(), TeamScreenParams.listViewId)), L"Team List");
  HWND members = OpenMembers(L"Field Sales");
  EXPECT_EQ(ColumnTitle(GetDlgItem(members, MemberScreenParams.listViewId)), L"Field Sales");
  // Cancel on the members screen leads back to Teams, so a second one is needed to reach home,
  // where the Tools menu that opens the next two screens works again.
  driver.Tap(members, MemberScreenParams.cancelButtonId);
  driver.Tap(TeamListWindow, TeamScreenParams.cancelButtonId);
  EXPECT_EQ(ColumnTitle(GetDlgItem(OpenIndustries(), IndustryScreenParams.listViewId)),
            L"Industry List");
  driver.Tap(IndustryListWindow, IndustryScreenParams.cancelButtonId);
  EXPECT_EQ(ColumnTitle(GetDlgItem(OpenCategories(), CategoryScreenParams.listViewId)),
            L"Category List");
}

// Within one run a deleted top number is not given again; Edit sets the counter.
TEST_F(LookupScreenTest, MembersOneToThreeDeleteThreeAddGivesFour) {
  // StartProgram sets the member counter to "0", so the first three members get 1, 2 and 3. After
  // Cy (3) is deleted, Dee still gets 4, where a team would have got 3 again.
  Append(TeamsStore, {{L"1", L"A"}});
  OpenTeams();
  HWND members = OpenMembers(L"A");
  AddNames(MemberScreenParams, members, {L"Ann", L"Bob", L"Cy"});
  Delete(MemberScreenParams, members, L"Cy", 1008);
  Submit(MemberScreenParams, members, L"Dee");
  EXPECT_EQ(Rows(MemberScreenParams, members),
            (RowList{{L"Ann", L"1"}, {L"Bob", L"2"}, {L"Dee", L"4"}}));
  // "Edit" on Ann and then Cancel leaves the counter at Ann's number.
  Popup(MemberScreenParams, members, L"Ann", 1007);
  driver.Tap(members, MemberScreenParams.cancelButtonId);
  // Cancel does not restore the counter: it stands at 1 although Dee already has number 4.
  EXPECT_EQ(MemberNumberCounter, L"1");
}

// What each of the four screens shows: the label beside the name field, the popup of a row
// (command ids and texts, separated), the duplicate refusal and the delete question.
struct ScreenTexts {
  const char* name;
  // A reference, not a copy: the test finds out which screen a row stands for by comparing
  // addresses with the four global parameter objects.
  const LookupScreenParams& params;
  const wchar_t* label;
  std::vector<std::pair<UINT, std::wstring>> popup;  // separators as {0, ""}
  UINT deleteCommand;
  const wchar_t* duplicateMessage;
  const wchar_t* deleteQuestion;  // for the name "Alpha"
};

TEST_F(LookupScreenTest, EachScreenShowsItsLabelPopupAndMessages) {
  // The members screen opens from a team's row, so one team has to exist.
  Append(TeamsStore, {{L"1", L"Crew"}});
  const ScreenTexts screens[] = {
      {"teams", TeamScreenParams, L"Team Name ",
       {{1005, L"Edit"}, {0, L""}, {1006, L"Delete"}, {0, L""}, {1009, L"Members"}}, 1006,
       L"Team name already exists. Please enter a different name.",
       L"Are you sure that you want to permanently delete the team 'Alpha' ?"},
      {"members", MemberScreenParams, L"Member Name", {{1007, L"Edit"}, {0, L""}, {1008, L"Delete"}},
       1008, L"Member name already exists in this team. Please enter a different name.",
       L"Are you sure that you want to permanently delete the member 'Alpha' ?"},
      {"industries", IndustryScreenParams, L"Industry Name ",
       {{2005, L"Edit"}, {0, L""}, {2006, L"Delete"}}, 2006,
       L"Industry name already exists. Please enter a different name.",
       L"Are you sure that you want to permanently delete the industry 'Alpha' ?"},
      {"categories", CategoryScreenParams, L"Category Name ",
       {{2007, L"Edit"}, {0, L""}, {2008, L"Delete"}}, 2008,
       L"Category name already exists. Please enter a different name.",
       L"Are you sure that you want to permanently delete the category 'Alpha' ?"},
  };
  for (const ScreenTexts& s : screens) {
    SCOPED_TRACE(s.name);
    HWND dialog = nullptr;
    // Each screen has its own way in, and members needs Teams open first. A row that matches none
    // of the four leaves dialog null and stops at the assertion.
    if (&s.params == &TeamScreenParams) dialog = OpenTeams();
    if (&s.params == &MemberScreenParams) {
      OpenTeams();
      dialog = OpenMembers(L"Crew");
    }
    if (&s.params == &IndustryScreenParams) dialog = OpenIndustries();
    if (&s.params == &CategoryScreenParams) dialog = OpenCategories();
    ASSERT_NE(dialog, nullptr);
    // The label is found by the id -1 that static controls share. Trailing blanks are part of the
    // expected text: "Team Name " has one, "Member Name" has none.
    EXPECT_EQ(driver.Text(dialog, -1), s.label);

    Submit(s.params, dialog, L"Alpha");
    // Queued after the first add, which should show no box, so that the answer goes to the refusal
    // of "ALPHA".
    driver.AnswerMessageBox(IDOK);
    Submit(s.params, dialog, L"ALPHA");
    ASSERT_FALSE(driver.MessageBoxes().empty());
    const auto& refusal = driver.MessageBoxes().back();
    EXPECT_EQ(refusal.text, s.duplicateMessage);
    EXPECT_EQ(refusal.caption, L"Quorvel Manager");
    EXPECT_EQ(refusal.Buttons(), MB_OK);
    EXPECT_EQ(refusal.Icon(), MB_ICONEXCLAMATION);

    Names names = RowNames(s.params, dialog);
    // The position is looked up because "Alpha" need not be the first row: the industry and
    // category lists already hold other names.
    auto row = std::find(names.begin(), names.end(), L"Alpha");
    ASSERT_NE(row, names.end());
    driver.DismissPopupMenu();
    TapListRow(GetDlgItem(dialog, s.params.listViewId), static_cast<int>(row - names.begin()));
    ASSERT_FALSE(driver.PopupMenus().empty());
    std::vector<std::pair<UINT, std::wstring>> items;
    for (const auto& item : driver.PopupMenus().back().items) items.push_back({item.command, item.text});
    EXPECT_EQ(items, s.popup);

    // The No answer lets the question be read while "Alpha" stays listed, which is checked just
    // below.
    Delete(s.params, dialog, L"Alpha", s.deleteCommand, IDNO);
    EXPECT_EQ(driver.MessageBoxes().back().text, s.deleteQuestion);
    EXPECT_EQ(driver.MessageBoxes().back().caption, L"Quorvel Manager");
    names = RowNames(s.params, dialog);
    EXPECT_NE(std::find(names.begin(), names.end(), L"Alpha"), names.end());

    driver.Tap(dialog, s.params.cancelButtonId);
    // Every round must end on home, since the next screen is opened from there.
    if (&s.params == &MemberScreenParams) driver.Tap(TeamListWindow, TeamScreenParams.cancelButtonId);
    ASSERT_EQ(driver.ShownDialog(), HomeWindow);
  }
}

struct IndCatScreen {
  const char* name;
  // Held by reference so that its address tells industries from categories when the hidden letter
  // is checked.
  const LookupScreenParams& params;
  UINT menuCommand;
  UINT editCommand, deleteCommand;
  const wchar_t* reservedMessage;
};
const IndCatScreen kIndCatScreens[] = {
    {"industries", IndustryScreenParams, IDM_INDUSTRY, 2005, 2006,
     L"Industry name is not valid. Please enter a different name."},
    {"categories", CategoryScreenParams, IDM_CATEGORY, 2007, 2008,
     L"Category name is not valid. Please enter a different name."},
};

// A plain test without the fixture: each of the two screens gets a driver and a program run of its
// own, so nothing added for industries is there for categories.
TEST(IndustriesAndCategories, ReservedNamesAreRefusedInAddAndRenameMode) {
  for (const IndCatScreen& s : kIndCatScreens) {
    SCOPED_TRACE(s.name);
    Driver local;
    StartProgram(local);
    local.TapMenuBarItem(IDM_TOOLS, s.menuCommand);
    HWND screen = local.ShownDialog();
    ASSERT_NE(screen, HomeWindow);
    // Does what the fixture's Submit does, but on the local driver, which the fixture's helpers
    // cannot reach.
    auto submit = [&](const std::wstring& text) {
      local.Tap(screen, s.params.nameFieldId);
      SetDlgItemTextW(screen, s.params.nameFieldId, L"");
      local.Type(text);
      local.Tap(screen, s.params.addButtonId);
    };
    local.AnswerMessageBox(IDOK);
    // Lower case here and upper case in the rename below: the reserved name is refused however it
    // is written.
    submit(L"unfiled");
    ASSERT_EQ(local.MessageBoxes().size(), 1u);
    EXPECT_EQ(local.MessageBoxes().back().text, s.reservedMessage);
    EXPECT_EQ(local.MessageBoxes().back().Icon(), MB_ICONEXCLAMATION);

    submit(L"All Stars");
    // Read once, after the add. The positions stay right for the later tap because the refused
    // names change no row.
    auto rows = ListRows(GetDlgItem(screen, s.params.listViewId));
    // Gives the row's index, or -1 when the name is missing; the assertion after it must hold
    // before the result is used as an index.
    auto named = [&](const std::wstring& name) {
      for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].texts.at(0) == name) return static_cast<int>(i);
      return -1;
    };
    ASSERT_GE(named(L"All Stars"), 0);
    // The hidden text is the kind of the entry, "I" or "C", and not a number as on the team and
    // member screens.
    EXPECT_EQ(rows[named(L"All Stars")].texts.at(1),
              &s.params == &IndustryScreenParams ? L"I" : L"C");
    // These two lists take their colours from the tools page scheme and show no row image (-1),
    // unlike teams and members with images 8 and 9.
    EXPECT_EQ(rows.at(0).backColor, SchemeColor(ToolsPage, BackI));
    EXPECT_EQ(rows.at(0).image, -1);

    local.AnswerPopupMenu(s.editCommand);
    TapListRow(GetDlgItem(screen, s.params.listViewId), named(L"All Stars"));
    local.AnswerMessageBox(IDOK);
    // The second box of this run, and the button still reads "Modify", so a refused name keeps the
    // rename mode here as it does for teams.
    submit(L"UNFILED");
    ASSERT_EQ(local.MessageBoxes().size(), 2u);
    EXPECT_EQ(local.MessageBoxes().back().text, s.reservedMessage);
    EXPECT_EQ(local.Text(screen, s.params.addButtonId), L"Modify");
    local.Tap(screen, s.params.cancelButtonId);
    EXPECT_EQ(local.ShownDialog(), HomeWindow);
    EXPECT_EQ(EnabledSwitchedButtons(local), 7);
  }
}

TEST_F(LookupScreenTest, IndustryChangesLeaveTheCategoryOfTheSameNameAlone) {
  auto account = AccountOfIndustry;
  auto product = ProductOfCategory;
  // "electronics" differs in case alone and must keep its value through both the rename and the
  // delete.
  Append(AccountsStore, {account(L"Electronics"), account(L"electronics")});
  Append(ProductsStore, {product(L"Electronics")});
  HWND industries = OpenIndustries();
  Rename(IndustryScreenParams, industries, L"Electronics", 2005, L"Devices");
  EXPECT_EQ(ReadAllRecords(AccountsStore),
            (std::vector<RecordValues>{account(L"Devices"), account(L"electronics")}));
  EXPECT_EQ(ReadAllRecords(ProductsStore), (std::vector<RecordValues>{product(L"Electronics")}));
  // Industries and categories share one store and differ in the letter beside the name. The loop
  // therefore checks both sides: no category became "Devices", and exactly one category
  // "Electronics" is left.
  std::size_t categories = 0;
  for (const RecordValues& r : ReadAllRecords(IndCatStore)) {
    EXPECT_NE(r, (RecordValues{L"Devices", L"C"}));
    categories += r == RecordValues{L"Electronics", L"C"} ? 1 : 0;
  }
  EXPECT_EQ(categories, 1u);

  Delete(IndustryScreenParams, industries, L"Devices", 2006);
  EXPECT_EQ(driver.MessageBoxes().back().text,
            L"Are you sure that you want to permanently delete the industry 'Devices' ?");
  // Accounts of a deleted industry get "Unfiled" and not an empty text, unlike the team and member
  // properties.
  EXPECT_EQ(ReadAllRecords(AccountsStore),
            (std::vector<RecordValues>{account(L"Unfiled"), account(L"electronics")}));
  EXPECT_EQ(ReadAllRecords(ProductsStore), (std::vector<RecordValues>{product(L"Electronics")}));
}

TEST_F(LookupScreenTest, CategoryDeleteLeavesUnfiledInItsProducts) {
  auto product = ProductOfCategory;
  Append(ProductsStore, {product(L"Books"), product(L"Toys")});
  HWND categories = OpenCategories();
  // "Books" is never added here; it is one of the names a new run starts with.
  Delete(CategoryScreenParams, categories, L"Books", 2008);
  EXPECT_EQ(ReadAllRecords(ProductsStore),
            (std::vector<RecordValues>{product(L"Unfiled"), product(L"Toys")}));
  Names names = RowNames(CategoryScreenParams, categories);
  EXPECT_EQ(std::count(names.begin(), names.end(), L"Books"), 0);
  // The count catches a delete that takes other names along, which the check on "Books" alone
  // would miss.
  EXPECT_EQ(names.size(), 45u);
}

// With a team, a member of its team, an industry and a category damaged among the others, each
// screen lists every other name of its scope, those stored past the damaged one too, and says that
// some could not be read; an "Add", which cannot check the whole store for a duplicate, writes
// nothing and says so.
TEST_F(LookupScreenTest, ADamagedNameHidesNoOtherFromTheList) {
  // The name to be damaged sits between two others, so a reader that stops at the damage would
  // lose "Gamma".
  Append(TeamsStore, {{L"1", L"Alpha"}, {L"2", L"Beta"}, {L"3", L"Gamma"}});
  Append(MembersStore, {{L"1", L"Alpha", L"Ann"}, {L"2", L"Alpha", L"Bob"}, {L"3", L"Alpha", L"Cy"},
                        {L"4", L"Gamma", L"Dee"}});
  // Counted before the append, since it gives the positions of the new records: "Beta" lands at
  // seeded + 1 as an industry and at seeded + 4 as a category.
  const int seeded = static_cast<int>(ReadAllRecords(IndCatStore).size());
  Append(IndCatStore, {{L"Alpha", L"I"}, {L"Beta", L"I"}, {L"Gamma", L"I"},
                       {L"Alpha", L"C"}, {L"Beta", L"C"}, {L"Gamma", L"C"}});
  // Case keeps a reference to its scope, so these strings are named here and outlive the table.
  const std::wstring alpha = L"Alpha";
  const std::wstring industries = L"I", categories = L"C";
  struct Case {
    const char* name;
    const LookupScreenParams& params;
    // The team's name for members and the kind letter for industries and categories. Teams get a
    // value as well, but it does not narrow their list.
    const std::wstring& scope;
    const wchar_t* damaged;  // the name whose record is damaged
    const wchar_t* past;     // a name stored past it
    // Opens the screen with OK already queued, because the box about unread records appears while
    // the screen is opening.
    std::function<HWND()> open;
    Names listed;  // every name of the scope, read before the damage, but the damaged one
  };
  const std::wstring unread = L"Some records could not be read. The list shows those that could.";
  const auto told = [&] { driver.AnswerMessageBox(IDOK); };
  Case cases[] = {
      {"teams", TeamScreenParams, alpha, L"Beta", L"Gamma", [&] { told(); return OpenTeams(); }, {}},
      {"members", MemberScreenParams, alpha, L"Bob", L"Cy",
       [&] {
         told();
         OpenTeams();
         // OpenMembers gives no box answer, so Popup is called directly. Teams and Members each
         // show their own box on this way in, which takes two answers.
         Popup(TeamScreenParams, TeamListWindow, L"Alpha", 1009, IDOK);  // "Members", then its box
         return MemberListWindow;
       },
       {}},
      {"industries", IndustryScreenParams, industries, L"Beta", L"Gamma",
       [&] { told(); return OpenIndustries(); }, {}},
      {"categories", CategoryScreenParams, categories, L"Beta", L"Gamma",
       [&] { told(); return OpenCategories(); }, {}},
  };
  // The expected lists are read while every record is still whole, and only the name about to be
  // damaged is left out. The order is kept, since the screens are compared with these lists as
  // they stand.
  for (Case& c : cases) {
    for (const LookupRow& row : ReadLookupRows(*c.params.layout, c.scope))
      if (row.name != c.damaged) c.listed.push_back(row.name);
    EXPECT_NE(std::find(c.listed.begin(), c.listed.end(), c.past), c.listed.end()) << c.name;
  }
  // The store is closed before the SQL changes the file behind the program's back.
  ce::CloseObjectStore();
  // Positions count from 0: index 1 is "Beta" among the teams and "Bob" among the members. Three
  // different kinds of damage are used, so the listing is not tested against just one.
  RunSqlOnFile(driver.DeviceFolder() / "quorvel.db",
               DamageRecord(TeamsStore, 1, kCutShort) + DamageRecord(MembersStore, 1, kText) +
                   DamageRecord(IndCatStore, seeded + 1, kTooManyProperties) +
                   DamageRecord(IndCatStore, seeded + 4, kCutShort));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND dialog = c.open();
    ASSERT_EQ(driver.ShownDialog(), dialog);
    ASSERT_FALSE(driver.MessageBoxes().empty());
    EXPECT_EQ(driver.MessageBoxes().back().text, unread);
    EXPECT_EQ(RowNames(c.params, dialog), c.listed);

    const std::size_t boxes = driver.MessageBoxes().size();
    told();
    // "Delta" is no duplicate of any name stored, so the refusal can come only from the records
    // that could not be read.
    Submit(c.params, dialog, L"Delta");
    ASSERT_EQ(driver.MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(driver.MessageBoxes().back().text,
              L"The records could not be read or written. Nothing was changed.");
    EXPECT_EQ(RowNames(c.params, dialog), c.listed);

    if (&c.params == &MemberScreenParams) told();  // its Cancel opens Teams, which says so again
    driver.Tap(dialog, c.params.cancelButtonId);
    if (&c.params == &MemberScreenParams) driver.Tap(TeamListWindow, TeamScreenParams.cancelButtonId);
    ASSERT_EQ(driver.ShownDialog(), HomeWindow);
  }
}

TEST_F(LookupScreenTest, LookupScreensPicture) {
  Append(TeamsStore, {{L"1", L"Sales"}, {L"2", L"Support"}});
  OpenTeams();
  // Checks only that the picture could be saved; what it shows is not compared with anything.
  EXPECT_TRUE(driver.SavePng(PicturePath("reference_teams.png")));
}

}  // namespace
}  // namespace qv::testing
