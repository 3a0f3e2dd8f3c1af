// The program on a real X server without a window manager (xvfb-run), as a user meets it: the
// dropped list of the account form's Industry box, the list's Export menu and the appointment
// form's calendar open inside the program window; a message box opens centred on it, framed and
// captioned; the file dialog lists each filter's text once. Where things are is read from the X
// server itself (xdotool). Pictures of the dropped list, the Export menu, the message box and
// the save dialog go to build/screens/. Skipped where xvfb-run or xdotool is missing.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QWindow>

#include <filesystem>

#include "app/app.h"
#include "platform/core.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace {

using ce::test::Driver;

constexpr int kWaitMs = 120'000;
// The account form's Industry box; the account list's Clear and Export; the appointment form's
// date.
constexpr int kIndustry = 1067, kClear = 1115, kExport = 1529, kAppointmentDate = 1366;
constexpr int kAccountsRow = 0, kAppointmentsRow = 9;

// Where the X server has a window, in screen pixels; empty when it cannot tell.
QRect XGeometry(QWidget* window) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"),
                {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window->winId())});
  if (!xdotool.waitForFinished(10'000)) return {};
  QMap<QString, int> values;
  for (const QByteArray& line : xdotool.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> pair = line.split('=');
    if (pair.size() == 2) values[QString::fromLatin1(pair[0])] = pair[1].toInt();
  }
  return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
               values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

// What the X server shows in a rectangle of its pixels.
QPixmap Grab(const QRect& pixels) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const qreal zoom = screen->devicePixelRatio();  // grabWindow counts in Qt's (zoomed) pixels
  return screen->grabWindow(0, qRound(pixels.x() / zoom), qRound(pixels.y() / zoom), qRound(pixels.width() / zoom),
                            qRound(pixels.height() / zoom));
}

std::string Text(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Saves what the X server shows of `area` as build/screens/<name>.png.
void SavePicture(const QRect& area, const char* name) {
  QDir().mkpath(QStringLiteral(QV_BUILD_DIR "/screens"));
  EXPECT_TRUE(Grab(area).save(QStringLiteral(QV_BUILD_DIR "/screens/%1.png").arg(QLatin1String(name))));
}

class RealDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("QV_REAL_DESKTOP")) GTEST_SKIP() << "run by RealDesktopRun under xvfb-run";
    driver.Start(WinMain, ProgramResources());
    ASSERT_TRUE(Driver::WaitUntilShown(ProgramWindow()));
    // With no window manager the window opens at the screen's corner; a user would have it
    // somewhere with room around it.
    ProgramWindow()->move(160, 60);
    ASSERT_TRUE(Driver::WaitFor([] { return ProgramRect().topLeft() == QPoint(320, 120); })) << Text(ProgramRect());
  }

  static QWidget* ProgramWindow() { return ce::detail::DeviceScreen(); }
  static QRect ProgramRect() { return XGeometry(ProgramWindow()); }
  void OpenFromHome(int row) { ce::test::TapListRow(GetDlgItem(qv::HomeWindow, 1001), row); }

  void ExpectInsideProgram(QWidget* popup, const char* what) {
    ASSERT_TRUE(Driver::WaitUntilShown(popup)) << what;
    const QRect program = ProgramRect(), place = XGeometry(popup);
    EXPECT_FALSE(place.isEmpty()) << what;
    EXPECT_TRUE(program.contains(place)) << what << " at " << Text(place) << ", the program window at " << Text(program);
  }

  Driver driver;
};

// The account form's Industry box drops a list that stays inside the program window, as tall as
// the box's template makes room for, and scrolls through the many seeded industries.
TEST_F(RealDesktop, DroppedListStaysInsideTheProgramWindow) {
  OpenFromHome(kAccountsRow);
  ASSERT_EQ(driver.ShownDialog(), qv::AccountFormWindow);
  auto* box = qobject_cast<QComboBox*>(Driver::WidgetOf(GetDlgItem(qv::AccountFormWindow, kIndustry)));
  ASSERT_NE(box, nullptr);
  driver.Tap(GetDlgItem(qv::AccountFormWindow, kIndustry));
  QWidget* list = box->view()->window();
  ASSERT_TRUE(list->isVisible());
  ExpectInsideProgram(list, "the dropped list");
  // The template's 80 dialog units (130 device pixels) less the 20-pixel field leave the list
  // 110, its frame a few more; at zoom 2 on the X screen.
  EXPECT_LE(XGeometry(list).height(), 2 * 114);
  EXPECT_TRUE(box->view()->verticalScrollBar()->isVisible()) << "the list scrolls";
  SavePicture(ProgramRect().united(XGeometry(list)), "xvfb_dropped_list");
  box->hidePopup();
  driver.Pump();
}

// The appointment form's calendar opens inside the program window.
TEST_F(RealDesktop, CalendarStaysInsideTheProgramWindow) {
  OpenFromHome(kAppointmentsRow);
  ASSERT_EQ(driver.ShownDialog(), qv::AppointmentFormWindow);
  driver.Tap(GetDlgItem(qv::AppointmentFormWindow, kAppointmentDate));
  auto* calendar = qobject_cast<QCalendarWidget*>(QApplication::activePopupWidget());
  ASSERT_NE(calendar, nullptr);
  ExpectInsideProgram(calendar, "the calendar");
  calendar->close();
  driver.Pump();
}

// On the account list: Clear asks in a message box centred on the program window, with a frame
// and its caption of its own; Export opens its menu inside the program window, and its HTML
// item a save dialog that lists its filter's text once.
TEST_F(RealDesktop, BoxesMenusAndDialogsStayWithTheProgramWindow) {
  OpenFromHome(kAccountsRow);
  SetDlgItemTextW(qv::AccountFormWindow, 1001, L"Adventure Works");
  driver.Tap(GetDlgItem(qv::AccountFormWindow, 1064));  // Save
  ASSERT_EQ(driver.ShownDialog(), qv::AccountListWindow);

  std::vector<std::string> seen;
  driver.ShowModalWindows([&](QWidget* window) {
    const QRect program = ProgramRect(), place = XGeometry(window);
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
      seen.push_back("box");
      EXPECT_LE(std::abs(place.center().x() - program.center().x()), 2) << Text(place) << " over " << Text(program);
      EXPECT_LE(std::abs(place.center().y() - program.center().y()), 2) << Text(place) << " over " << Text(program);
      // Its own frame: a dark border and, below it, the caption strip with the box's caption.
      QImage shot = Grab(place).toImage();
      const QColor border = shot.pixelColor(0, place.height() / 2);
      const QColor strip = shot.pixelColor(place.width() - 6, 6);
      EXPECT_LT(border.lightness(), 128) << "a dark border";
      EXPECT_EQ(strip, box->palette().color(QPalette::Highlight)) << "the caption strip";
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Quorvel Manager"));
      SavePicture(program.united(place), "xvfb_message_box");
      box->button(QMessageBox::No)->click();
    } else if (auto* menu = qobject_cast<QMenu*>(window)) {
      seen.push_back("menu");
      EXPECT_TRUE(program.contains(place)) << "the Export menu at " << Text(place) << ", the program window at "
                                           << Text(program);
      SavePicture(program.united(place), "xvfb_export_menu");
      for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("HTML")) menu->setActiveAction(action);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(menu, &enter);
    } else if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
      seen.push_back("file dialog");
      auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      ASSERT_NE(types, nullptr);
      ASSERT_EQ(types->count(), 1);
      EXPECT_EQ(types->itemText(0).toStdString(), "HTML Files(*.htm)");
      EXPECT_TRUE(place.contains(program.center())) << Text(place) << " over " << Text(program);
      SavePicture(program.united(place), "xvfb_file_dialog");
    }
  });
  driver.Tap(GetDlgItem(qv::AccountListWindow, kClear));
  driver.Tap(GetDlgItem(qv::AccountListWindow, kExport));
  EXPECT_EQ(seen, (std::vector<std::string>{"box", "menu", "file dialog"}));
  EXPECT_EQ(qv::ReadAllRecords(qv::AccountsStore).size(), 1u) << "the box was answered No";
}

TEST(RealDesktopRun, UnderAnXServerWithoutAWindowManager) {
  QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
  QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (xvfbRun.isEmpty() || xdotool.isEmpty()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QV_REAL_DESKTOP"), QStringLiteral("1"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                      QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                      QStringLiteral("--gtest_filter=RealDesktop.*")});
  const bool ended = run.waitForFinished(kWaitMs);
  if (!ended) run.kill();
  const std::string output = run.readAll().toStdString();
  ASSERT_TRUE(ended) << output;
  EXPECT_EQ(run.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 3 tests"), std::string::npos) << output;
}

}  // namespace
