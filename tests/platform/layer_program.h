// A small program on the layer, written the way the real program is: a main window with a menu
// bar, screens made from dialog templates, an accelerator table and a message loop. Tests run it
// through the driver, steer it with hooks and read the log of what its procedures were told.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/aygshell.h"
#include "platform/commdlg.h"
#include "platform/resources.h"
#include "platform/testing/driver.h"
#include "platform/windows.h"

namespace layer {

using namespace ce;

// Resource ids.
constexpr WORD kAllControlsDialog = 200;
constexpr WORD kNextDialog = 201;
constexpr WORD kMenuBar = 102;
constexpr WORD kAccelerators = 3;
constexpr WORD kSmallBitmap = 300;
constexpr WORD kMenuBarBitmap = 106;
constexpr WORD kIcon = 101;
// Controls of the all-controls dialog.
constexpr int kLabel = 1000, kEdit = 1001, kMultiEdit = 1002, kPassword = 1003, kLowerEdit = 1004,
              kList = 1005, kEditableCombo = 1006, kButton = 1007, kCheck = 1008, kPicture = 1009,
              kIconStatic = 1010, kWrapped = 1011;
constexpr int kNextButton = 1101;
// Menu-bar commands.
constexpr UINT kToolsButton = 40012, kCategory = 40013, kIndustry = 40014, kReminder = 40029,
               kExit = 40004;

const ResourceTable& Resources();
int WINAPI LayerWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show);

// What the program's procedures were told, as readable lines ("screen WM_COMMAND 1001 EN_CHANGE").
extern std::vector<std::string> Log;
// Hooks the tests set; each runs first and returns true when it handled the message.
extern std::function<bool(HWND, UINT, WPARAM, LPARAM)> ScreenHook;
extern std::function<bool(HWND, UINT, WPARAM, LPARAM)> MainHook;
extern HWND MainWindow, MenuBarWindow, ScreenWindow;

// The dialog procedure of the all-controls screen (also used by tests that make it themselves).
BOOL CALLBACK ScreenProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
HWND OpenScreen(WORD dialogId, HWND owner);
void Reset();
std::string Describe(const char* who, UINT msg, WPARAM wParam);
// The log lines that contain `part`.
std::vector<std::string> LogWith(const std::string& part);

}  // namespace layer
