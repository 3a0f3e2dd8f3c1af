// Windows and dialogs: handles, creation and destruction, synchronous notifications, setters
// that notify or not, and where windows and controls stand.
#include <QWidget>
#include <set>

#include "tests/platform/program_fixture.h"

namespace layer {
namespace {

using Lines = std::vector<std::string>;

TEST_F(ProgramTest, EveryCallOnADeadHandleIsAHarmlessNoOp) {
  // Both handles are taken while the windows live. GetDlgItem on a dead dialog gives null, so a
  // later lookup would test null instead of a dead handle. Destroying the screen kills its edit
  // too.
  HWND dead = ScreenWindow;
  HWND deadEdit = Item(kEdit);
  DestroyWindow(dead);
  ASSERT_FALSE(IsWindow(dead));
  ASSERT_FALSE(IsWindow(deadEdit));
  // The outputs start with known values, so the checks after the loop can tell an emptied buffer
  // from one left alone.
  wchar_t buffer[8] = L"xyz";
  RECT r{1, 2, 3, 4};
  POINT p{5, 6};
  struct Case {
    const char* call;
    std::function<LRESULT()> run;
  };
  // Every result is cast to LRESULT, so one comparison with 0 covers FALSE, a null handle and an
  // empty count alike.
  const Case cases[] = {
      {"SendMessageW", [&] { return SendMessageW(dead, WM_SETTEXT, 0, (LPARAM)L"x"); }},
      {"PostMessageW", [&] { return (LRESULT)PostMessageW(dead, WM_COMMAND, 1, 0); }},
      {"SendDlgItemMessageW", [&] { return SendDlgItemMessageW(dead, kEdit, WM_GETTEXTLENGTH, 0, 0); }},
      {"SetWindowTextW", [&] { return (LRESULT)SetWindowTextW(deadEdit, L"x"); }},
      {"GetWindowTextW", [&] { return (LRESULT)GetWindowTextW(deadEdit, buffer, 8); }},
      {"ShowWindow", [&] { return (LRESULT)ShowWindow(dead, SW_SHOW); }},
      {"EnableWindow", [&] { return (LRESULT)EnableWindow(deadEdit, FALSE); }},
      {"MoveWindow", [&] { return (LRESULT)MoveWindow(dead, 0, 0, 10, 10, TRUE); }},
      {"GetWindowRect", [&] { return (LRESULT)GetWindowRect(dead, &r); }},
      {"ScreenToClient", [&] { return (LRESULT)ScreenToClient(dead, &p); }},
      {"InvalidateRect", [&] { return (LRESULT)InvalidateRect(dead, nullptr, TRUE); }},
      {"DestroyWindow", [&] { return (LRESULT)DestroyWindow(dead); }},
      {"GetDlgItem", [&] { return (LRESULT)GetDlgItem(dead, kEdit); }},
      {"SetFocus", [&] { return (LRESULT)SetFocus(deadEdit); }},
      {"SetTimer", [&] { return (LRESULT)SetTimer(dead, 1, 1000, nullptr); }},
      {"KillTimer", [&] { return (LRESULT)KillTimer(dead, 1); }},
      {"SetWindowLongW", [&] { return (LRESULT)SetWindowLongW(dead, DWL_MSGRESULT, 5); }},
      {"BeginPaint", [&] {
         PAINTSTRUCT ps;
         return (LRESULT)BeginPaint(dead, &ps);
       }},
      {"GetDC", [&] { return (LRESULT)GetDC(dead); }},
      {"SHSipPreference", [&] { return (LRESULT)SHSipPreference(dead, SIP_UP); }},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(), 0) << c.call;
  EXPECT_EQ(std::wstring(buffer), L"") << "GetWindowTextW empties the buffer";
  EXPECT_EQ(r.left, 1) << "GetWindowRect leaves the rectangle";
  EXPECT_EQ(p.x, 5) << "ScreenToClient leaves the point";
  EXPECT_FALSE(driver.InputPanelUp());
  // Runs the queue, so a message posted to the dead screen would have reached the log by now.
  driver.Pump();
  // Shows that the log does record the screen, so the empty result below means something. The
  // space after the 1 there keeps ids such as 1001 from matching.
  EXPECT_TRUE(LogWith("screen").size() > 0);
  EXPECT_TRUE(LogWith("WM_COMMAND 1 ").empty()) << "the post to the dead screen was dropped";
}

TEST_F(ProgramTest, HandlesAreNeverGivenTwice) {
  std::set<HWND> seen{MainWindow, MenuBarWindow, ScreenWindow};
  // Each round destroys its screen before the next one is made, which is when a freed handle would
  // be handed out again. The insert fails for any value seen earlier, alive or dead.
  for (int i = 0; i < 20; ++i) {
    HWND screen = OpenScreen(kNextDialog, MainWindow);
    HWND button = GetDlgItem(screen, kNextButton);
    EXPECT_TRUE(seen.insert(screen).second);
    EXPECT_TRUE(seen.insert(button).second);
    DestroyWindow(screen);
    EXPECT_FALSE(IsWindow(button));
  }
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  // Drawing objects must not share a value with a window either, not even with one long destroyed.
  EXPECT_EQ(seen.count(reinterpret_cast<HWND>(brush)), 0u);
  DeleteObject(brush);
}

TEST_F(ProgramTest, CreationMessagesRunInsideTheCreatingCall) {
  Log.clear();
  // The markers show the order. Nothing pumps the queue between them, so a creation message that
  // was posted instead of sent would be missing from the log.
  Log.push_back("before");
  HWND screen = OpenScreen(kNextDialog, MainWindow);
  Log.push_back("after");
  EXPECT_EQ(Log, (Lines{"before", "screen WM_INITDIALOG", "after"}));
  EXPECT_TRUE(IsWindowVisible(screen));

  static std::vector<std::string>* log = &Log;
  WNDCLASSW wc{};
  // A window procedure is a plain function pointer, so this lambda cannot capture and reaches the
  // log through the static pointer.
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_CREATE) log->push_back("child WM_CREATE");
    return DefWindowProcW(h, m, w, l);
  };
  wc.lpszClassName = L"Probe";
  ASSERT_NE(RegisterClassW(&wc), 0);
  Log.clear();
  Log.push_back("before");
  // Registered as Probe and created as probe: class names ignore case.
  HWND probe = CreateWindowExW(0, L"probe", L"", 0, 0, 0, 10, 10, MainWindow, nullptr, nullptr, nullptr);
  Log.push_back("after");
  EXPECT_TRUE(probe);
  EXPECT_EQ(Log, (Lines{"before", "child WM_CREATE", "after"}));
}

TEST_F(ProgramTest, AScreenDestroysItselfAndOpensTheNextInItsOwnHandler) {
  HWND first = ScreenWindow;
  ScreenHook = [](HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg != WM_COMMAND || LOWORD(wParam) != kButton) return false;
    // The handler keeps running after its own dialog is gone. From here on the old handle serves
    // only to ask whether the window still lives, and ScreenWindow must be set to the new screen
    // for the taps that follow.
    DestroyWindow(dialog);
    ScreenWindow = OpenScreen(kNextDialog, MainWindow);
    Log.push_back(IsWindow(dialog) ? "old alive" : "old dead");
    return true;
  };
  driver.Tap(first, kButton);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(driver.ShownDialog(), ScreenWindow);
  EXPECT_EQ(LogWith("old").back(), "old dead");
  Log.clear();
  driver.Tap(ScreenWindow, kNextButton);
  // One tap gives exactly one line, from the new screen; the destroyed one no longer answers.
  EXPECT_EQ(Log, (Lines{"screen WM_COMMAND 1101 code 0"}));
}

TEST_F(ProgramTest, ChildNotificationsAreSentAtOnceAlsoDuringInitDialog) {
  size_t seenInside = 0;
  ScreenHook = [&](HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG) return false;
    SetDlgItemTextW(dialog, kEdit, L"remembered");
    // Counted inside the handler, directly after the text is set. A notification that waited in
    // the queue would still be missing here and give 0.
    seenInside = LogWith("1001 EN_CHANGE").size();
    return false;
  };
  // A second screen from the same template. The handler and the check below use its own handle,
  // because ScreenWindow is not changed here.
  HWND screen = OpenScreen(kAllControlsDialog, MainWindow);
  EXPECT_EQ(seenInside, 1u);
  EXPECT_EQ(driver.Text(screen, kEdit), L"remembered");
}

TEST_F(ProgramTest, SettersNotifyExactlyAsTheProgramExpects) {
  struct Case {
    const char* setter;
    std::function<void()> run;
    Lines expected;
  };
  // The cases build on each other: CB_SETCURSEL selects the row that CB_ADDSTRING added, and the
  // last case repeats the text set just before it. Only edits report a change made by the program,
  // even when the text stays the same.
  const Case cases[] = {
      {"CB_ADDSTRING", [&] { SendMessageW(Item(kList), CB_ADDSTRING, 0, (LPARAM)L"One"); }, {}},
      {"CB_SETCURSEL", [&] { SendMessageW(Item(kList), CB_SETCURSEL, 0, 0); }, {}},
      {"CB_RESETCONTENT", [&] { SendMessageW(Item(kList), CB_RESETCONTENT, 0, 0); }, {}},
      {"BM_SETCHECK", [&] { SendMessageW(Item(kCheck), BM_SETCHECK, BST_CHECKED, 0); }, {}},
      {"EM_SETSEL", [&] { SendMessageW(Item(kEdit), EM_SETSEL, 0, -1); }, {}},
      {"WM_SETTEXT on a button", [&] { SetWindowTextW(Item(kButton), L"Keep"); }, {}},
      {"WM_SETTEXT on an edit", [&] { SetWindowTextW(Item(kEdit), L"abc"); },
       {"screen WM_COMMAND 1001 EN_CHANGE"}},
      {"WM_SETTEXT on an edit, same text", [&] { SetDlgItemTextW(ScreenWindow, kEdit, L"abc"); },
       {"screen WM_COMMAND 1001 EN_CHANGE"}},
  };
  for (const Case& c : cases) {
    Log.clear();
    c.run();
    // Posted notifications arrive here, so a setter that reported late would fail as well.
    driver.Pump();
    EXPECT_EQ(Log, c.expected) << c.setter;
  }
  // The silent setters still did their work: no message does not mean no effect.
  EXPECT_TRUE(driver.Checked(Item(kCheck)));
  EXPECT_EQ(driver.Text(Item(kButton)), L"Keep");
}

TEST_F(ProgramTest, DestroyingTheMainWindowDestroysEveryScreenAndEndsTheLoop) {
  HWND second = OpenScreen(kNextDialog, MainWindow);
  driver.TapMenuBarButton(kExit);
  for (HWND h : {MainWindow, MenuBarWindow, ScreenWindow, second}) EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(driver.ProgramRunning());
  EXPECT_EQ(driver.ExitCode(), 0);
  // Both screens go before the window that owns them, so the main window's WM_DESTROY comes last,
  // when no screen is left.
  EXPECT_EQ(LogWith("WM_DESTROY"), (Lines{"screen WM_DESTROY", "screen WM_DESTROY", "main WM_DESTROY"}));
}

TEST_F(ProgramTest, DefaultCloseDestroysTheWindow) {
  SendMessageW(MainWindow, WM_CLOSE, 0, 0);
  // Sending WM_CLOSE has already destroyed the window; this lets the program's loop come to its
  // end before it is asked about.
  driver.Pump();
  EXPECT_FALSE(IsWindow(MainWindow));
  EXPECT_FALSE(driver.ProgramRunning());
}

TEST_F(ProgramTest, WindowsStandWhereTheDeviceScreenPutsThem) {
  struct Case {
    const char* what;
    HWND window;
    RECT expected;
  };
  // The screen is 240 by 320. The title strip takes the top 26 rows and the menu bar the last 26,
  // which leaves 294 - 26 = 268 rows between them. That is also the client height checked below,
  // so the dialog has no frame of its own.
  const Case cases[] = {
      {"main window, fitted above the menu bar", MainWindow, {0, 26, 240, 294}},
      {"full-screen dialog", ScreenWindow, {0, 26, 240, 294}},
      {"menu bar", MenuBarWindow, {0, 294, 240, 320}},
  };
  for (const Case& c : cases) {
    RECT r;
    ASSERT_TRUE(GetWindowRect(c.window, &r)) << c.what;
    EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
              (std::vector<LONG>{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
        << c.what;
  }
  EXPECT_EQ(driver.TopLevelWindows(), (std::vector<HWND>{ScreenWindow, MainWindow}))
      << "a screen stays above the main window that owns it, though the owner was shown later";
  RECT client;
  GetClientRect(ScreenWindow, &client);
  EXPECT_EQ(client.right, 240);
  EXPECT_EQ(client.bottom, 268);
}

TEST_F(ProgramTest, ControlsStandWhereTheTemplatePutsThem) {
  // Dialog units: 1.5 px across, 1.625 px down.
  struct Case {
    int id;
    QRect expected;  // in the dialog's client area
  };
  // Each value is rounded by itself, halves upwards: the label's top is 4 x 1.625 = 6.5, so 7. The
  // last control is 18 x 1.625 = 29.25, so 29 high; rounding its top and bottom edges instead
  // (159.25 and 188.5) would give 30.
  const Case cases[] = {
      {kLabel, QRect(6, 7, 45, 13)},        // 4,4 30x8
      {kEdit, QRect(54, 3, 90, 20)},        // 36,2 60x12
      {kMultiEdit, QRect(6, 75, 227, 49)},  // 4,46 151x30
      {kButton, QRect(6, 130, 60, 23)},     // 4,80 40x14
      {kWrapped, QRect(54, 159, 179, 29)},  // 36,98 119x18
  };
  for (const Case& c : cases) {
    RECT r;
    GetWindowRect(Item(c.id), &r);
    POINT topLeft{r.left, r.top};
    // GetWindowRect answers in screen coordinates, so the corner is moved into the dialog's client
    // area. Width and height are differences and need no change.
    ScreenToClient(ScreenWindow, &topLeft);
    QRect got(topLeft.x, topLeft.y, r.right - r.left, r.bottom - r.top);
    EXPECT_EQ(got, c.expected) << "control " << c.id;
    // The widget must stand where the window calls say it does, or taps and drawing would miss the
    // control.
    EXPECT_EQ(driver.WidgetOf(Item(c.id))->geometry(), c.expected) << "widget of control " << c.id;
  }
}

TEST_F(ProgramTest, TextReadsBackTruncatedToTheBuffer) {
  SetWindowTextW(Item(kEdit), L"abcdef");
  struct Case {
    int size;
    std::wstring expected;
  };
  // The size counts the terminating null: 6 leaves room for abcde, 7 is the first that fits all
  // six letters, and 1 gives an empty string.
  const Case cases[] = {{1, L""}, {2, L"a"}, {6, L"abcde"}, {7, L"abcdef"}, {50, L"abcdef"}};
  for (const Case& c : cases) {
    wchar_t buffer[64];
    // With the buffer full of marks, a missing terminating null would show as extra characters in
    // the text read back.
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    int n = GetWindowTextW(Item(kEdit), buffer, c.size);
    EXPECT_EQ(std::wstring(buffer), c.expected) << "size " << c.size;
    EXPECT_EQ(n, static_cast<int>(c.expected.size())) << "size " << c.size;
  }
  EXPECT_EQ(GetWindowTextLengthW(Item(kEdit)), 6);
}

TEST_F(ProgramTest, DialogResultGoesBackToTheSender) {
  ScreenHook = [](HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_NOTIFY) return false;
    // A dialog procedure's return value only says whether it handled the message. The answer for
    // the sender goes through DWL_MSGRESULT, here 0x20.
    SetWindowLongW(dialog, DWL_MSGRESULT, 0x20);
    return true;
  };
  NMHDR hdr;
  EXPECT_EQ(SendMessageW(ScreenWindow, WM_NOTIFY, 5, (LPARAM)&hdr), 0x20);
  ScreenHook = nullptr;
  // The same dialog still answered 0x20 a moment ago, so an old result must not be returned for a
  // message nobody handled.
  EXPECT_EQ(SendMessageW(ScreenWindow, WM_NOTIFY, 5, (LPARAM)&hdr), 0) << "not handled: 0";
}

TEST_F(ProgramTest, HiddenAndDisabledControls) {
  ShowWindow(Item(kButton), SW_HIDE);
  EXPECT_FALSE(driver.Visible(Item(kButton)));
  ShowWindow(Item(kButton), SW_SHOW);
  EXPECT_TRUE(driver.Visible(Item(kButton)));
  EnableWindow(Item(kButton), FALSE);
  Log.clear();
  driver.Tap(ScreenWindow, kButton);
  EXPECT_TRUE(Log.empty()) << "a disabled button does not react";
  EXPECT_FALSE(driver.Enabled(Item(kButton)));
  ShowWindow(ScreenWindow, SW_HIDE);
  // The edit itself was never hidden, so its visibility has to take the dialog above it into
  // account.
  EXPECT_FALSE(driver.Visible(Item(kEdit))) << "a control of a hidden dialog is not visible";
}

}  // namespace
}  // namespace layer
