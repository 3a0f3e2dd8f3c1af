// The real window: under an X server (xvfb-run) the small layer program shows the 240 x 294
// device screen at zoom 2 with the menu bar at its bottom, and a real mouse click, sent through
// the X server by xdotool, reaches its button. Skipped where xvfb-run or xdotool is missing.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

#include "platform/core.h"
#include "tests/platform/program_fixture.h"

namespace layer {
namespace {

constexpr int kWaitMs = 60'000;
constexpr UINT_PTR kCheckTimer = 7;

// Where the X server shows a point of a window's client area, in its own pixels.
QPoint ScreenPixel(HWND window, POINT client) {
  QWidget* widget = ce::test::Driver::WidgetOf(window);
  QPoint global = widget->mapToGlobal(QPoint(client.x, client.y));
  return global * widget->devicePixelRatio();
}

// Each tick checks whether the window is on the X screen yet; the first time it is, the check
// reports what the screen shows and clicks "Save" through the X server.
void CheckAndClick(HWND, UINT, UINT_PTR, DWORD) {
  static bool clicked = false;
  QWindow* window = detail::DeviceScreen()->windowHandle();
  if (clicked || !window || !window->isExposed()) return;
  clicked = true;
  QSize pixels = window->size() * window->devicePixelRatio();
  std::printf("window %dx%d\n", pixels.width(), pixels.height());
  RECT bar;
  GetWindowRect(MenuBarWindow, &bar);
  std::printf("menu bar %d,%d,%d,%d\n", int(bar.left), int(bar.top), int(bar.right), int(bar.bottom));
  QPixmap shot = window->screen()->grabWindow(0);
  QDir().mkpath(QStringLiteral(QV_BUILD_DIR "/screens"));
  shot.save(QStringLiteral(QV_BUILD_DIR "/screens/xvfb_device_screen.png"));
  RECT button;
  GetClientRect(GetDlgItem(ScreenWindow, kButton), &button);
  QPoint at = ScreenPixel(GetDlgItem(ScreenWindow, kButton), {button.right / 2, button.bottom / 2});
  QProcess::execute(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
  std::fflush(stdout);
}

// Run under xvfb-run by the test below: the program on a real X display.
TEST(RealWindowChild, ShowsTheScreenAndTakesAClick) {
  if (qEnvironmentVariableIsEmpty("QV_LAYER_REAL_WINDOW")) GTEST_SKIP() << "run by RealWindowTest under xvfb-run";
  qputenv("QT_SCALE_FACTOR", "2");
  static int argc = 1;
  static char name[] = "real-window";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  detail::PrepareApplication();
  Reset();
  ScreenHook = [](HWND, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_COMMAND && LOWORD(wParam) == kButton) {
      std::printf("clicked\n");
      std::fflush(stdout);
      DestroyWindow(MainWindow);
    }
    return false;
  };
  MainHook = [](HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_CREATE) SetTimer(nullptr, kCheckTimer, 100, CheckAndClick);
    return false;
  };
  wchar_t commandLine[] = L"";
  EXPECT_EQ(LayerWinMain(CreateResourceInstance(Resources()), nullptr, commandLine, SW_SHOW), 0);
}

TEST(RealWindowTest, DeviceScreenAtZoomTwoReactsToARealClick) {
  QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
  QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (xvfbRun.isEmpty() || xdotool.isEmpty()) GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  ce::test::Driver driver;  // a device folder of its own for the program under X
  QProcess run;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QV_LAYER_REAL_WINDOW"), QStringLiteral("1"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.remove(QStringLiteral("QT_SCALE_FACTOR"));
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 800x700x24"),
                      QCoreApplication::applicationFilePath(),
                      QStringLiteral("--gtest_filter=RealWindowChild.ShowsTheScreenAndTakesAClick")});
  bool ended = run.waitForFinished(kWaitMs);
  if (!ended) run.kill();
  std::string output = run.readAll().toStdString();
  ASSERT_TRUE(ended) << output;
  EXPECT_NE(output.find("window 480x588"), std::string::npos) << output;
  EXPECT_NE(output.find("menu bar 0,294,240,320"), std::string::npos) << output;
  EXPECT_NE(output.find("clicked"), std::string::npos) << output;
  EXPECT_EQ(run.exitCode(), 0) << output;
}

}  // namespace
}  // namespace layer
