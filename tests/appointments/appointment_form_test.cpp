// The appointment form: what a new form shows and stores, the reminders with their alarms, the
// edit load and rewrite, the numbering after a Delete, and an alarm saved through the form that
// the reminder timer raises at its minute.
#include "tests/appointments/appointment_screens.h"

namespace qv::testing {
namespace {

// Both minutes boxes must offer exactly these texts in this order. The first, 5, is what a new
// form has chosen, so a reminder ticked without picking anything counts five minutes.
const std::vector<std::wstring> kMinutes{L"5",  L"10", L"15", L"20", L"25", L"30",
                                         L"35", L"40", L"45", L"50", L"55", L"60"};

// Builds a contact record with all but two values empty. The name at index 2 is the text the
// form's contact box lists, as the edit test shows with "Ann Lee".
RecordValues Contact(const std::wstring& fullName) {
  RecordValues r(31);
  r[0] = L"1";
  r[2] = fullName;
  return r;
}

}  // namespace

// With nothing stored, opening from home leads straight to the form instead of the list. The clock
// stands at 03/01/2006 00:10, which is where the expected date and both times come from.
TEST_F(AppointmentScreens, ANewFormShowsTodayAndSavesItsDefaults) {
  OpenFromHome();
  ASSERT_EQ(Shown(), AppointmentFormWindow);
  EXPECT_TRUE(driver.InputPanelUp());
  EXPECT_EQ(driver.ComboItems(FormItem(kType)), (std::vector<std::wstring>{L"Appointment", L"Meeting", L"Call"}));
  EXPECT_EQ(Choice(FormItem(kType)), L"Appointment");
  for (int box : {kR1Minutes, kR2Minutes}) {
    EXPECT_EQ(driver.ComboItems(FormItem(box)), kMinutes) << box;
    EXPECT_EQ(Choice(FormItem(box)), L"5") << box;
  }
  // The comparison is exact, so the leading blanks count as part of the text the date picker
  // shows.
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kDate)), L"     Wed, Mar 01, 2006");
  // Both times start at the current minute. The pickers show the twelve-hour clock while the
  // record keeps twenty-four hours, so 12:10 AM here is stored as 00:10 below.
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kFrom)), L"12:10 AM");
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kTo)), L"12:10 AM");
  EXPECT_EQ(driver.Text(FormItem(kContact)), L"");
  EXPECT_EQ(SendMessageW(FormItem(kSubject), EM_GETLIMITTEXT, 0, 0), 50);
  EXPECT_EQ(SendMessageW(FormItem(kDescription), EM_GETLIMITTEXT, 0, 0), 500);

  // Each tab shows its own controls; the minutes and their words wait for a ticked box.
  const std::vector<int> first{kSubject, kType, kDate, kFrom, kTo, kR1, kR2, kContact, 1361, 1364, 1365,
                               1367,     1368,  1369};
  const std::vector<int> second{kTeam, kAssigned, kDescription, 1371, 1375, 1376};
  // The second tab comes first so that each pass is a real switch and the loop ends on the first
  // tab, where the subject typed next is visible.
  for (int tab : {1, 0}) {
    SCOPED_TRACE(tab);
    ce::test::SwitchTab(FormItem(kTabs), tab);
    for (int id : first) EXPECT_EQ(driver.Visible(FormItem(id)), tab == 0) << id;
    for (int id : second) EXPECT_EQ(driver.Visible(FormItem(id)), tab == 1) << id;
    // Neither reminder is ticked yet, so these stay hidden on both tabs; coming back to the first
    // tab must not bring them out.
    for (int id : {kR1Minutes, kR2Minutes, kR1Words, kR2Words, 1379}) EXPECT_FALSE(driver.Visible(FormItem(id))) << id;
  }

  // A subject of blanks saves nothing and says nothing.
  TypeSubject(L"   ");
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(Shown(), AppointmentFormWindow);
  EXPECT_TRUE(driver.MessageBoxes().empty());
  EXPECT_TRUE(ReadAllRecords(AppointmentStore).empty());

  TypeSubject(L"Review");
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(Shown(), AppointmentListWindow);
  EXPECT_FALSE(driver.InputPanelUp());
  // Eighteen properties in store order. The date is kept three ways: as shown, year first, and as
  // month and year. Both reminders are No, so their alarms and minutes stay empty although each
  // hidden box still has 5 chosen.
  EXPECT_EQ(ReadAllRecords(AppointmentStore),
            (std::vector<RecordValues>{{L"1", L"Review", L"Appointment", L"03/01/2006", L"2006/03/01", L"March 2006",
                                        L"00:10", L"00:10", L"No", L"No", L"", L"", L"", L"", L"", L"", L"", L""}}));
  // A row reads subject, date and number, joined by bars.
  EXPECT_EQ(Rows(), std::vector<std::wstring>{L"Review|03/01/2006|1"});
  EXPECT_TRUE(driver.Enabled(ListItem(kClear)));
  EXPECT_TRUE(driver.Enabled(ListItem(kExport)));
}

// Each reminder fires its minutes before its own time on the appointment's date, borrowing
// across the day, the month (leap years included) and the year.
TEST_F(AppointmentScreens, EachTickedReminderStoresItsMinutesAndItsAlarm) {
  // One pass through the form: the date, the two times, the minutes picked for each reminder, and
  // the slice of the record that must come out.
  struct Case {
    const char* what;
    int year, month, day;
    int fromHour, fromMinute, toHour, toMinute;
    const wchar_t* r1;  // nullptr: unticked
    const wchar_t* r2;
    std::vector<std::wstring> stored;  // properties 7 to 14
  };
  // R1 counts back from the start and R2 from the end. In the first row 00:10 less 15 minutes is
  // 23:55 the day before: 02/28 in 2006, 02/29 in 2008. In the third, 00:30 less 60 is 23:30 on
  // 12/31 of the year before. The last row keeps its end before its start: 22:00 less 10 is 21:50
  // on the same date.
  const Case cases[] = {
      {"R1 back into February", 2006, 3, 1, 0, 10, 1, 0, L"15", nullptr,
       {L"00:10", L"01:00", L"Yes", L"No", L"02/28/2006 23:55", L"", L"15", L""}},
      {"R1 back into a leap day", 2008, 3, 1, 0, 10, 1, 0, L"15", nullptr,
       {L"00:10", L"01:00", L"Yes", L"No", L"02/29/2008 23:55", L"", L"15", L""}},
      {"R2 back into the year before", 2007, 1, 1, 0, 0, 0, 30, nullptr, L"60",
       {L"00:00", L"00:30", L"No", L"Yes", L"", L"12/31/2006 23:30", L"", L"60"}},
      {"R1 within the hour", 2006, 5, 9, 10, 7, 11, 0, L"5", nullptr,
       {L"10:07", L"11:00", L"Yes", L"No", L"05/09/2006 10:02", L"", L"5", L""}},
      {"an end before the start", 2006, 5, 9, 23, 0, 22, 0, L"10", L"10",
       {L"23:00", L"22:00", L"Yes", L"Yes", L"05/09/2006 22:50", L"05/09/2006 21:50", L"10", L"10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The store is not emptied between cases, so every pass adds a record and the newest one is
    // read from the back.
    OpenNewForm();
    ASSERT_EQ(Shown(), AppointmentFormWindow);
    TypeSubject(L"Plan");
    ce::test::SetDatePicker(FormItem(kDate), c.year, c.month, c.day);
    // The time pickers get the same 2006 date in every case. Only their hour and minute may count:
    // the alarm of the 2008 case must still fall in 2008, after the date picker.
    ce::test::SetDatePicker(FormItem(kFrom), 2006, 3, 1, c.fromHour, c.fromMinute);
    ce::test::SetDatePicker(FormItem(kTo), 2006, 3, 1, c.toHour, c.toMinute);
    for (auto [box, minutes, minutesBox] : {std::tuple{kR1, c.r1, kR1Minutes}, std::tuple{kR2, c.r2, kR2Minutes}}) {
      if (minutes == nullptr) continue;
      // The tick comes before the pick because the minutes box is hidden until its reminder is
      // ticked.
      driver.Tap(FormItem(box));
      driver.PickComboItem(FormItem(minutesBox), minutes);
    }
    driver.Tap(FormItem(kSave));
    ASSERT_EQ(Shown(), AppointmentListWindow);
    const RecordValues stored = ReadAllRecords(AppointmentStore).back();
    // Properties 7 to 14 counted from one are indexes 6 to 13, and the end of the range is
    // exclusive.
    EXPECT_EQ(std::vector<std::wstring>(stored.begin() + 6, stored.begin() + 14), c.stored);
  }
}

TEST_F(AppointmentScreens, TheMinutesFollowTheirBoxAndAnUntickedReminderStoresNothing) {
  OpenFromHome();
  TypeSubject(L"Call Bo");
  // Only the end moves to 09:00; the start stays at 00:10. R2 keeps its default 5 minutes, so its
  // alarm must be 08:55.
  ce::test::SetDatePicker(FormItem(kTo), 2006, 3, 1, 9, 0);
  driver.Tap(FormItem(kR1));
  EXPECT_TRUE(driver.Visible(FormItem(kR1Minutes)));
  EXPECT_TRUE(driver.Visible(FormItem(kR1Words)));
  EXPECT_FALSE(driver.Visible(FormItem(kR2Minutes)));
  driver.PickComboItem(FormItem(kR1Minutes), L"30");
  // R2 is ticked without picking minutes, which leaves the default in place for the record checked
  // at the end.
  driver.Tap(FormItem(kR2));

  // The other tab hides them; back on the first they come again with their boxes.
  ce::test::SwitchTab(FormItem(kTabs), 1);
  for (int id : {kR1Minutes, kR1Words, kR2Minutes, kR2Words}) EXPECT_FALSE(driver.Visible(FormItem(id))) << id;
  ce::test::SwitchTab(FormItem(kTabs), 0);
  for (int id : {kR1Minutes, kR1Words, kR2Minutes, kR2Words}) EXPECT_TRUE(driver.Visible(FormItem(id))) << id;

  driver.Tap(FormItem(kR1));
  EXPECT_FALSE(driver.Visible(FormItem(kR1Minutes)));
  EXPECT_FALSE(driver.Visible(FormItem(kR1Words)));
  EXPECT_EQ(Choice(FormItem(kR1Minutes)), L"30");  // kept while hidden
  driver.Tap(FormItem(kSave));
  const RecordValues stored = ReadAllRecords(AppointmentStore).at(0);
  // From the R1 flag to the R2 minutes. R1's 30 is still chosen in its hidden box, yet neither its
  // minutes nor an alarm is stored, since the tick alone decides.
  EXPECT_EQ(std::vector<std::wstring>(stored.begin() + 8, stored.begin() + 14),
            (std::vector<std::wstring>{L"No", L"Yes", L"", L"03/01/2006 08:55", L"", L"5"}));
}

TEST_F(AppointmentScreens, AnEditLoadsEveryFieldAndRewritesTheRecordInItsPlace) {
  Add(TeamsStore, {{L"1", L"North"}, {L"2", L"South"}});
  Add(MembersStore, {{L"1", L"North", L"Ann"}, {L"2", L"North", L"Kim"}, {L"3", L"South", L"Sam"}});
  Add(ContactsStore, {Contact(L"Ann Lee")});
  Meeting review{L"2",          L"Review", L"Meeting", 2006,  3,     10,   L"14:30", L"15:45", L"15", L"03/10/2006 14:15",
                 L"",           L"",       L"Someone Else", L"North", L"Kim", L"Bring the plan"};
  // Review is stored second but listed first, its date being the earlier one. Row 0 is therefore
  // the record at index 1, and an edit that mistook the row for the store position would load
  // Plan.
  AddMeetings({Dated(L"1", L"Plan", 2006, 3, 20, L"Call"), review});
  OpenFromHome();
  ASSERT_EQ(Listed(), (std::vector<std::wstring>{L"Review", L"Plan"}));
  // The second argument picks the row's command: 0 edits and 1 deletes, as in the delete test.
  RowCommand(0, 0);
  ASSERT_EQ(Shown(), AppointmentFormWindow);
  // While an edit is open the counter carries the number of the record being edited; saving puts
  // it back to 0.
  EXPECT_EQ(AppointmentNumberCounter, 2);
  EXPECT_EQ(driver.Text(FormItem(kSubject)), L"Review");
  EXPECT_EQ(Choice(FormItem(kType)), L"Meeting");
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kDate)), L"     Fri, Mar 10, 2006");
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kFrom)), L"02:30 PM");
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kTo)), L"03:45 PM");
  EXPECT_TRUE(driver.Checked(FormItem(kR1)));
  EXPECT_TRUE(driver.Visible(FormItem(kR1Minutes)));
  EXPECT_EQ(Choice(FormItem(kR1Minutes)), L"15");
  EXPECT_FALSE(driver.Checked(FormItem(kR2)));
  EXPECT_FALSE(driver.Visible(FormItem(kR2Minutes)));
  // The stored contact is not among the contacts on offer, so it must load as plain text and not
  // as a choice from the list.
  EXPECT_EQ(driver.Text(FormItem(kContact)), L"Someone Else");
  EXPECT_EQ(driver.ComboItems(FormItem(kContact)), std::vector<std::wstring>{L"Ann Lee"});
  ce::test::SwitchTab(FormItem(kTabs), 1);
  EXPECT_EQ(Choice(FormItem(kTeam)), L"North");
  EXPECT_EQ(driver.ComboItems(FormItem(kAssigned)), (std::vector<std::wstring>{L"Ann", L"Kim"}));
  EXPECT_EQ(Choice(FormItem(kAssigned)), L"Kim");
  EXPECT_EQ(driver.Text(FormItem(kDescription)), L"Bring the plan");

  ce::test::SwitchTab(FormItem(kTabs), 0);
  TypeSubject(L"Review 2");
  // Moving the start must recompute the alarm from the loaded 15 minutes: 16:00 less 15 is 15:45,
  // replacing the old 14:15.
  ce::test::SetDatePicker(FormItem(kFrom), 2006, 3, 10, 16, 0);
  SetDlgItemTextW(AppointmentFormWindow, kContact, L"");
  // The text is typed key by key because a length limit holds back typing, not a text set by the
  // program.
  driver.Tap(FormItem(kContact));
  driver.Type(std::wstring(51, L'c'));  // any text, the 51st character refused
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(Shown(), AppointmentListWindow);
  EXPECT_EQ(AppointmentNumberCounter, 0);
  EXPECT_EQ(AppointmentFormMode, 0);
  // Starting from the loaded record and changing four fields also proves that the others, such as
  // the team and the description, come through the edit untouched.
  Meeting edited = review;
  edited.subject = L"Review 2";
  edited.from = L"16:00";
  edited.r1Alarm = L"03/10/2006 15:45";
  edited.contact = std::wstring(50, L'c');
  // The record is still at index 1: the edit rewrites it where it stands and does not move it to
  // the end.
  EXPECT_EQ(ReadAllRecords(AppointmentStore).at(1), AppointmentRecord(edited));
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"Review 2", L"Plan"}));
}

// An edit that matches two records (same subject and number, as a restore can leave them)
// loads the later one and rewrites both alike; a team deleted meanwhile ("") loads as no team
// and saves "" again.
TEST_F(AppointmentScreens, AnEditOfASharedPairLoadsTheLaterRecordAndRewritesBoth) {
  Add(TeamsStore, {{L"1", L"North"}});
  Add(MembersStore, {{L"1", L"North", L"Kim"}});
  // The pair shares number and subject but differs in date, type, team, member and description, so
  // each value on the form tells which record it came from.
  Meeting early = Dated(L"4", L"Sync", 2006, 3, 5, L"Call");
  early.team = L"North";
  early.member = L"Kim";
  Meeting later = Dated(L"4", L"Sync", 2006, 3, 6, L"Meeting");
  later.description = L"the later one";
  AddMeetings({early, later});
  OpenFromHome();
  ASSERT_EQ(Listed(), (std::vector<std::wstring>{L"Sync", L"Sync"}));
  RowCommand(0, 0);
  ASSERT_EQ(Shown(), AppointmentFormWindow);
  EXPECT_EQ(Choice(FormItem(kType)), L"Meeting");
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kDate)), L"     Mon, Mar 06, 2006");
  // The earlier record names North, which still exists. No selection here means that nothing of
  // the earlier record leaked into the form.
  EXPECT_EQ(driver.ComboSelection(FormItem(kTeam)), -1);
  EXPECT_EQ(driver.ComboItems(FormItem(kAssigned)), std::vector<std::wstring>{});
  EXPECT_EQ(driver.Text(FormItem(kDescription)), L"the later one");
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(Shown(), AppointmentListWindow);
  // Both records now equal the later one, so the earlier one has lost its own date, type, team and
  // member.
  EXPECT_EQ(ReadAllRecords(AppointmentStore), (std::vector<RecordValues>{AppointmentRecord(later), AppointmentRecord(later)}));
}

// Assigned to offers the members of the team chosen last; closing the team box again, even
// without a change, empties its choice; with no team chosen it offers nobody.
TEST_F(AppointmentScreens, TheTeamBoxRefillsAssignedToOnEveryClose) {
  Add(TeamsStore, {{L"1", L"North"}, {L"2", L"South"}});
  Add(MembersStore, {{L"1", L"North", L"Kim"}, {L"2", L"North", L"Ann"}, {L"3", L"South", L"Sam"}});
  OpenFromHome();
  TypeSubject(L"Plan");
  ce::test::SwitchTab(FormItem(kTabs), 1);
  // Opens and closes the box without choosing, so the refill runs with no team.
  driver.OpenCloseCombo(FormItem(kTeam));
  EXPECT_EQ(driver.ComboItems(FormItem(kAssigned)), std::vector<std::wstring>{});
  driver.PickComboItem(FormItem(kTeam), L"North");
  // Kim is stored before Ann, so the box sorts the names instead of keeping the store's order.
  EXPECT_EQ(driver.ComboItems(FormItem(kAssigned)), (std::vector<std::wstring>{L"Ann", L"Kim"}));
  driver.PickComboItem(FormItem(kAssigned), L"Kim");
  // The team stays North, but the close refills the list all the same and the choice of Kim is
  // lost; the save below therefore stores the team with an empty member.
  driver.OpenCloseCombo(FormItem(kTeam));
  EXPECT_EQ(driver.ComboItems(FormItem(kAssigned)), (std::vector<std::wstring>{L"Ann", L"Kim"}));
  EXPECT_EQ(driver.ComboSelection(FormItem(kAssigned)), -1);
  driver.Tap(FormItem(kSave));
  const RecordValues stored = ReadAllRecords(AppointmentStore).at(0);
  EXPECT_EQ(stored[15], L"North");
  EXPECT_EQ(stored[16], L"");
}

// The form's Cancel: home on an empty store, the list's remembered choices reset; back to the
// list with its choices while appointments exist.
TEST_F(AppointmentScreens, CancelGoesHomeOnAnEmptyStoreAndBackToTheListOtherwise) {
  // Text and length are set together as a left-over search, which Cancel has to clear on the way
  // home.
  AppointmentSearchText = L"zz";
  AppointmentSearchLength = 2;
  OpenFromHome();
  ASSERT_EQ(Shown(), AppointmentFormWindow);
  // Set away from the values expected after Cancel, 0 and 1, so that the reset can be seen.
  AppointmentTypeFilterIndex = 2;
  AppointmentDateMode = 2;
  driver.Tap(FormItem(kFormCancel));
  ASSERT_EQ(Shown(), HomeWindow);
  EXPECT_TRUE(driver.MenuBarButtonEnabled(IDM_REMINDER));
  EXPECT_EQ(AppointmentTypeFilterIndex, 0);
  EXPECT_EQ(AppointmentDateMode, 1);
  EXPECT_EQ(AppointmentSearchText, L"");
  EXPECT_EQ(AppointmentFormMode, 0);

  AddMeetings({Dated(L"1", L"Plan", 2006, 3, 2, L"Call")});
  // With one appointment stored, the same way in now leads to the list, and New opens the form
  // from there.
  OpenFromHome();
  driver.PickComboItem(ListItem(kTypeFilter), L"Call");
  driver.PickComboItem(ListItem(kMode), L"All");
  driver.Tap(ListItem(kNew));
  driver.Tap(FormItem(kFormCancel));
  ASSERT_EQ(Shown(), AppointmentListWindow);
  EXPECT_EQ(Choice(ListItem(kTypeFilter)), L"Call");
  EXPECT_EQ(Choice(ListItem(kMode)), L"All");
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"Plan"});
  EXPECT_EQ(ReadAllRecords(AppointmentStore).size(), 1u);
}

// Delete asks about the tapped subject; a new appointment afterwards takes the number after the
// highest one left, and the last one deleted leaves Clear and Export disabled.
TEST_F(AppointmentScreens, DeleteAsksAndTheNextNewAppointmentIsNumberedFromTheHighestLeft) {
  AddMeetings({Dated(L"1", L"A", 2006, 3, 2), Dated(L"2", L"B", 2006, 3, 3), Dated(L"3", L"C", 2006, 3, 4)});
  OpenFromHome();
  // A stray value that even a refused Delete must clear. The new number must not follow it either,
  // or D would be numbered 8.
  AppointmentNumberCounter = 7;
  // The question holds up the command until it is answered, so the answer is handed along with the
  // command.
  RowCommand(2, 1, [&] { driver.AnswerMessageBox(IDNO); });
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete the appointment detail of 'C' ?");
  EXPECT_EQ(driver.MessageBoxes().back().caption, L"Quorvel Manager");
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  EXPECT_EQ(AppointmentNumberCounter, 0);

  RowCommand(2, 1, [&] { driver.AnswerMessageBox(IDYES); });
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"A", L"B"}));
  driver.Tap(ListItem(kNew));
  TypeSubject(L"D");
  driver.Tap(FormItem(kSave));
  // The highest number left is 2, so D takes 3, the number the deleted C had. Its date, 03/01,
  // puts it first in the list.
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"D|03/01/2006|3", L"A|03/02/2006|1", L"B|03/03/2006|2"}));

  // After each Delete the rows below move up, so row 0 three times empties the list.
  for (int row : {0, 0, 0}) RowCommand(row, 1, [&] { driver.AnswerMessageBox(IDYES); });
  EXPECT_TRUE(ReadAllRecords(AppointmentStore).empty());
  EXPECT_FALSE(driver.Enabled(ListItem(kClear)));
  EXPECT_FALSE(driver.Enabled(ListItem(kExport)));
}

// An appointment saved through the form raises its start alarm and then its end alarm, each at
// the start of its minute, through the reminder timer.
TEST_F(AppointmentScreens, TheAlarmsSavedByTheFormAreRaisedAtTheirMinutes) {
  OpenFromHome();  // 03/01/2006 00:10
  TypeSubject(L"Review");
  // The start alarm falls at 00:20 less 5, which is 00:15, and the end alarm at 00:40 less 10,
  // which is 00:30. The clock steps below stop one millisecond short of each and then cross it.
  ce::test::SetDatePicker(FormItem(kFrom), 2006, 3, 1, 0, 20);
  ce::test::SetDatePicker(FormItem(kTo), 2006, 3, 1, 0, 40);
  driver.Tap(FormItem(kR1));
  driver.PickComboItem(FormItem(kR1Minutes), L"5");
  driver.Tap(FormItem(kR2));
  driver.PickComboItem(FormItem(kR2Minutes), L"10");
  driver.Tap(FormItem(kSave));
  // The handle is kept because the alarm destroys the list window, and the check after it must ask
  // about this very window.
  HWND list = AppointmentListWindow;
  ASSERT_EQ(Shown(), list);

  driver.AdvanceClock(5 * 60'000 - 1);  // 00:14:59.999
  EXPECT_EQ(Shown(), list);
  EXPECT_TRUE(driver.Sounds().empty());
  driver.AdvanceClock(1);  // 00:15:00
  EXPECT_FALSE(IsWindow(list));
  ASSERT_EQ(Shown(), ReminderListWindow);
  auto rows = ce::test::ListRows(GetDlgItem(ReminderListWindow, 1389));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].texts.at(0), L"Review - Start Time - 03/01/2006 00:20");
  EXPECT_EQ(driver.Sounds().size(), 1u);

  driver.Tap(ReminderListWindow, 1390);  // home, the timer armed for the next minute
  ASSERT_EQ(Shown(), HomeWindow);
  // Counted from 00:15, where the clock stopped. The start alarm must not come back in the minutes
  // between, or home would no longer be the window shown.
  driver.AdvanceClock(15 * 60'000 - 1);  // 00:29:59.999
  EXPECT_EQ(Shown(), HomeWindow);
  driver.AdvanceClock(1);  // 00:30:00
  ASSERT_EQ(Shown(), ReminderListWindow);
  rows = ce::test::ListRows(GetDlgItem(ReminderListWindow, 1389));
  // Only the end alarm is listed; the start alarm raised earlier is not shown a second time.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].texts.at(0), L"Review - End Time - 03/01/2006 00:40");
  // The sounds add up over the whole test, so two means one for each alarm and none in between.
  EXPECT_EQ(driver.Sounds().size(), 2u);
}

}  // namespace qv::testing
