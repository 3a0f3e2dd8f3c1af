// The program on a real X server (xvfb-run) as a user meets it, once with no window manager and
// once under openbox. With none: the dropped list of the account form's Industry box, the list's
// Export menu and the appointment form's calendar open inside the program window; a message box
// opens centred on it, framed and captioned; the file dialog lists each filter's text once. On
// both desktops a save dialog opens wide enough to show its folder whole, inside the screen, and
// a second start brings a minimised window back and activates it. Under openbox an alarm brings
// a minimised window back, and marks one behind another program for the user's attention while
// the keyboard stays with that program. What the X server does is read from it (xdotool, xprop,
// xwininfo). Pictures of the dropped list, the Export menu, the message box and the save dialogs
// go to build/screens/. Skipped where xvfb-run, xdotool, xprop, xwininfo, xmessage or (for its
// run) openbox is missing.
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
#include <QTemporaryDir>
#include <QWindow>

#include <filesystem>

#include "app/app.h"
#include "platform/core.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/desktop/desktop_checks.h"

namespace {

using ce::test::Driver;

constexpr int kWaitMs = 120'000;
// The account form's Industry box; the account list's Clear and Export; the appointment form's
// date.
constexpr int kIndustry = 1067, kClear = 1115, kExport = 1529, kAppointmentDate = 1366;
constexpr int kAccountsRow = 0, kAppointmentsRow = 9;

// What a tool of the X server's prints; empty when it cannot run.
QString Ask(const char* tool, const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromLatin1(tool), arguments);
  if (!process.waitForFinished(10'000)) return {};
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString IdOf(QWidget* window) { return QString::number(window->winId()); }

// Where the X server has a window, in screen pixels; empty when it cannot tell.
QRect XGeometry(QWidget* window) {
  QMap<QString, int> values;
  const QString shell = Ask("xdotool", {"getwindowgeometry", "--shell", IdOf(window)});
  for (const QString& line : shell.split('\n')) {
    const QStringList pair = line.split('=');
    if (pair.size() == 2) values[pair[0]] = pair[1].toInt();
  }
  return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
               values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

// The window's states as the window manager sets them (_NET_WM_STATE_HIDDEN: minimised).
QString NetWmState(QWidget* window) {
  return Ask("xprop", {"-id", IdOf(window), "_NET_WM_STATE"});
}

// The window is on the screen, not minimised, as the X server and the window manager tell it.
bool Restored(QWidget* window) {
  const QString mapState = Ask("xwininfo", {"-id", IdOf(window)});
  return mapState.contains(QStringLiteral("Map State: IsViewable")) &&
         !NetWmState(window).contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
}

bool DemandsAttention(QWidget* window) {
  return NetWmState(window).contains(QStringLiteral("_NET_WM_STATE_DEMANDS_ATTENTION"));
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

// Another program's window over the program window, with the keyboard.
class OtherProgram {
 public:
  // The window manager is asked to activate it, as a click on it would.
  OtherProgram() {
    const QString title = QStringLiteral("Another program");
    process_.start(QStringLiteral("xmessage"), {QStringLiteral("-title"), title, QStringLiteral("-geometry"),
                                                QStringLiteral("1000x740+0+0"), title});
    id_ = Ask("xdotool", {"search", "--sync", "--name", title}).trimmed();
    Ask("xdotool", {"windowactivate", "--sync", id_});
  }
  ~OtherProgram() {
    process_.kill();
    process_.waitForFinished();
  }
  bool HasTheKeyboard() const { return Ask("xdotool", {"getwindowfocus"}).trimmed() == id_; }

 private:
  QProcess process_;
  QString id_;
};

// The program on the X server that xvfb-run made for this run, its clock at 09:00.
class OnADesktop : public ::testing::Test {
 protected:
  // Whether this is the run under xvfb-run for `desktop` ("none" or "openbox").
  static bool RunsOn(const char* desktop) { return qEnvironmentVariable("QV_REAL_DESKTOP") == QLatin1String(desktop); }

  void Start() {
    driver.SetClock(2006, 2, 14, 9, 0, 0);
    driver.Start(WinMain, ProgramResources());
    ASSERT_TRUE(Driver::WaitUntilShown(ProgramWindow()));
  }

  static QWidget* ProgramWindow() { return ce::detail::DeviceScreen(); }
  static QRect ProgramRect() { return XGeometry(ProgramWindow()); }
  void OpenFromHome(int row) { ce::test::TapListRow(GetDlgItem(qv::HomeWindow, 1001), row); }

  // A second start of the program ends at once and brings this copy's window back, active.
  void ExpectASecondStartBringsTheWindowBack() {
    QProcess second;  // on the driver's device folder, on this X server
    second.start(QStringLiteral(QV_BUILD_DIR "/quorvel"), {});
    ASSERT_TRUE(Driver::WaitFor([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0);
    QWidget* window = ProgramWindow();
    EXPECT_TRUE(Driver::WaitFor([&] { return Restored(window) && window->isActiveWindow(); }))
        << NetWmState(window).toStdString();
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
  }

  // A save dialog opens wide enough for its folder box to show the folder whole, at least 720 x
  // 480 screen pixels, inside the screen and over the program window.
  void ExpectRoomyFileDialog(QFileDialog* dialog) {
    auto* folder = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(qv::testing::ShowsWhole(*folder))
        << folder->currentText().toStdString() << " in a box " << folder->width() << " wide";
    const QStringList screenSize = Ask("xdotool", {"getdisplaygeometry"}).split(' ');
    ASSERT_EQ(screenSize.size(), 2);
    const QRect screen(0, 0, screenSize[0].toInt(), screenSize[1].toInt()), place = XGeometry(dialog);
    EXPECT_GE(place.width(), 720) << Text(place);
    EXPECT_GE(place.height(), 480) << Text(place);
    EXPECT_TRUE(screen.contains(place)) << Text(place);
    EXPECT_TRUE(place.contains(ProgramRect().center())) << Text(place) << " over " << Text(ProgramRect());
  }

  Driver driver;
};

// No window manager.
class RealDesktop : public OnADesktop {
 protected:
  void SetUp() override {
    if (!RunsOn("none")) GTEST_SKIP() << "run by RealDesktopRun under xvfb-run";
    Start();
    if (HasFatalFailure()) return;
    // With no window manager the window opens at the screen's corner; a user would have it
    // somewhere with room around it.
    ProgramWindow()->move(160, 60);
    ASSERT_TRUE(Driver::WaitFor([] { return ProgramRect().topLeft() == QPoint(320, 120); })) << Text(ProgramRect());
  }

  void ExpectInsideProgram(QWidget* popup, const char* what) {
    ASSERT_TRUE(Driver::WaitUntilShown(popup)) << what;
    const QRect program = ProgramRect(), place = XGeometry(popup);
    EXPECT_FALSE(place.isEmpty()) << what;
    EXPECT_TRUE(program.contains(place)) << what << " at " << Text(place) << ", the program window at " << Text(program);
  }
};

// Openbox, which xvfb-run started with this run.
class ManagedDesktop : public OnADesktop {
 protected:
  void SetUp() override {
    if (!RunsOn("openbox")) GTEST_SKIP() << "run by RealDesktopRun under xvfb-run";
    // Openbox names the work area once it has started up; a window mapped before that may be lost.
    ASSERT_TRUE(Driver::WaitFor([] { return Ask("xprop", {"-root", "_NET_WORKAREA"}).contains(" = "); }))
        << "openbox never came";
    Start();
  }

  // Minimised by the window manager, as its title bar's button would.
  void Minimise() {
    Ask("xdotool", {"windowminimize", "--sync", IdOf(ProgramWindow())});
    ASSERT_TRUE(Driver::WaitFor([] { return ProgramWindow()->windowState() & Qt::WindowMinimized; }));
    ASSERT_FALSE(Restored(ProgramWindow()));
  }

  // An appointment's alarm falls due at 09:01 and shows the reminder list.
  void LetTheAlarmFallDue() {
    qv::testing::AddAlarmAt(L"09:01");
    driver.AdvanceClock(60'000);
    EXPECT_EQ(driver.ShownDialog(), qv::ReminderListWindow);
  }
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
      ExpectRoomyFileDialog(dialog);
      SavePicture(program.united(place), "xvfb_file_dialog");
    }
  });
  driver.Tap(GetDlgItem(qv::AccountListWindow, kClear));
  driver.Tap(GetDlgItem(qv::AccountListWindow, kExport));
  EXPECT_EQ(seen, (std::vector<std::string>{"box", "menu", "file dialog"}));
  EXPECT_EQ(qv::ReadAllRecords(qv::AccountsStore).size(), 1u) << "the box was answered No";
}

// With no window manager, a minimised window is only the program's own state; a second start
// still clears it and activates the window.
TEST_F(RealDesktop, ASecondStartBringsTheWindowBack) {
  ProgramWindow()->showMinimized();
  ExpectASecondStartBringsTheWindowBack();
}

TEST_F(ManagedDesktop, ASecondStartBringsAMinimisedWindowBack) {
  Minimise();
  ExpectASecondStartBringsTheWindowBack();
}

TEST_F(ManagedDesktop, AnAlarmBringsAMinimisedWindowBack) {
  Minimise();
  LetTheAlarmFallDue();
  EXPECT_TRUE(Driver::WaitFor([] { return Restored(ProgramWindow()); })) << NetWmState(ProgramWindow()).toStdString();
}

// The window manager marks the window for the user's attention; the keyboard stays with the
// program the user is in.
TEST_F(ManagedDesktop, AnAlarmBehindAnotherProgramAsksForAttention) {
  OtherProgram other;
  ASSERT_TRUE(Driver::WaitFor([&] { return other.HasTheKeyboard() && !ProgramWindow()->windowHandle()->isActive(); }));
  LetTheAlarmFallDue();
  EXPECT_TRUE(Driver::WaitFor([] { return DemandsAttention(ProgramWindow()); }))
      << NetWmState(ProgramWindow()).toStdString();
  EXPECT_TRUE(other.HasTheKeyboard());
  EXPECT_FALSE(ProgramWindow()->isActiveWindow());
}

TEST_F(ManagedDesktop, TheSaveDialogShowsItsFolderWhole) {
  bool seen = false;
  driver.ShowModalWindows([&](QWidget* window) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    seen = true;
    ExpectRoomyFileDialog(dialog);
    SavePicture(XGeometry(dialog), "openbox_save_dialog");
  });
  PostMessageW(qv::MainWindow, ce::WM_COMMAND, qv::IDM_BACKUP, 0);  // Tools, Backup
  driver.Pump();
  EXPECT_TRUE(seen);
}

// Runs this program's tests `filter` under xvfb-run on `desktop`: "none", or "openbox" started
// first. The user's home is a folder of its own, whose documents folder a file dialog starts in.
void ExpectPassedOn(const QString& desktop, const QString& filter) {
  QStringList tools = {QStringLiteral("xvfb-run"), QStringLiteral("xdotool"), QStringLiteral("xprop"),
                       QStringLiteral("xwininfo"), QStringLiteral("xmessage")};
  if (desktop != QLatin1String("none")) tools << desktop;
  for (const QString& tool : tools)
    if (QStandardPaths::findExecutable(tool).isEmpty()) GTEST_SKIP() << tool.toStdString() << " is not installed";
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/quorvel-desktop-XXXXXX"));
  const QString home = folder.path();
  QDir().mkpath(home + QStringLiteral("/Documents"));
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QV_REAL_DESKTOP"), desktop);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  QStringList arguments = {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24")};
  if (desktop != QLatin1String("none"))  // the window manager first, then the tests
    arguments << QStringLiteral("sh") << QStringLiteral("-c")
              << desktop + QStringLiteral(" >/dev/null 2>&1 & exec \"$@\"") << QStringLiteral("sh");
  arguments << QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string())
            << QStringLiteral("--gtest_filter=") + filter;
  run.start(QStringLiteral("xvfb-run"), arguments);
  const bool ended = run.waitForFinished(kWaitMs);
  if (!ended) run.kill();
  const std::string output = run.readAll().toStdString();
  ASSERT_TRUE(ended) << output;
  EXPECT_EQ(run.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ]"), std::string::npos) << output;
  EXPECT_EQ(output.find("[  SKIPPED ]"), std::string::npos) << output;
}

TEST(RealDesktopRun, UnderAnXServerWithoutAWindowManager) {
  ExpectPassedOn(QStringLiteral("none"), QStringLiteral("RealDesktop.*"));
}

TEST(RealDesktopRun, UnderOpenbox) { ExpectPassedOn(QStringLiteral("openbox"), QStringLiteral("ManagedDesktop.*")); }

}  // namespace
