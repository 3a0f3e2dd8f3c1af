// A started program for the start-up screen tests: the driver, the program's resources, and
// helpers that read what the screens show.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "screens/screens.h"

namespace qv::test {

using ce::test::Driver;

// The seven menu-bar buttons that work only while home is up.
inline const std::vector<UINT> SwitchedCommands = {IDM_TOOLS,    IDM_SYNC, IDM_REMINDER, IDM_PASSWORD,
                                                   IDM_COLORS,   IDM_HELP, IDM_ABOUT};

// Starts the program on the driver's own (empty) device folder.
inline void StartProgram(Driver& driver) { driver.Start(WinMain, ProgramResources()); }

// How many of the seven switched buttons are enabled.
inline int EnabledSwitchedButtons(const Driver& driver) {
  int enabled = 0;
  for (UINT command : SwitchedCommands) enabled += driver.MenuBarButtonEnabled(command) ? 1 : 0;
  return enabled;
}

// A plain top-level window of the test's own, made as the main window is made (CW_USEDEFAULT)
// or at the given place.
HWND MakeProbeWindow(const Driver& driver, int x = CW_USEDEFAULT, int y = CW_USEDEFAULT,
                     int width = CW_USEDEFAULT, int height = CW_USEDEFAULT);

// The texts of the labels of a screen, in the order of its template.
std::vector<std::wstring> LabelTexts(HWND screen);

// Where the tests save their pictures.
inline std::string PicturePath(const std::string& name) {
  return std::string(QV_BUILD_DIR) + "/" + name;
}

// A test with one driver; tests that run the program several times make a driver per run.
class ProgramTest : public ::testing::Test {
 protected:
  void StartProgram() { test::StartProgram(driver); }
  int EnabledSwitchedButtons() const { return test::EnabledSwitchedButtons(driver); }

  Driver driver;
};

}  // namespace qv::test
