// The reminder list, the alarm timer and the master-password screens, through the driver with
// a set clock: what start-up shows first, what an alarm does to the open screen, and the
// setting, use, recovery and clearing of the master password across starts of the program.
#include <gtest/gtest.h>
#include <sodium.h>

#include <functional>

#include "app/app.h"
#include "app/password.h"
#include "app/reminders.h"
#include "core/password_protection.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/password/failing_store.h"
#include "tests/records_file_sql.h"

namespace qv {
namespace {

using ce::test::Driver;
using ce::test::ListRows;

// The seven menu bar commands whose buttons the tests watch as a group. They are expected to be
// all off under the reminder list and the login, and all on at home. IDM_EXIT is left out because
// it stays enabled while these are off.
const std::vector<UINT> SwitchedCommands = {IDM_TOOLS,  IDM_SYNC, IDM_REMINDER, IDM_PASSWORD,
                                            IDM_COLORS, IDM_HELP, IDM_ABOUT};
const wchar_t AlarmSound[] = L"\\windows\\alarm2.wav";

// Returns a count and not a yes or no, so a half-switched menu bar fails against both expected
// values, 0 and 7, and the failure shows how many buttons were on.
int EnabledSwitchedButtons(const Driver& driver) {
  int enabled = 0;
  for (UINT command : SwitchedCommands) enabled += driver.MenuBarButtonEnabled(command) ? 1 : 0;
  return enabled;
}

// A record of `count` properties, "" but for the given ones (property number, text).
RecordValues Record(int count, std::initializer_list<std::pair<int, std::wstring>> set) {
  // All `count` properties start as empty strings, so a test names just the ones it cares about.
  RecordValues values(count);
  // Property numbers start at 1 and the vector at 0: {3, L"Ann Lee"} lands in values[2]. The index
  // is not checked, so a number must lie between 1 and `count`.
  for (const auto& [number, text] : set) values[number - 1] = text;
  return values;
}

// Creates the store, then writes the records in the order given. The tests call it with a Driver
// alive, since the database file lies in that driver's device folder. A failed ASSERT here leaves
// this function but not the test that called it.
void Fill(const wchar_t* store, const std::vector<RecordValues>& records) {
  CreateStore(store);
  StoreHandle handle = OpenStore(store);
  ASSERT_NE(handle, nullptr);
  for (const RecordValues& r : records) ASSERT_TRUE(WriteNewRecord(handle, r));
  CloseStore(handle);
}

// Builds an appointment on the fixed day 02/14/2006, the day to which these tests set their clock.
// `from` is a bare time and `alarm` a date with a time. Subject L"Review" with `from` L"10:15" is
// later expected as the row "Review - Start Time - 02/14/2006 10:15".
RecordValues Appointment(const std::wstring& subject, const std::wstring& from, const std::wstring& alarm) {
  return Record(18, {{1, L"1"}, {2, subject}, {4, L"02/14/2006"}, {5, L"2006/02/14"}, {7, from},
                     {8, L"11:30"}, {11, alarm}, {13, L"10"}});
}

// Every screen test starts as a fresh run of the program would: nothing shown yet, no
// reminder list closed, no password read. Secrets are hashed at the smallest cost.
class ReminderScreens : public ::testing::Test {
 protected:
  // These are globals that outlive a Driver. Tests that start the program more than once in one
  // body therefore call SetUp themselves between starts, as the framework runs it just once for
  // each test.
  void SetUp() override {
    ReminderListShown = 0;
    DueReminderCount = 0;
    DueReminderRows.clear();
    MasterPasswordText.clear();
    SetSecretHashLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
  }
  // The hash limits are global too, so the lowered cost must not leak into tests of other fixtures
  // that run later in the same process.
  void TearDown() override { UseInteractiveSecretHashLimits(); }

  // Gives the first column of each row, top to bottom, from list control 1389 of the reminder
  // screen. A row without any column text makes at(0) throw, which fails the test.
  std::vector<std::wstring> RowTexts(HWND screen) {
    std::vector<std::wstring> texts;
    for (const auto& row : ListRows(GetDlgItem(screen, 1389))) texts.push_back(row.texts.at(0));
    return texts;
  }
};

// Each of five stores holds one item due on 02/14/2006. Two more items dated the next day and an
// alarm one minute ahead must stay out of the list, so the test shows what is left out as well as
// what is listed.
TEST_F(ReminderScreens, StartUpWithRemindersDueShowsTheListFirstAndCloseOpensHome) {
  Driver driver;
  driver.SetClock(2006, 2, 14, 9, 0, 0);
  // The birthdays lie in 1970 and the clock in 2006: Ann Lee must be found by month and day alone,
  // while Bob Roe misses by one day.
  Fill(ContactsStore, {Record(31, {{1, L"1"}, {3, L"Ann Lee"}, {10, L"02/14/1970"}}),
                       Record(31, {{1, L"2"}, {3, L"Bob Roe"}, {10, L"02/15/1970"}})});
  Fill(OpportunityStore, {Record(13, {{1, L"1"}, {2, L"Big deal"}, {7, L"02/14/2006"}})});
  Fill(QuotesStore, {Record(27, {{1, L"1"}, {2, L"Quote 3"}, {10, L"02/14/2006"}})});
  Fill(OrdersStore, {Record(38, {{1, L"1"}, {2, L"Order 7"}, {11, L"02/14/2006"}})});
  Fill(TasksStore, {Record(12, {{1, L"1"}, {2, L"Call back"}, {3, L"02/14/2006"}}),
                    Record(12, {{1, L"2"}, {2, L"Tomorrow"}, {3, L"02/15/2006"}})});
  // At the 09:00 start this alarm is still a minute away, so it is no row in the list. It serves
  // the timer check further down.
  Fill(AppointmentStore, {Appointment(L"Later", L"09:10", L"02/14/2006 09:01")});
  // The stores are filled before this call because start-up itself decides between the list and
  // home.
  driver.Start(WinMain, ProgramResources());

  // The handle is copied so that IsWindow can be asked about this very window after it has closed.
  HWND list = ReminderListWindow;
  ASSERT_EQ(driver.ShownDialog(), list);
  // Row text and image number, in the order contacts, opportunities, quotes, orders, tasks. The
  // rows are compared by position, so a change in that order fails the test.
  const std::pair<std::wstring, int> expected[] = {
      {L"Ann Lee - Birthday", 1},          {L"Big deal - Expected Close Date", 4},
      {L"Quote 3 - Valid until today", 5}, {L"Order 7 - Support ends today", 11},
      {L"Call back - Due Date", 7},
  };
  auto rows = ListRows(GetDlgItem(list, 1389));
  // Must stop the test on a mismatch, because the loop below uses the row number as an index into
  // `expected`.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].texts.at(0), expected[i].first);
    EXPECT_EQ(rows[i].image, expected[i].second);
    // Row colours alternate from the top: rows 0, 2 and 4 are tinted, rows 1 and 3 white.
    EXPECT_EQ(rows[i].backColor, i % 2 == 0 ? RGB(255, 216, 192) : RGB(255, 255, 255));
  }
  HWND rowList = GetDlgItem(list, 1389);
  EXPECT_EQ(SendMessageW(rowList, LVM_GETCOLUMNWIDTH, 0, 0), 520);
  EXPECT_EQ(SendMessageW(rowList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0),
            LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
  ASSERT_EQ(driver.Sounds().size(), 1u);
  EXPECT_EQ(driver.Sounds()[0].sound, AlarmSound);
  EXPECT_TRUE(driver.Sounds()[0].flags & SND_ASYNC);
  EXPECT_EQ(EnabledSwitchedButtons(driver), 0);
  EXPECT_TRUE(driver.MenuBarButtonEnabled(IDM_EXIT));

  // The timer does not run while the list is shown: the alarm of 09:01 passes unseen.
  driver.AdvanceClock(60'000);
  // The clock has gone from 09:00 to 09:01. A running timer would have added a second sound, so an
  // unchanged count of one shows that it stood still.
  EXPECT_EQ(driver.ShownDialog(), list);
  EXPECT_EQ(driver.Sounds().size(), 1u);

  // Button 1390 closes the list, which destroys its window, opens home and turns the menu bar
  // buttons back on.
  driver.Tap(list, 1390);
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(driver.ShownDialog(), HomeWindow);
  EXPECT_EQ(EnabledSwitchedButtons(driver), 7);
  EXPECT_FALSE(driver.InputPanelUp());
  EXPECT_EQ(ReminderListShown, 1);
}

TEST_F(ReminderScreens, AnAlarmClosesTheOpenScreenWithinItsMinuteAndIsNotShownTwice) {
  // Screens with unsaved input: a new contact's first name typed on its form, and a new
  // password typed on the change screen.
  struct Case {
    const char* name;
    std::function<void(Driver&)> open;
    // A pointer to the global and not its value: the window does not exist yet when the table is
    // built, so the handle is read after `open` has run.
    HWND* window;
    int field;
    // The store where the typed text would end up if it were saved. The test puts nothing into it,
    // so it must still read as empty after the alarm.
    const wchar_t* store;
  };
  const Case cases[] = {
      {"contact form", [](Driver&) { ce::test::TapListRow(GetDlgItem(HomeWindow, 1001), 1); },
       &ContactFormWindow, 1007, ContactsStore},
      {"change-password screen", [](Driver& d) { d.TapMenuBarButton(IDM_PASSWORD); }, &ChangePasswordWindow,
       1005, PasswordStore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first pass closes a reminder list and so changes the globals. Without this reset the
    // second pass would not begin as a fresh start.
    SetUp();
    Driver driver;
    driver.SetClock(2006, 2, 14, 10, 0, 0);
    Fill(AppointmentStore, {Appointment(L"Review", L"10:15", L"02/14/2006 10:05")});
    driver.Start(WinMain, ProgramResources());
    ASSERT_EQ(driver.ShownDialog(), HomeWindow);

    // The screen is opened by its own route, a tap on a home row or a menu bar button, before its
    // handle can be read from the global.
    c.open(driver);
    HWND screen = *c.window;
    ASSERT_EQ(driver.ShownDialog(), screen);
    driver.Tap(screen, c.field);
    driver.Type(L"unsaved");

    // The step ends one millisecond short of the alarm: 10:00:00 plus 299,999 ms. Together with
    // the 1 ms step that follows, it pins the interruption to the start of the minute.
    driver.AdvanceClock(299'999);  // 10:04:59.999
    EXPECT_EQ(driver.ShownDialog(), screen);
    EXPECT_TRUE(driver.Sounds().empty());

    driver.AdvanceClock(1);  // 10:05:00
    EXPECT_FALSE(IsWindow(screen));
    HWND list = ReminderListWindow;
    ASSERT_EQ(driver.ShownDialog(), list);
    EXPECT_EQ(RowTexts(list), std::vector<std::wstring>{L"Review - Start Time - 02/14/2006 10:15"});
    EXPECT_EQ(driver.Sounds().size(), 1u);
    EXPECT_EQ(EnabledSwitchedButtons(driver), 0);
    EXPECT_TRUE(ReadAllRecords(c.store).empty()) << "the typed input was saved";

    // Closed at 10:05:20, home arms the timer for 10:06:00: nothing more in minute 10:05.
    driver.AdvanceClock(20'000);
    driver.Tap(list, 1390);
    // Closing the list opens home as a new window, so the handle has to be read again.
    HWND home = HomeWindow;
    ASSERT_EQ(driver.ShownDialog(), home);
    // This alarm is for the very next minute. It shows that being quiet for the rest of 10:05 does
    // not cost the alarm of 10:06.
    Fill(AppointmentStore, {Appointment(L"Next", L"10:20", L"02/14/2006 10:06")});
    // From 10:05:20 this reaches 10:05:59.999, the last moment at which home must still be open.
    driver.AdvanceClock(39'999);
    EXPECT_EQ(driver.ShownDialog(), home);
    EXPECT_EQ(driver.Sounds().size(), 1u);
    driver.AdvanceClock(1);  // 10:06:00
    EXPECT_FALSE(IsWindow(home));
    EXPECT_EQ(RowTexts(ReminderListWindow), std::vector<std::wstring>{L"Next - Start Time - 02/14/2006 10:20"});
    EXPECT_EQ(driver.Sounds().size(), 2u);
  }
}

// Home is open from the start of the alarm's minute, but the appointment appears ten seconds into
// it. An empty check must not count as the last one for that minute, whereas a list already shown
// must not come back.
TEST_F(ReminderScreens, AnAlarmWrittenEarlierInItsMinuteIsShownInThatMinuteOnce) {
  Driver driver;
  driver.SetClock(2006, 2, 14, 10, 5, 0);
  driver.Start(WinMain, ProgramResources());
  HWND home = HomeWindow;
  ASSERT_EQ(driver.ShownDialog(), home);
  driver.AdvanceClock(10'000);  // 10:05:10: the tick finds nothing due in this minute
  ASSERT_EQ(driver.ShownDialog(), home);

  // Written while the program runs, so the alarm can be found only if a later tick reads the store
  // again.
  Fill(AppointmentStore, {Appointment(L"Review", L"10:15", L"02/14/2006 10:05")});
  driver.AdvanceClock(100);  // the next tick, still in 10:05
  ASSERT_FALSE(IsWindow(home));
  HWND list = ReminderListWindow;
  ASSERT_EQ(driver.ShownDialog(), list);
  EXPECT_EQ(RowTexts(list), std::vector<std::wstring>{L"Review - Start Time - 02/14/2006 10:15"});
  EXPECT_EQ(driver.Sounds().size(), 1u);

  // The list stays open for ten seconds, so it is closed at 10:05:20, still inside the alarm's own
  // minute. That is the moment at which a repeat would be most likely.
  driver.AdvanceClock(10'000);
  driver.Tap(list, 1390);  // closed at 10:05:20
  home = HomeWindow;
  // Moves to 10:06:00 and then, with the next step, to 10:07:00. Home must survive both ticks and
  // the sound count must stay at one.
  driver.AdvanceClock(40'000);  // 10:06:00, and ticks each minute after
  driver.AdvanceClock(60'000);
  EXPECT_EQ(driver.ShownDialog(), home);
  EXPECT_EQ(driver.Sounds().size(), 1u);
}

// A check that could not read the appointments is not kept for the rest of its minute: once
// they read again (here another program damaged the records and put them back), the next tick
// in that minute raises the alarm.
TEST_F(ReminderScreens, AnAlarmCheckThatCouldNotReadIsMadeAgainInItsMinute) {
  Driver driver;
  driver.SetClock(2006, 2, 14, 10, 4, 50);
  Fill(AppointmentStore, {Appointment(L"Review", L"10:15", L"02/14/2006 10:05")});
  driver.Start(WinMain, ProgramResources());
  HWND home = HomeWindow;
  ASSERT_EQ(driver.ShownDialog(), home);
  // Runs SQL straight on the database file while the program is running, without going through the
  // store functions.
  auto otherProgram = [&](const char* sql) {
    qv::testing::RunSqlOnFile(driver.DeviceFolder() / "quorvel.db", sql);
  };
  // The appointment rows are first copied to a side table with their oid, then overwritten.
  // Limiting the update to those oids leaves the other stores readable, so the appointments alone
  // fail.
  otherProgram(
      "CREATE TABLE kept AS SELECT oid, props FROM records"
      "  WHERE store = (SELECT id FROM stores WHERE name = 'Quorvel_Appointment');"
      "UPDATE records SET props = 'damaged' WHERE oid IN (SELECT oid FROM kept);");
  driver.AdvanceClock(10'000);  // 10:05:00: the appointments cannot be read
  ASSERT_EQ(driver.ShownDialog(), home);
  EXPECT_TRUE(driver.Sounds().empty());

  // Puts each row's own properties back by oid. The WHERE clause matters: without it, rows that
  // have no copy would get NULL from the inner SELECT.
  otherProgram("UPDATE records SET props = (SELECT props FROM kept WHERE kept.oid = records.oid)"
               "  WHERE oid IN (SELECT oid FROM kept);");
  driver.AdvanceClock(100);  // the next tick, still in 10:05
  ASSERT_EQ(driver.ShownDialog(), ReminderListWindow);
  EXPECT_EQ(RowTexts(ReminderListWindow), std::vector<std::wstring>{L"Review - Start Time - 02/14/2006 10:15"});
  // One sound in total: the failed check made none, and the successful one did not play twice.
  EXPECT_EQ(driver.Sounds().size(), 1u);
}

// Two different passwords bring up the mismatch box, and the alarm falls due while it is open.
// Closing the screen at that moment would take away the window that is waiting for the answer, so
// the alarm must hold back until then.
TEST_F(ReminderScreens, AnAlarmDuringAMessageBoxWaitsUntilTheBoxIsAnswered) {
  Driver driver;
  driver.SetClock(2006, 2, 14, 10, 4, 0);
  Fill(AppointmentStore, {Appointment(L"Review", L"10:15", L"02/14/2006 10:05")});
  driver.Start(WinMain, ProgramResources());
  driver.TapMenuBarButton(IDM_PASSWORD);
  HWND change = ChangePasswordWindow;
  driver.Tap(change, 1005);
  driver.Type(L"one");
  driver.Tap(change, 1006);
  driver.Type(L"two");
  bool screenAliveDuringBox = false;
  // The answer is queued before the tap, because the tap does not return until the box has been
  // answered. The function given here runs while the box is open, which is the one chance to move
  // the clock under it.
  driver.AnswerMessageBox(IDOK, [&] {
    driver.AdvanceClock(60'000);  // 10:05:00 while the box is open
    // Recorded here and checked later, since by the time the tap returns the screen is already
    // gone.
    screenAliveDuringBox = IsWindow(change) != FALSE;
  });
  driver.Tap(change, 1007);
  EXPECT_TRUE(screenAliveDuringBox);
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes()[0].text, L"Confirmation Password does not match the New Password");
  EXPECT_FALSE(IsWindow(change));
  EXPECT_EQ(driver.ShownDialog(), ReminderListWindow);
  EXPECT_EQ(RowTexts(ReminderListWindow), std::vector<std::wstring>{L"Review - Start Time - 02/14/2006 10:15"});
}

TEST_F(ReminderScreens, TheReminderButtonListsWhatIsDueOrSaysThatNothingIs) {
  struct Case {
    std::wstring validUntil;
    std::vector<std::wstring> rows;  // empty: the message instead
  };
  const Case cases[] = {
      {L"02/15/2006", {}},
      {L"02/14/2006", {L"Quote 3 - Valid until today"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.validUntil);
    ReminderListShown = 0;
    Driver driver;
    driver.SetClock(2006, 2, 14, 9, 0, 0);
    driver.Start(WinMain, ProgramResources());
    HWND home = HomeWindow;
    // Filled after start-up, so start-up finds nothing due and shows home. The list can then come
    // only from the button.
    Fill(QuotesStore, {Record(27, {{1, L"1"}, {2, L"Quote 3"}, {10, c.validUntil}})});
    // An answer is queued just for the case that expects a box. The other case goes straight to
    // the list.
    if (c.rows.empty()) driver.AnswerMessageBox(IDOK);
    driver.TapMenuBarButton(IDM_REMINDER);
    if (c.rows.empty()) {
      ASSERT_EQ(driver.MessageBoxes().size(), 1u);
      EXPECT_EQ(driver.MessageBoxes()[0].text, L"No Reminder Message Today");
      EXPECT_EQ(driver.MessageBoxes()[0].caption, L"Quorvel Manager");
      EXPECT_EQ(driver.MessageBoxes()[0].Icon(), MB_ICONEXCLAMATION);
      EXPECT_EQ(driver.ShownDialog(), home);
      EXPECT_EQ(EnabledSwitchedButtons(driver), 7);
      EXPECT_TRUE(driver.Sounds().empty());
    } else {
      EXPECT_FALSE(IsWindow(home));
      EXPECT_EQ(RowTexts(ReminderListWindow), c.rows);
      // The sound belongs to the list being shown, not to an alarm: opening it by the button plays
      // it as well.
      EXPECT_EQ(driver.Sounds().size(), 1u);
      EXPECT_EQ(EnabledSwitchedButtons(driver), 0);
    }
  }
}

// --- The master password ---------------------------------------------------------------------

// Types into a field as the user does: a tap into it, then the keys.
void TypeInto(Driver& driver, HWND screen, int id, const std::wstring& text) {
  // The tap gives the field the focus that the keys then go to. Nothing is cleared first, so tests
  // that use a field again blank it with SetDlgItemTextW before typing.
  driver.Tap(screen, id);
  driver.Type(text);
}

// Four starts in a row: set the password, log in after a wrong try and a recovery, clear it, and
// start without a login. Each start has its own Driver, and `stored` carries the password record
// from one to the next.
TEST_F(ReminderScreens, ThePasswordIsSetUsedRecoveredAndClearedAcrossStarts) {
  std::vector<RecordValues> stored;
  {
    Driver first;
    first.Start(WinMain, ProgramResources());
    first.TapMenuBarButton(IDM_PASSWORD);
    HWND change = ChangePasswordWindow;
    EXPECT_TRUE(first.InputPanelUp());
    EXPECT_EQ(first.ComboItems(GetDlgItem(change, 1392)),
              (std::vector<std::wstring>{L"name of your pet", L"name of your first school",
                                         L"your childhood hero", L"your favorite past-time",
                                         L"your all-time favorite sports team", L"your father's middle name",
                                         L"your high school mascot", L"your first car or bike"}));
    TypeInto(first, change, 1005, L"Secret1");
    // The field turns what is typed into lower case at once. Since the login accepts "Secret1" as
    // well, capitals make no difference to the password.
    EXPECT_EQ(first.Text(change, 1005), L"secret1");
    TypeInto(first, change, 1006, L"Secret1");
    first.PickComboItem(GetDlgItem(change, 1392), 0);
    TypeInto(first, change, 1009, L"Rex");
    EXPECT_EQ(first.Text(change, 1009), L"rex");
    first.AnswerMessageBox(IDOK);
    first.Tap(change, 1007);
    ASSERT_EQ(first.MessageBoxes().size(), 1u);
    EXPECT_EQ(first.MessageBoxes()[0].text, L"Master Password has been changed successfully");
    EXPECT_EQ(first.MessageBoxes()[0].Icon(), MB_ICONINFORMATION);
    EXPECT_EQ(first.ShownDialog(), HomeWindow);
    EXPECT_EQ(EnabledSwitchedButtons(first), 7);
    EXPECT_FALSE(first.InputPanelUp());

    stored = ReadAllRecords(PasswordStore);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][1], L"name of your pet");
    EXPECT_EQ(stored[0][3], L"MasterPassword");
    // The password and the answer are there only as salted hashes (and the password sealed);
    // a three-letter answer may turn up in a hash's random letters, so it is checked by kind.
    for (const std::wstring& property : stored[0]) {
      for (const wchar_t* secret : {L"secret1", L"Secret1"}) {
        EXPECT_EQ(property.find(secret), std::wstring::npos) << "readable " << secret;
      }
      EXPECT_NE(property, L"rex");
    }
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // text starts with this prefix.
    EXPECT_EQ(stored[0][0].rfind(L"$argon2id$", 0), 0u);
    EXPECT_EQ(stored[0][2].rfind(L"$argon2id$", 0), 0u);
    // The answer was typed as "Rex", but the hash must match "rex": the lower-case form is what
    // gets stored.
    EXPECT_TRUE(SecretTextMatches(stored[0][2], L"rex"));
  }

  // Stands for the program ending and starting again. It also forgets the password text, so the
  // next start has to work from the stored record.
  SetUp();
  {
    Driver second;
    second.SetClock(2006, 2, 14, 9, 0, 0);
    Fill(PasswordStore, stored);
    Fill(AppointmentStore, {Appointment(L"Review", L"09:10", L"02/14/2006 09:01")});
    second.Start(WinMain, ProgramResources());
    HWND login = LoginWindow;
    ASSERT_EQ(second.ShownDialog(), login);
    EXPECT_EQ(EnabledSwitchedButtons(second), 0);
    EXPECT_TRUE(second.InputPanelUp());
    EXPECT_EQ(second.Focus(), GetDlgItem(login, 1001));
    // The recovery controls are hidden at first. The question part appears on request, and 1401,
    // which shows the password, appears only after a right answer.
    for (int hidden : {1395, 1396, 1397, 1398, 1399, 1401}) EXPECT_FALSE(second.Visible(GetDlgItem(login, hidden)));

    // No timer runs under the login: the alarm of 09:01 passes unseen.
    second.AdvanceClock(60'000);
    EXPECT_EQ(second.ShownDialog(), login);
    EXPECT_TRUE(second.Sounds().empty());

    TypeInto(second, login, 1001, L"Secret2");
    second.AnswerMessageBox(IDOK);
    second.Tap(login, 1393);
    ASSERT_EQ(second.MessageBoxes().size(), 1u);
    EXPECT_EQ(second.MessageBoxes()[0].text, L"Incorrect Password");
    EXPECT_EQ(second.MessageBoxes()[0].Icon(), MB_ICONSTOP);
    EXPECT_EQ(second.Focus(), GetDlgItem(login, 1001));
    // All seven characters of "Secret2" are selected, so the user's next keys replace the wrong
    // password.
    EXPECT_EQ(second.Selection(GetDlgItem(login, 1001)), std::make_pair(0, 7));
    EXPECT_EQ(second.ShownDialog(), login);

    second.Tap(login, 1394);
    for (int shown : {1395, 1396, 1397, 1398, 1399}) EXPECT_TRUE(second.Visible(GetDlgItem(login, shown)));
    EXPECT_EQ(second.Text(login, 1395), L"name of your pet");
    EXPECT_EQ(second.Focus(), GetDlgItem(login, 1396));

    second.Type(L"cat");
    second.AnswerMessageBox(IDOK);
    second.Tap(login, 1399);
    ASSERT_EQ(second.MessageBoxes().size(), 2u);
    EXPECT_EQ(second.MessageBoxes()[1].text, L"Wrong Answer? Try Again!");
    EXPECT_EQ(second.MessageBoxes()[1].Icon(), MB_ICONEXCLAMATION);
    EXPECT_EQ(second.Selection(GetDlgItem(login, 1396)), std::make_pair(0, 3));
    EXPECT_FALSE(second.Visible(GetDlgItem(login, 1401)));

    // "cat" is still in the field. Typing "Rex" without blanking it could leave the two mixed
    // together.
    SetDlgItemTextW(login, 1396, L"");
    TypeInto(second, login, 1396, L"Rex");
    second.Tap(login, 1399);
    EXPECT_TRUE(second.Visible(GetDlgItem(login, 1401)));
    // The password comes back in lower case, as it was stored, and not as "Secret1". Showing it
    // does not log the user in: the focus returns to the password field.
    EXPECT_EQ(second.Text(login, 1401), L"secret1");
    EXPECT_EQ(second.Focus(), GetDlgItem(login, 1001));

    second.AdvanceClock(60'000);  // 09:02: the alarm's minute has passed under the login
    // Typed as it was set, capitals and all, the password opens the program.
    SetDlgItemTextW(login, 1001, L"");
    TypeInto(second, login, 1001, L"Secret1");
    second.Tap(login, 1393);
    EXPECT_FALSE(IsWindow(login));
    EXPECT_EQ(second.ShownDialog(), HomeWindow);
    EXPECT_EQ(EnabledSwitchedButtons(second), 7);
    EXPECT_FALSE(second.InputPanelUp());

    // Home's timer now runs: the next alarm interrupts.
    Fill(AppointmentStore, {Appointment(L"Call", L"09:30", L"02/14/2006 09:03")});
    // Goes from 09:02 to 09:03. The same kind of alarm that passed unseen under the login now
    // closes home and brings up the list.
    second.AdvanceClock(60'000);
    EXPECT_EQ(RowTexts(ReminderListWindow), std::vector<std::wstring>{L"Call - Start Time - 02/14/2006 09:30"});
  }

  SetUp();
  {
    Driver third;
    third.SetClock(2006, 2, 14, 9, 0, 0);
    Fill(PasswordStore, stored);
    Fill(TasksStore, {Record(12, {{1, L"1"}, {2, L"Call back"}, {3, L"02/14/2006"}})});
    third.Start(WinMain, ProgramResources());
    TypeInto(third, LoginWindow, 1001, L"secret1");
    third.Tap(LoginWindow, 1393);
    // With something due, a correct login leads to the reminder list first, just as a start
    // without a password does.
    ASSERT_EQ(third.ShownDialog(), ReminderListWindow);
    EXPECT_EQ(RowTexts(ReminderListWindow), std::vector<std::wstring>{L"Call back - Due Date"});
    EXPECT_EQ(EnabledSwitchedButtons(third), 0);
    third.Tap(ReminderListWindow, 1390);

    third.TapMenuBarButton(IDM_PASSWORD);
    HWND change = ChangePasswordWindow;
    // Both password fields are left empty, which means "clear". The answer typed here must neither
    // block that nor be kept.
    TypeInto(third, change, 1009, L"whatever");
    third.AnswerMessageBox(IDOK);
    third.Tap(change, 1007);
    ASSERT_EQ(third.MessageBoxes().size(), 1u);
    EXPECT_EQ(third.MessageBoxes()[0].text, L"The Master Password has been cleared");
    EXPECT_EQ(third.MessageBoxes()[0].Icon(), MB_ICONINFORMATION);
    EXPECT_EQ(third.ShownDialog(), HomeWindow);
    stored = ReadAllRecords(PasswordStore);
    // The record itself remains with its name, but the password, question and answer are all
    // emptied. The fourth start must read such a record as having no password.
    EXPECT_EQ(stored, (std::vector<RecordValues>{{L"", L"", L"", L"MasterPassword"}}));
  }

  SetUp();
  {
    Driver fourth;
    Fill(PasswordStore, stored);
    fourth.Start(WinMain, ProgramResources());
    EXPECT_EQ(fourth.ShownDialog(), HomeWindow);
    EXPECT_EQ(EnabledSwitchedButtons(fourth), 7);
  }
}

TEST_F(ReminderScreens, APasswordWithoutAQuestionCannotBeRetrieved) {
  Driver driver;
  CreateStore(PasswordStore);
  // Set through the function and not the screen, because the screen refuses a password that comes
  // with a blank question.
  ASSERT_TRUE(ChangeMasterPassword(L"abc", L"", L""));
  driver.Start(WinMain, ProgramResources());
  HWND login = LoginWindow;
  ASSERT_EQ(driver.ShownDialog(), login);
  driver.AnswerMessageBox(IDOK);
  driver.Tap(login, 1394);
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes()[0].text, L"No Security Question to retrieve the Password");
  EXPECT_EQ(driver.MessageBoxes()[0].caption, L"Quorvel Manager");
  EXPECT_EQ(driver.MessageBoxes()[0].Icon(), MB_ICONEXCLAMATION);
  EXPECT_EQ(driver.ShownDialog(), login);
  for (int hidden : {1395, 1396, 1397, 1398, 1399, 1401}) EXPECT_FALSE(driver.Visible(GetDlgItem(login, hidden)));
}

TEST_F(ReminderScreens, TheChangeScreenRefusesWhatIsMissingAndWritesNothing) {
  struct Case {
    std::wstring password, confirmation, question, answer;
    std::wstring message;
    UINT icon;
    int focus;
    // The range is start and end: {0, 3} is the whole of "abd", and {0, 0} is an empty field.
    std::pair<int, int> selection;  // of the focused field; (-1, -1): not checked
  };
  // The first two cases leave question and answer empty too, yet expect the mismatch message, so
  // the confirmation is checked first. The last two show that blanks alone count as missing.
  const Case cases[] = {
      {L"abc", L"abd", L"", L"", L"Confirmation Password does not match the New Password", MB_ICONSTOP, 1006, {0, 3}},
      {L"abc", L"", L"", L"", L"Confirmation Password does not match the New Password", MB_ICONSTOP, 1006, {0, 0}},
      {L"abc", L"abc", L"   ", L"rex", L"Please Select or Enter a Security Question", MB_ICONEXCLAMATION, 1392, {-1, -1}},
      {L"abc", L"abc", L"my own question", L"  ", L"Please Enter an Answer for the Security Question",
       MB_ICONEXCLAMATION, 1009, {-1, -1}},
  };
  Driver driver;
  driver.Start(WinMain, ProgramResources());
  driver.TapMenuBarButton(IDM_PASSWORD);
  HWND change = ChangePasswordWindow;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // One screen serves all cases, because a refusal keeps it open with its text. Without
    // blanking, each case would add to what the previous one typed.
    for (int id : {1005, 1006, 1392, 1009}) SetDlgItemTextW(change, id, L"");
    TypeInto(driver, change, 1005, c.password);
    TypeInto(driver, change, 1006, c.confirmation);
    TypeInto(driver, change, 1392, c.question);
    TypeInto(driver, change, 1009, c.answer);
    // The driver keeps its boxes from earlier cases, so each case checks that exactly one was
    // added and looks at the last.
    std::size_t before = driver.MessageBoxes().size();
    driver.AnswerMessageBox(IDOK);
    driver.Tap(change, 1007);
    ASSERT_EQ(driver.MessageBoxes().size(), before + 1);
    EXPECT_EQ(driver.MessageBoxes().back().text, c.message);
    EXPECT_EQ(driver.MessageBoxes().back().Icon(), c.icon);
    EXPECT_EQ(driver.ShownDialog(), change);
    HWND focused = GetDlgItem(change, c.focus);
    // Field 1392 is a combo box, where the focus sits in the edit control inside it. Its parent is
    // therefore accepted as well.
    EXPECT_TRUE(driver.Focus() == focused || GetParent(driver.Focus()) == focused);
    if (c.selection.first >= 0) {
      EXPECT_EQ(driver.Selection(focused), c.selection);
    }
    EXPECT_TRUE(ReadAllRecords(PasswordStore).empty());
  }

  // A typed question is stored as typed, in lower case.
  for (int id : {1005, 1006, 1392, 1009}) SetDlgItemTextW(change, id, L"");
  TypeInto(driver, change, 1005, L"abc");
  TypeInto(driver, change, 1006, L"abc");
  TypeInto(driver, change, 1392, L"My Own Question");
  TypeInto(driver, change, 1009, L"Rex");
  driver.AnswerMessageBox(IDOK);
  driver.Tap(change, 1007);
  auto stored = ReadAllRecords(PasswordStore);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][1], L"my own question");

  // "Cancel" writes nothing and returns home.
  driver.TapMenuBarButton(IDM_PASSWORD);
  // The successful change closed the earlier screen, so this is a new window with a new handle.
  change = ChangePasswordWindow;
  TypeInto(driver, change, 1005, L"other");
  TypeInto(driver, change, 1006, L"other");
  driver.Tap(change, 1008);
  EXPECT_EQ(driver.ShownDialog(), HomeWindow);
  EXPECT_EQ(EnabledSwitchedButtons(driver), 7);
  EXPECT_FALSE(driver.InputPanelUp());
  // Compares whole records, hashes included. Even saving the same password again would show, as a
  // fresh salt gives a different hash.
  EXPECT_EQ(ReadAllRecords(PasswordStore), stored);
}

TEST_F(ReminderScreens, AChangeThatCannotBeWrittenSaysSoAndKeepsTheScreen) {
  Driver driver;
  driver.Start(WinMain, ProgramResources());
  driver.TapMenuBarButton(IDM_PASSWORD);
  HWND change = ChangePasswordWindow;
  TypeInto(driver, change, 1005, L"secret1");
  TypeInto(driver, change, 1006, L"secret1");
  driver.PickComboItem(GetDlgItem(change, 1392), 1);
  TypeInto(driver, change, 1009, L"rex");
  // Put in place after the screen is filled in, so that saving is the step that meets the failure,
  // not start-up or the opening of the screen.
  qv::testing::FailEveryInsert(driver.DeviceFolder() / "quorvel.db");
  driver.AnswerMessageBox(IDOK);
  driver.Tap(change, 1007);
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes()[0].text, L"The Master Password could not be changed");
  EXPECT_EQ(driver.MessageBoxes()[0].Icon(), MB_ICONSTOP);
  EXPECT_EQ(driver.ShownDialog(), change);
  // The typed password is still there, so the user can try again without entering it a second
  // time. The store must be empty as well, with no partly written record.
  EXPECT_EQ(driver.Text(change, 1005), L"secret1");
  EXPECT_TRUE(ReadAllRecords(PasswordStore).empty());
}

}  // namespace
}  // namespace qv
