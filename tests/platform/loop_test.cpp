// The message loop: timers on the layer's clock, ticks held during modal calls, accelerators
// addressed to the window the key went to, and the point of the input being handled.
#include "tests/platform/program_fixture.h"

namespace layer {
namespace {

using Lines = std::vector<std::string>;

// Counts the ticks of all timers of the main window since the log was last cleared.
size_t Ticks() { return LogWith("main WM_TIMER").size(); }

TEST_F(ProgramTest, TimerTicksFollowTheClockWithoutDrift) {
  driver.SetClock(2024, 3, 14, 10, 5, 20);
  // Starting at 10:05:20 with a period of 40 s, ticks are due at 10:06:00, 10:06:40, 10:07:20 and
  // so on.
  SetTimer(MainWindow, 1, (60 - 20) * 1000, nullptr);
  struct Step {
    const char* when;
    DWORD advance;
    size_t ticks;
  };
  // The ticks column is a running total, since the log is not cleared between steps. The tick due
  // at 10:06:40 is handed out at 10:06:45, yet the next stays due at 10:07:20, not 40 s after the
  // late one.
  const Step steps[] = {
      {"10:05:59.999", 39'999, 0},
      {"10:06:00, the minute boundary", 1, 1},
      {"10:06:39", 39'000, 1},
      {"10:06:45, a tick late", 6'000, 2},
      {"10:07:19.999: the schedule stays at 10:07:20", 34'999, 2},
      {"10:07:20", 1, 3},
      {"10:09:30: two periods passed, one tick", 130'000, 4},
      {"10:10:00: next tick on the schedule", 30'000, 5},
  };
  for (const Step& s : steps) {
    driver.AdvanceClock(s.advance);
    EXPECT_EQ(Ticks(), s.ticks) << s.when;
  }
}

TEST_F(ProgramTest, SettingALiveTimerReplacesItsPeriod) {
  SetTimer(MainWindow, 1, 1000, nullptr);
  driver.AdvanceClock(500);
  // The new period counts from this call, 500 ms in, so the tick is due at 60,500 ms. The clock
  // reaches 1,500 ms with no tick and then 60,500 ms with one.
  SetTimer(MainWindow, 1, 60'000, nullptr);
  driver.AdvanceClock(1000);
  EXPECT_EQ(Ticks(), 0u) << "the 1 s period is gone";
  driver.AdvanceClock(59'000);
  EXPECT_EQ(Ticks(), 1u);
}

TEST_F(ProgramTest, KillTimerAlsoDropsADueTick) {
  SetTimer(MainWindow, 1, 1000, nullptr);
  // The tick is due when the clock moves, but the program kills the timer before it is handed out.
  MainHook = [](HWND hwnd, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_COMMAND) KillTimer(hwnd, 1);
    return false;
  };
  // The command is already queued when the clock moves, and it is handed out ahead of the due
  // tick, so its handler kills the timer first.
  PostMessageW(MainWindow, WM_COMMAND, 77, 0);
  driver.AdvanceClock(5000);
  EXPECT_EQ(Ticks(), 0u);
  EXPECT_EQ(LogWith("main WM_COMMAND 77").size(), 1u);
}

TEST_F(ProgramTest, ShortPeriodsTickAtMostOncePerPumpAndNotBeforeTheClockMoves) {
  SetTimer(MainWindow, 1, 1, nullptr);
  driver.Pump();
  EXPECT_EQ(Ticks(), 0u) << "no time has passed";
  // Ten thousand periods of 1 ms pass in one step, but they merge into a single tick.
  driver.AdvanceClock(10'000);
  EXPECT_EQ(Ticks(), 1u) << "one tick pending at most";
}

TEST_F(ProgramTest, MainWindowTicksWaitWhileAModalCallIsOpen) {
  SetTimer(MainWindow, 1, 1000, nullptr);
  // Static, so that the two hooks can share it without capturing anything.
  static bool boxOpen = false;
  MainHook = [](HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_TIMER) Log.push_back(boxOpen ? "tick during the box" : "tick after the box");
    return false;
  };
  ScreenHook = [](HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_COMMAND || LOWORD(wParam) != kButton) return false;
    boxOpen = true;
    MessageBoxW(dialog, L"Saved", L"Layer", MB_OK | MB_ICONINFORMATION);
    boxOpen = false;
    return true;
  };
  // The callback runs while the box is open and moves the clock five periods on. The ticks are
  // held back and arrive as one, after the box has closed.
  driver.AnswerMessageBox(IDOK, [&] { driver.AdvanceClock(5000); });
  driver.Tap(ScreenWindow, kButton);
  EXPECT_EQ(LogWith("tick"), (Lines{"tick after the box"}));
}

TEST_F(ProgramTest, AcceleratorsGoToTheWindowTheKeyWasAddressedTo) {
  struct Case {
    const char* what;
    std::function<void()> focus;
    UINT key;
    std::string expected;
    bool mainAlive;
  };
  const Case cases[] = {
      {"Ctrl+Q in an edit: the edit gets command 1, nothing ends", [&] { SetFocus(Item(kEdit)); }, 'Q', "", true},
      {"Ctrl+A in an edit: no window gives 40003 a meaning", [&] { SetFocus(Item(kEdit)); }, 'A', "", true},
      {"Ctrl+Q to the main window itself closes it", [&] {
         DestroyWindow(ScreenWindow);
         SetFocus(MainWindow);
       },
       'Q', "main WM_COMMAND 1 code 1", false},
  };
  for (const Case& c : cases) {
    c.focus();
    Log.clear();
    driver.PressKey(c.key, true);
    // An empty expectation means that neither the main window nor the screen was told of a
    // command. A command sent to the edit itself is not in the log.
    EXPECT_EQ(LogWith("WM_COMMAND").empty() ? std::string() : LogWith("WM_COMMAND").front(), c.expected) << c.what;
    EXPECT_EQ(IsWindow(MainWindow) != FALSE, c.mainAlive) << c.what;
  }
}

TEST_F(ProgramTest, AnAcceleratorKeyNeverReachesTheEdit) {
  SetWindowTextW(Item(kEdit), L"abc");
  SetFocus(Item(kEdit));
  // With an empty selection at 3, a select-all would show up as (0, 3).
  SendMessageW(Item(kEdit), EM_SETSEL, 3, 3);
  driver.PressKey('A', true);  // select-all in an edit, but the accelerator table takes it
  EXPECT_EQ(driver.Selection(Item(kEdit)), std::make_pair(3, 3));
  driver.PressKey('D');
  EXPECT_EQ(driver.Text(Item(kEdit)), L"abcd") << "other keys still type";
}

TEST_F(ProgramTest, MessagePosIsTheTapPointOnTheScreen) {
  POINT seen{-1, -1};
  ScreenHook = [&](HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && LOWORD(wParam) == kButton) {
      DWORD pos = GetMessagePos();
      // The casts to short keep the sign: a coordinate of -1 would otherwise read as 65535.
      seen = {static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    }
    return false;
  };
  driver.TapAt(Item(kButton), {10, 5});
  RECT button;
  GetWindowRect(Item(kButton), &button);
  EXPECT_EQ(seen.x, button.left + 10);
  EXPECT_EQ(seen.y, button.top + 5);
  // Converting back to the button's client area must give the tapped point (10, 5) again.
  POINT client = seen;
  ScreenToClient(Item(kButton), &client);
  EXPECT_EQ(client.x, 10);
  EXPECT_EQ(client.y, 5);
}

TEST_F(ProgramTest, ATapOnThePaintedDialogArrivesAsButtonDown) {
  LPARAM seen = -1;
  ScreenHook = [&](HWND, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN) seen = lParam;
    return false;
  };
  // The point has to lie on bare dialog, since a control there would take the tap. The starting
  // value of -1 unpacks to (-1, -1), so a message that never came fails both checks.
  driver.TapAt(ScreenWindow, {30, 240});
  EXPECT_EQ(GET_X_LPARAM(seen), 30);
  EXPECT_EQ(GET_Y_LPARAM(seen), 240);
}

TEST_F(ProgramTest, PostedMessagesArriveInOrderAfterTheHandlerReturns) {
  MainHook = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && LOWORD(wParam) == 11) {
      // Command 12 is already queued, so 13 goes behind it. "handler done" comes right after 11 in
      // the log, which shows that posting does not run the handler at once.
      PostMessageW(hwnd, WM_COMMAND, 13, 0);
      Log.push_back("handler done");
    }
    return false;
  };
  Log.clear();
  PostMessageW(MainWindow, WM_COMMAND, 11, 0);
  PostMessageW(MainWindow, WM_COMMAND, 12, 0);
  driver.Pump();
  EXPECT_EQ(Log, (Lines{"main WM_COMMAND 11 code 0", "handler done", "main WM_COMMAND 12 code 0",
                        "main WM_COMMAND 13 code 0"}));
}

// Uses a driver of its own without starting the program, as the clock needs no window.
TEST(ClockTest, LocalTimeIsTheLayersClock) {
  ce::test::Driver driver;
  driver.SetClock(2024, 2, 29, 23, 59, 58);
  SYSTEMTIME t;
  GetLocalTime(&t);
  EXPECT_EQ((std::vector<int>{t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond}),
            (std::vector<int>{2024, 2, 29, 4, 23, 59, 58}));
  // 2,500 ms after 23:59:58 on a leap day is 00:00:00.500 on 1 March. The weekday, counted from
  // Sunday as 0, goes from 4 to 5.
  driver.AdvanceClock(2500);
  GetLocalTime(&t);
  EXPECT_EQ((std::vector<int>{t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds}),
            (std::vector<int>{2024, 3, 1, 5, 0, 0, 0, 500}));
}

}  // namespace
}  // namespace layer
