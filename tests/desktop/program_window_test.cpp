// The program window on the desktop, offscreen: bringing it forward restores a minimised window
// and activates it; an alarm that opens the reminder list brings a minimised window back and asks
// the desktop to call the user, with its sound as before; the reminder list opened from the menu
// bar asks for nothing.
#include <gtest/gtest.h>

#include <QWidget>

#include "app/app.h"
#include "platform/core.h"
#include "platform/testing/driver.h"
#include "screens/screens.h"
#include "tests/desktop/desktop_checks.h"

namespace qv {
namespace {

using ce::test::Driver;

class ProgramWindow : public ::testing::Test {
 protected:
  // The program at 09:00.
  void SetUp() override {
    driver.SetClock(2006, 2, 14, 9, 0, 0);
    driver.Start(WinMain, ProgramResources());
  }
  static QWidget* Screen() { return ce::detail::DeviceScreen(); }
  static bool Minimised() { return Screen()->windowState() & Qt::WindowMinimized; }

  Driver driver;
};

TEST_F(ProgramWindow, BroughtForwardItIsRestoredAndActive) {
  Screen()->showMinimized();
  EXPECT_TRUE(SetForegroundWindow(HomeWindow));
  EXPECT_FALSE(Minimised());
  EXPECT_TRUE(Screen()->isVisible());
  EXPECT_TRUE(Driver::WaitFor([] { return Screen()->isActiveWindow(); }));
  EXPECT_EQ(driver.TopLevelWindows().front(), HomeWindow);
}

TEST_F(ProgramWindow, AnAlarmBringsItBackAndCallsTheUser) {
  Screen()->showMinimized();
  testing::AddAlarmAt(L"09:01");
  driver.AdvanceClock(60'000);
  ASSERT_EQ(driver.ShownDialog(), ReminderListWindow);
  EXPECT_EQ(driver.FlashedWindows(), std::vector<HWND>{MainWindow});
  EXPECT_FALSE(Minimised());
  ASSERT_EQ(driver.Sounds().size(), 1u);
  EXPECT_EQ(driver.Sounds()[0].sound, L"\\windows\\alarm2.wav");
}

TEST_F(ProgramWindow, TheReminderListFromTheMenuBarCallsNobody) {
  testing::AddAlarmAt(L"09:00");
  driver.TapMenuBarButton(IDM_REMINDER);
  ASSERT_EQ(driver.ShownDialog(), ReminderListWindow);
  EXPECT_TRUE(driver.FlashedWindows().empty());
}

}  // namespace
}  // namespace qv
