// Inside the layer: what the common controls share with each other and with the test driver
// (date texts, image lists, and the hooks through which the driver acts as a user would).
// Program code never includes this file.
#pragma once
#include <QPoint>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_text.h"
#include "platform/internal.h"
#include "platform/types.h"

class QPixmap;
class QWidget;

namespace ce::detail {

// ---- Shared by the three controls -------------------------------------------------------------

std::unique_ptr<Control> MakeListView();
std::unique_ptr<Control> MakeTabControl();
std::unique_ptr<Control> MakeDatePicker();

// The control of kind T behind a handle, or nullptr when the window is dead or of another kind.
template <class T>
T* ControlOf(HWND handle) {
  Window* window = FromHandle(handle);
  return window ? dynamic_cast<T*>(window->control.get()) : nullptr;
}

// The messages every common control answers alike: CCM_SETVERSION and CCM_GETVERSION.
bool HandleCommonControlMessage(int& version, UINT msg, WPARAM wParam, LRESULT& result);

// ---- Date texts -----------------------------------------------------------------------------

// The part of a date that a field of a picker format shows.
enum class DatePart { Year, Month, Day, WeekDay, Hour, Minute, Second, AmPm };

// One field of a formatted date text: what it shows and where it stands in the text.
struct DateTextField {
  DatePart part;
  std::size_t start;
  std::size_t length;
};

struct DateText {
  std::wstring text;
  std::vector<DateTextField> fields;
};

// Writes `when` in a picker format ("ddd, MMM dd, yyyy", "MMMM yyyy", "hh:mm tt"...) as
// qv::FormatDateTime writes it, with the part of the date that each field shows.
DateText FormatPickerText(std::wstring_view format, const SYSTEMTIME& when);

using qv::DaysInMonth;
using qv::DayOfWeek;  // 0 = Sunday
// A real calendar date (years 1601 to 9999) and time of day.
bool IsValidSystemTime(const SYSTEMTIME& when);
// Moves one part of the date by `delta` steps as the spin buttons do: the part wraps within its
// range and the parts above it stay; the day is kept within the month.
SYSTEMTIME SpinDatePart(const SYSTEMTIME& when, DatePart part, int delta);

// ---- Image lists ----------------------------------------------------------------------------

// The size of the images of a list (0 x 0 for a dead handle) and one of its images (a null
// pixmap for a dead handle or an index out of range).
SIZE ImageListImageSize(HIMAGELIST list);
QPixmap ImageListImage(HIMAGELIST list, int index);

// ---- Hooks for the test driver ----------------------------------------------------------------

// Where a user would tap: the widget that receives the stylus and the point in it.
struct TapTarget {
  QWidget* widget = nullptr;
  QPoint point;
};

// One row of a list view as the last paint drew it.
struct PaintedListRow {
  std::vector<std::wstring> texts;  // every column, hidden ones included
  int image = -1;
  bool selected = false;
  COLORREF textColor = 0;
  COLORREF backColor = 0;
  std::wstring fontFace;
  int fontHeight = 0;  // pixels
  int fontWeight = 0;  // 100..900, 400 normal
};

// The centre of a row, after scrolling it into view; false for a dead list or a bad row.
bool ListViewRowTarget(HWND list, int row, TapTarget& target);
// A point inside the list below its last row (scrolled to the end); false when the rows fill
// the list to its bottom edge.
bool ListViewBlankTarget(HWND list, TapTarget& target);
// Paints every row offscreen, through the parent's custom draw, and returns what was painted.
std::vector<PaintedListRow> ListViewPaintAllRows(HWND list);

// The centre of a tab; false for a dead control or a bad index.
bool TabControlTarget(HWND tab, int index, TapTarget& target);

// Makes the picker take `when` as a user's choice would (calendar: the change, then the
// close-up; spin buttons: the change), through the message queue. False when refused.
bool DatePickerUserChoice(HWND picker, const SYSTEMTIME& when);

}  // namespace ce::detail
