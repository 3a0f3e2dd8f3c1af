// Start-up, the home screen, the menu bar and the stop, through the driver.
#include <gtest/gtest.h>

#include "app/color_scheme.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/startup/program_fixture.h"

namespace qv::test {
namespace {

using ce::test::ListRows;
using ce::test::TapListBelowLastRow;

TEST_F(ProgramTest, FirstStartShowsHomeThenCreatesAndSeedsTheStores) {
  StartProgram();
  ASSERT_TRUE(driver.ProgramRunning());
  EXPECT_EQ(driver.ShownDialog(), HomeWindow);

  const wchar_t* items[] = {L"Accounts", L"Contacts", L"Leads", L"Opportunities",
                            L"Quotes", L"Orders", L"Products", L"Cases",
                            L"Tasks", L"Appointments", L"Teams & Members"};
  auto rows = ListRows(GetDlgItem(HomeWindow, 1001));
  ASSERT_EQ(rows.size(), 11u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].texts.at(0), items[i]);
    EXPECT_EQ(rows[i].image, static_cast<int>(i));
    bool even = i % 2 == 0;
    EXPECT_EQ(rows[i].backColor, even ? RGB(255, 216, 192) : RGB(255, 255, 255));
    EXPECT_EQ(rows[i].textColor, RGB(0, 0, 0));
    EXPECT_EQ(rows[i].fontWeight, 600);
  }

  // Afterwards every store exists, and the industries and categories are seeded.
  for (const StoreInfo& store : StoreCatalogue) {
    EXPECT_FALSE(CreateStore(store.name)) << "missing store";
  }
  auto names = ReadAllRecords(IndCatStore);
  ASSERT_EQ(names.size(), 76u);
  EXPECT_EQ(names.front().at(0), L"Apparel");
  EXPECT_EQ(names.back().at(0), L"Window Coverings");
}

TEST_F(ProgramTest, MenuBarHasItsTooltipsAndHomeEnablesTheSevenButtons) {
  StartProgram();
  EXPECT_EQ(driver.MenuBarTooltips(),
            (std::vector<std::wstring>{L"Tools", L"Synchronization", L"Reminder",
                                       L"Change Master Password", L"Color Settings", L"Help",
                                       L"About Quorvel Manager", L"Exit"}));
  EXPECT_EQ(EnabledSwitchedButtons(), 7);
  EXPECT_TRUE(driver.MenuBarButtonEnabled(IDM_EXIT));
  EXPECT_FALSE(driver.InputPanelUp());
}

TEST_F(ProgramTest, TapBelowTheLastHomeRowChangesNothing) {
  StartProgram();
  HWND home = HomeWindow;
  TapListBelowLastRow(GetDlgItem(home, 1001));
  EXPECT_TRUE(IsWindow(home));
  EXPECT_EQ(driver.ShownDialog(), home);
  EXPECT_EQ(EnabledSwitchedButtons(), 7);
}

TEST(ProgramRuns, WhileAnotherScreenIsUpOnlyExitWorks) {
  struct Case {
    UINT command;
    HWND* window;
  };
  for (Case c : {Case{IDM_ABOUT, &AboutWindow}, Case{IDM_HELP, &HelpWindow},
                 Case{IDM_COLORS, &ColorSchemeWindow}}) {
    SCOPED_TRACE(c.command);
    Driver local;
    StartProgram(local);
    HWND home = HomeWindow;
    local.TapMenuBarButton(c.command);
    EXPECT_FALSE(IsWindow(home));
    EXPECT_EQ(local.ShownDialog(), *c.window);
    for (UINT command : SwitchedCommands) EXPECT_FALSE(local.MenuBarButtonEnabled(command));
    EXPECT_TRUE(local.MenuBarButtonEnabled(IDM_EXIT));
    // A tap on any of the seven changes nothing: no screen, no message, no menu.
    for (UINT command : SwitchedCommands) {
      local.TapMenuBarButton(command);
      EXPECT_EQ(local.ShownDialog(), *c.window) << command;
    }
    EXPECT_TRUE(local.MessageBoxes().empty());
    EXPECT_TRUE(local.PopupMenus().empty());
  }
}

TEST_F(ProgramTest, ReminderWithNothingDueSaysSoAndHomeStays) {
  StartProgram();
  HWND home = HomeWindow;
  driver.AnswerMessageBox(IDOK);
  driver.TapMenuBarButton(IDM_REMINDER);
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  const auto& box = driver.MessageBoxes().back();
  EXPECT_EQ(box.text, L"No Reminder Message Today");
  EXPECT_EQ(box.caption, L"Quorvel Manager");
  EXPECT_EQ(box.Icon(), MB_ICONEXCLAMATION);
  EXPECT_EQ(box.Buttons(), MB_OK);
  EXPECT_EQ(driver.ShownDialog(), home);
  EXPECT_EQ(EnabledSwitchedButtons(), 7);
}

// "Exit" and Ctrl+Q end the program with code 0 from every screen of this part; Ctrl+A does
// nothing anywhere.
TEST(ProgramRuns, ExitAndCtrlQEndTheProgramFromAnyScreenCtrlADoesNothing) {
  enum Way { ExitButton, CtrlQ, CtrlA };
  // The screen to go to from home: a menu-bar command, or 0 for home itself, or kAccountForm
  // for the empty account form, whose first field holds the focus while the user types.
  constexpr UINT kAccountForm = 1;
  for (UINT screen : {0u, IDM_ABOUT, IDM_HELP, IDM_COLORS, kAccountForm}) {
    for (Way way : {ExitButton, CtrlQ, CtrlA}) {
      SCOPED_TRACE(::testing::Message() << "screen " << screen << " way " << way);
      Driver local;
      StartProgram(local);
      if (screen == kAccountForm) {
        ce::test::TapListRow(GetDlgItem(HomeWindow, 1001), 0);
        ASSERT_EQ(local.ShownDialog(), AccountFormWindow);
        local.Type(L"Acme");
        ASSERT_NE(local.Focus(), nullptr);
        ASSERT_NE(local.Focus(), AccountFormWindow);
      } else if (screen != 0) {
        local.TapMenuBarButton(screen);
      }
      HWND shown = local.ShownDialog();
      switch (way) {
        case ExitButton: local.TapMenuBarButton(IDM_EXIT); break;
        case CtrlQ: local.PressKey('Q', true); break;
        case CtrlA: local.PressKey('A', true); break;
      }
      if (way == CtrlA) {
        EXPECT_TRUE(local.ProgramRunning());
        EXPECT_EQ(local.ShownDialog(), shown);
        continue;
      }
      EXPECT_FALSE(local.ProgramRunning());
      EXPECT_EQ(local.ExitCode(), std::optional<int>(0));
      EXPECT_FALSE(IsWindow(shown));
    }
  }
}

TEST_F(ProgramTest, MainWindowIsFittedAboveTheMenuBar) {
  StartProgram();
  // A window made the same way shows where the main window was created.
  HWND probe = MakeProbeWindow(driver);
  RECT created;
  RECT fitted;
  GetWindowRect(probe, &created);
  GetWindowRect(MainWindow, &fitted);
  DestroyWindow(probe);
  EXPECT_EQ(fitted.left, created.left);
  EXPECT_EQ(fitted.top, created.top);
  EXPECT_EQ(fitted.right, created.right);
  EXPECT_EQ(fitted.bottom, created.bottom - 26);
}

TEST_F(ProgramTest, AboutAndHelpShowTheirTextsAndHomeReturns) {
  struct Case {
    UINT command;
    HWND* window;
    int homeButton;
    const char* picture;
    std::vector<std::wstring> texts;
  };
  const Case cases[] = {
      {IDM_ABOUT, &AboutWindow, 1194, "startup_about.png",
       {L"support@quorvel.example", L"The Quorvel Project", L"All rights reserved",
        L"Quorvel Manager 1.0 "}},
      {IDM_HELP, &HelpWindow, 1195, "startup_help.png",
       {L"Quorvel Manager is a Comprehensive Sales Management Software for Pocket PC. Selecting a "
        L"particular module tracks details regarding sales with respect to that module.",
        L"All the sales details can be exported individually/totally to HTML/Word/CSV formats "
        L"using a simple browser. Exported files can be saved anywhere in the Pocket PC. All "
        L"details of Quorvel Manager can be backed up and restored to and from desktop.",
        L"To change Master Password, click 'Change Master Password' icon. Type and confirm "
        L"master password, provide security question and answer and click 'Change' to change "
        L"the password. To clear the password, click 'Change' button without entering "
        L"anything."}},
  };
  StartProgram();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    driver.TapMenuBarButton(c.command);
    HWND screen = *c.window;
    ASSERT_EQ(driver.ShownDialog(), screen);
    EXPECT_EQ(LabelTexts(screen), c.texts);
    EXPECT_TRUE(driver.SavePng(PicturePath(c.picture)));
    EXPECT_FALSE(driver.InputPanelUp());
    SHSipPreference(screen, SIP_UP);  // as if the user had raised it
    driver.Tap(screen, c.homeButton);
    EXPECT_FALSE(IsWindow(screen));
    EXPECT_EQ(driver.ShownDialog(), HomeWindow);
    EXPECT_EQ(EnabledSwitchedButtons(), 7);
    EXPECT_FALSE(driver.InputPanelUp());
  }
}

// What the reminder tick does to the screens when an alarm falls due: every screen but the
// reminder list is destroyed, unasked.
TEST_F(ProgramTest, ClosingForTheReminderListSparesOnlyTheReminderList) {
  StartProgram();
  driver.TapMenuBarButton(IDM_HELP);
  HWND help = HelpWindow;
  ASSERT_TRUE(IsWindow(help));
  HWND standIn = MakeProbeWindow(driver, 0, 0, 10, 10);
  ReminderListWindow = standIn;
  CloseEveryScreenButReminderList();
  EXPECT_FALSE(IsWindow(help));
  EXPECT_TRUE(IsWindow(standIn));
  EXPECT_TRUE(IsWindow(MainWindow));
  ReminderListWindow = nullptr;
  DestroyWindow(standIn);
}

// Every opening of home re-arms the reminder timer: at the shortest period until a reminder list
// has been closed, afterwards for the start of the next minute. An alarm of the current minute
// shows at once with the short period and never with the minute's; one of the next minute shows
// exactly when that minute starts.
TEST(ProgramRuns, HomeRearmsTheReminderTimer) {
  struct Case {
    const char* what;
    int listShown;   // ReminderListShown when home opens
    int second;      // home opens at 10:04:second
    DWORD quiet;     // how long nothing shows
    DWORD shows;     // how much longer until the reminder list shows
  };
  const Case cases[] = {
      {"no list closed yet: the shortest period", 0, 30, 0, 1'000},
      {"a list closed, home at second 0: 60,000 ms", 1, 0, 59'999, 1},
      {"a list closed, home at second 59: 1,000 ms", 1, 59, 999, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReminderListShown = c.listShown;
    Driver local;
    local.SetClock(2006, 2, 14, 10, 4, c.second);
    StartProgram(local);
    ASSERT_EQ(local.ShownDialog(), HomeWindow);
    // Alarms written after the start-up scan: one of this minute, one of the next.
    CreateStore(AppointmentStore);
    StoreHandle store = OpenStore(AppointmentStore);
    for (const wchar_t* alarm : {L"02/14/2006 10:04", L"02/14/2006 10:05"}) {
      RecordValues record(18);
      record[0] = L"1";
      record[1] = L"Review";
      record[3] = L"02/14/2006";
      record[4] = L"2006/02/14";
      record[6] = L"10:15";
      record[7] = L"10:30";
      record[10] = alarm;
      record[12] = L"10";
      WriteNewRecord(store, record);
    }
    CloseStore(store);

    if (c.quiet > 0) local.AdvanceClock(c.quiet);
    EXPECT_EQ(local.ShownDialog(), HomeWindow);
    local.AdvanceClock(c.shows);
    EXPECT_EQ(local.ShownDialog(), ReminderListWindow);
    EXPECT_NE(ReminderListWindow, nullptr);
  }
  ReminderListShown = 0;
}

TEST_F(ProgramTest, HomeScreenPicture) {
  StartProgram();
  EXPECT_TRUE(driver.SavePng(PicturePath("startup_home.png")));
}

}  // namespace
}  // namespace qv::test
