// The appointment list: rows by date with the date beside the subject, the type filter with the
// date filter and the search, the choices kept across the form and reset by Cancel and home,
// Clear, and the exports of the tapped and the listed appointments byte for byte.
#include "tests/appointments/appointment_screens.h"

namespace qv::testing {
namespace {

// Holds six appointments whose numbers run against their dates, so a list in store order could not
// pass for one sorted by date.
class AppointmentList : public AppointmentScreens {
 protected:
  void SetUp() override {
    // The base fixture must run first: it closes the store of an earlier test and starts the
    // program, and only then are records added. Home is still shown at that point, so each test
    // opens the list after the seeding.
    AppointmentScreens::SetUp();  // today is 03/01/2006
    // "iron" and "Tin" share 03/10/2006 to show how ties are ordered. "lead" lies in March of
    // 2005, so a month filter that ignored the year would list it under March 2006.
    AddMeetings({Dated(L"1", L"zinc", 2006, 3, 20, L"Meeting"), Dated(L"2", L"iron", 2006, 3, 10, L"Call"),
                 Dated(L"3", L"gold", 2006, 4, 2), Dated(L"4", L"Tin", 2006, 3, 10, L"Meeting"),
                 Dated(L"5", L"lead", 2005, 3, 1), Dated(L"6", L"salt", 2006, 3, 1)});
  }
  // Looked up at each call through AppointmentListWindow, so no control handle is kept while the
  // screens change.
  HWND Picker() { return ListItem(kPicker); }
  std::wstring PickerText() { return ce::test::DatePickerText(Picker()); }
  void Search(const std::wstring& text) {
    // Typing adds keys to what the edit holds, so it is emptied first; otherwise "tinny" after
    // "tI" would search for both together. The tap then puts the typing into this edit.
    SetDlgItemTextW(AppointmentListWindow, kSearch, L"");
    driver.Tap(ListItem(kSearch));
    driver.Type(text);
  }
};

TEST_F(AppointmentList, OpensOnThisMonthSortedByDateWithTheDateBesideTheSubject) {
  OpenFromHome();
  ASSERT_EQ(Shown(), AppointmentListWindow);
  EXPECT_FALSE(driver.InputPanelUp());
  EXPECT_EQ(driver.ComboItems(ListItem(kTypeFilter)),
            (std::vector<std::wstring>{L"All", L"Appointment", L"Meeting", L"Call"}));
  EXPECT_EQ(Choice(ListItem(kTypeFilter)), L"All");
  EXPECT_EQ(driver.ComboItems(ListItem(kMode)), (std::vector<std::wstring>{L"All", L"Month", L"Date"}));
  EXPECT_EQ(Choice(ListItem(kMode)), L"Month");
  EXPECT_EQ(PickerText(), L"March 2006");
  EXPECT_FALSE(driver.Visible(ListItem(kHiddenPicker)));
  // Oldest first; the two of 03/10 in store order, whatever their subjects.
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"salt|03/01/2006|6", L"iron|03/10/2006|2", L"Tin|03/10/2006|4",
                                              L"zinc|03/20/2006|1"}));
  HWND list = ListItem(kList);
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 140);
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 100);
  // Width 0 hides the number from the user while the column still holds its text, which Rows()
  // reads as the last part of each row.
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0), 0);
  EXPECT_EQ(ce::test::ListRows(list).at(0).image, 0);

  // A tap hands over the subject and the hidden number; the popup holds the module's commands.
  driver.DismissPopupMenu();
  // The tap opens the popup, so its dismissal has to be queued before. Rows count from 0: salt,
  // iron, then Tin with number 4.
  ce::test::TapListRow(list, 2);
  EXPECT_EQ(AppointmentSelectedSubject, L"Tin");
  EXPECT_EQ(AppointmentSelectedNumber, L"4");
  std::vector<UINT> commands;
  for (const auto& item : driver.PopupMenus().back().items)
    if (!item.separator) commands.push_back(item.command);
  // RowCommand picks these by their offset from 20100: 0 edits, and 3, 4 and 5 export the tapped
  // appointment as HTML, text and CSV.
  EXPECT_EQ(commands, (std::vector<UINT>{20100, 20101, 20102, 20103, 20104, 20105}));
}

TEST_F(AppointmentList, TheTypeTheDateModeAndTheSearchChooseTheRows) {
  OpenFromHome();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::wstring pickerText;  // "": hidden
    std::vector<std::wstring> listed;
  };
  // Each step starts from the choices the one before left, so their order matters. With Meeting
  // still chosen, April lists nothing, because "gold" is an Appointment; it appears once the type
  // is All. Choosing Date then goes to today, not to the April day picked before.
  const Step steps[] = {
      {"meetings", [&] { driver.PickComboItem(ListItem(kTypeFilter), L"Meeting"); }, L"March 2006",
       {L"Tin", L"zinc"}},
      {"another month", [&] { ce::test::SetDatePicker(Picker(), 2006, 4, 9); }, L"April 2006", {}},
      {"every type", [&] { driver.PickComboItem(ListItem(kTypeFilter), L"All"); }, L"April 2006", {L"gold"}},
      {"Date: today", [&] { driver.PickComboItem(ListItem(kMode), L"Date"); }, L"03/01/2006", {L"salt"}},
      {"another day", [&] { ce::test::SetDatePicker(Picker(), 2006, 3, 10); }, L"03/10/2006", {L"iron", L"Tin"}},
      {"calls", [&] { driver.PickComboItem(ListItem(kTypeFilter), L"Call"); }, L"03/10/2006", {L"iron"}},
      {"All: every date, the picker hidden",
       [&] {
         // The type is still Call from the step before and would leave only "iron", so it goes
         // back to All along with the mode.
         driver.PickComboItem(ListItem(kTypeFilter), L"All");
         driver.PickComboItem(ListItem(kMode), L"All");
       },
       L"", {L"lead", L"salt", L"iron", L"Tin", L"zinc", L"gold"}},
      {"a search in any case", [&] { Search(L"tI"); }, L"", {L"Tin"}},
      {"a search longer than the subjects", [&] { Search(L"tinny"); }, L"", {}},
      {"Month again: this month, the search kept", [&] {
         // The search matches the start of a subject: "I" finds "iron" but neither "Tin" nor
         // "zinc", though both contain the letter and fall in March 2006.
         Search(L"I");
         driver.PickComboItem(ListItem(kMode), L"Month");
       },
       L"March 2006", {L"iron"}},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(driver.Visible(Picker()), !s.pickerText.empty()) << s.what;
    // The text is compared only while the picker shows; an empty expectation stands for a hidden
    // picker, not for an empty text.
    if (!s.pickerText.empty()) {
      EXPECT_EQ(PickerText(), s.pickerText) << s.what;
    }
    EXPECT_EQ(Listed(), s.listed) << s.what;
  }
}

TEST_F(AppointmentList, TheChoicesComeBackAfterTheFormAndCancelAndHomeResetThem) {
  OpenFromHome();
  driver.PickComboItem(ListItem(kMode), L"Date");
  ce::test::SetDatePicker(Picker(), 2006, 4, 2);
  Search(L"g");
  RowCommand(0, 0);  // Edit "gold"
  ASSERT_EQ(Shown(), AppointmentFormWindow);
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(Shown(), AppointmentListWindow);
  EXPECT_EQ(Choice(ListItem(kMode)), L"Date");
  EXPECT_EQ(PickerText(), L"04/02/2006");
  EXPECT_EQ(driver.Text(ListItem(kSearch)), L"g");
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"gold"});

  // Moves the type off All before Cancel, so that the index 0 below proves a reset.
  driver.PickComboItem(ListItem(kTypeFilter), L"Meeting");
  driver.Tap(ListItem(kCancel));
  ASSERT_EQ(Shown(), HomeWindow);
  EXPECT_EQ(AppointmentTypeFilterIndex, 0);
  // 1 is the place of Month in the combo's All, Month, Date.
  EXPECT_EQ(AppointmentDateMode, 1);
  EXPECT_EQ(AppointmentSearchText, L"");
  OpenFromHome();
  EXPECT_EQ(Choice(ListItem(kTypeFilter)), L"All");
  EXPECT_EQ(Choice(ListItem(kMode)), L"Month");
  EXPECT_EQ(driver.Text(ListItem(kSearch)), L"");
  EXPECT_EQ(PickerText(), L"April 2006");  // the month of the date kept last
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"gold"});
}

TEST_F(AppointmentList, ClearShowsAllAndMonthAndTheNextListBringsTheChoicesBack) {
  OpenFromHome();
  driver.PickComboItem(ListItem(kTypeFilter), L"Meeting");
  driver.PickComboItem(ListItem(kMode), L"Date");
  // The fixture starts the counter at 0, so it is raised here to make its reset by Clear visible.
  AppointmentNumberCounter = 5;
  driver.AnswerMessageBox(IDYES);
  driver.Tap(ListItem(kClear));
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete all the Appointment details?");
  EXPECT_TRUE(ReadAllRecords(AppointmentStore).empty());
  EXPECT_EQ(AppointmentNumberCounter, 0);
  EXPECT_EQ(Choice(ListItem(kTypeFilter)), L"All");
  EXPECT_EQ(Choice(ListItem(kMode)), L"Month");
  EXPECT_EQ(PickerText(), L"March 2006");
  EXPECT_FALSE(driver.Enabled(ListItem(kClear)));
  EXPECT_FALSE(driver.Enabled(ListItem(kExport)));

  driver.Tap(ListItem(kNew));
  TypeSubject(L"Sync");
  driver.PickComboItem(FormItem(kType), L"Meeting");
  driver.Tap(FormItem(kSave));
  // Clear changed only what the combos showed: the list opened after the form has Meeting and Date
  // again. "Sync" passes both, being a Meeting of today, and gets number 1 from the counter set
  // back to 0.
  EXPECT_EQ(Choice(ListItem(kTypeFilter)), L"Meeting");
  EXPECT_EQ(Choice(ListItem(kMode)), L"Date");
  EXPECT_EQ(PickerText(), L"03/01/2006");
  EXPECT_EQ(Rows(), std::vector<std::wstring>{L"Sync|03/01/2006|1"});
}

// ---- exports ---------------------------------------------------------------------------------

Meeting Review() {
  // Shares its date with "iron" and "Tin" but is stored after them, so it is listed behind both,
  // at row 3.
  Meeting m = Dated(L"7", L"Review", 2006, 3, 10, L"Meeting");
  m.from = L"09:00";
  m.to = L"10:30";
  m.r1Minutes = L"15";
  // 15 minutes before 09:00. The exports give only the minutes, never this alarm; the second
  // reminder stays off and so exports as an empty "Remind before".
  m.r1Alarm = L"03/10/2006 08:45";
  m.contact = L"Ann Lee";
  m.team = L"North";
  m.member = L"Kim";
  m.description = L"Bring the plan";
  return m;
}

constexpr char kReviewText[] =
    "***Review***\nType : Meeting\nDate : 03/10/2006\nFrom : 09:00\nRemind before : 15 minutes\nTo : 10:30\n"
    "Remind before : \nContact : Ann Lee\nTeam : North\nAssigned to : Kim\nBring the plan\n\n";
// A comma ends every line that holds fields, and the heading and the description stand alone in
// theirs, without a label.
constexpr char kReviewCsv[] =
    "\"***Review***\",\n\"Type\",\"Meeting\",\n\"Date\",\"03/10/2006\",\n\"From\",\"09:00\",\n"
    "\"Remind before\",\"15 minutes\",\n\"To\",\"10:30\",\n\"Remind before\",\"\",\n\"Contact\",\"Ann Lee\",\n"
    "\"Team\",\"North\",\n\"Assigned to\",\"Kim\",\n\"Bring the plan\",\n\n";

// An empty value still gives a whole row with an empty bold cell, as for the second reminder.
std::string HtmlRow(const std::string& label, const std::string& value) {
  return "<tr><td><b><font color=maroon>" + label + "</font></b></td><td><b>" + value + "</b></td></tr>";
}

TEST_F(AppointmentList, TheTappedAppointmentExportsByteForByte) {
  AddMeetings({Review()});
  OpenFromHome();
  ASSERT_EQ(Listed(), (std::vector<std::wstring>{L"salt", L"iron", L"Tin", L"Review", L"zinc"}));
  const auto dir = driver.DeviceFolder().parent_path();
  const auto html = dir / "review.htm", text = dir / "review.txt", csv = dir / "review.csv";

  // The file name is queued after the popup choice and before the tap that sets off both dialogs.
  RowCommand(3, 3, [&] { driver.AnswerSaveFile(html.wstring()); });
  EXPECT_EQ(FileBytes(html),
            "<html><body bgcolor=#c0f0b0><table border=1 width=340 bgcolor=yellow><tr><td><font color=red><center><b>"
            "Review</b></center></font></td></tr></table><table border=0 cellpadding=2>" +
                HtmlRow("Type", "Meeting") + HtmlRow("Date", "03/10/2006") + HtmlRow("From", "09:00") +
                HtmlRow("Remind before", "15 minutes") + HtmlRow("To", "10:30") + HtmlRow("Remind before", "") +
                HtmlRow("Contact", "Ann Lee") + HtmlRow("Team", "North") + HtmlRow("Assigned to", "Kim") +
                "</table><br><b><font color=maroon>Bring the plan</font></b><hr></body></html>");
  EXPECT_EQ(driver.StartedPrograms().back().application, L"\\windows\\iexplore.exe");

  RowCommand(3, 4, [&] { driver.AnswerSaveFile(text.wstring()); });
  EXPECT_EQ(FileBytes(text), kReviewText);
  // Unlike the other two formats, CSV ends with a box naming the file, so an OK is queued as well.
  RowCommand(3, 5, [&] {
    driver.AnswerSaveFile(csv.wstring());
    driver.AnswerMessageBox(IDOK);
  });
  EXPECT_EQ(FileBytes(csv), kReviewCsv);
  EXPECT_EQ(driver.MessageBoxes().back().text, csv.wstring());
}

// The listed export writes the rows of the month in list order, nothing of the other months.
TEST_F(AppointmentList, TheListedAppointmentsExportInDateOrder) {
  AddMeetings({Review()});
  OpenFromHome();
  driver.PickComboItem(ListItem(kTypeFilter), L"Meeting");
  ASSERT_EQ(Listed(), (std::vector<std::wstring>{L"Tin", L"Review", L"zinc"}));
  const auto text = driver.DeviceFolder().parent_path() / "meetings.txt";
  // The Export button opens a popup of its own; offset 7 writes the listed rows as text.
  driver.AnswerPopupMenu(kBase + 7);
  driver.AnswerSaveFile(text.wstring());
  driver.Tap(ListItem(kExport));
  // The three line ends close the "Assigned to" line, the empty description and the blank line
  // between appointments.
  auto plain = [](const std::string& subject, const std::string& date) {
    return "***" + subject + "***\nType : Meeting\nDate : " + date +
           "\nFrom : 09:00\nRemind before : \nTo : 10:00\nRemind before : \nContact : \nTeam : \nAssigned to : \n\n\n";
  };
  // "Tin" and "Review" share 03/10 and keep their store order, with "zinc" of 03/20 last.
  EXPECT_EQ(FileBytes(text), plain("Tin", "03/10/2006") + kReviewText + plain("zinc", "03/20/2006"));
}

}  // namespace
}  // namespace qv::testing
