// A screen for the common-control tests: a dialog made from a template with two list views, a
// tab control, a date picker and a time picker, whose procedure answers custom draw the way
// the program's colour pages do and records every other notification it receives.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/commctrl.h"
#include "platform/resources.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "platform/windows.h"

namespace ce::test {

constexpr int kListId = 1001;
constexpr int kTabId = 1002;
constexpr int kDateId = 1003;
constexpr int kTimeId = 1004;
constexpr int kBareListId = 1005;  // a list without a column header
constexpr WORD kStripBitmap = 200;  // three 4 x 2 images: red, green, blue

// What the dialog procedure saw of one notification.
struct Notified {
  UINT code = 0;
  int id = 0;
  int item = -1;             // NM_CLICK: the row the notification names
  int subItem = -1;
  int hitItem = -2;          // NM_CLICK: the row that LVM_HITTEST finds at GetMessagePos
  UINT hitFlags = 0;
  int tab = -1;              // TCN_SELCHANGE: TCM_GETCURSEL while it is handled
  SYSTEMTIME when;           // DTN_DATETIMECHANGE: the new value
  std::wstring pickerText;   // DTN_*: the picker's text while it is handled
};

// The colours of one colour page: index 0 even rows, 1 odd rows.
struct RowColours {
  COLORREF back[2];
  COLORREF fore[2];
};

class CommonControlsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds the columns "Name" (width) and a hidden number column, then one row per text with
  // image i % 3 and the number i + 1 in the hidden column.
  void FillList(HWND target, const std::vector<std::wstring>& texts, int width = 240);
  // Codes of the notifications recorded so far, in order.
  std::vector<UINT> Codes() const;

 public:  // read by the dialog procedure and by the tables of actions
  Driver driver;
  HWND dialog = nullptr;
  HWND list = nullptr;
  HWND bareList = nullptr;
  HWND tab = nullptr;
  HWND date = nullptr;
  HWND time = nullptr;
  HIMAGELIST images = nullptr;

  // Shared with the dialog procedure.
  static std::vector<Notified> log;
  static RowColours scheme;
  static bool customDraw;  // false: the procedure leaves custom draw to the dialog manager
  static HFONT rowFont;
};

}  // namespace ce::test
