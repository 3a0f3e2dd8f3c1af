// The busy pointer: a command whose work (object store calls) is still running a quarter of a
// second after its dispatch began shows the wait pointer until the dispatch ends; a modal box
// inside it shows the normal pointer, and the time spent in the box is not the command's.
// The layer's clock stands for the time that passes.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/objectstore.h"
#include "platform/testing/driver.h"

namespace {

using ce::test::Driver;

// What the command does: work for `workMs`, optionally ask in a box, then work on for `afterMs`.
struct Plan {
  ce::DWORD workMs = 0;
  bool box = false;
  ce::DWORD afterMs = 0;
};
Plan plan;
std::vector<std::string> pointers;  // the pointer after each step of the command

std::string Pointer() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor ? "busy" : "normal";
}

// Work that takes `ms` of the layer's clock and reads the store.
void Work(ce::DWORD ms) {
  ce::detail::SetTestClock(ce::detail::ClockNow() + ms);
  ce::CloseHandle(ce::CeOpenDatabase(nullptr, L"Quorvel_Nothing"));
  pointers.push_back(Pointer());
}

ce::LRESULT CommandProc(ce::HWND hwnd, ce::UINT msg, ce::WPARAM wParam, ce::LPARAM lParam) {
  if (msg != ce::WM_COMMAND) return ce::DefWindowProcW(hwnd, msg, wParam, lParam);
  Work(plan.workMs);
  if (plan.box) {
    ce::MessageBoxW(hwnd, L"Go on?", L"Quorvel Manager", ce::MB_OK);
    Work(plan.afterMs);
  }
  return 0;
}

TEST(BusyPointerTest, ALongCommandShowsTheWaitPointerUntilItEnds) {
  struct Case {
    const char* what;
    Plan plan;
    std::vector<std::string> expected;  // after each step; the box's own in the middle
  };
  const Case cases[] = {
      {"a short command", {100, false, 0}, {"normal"}},
      {"a long command", {300, false, 0}, {"busy"}},
      {"a box inside a long command, then short work", {300, true, 100}, {"busy", "normal", "normal"}},
      {"a box inside a long command, then long work", {300, true, 300}, {"busy", "normal", "busy"}},
  };
  for (const Case& c : cases) {
    Driver driver;
    ce::WNDCLASSW wc{};
    wc.lpfnWndProc = CommandProc;
    wc.lpszClassName = L"Command";
    ce::RegisterClassW(&wc);
    ce::HWND window = ce::CreateWindowExW(0, L"Command", L"", 0, 0, 26, 240, 268, nullptr, nullptr, nullptr, nullptr);
    plan = c.plan;
    pointers.clear();
    if (c.plan.box) driver.AnswerMessageBox(ce::IDOK, [] { pointers.push_back(Pointer()); });
    ce::PostMessageW(window, ce::WM_COMMAND, 1, 0);
    driver.Pump();
    EXPECT_EQ(pointers, c.expected) << c.what;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.what << ": the normal pointer once the command ends";
  }
}

}  // namespace
