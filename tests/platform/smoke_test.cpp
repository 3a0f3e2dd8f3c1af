// Smoke test of the layer: a dialog with controls is made and tapped through the driver.
#include <gtest/gtest.h>

#include "platform/aygshell.h"
#include "platform/testing/driver.h"

using namespace ce;

namespace {

// Pairs of control id and notification code in arrival order. SmokeProc is a plain function
// without state, so it records here, and the test clears the list first.
std::vector<std::pair<int, int>> commands;

BOOL SmokeProc(HWND, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND) commands.push_back({LOWORD(wParam), HIWORD(wParam)});
  return FALSE;
}

const DLGITEMTEMPLATEW kItems[] = {
    {WC_EDITW, L"", 10, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 5, 5, 60, 12},
    {WC_BUTTONW, L"Go", 11, WS_VISIBLE, 5, 20, 40, 14},
};
const DLGTEMPLATEW kDialog{WS_POPUP | WS_VISIBLE, 0, 0, 0, 159, 163, L"Smoke", 8, L"MS Sans Serif", kItems, 2};

TEST(Smoke, TapAndType) {
  test::Driver driver;
  commands.clear();
  HINSTANCE inst = driver.UseResources({});
  HWND dlg = CreateDialogIndirectParamW(inst, &kDialog, nullptr, SmokeProc, 0);
  ASSERT_TRUE(dlg);
  driver.Tap(dlg, 11);
  driver.Tap(dlg, 10);
  driver.Type(L"ab");
  EXPECT_EQ(driver.Text(dlg, 10), L"ab");
  // Only the first and last entries are fixed: Go's click comes first and the edit's change last.
  // Notifications in between, such as focus changes, may vary without failing the test.
  ASSERT_GE(commands.size(), 3u);
  EXPECT_EQ(commands[0], std::make_pair(11, int(BN_CLICKED)));
  EXPECT_EQ(commands.back(), std::make_pair(10, int(EN_CHANGE)));
}

}  // namespace
