// The date-time picker: a date and time shown in the program's format string, changed by the
// user through a drop-down calendar or, with DTS_UPDOWN, spin buttons on the field under the
// caret. Setting the value from the program sends nothing; a user's change reaches the parent
// through the message queue as DTN_DATETIMECHANGE (and DTN_CLOSEUP when the calendar closes).
// The calendar opens inside the program window.
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "platform/commctrl.h"
#include "platform/commctrl_internal.h"
#include "platform/core.h"
#include "platform/desktop.h"

namespace ce::detail {
namespace {

// ButtonRect and TextRect both use this width, which keeps text and button apart. In a picker 100
// pixels wide the text spans x 3 to 84 and the button x 86 to 98.
constexpr int kButtonWidth = 13;
constexpr int kInset = 3;

class DatePickerWidget;

// Holds the value and its formatted text, while the widget only draws them and queues the user's
// steps. The queued steps come back through UserChange, so a change by the user and one by the
// program meet in Refresh.
class DatePicker final : public Control {
 public:
  QWidget* CreateWidget(Window& self, QWidget* parent) override;
  bool HandleMessage(Window& self, UINT msg, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override;
  void OnDestroy(Window& self) override;

  // DTS_TIMEFORMAT contains the DTS_UPDOWN bit, so a time picker has spin buttons as well.
  bool SpinButtons() const { return style & DTS_UPDOWN; }
  // Formats the value again and keeps the window text in step with it.
  void Refresh(Window& self);
  // A user's new value: taken, shown and reported to the parent.
  void UserChange(Window& self, const SYSTEMTIME& value);
  // A day picked in the calendar: the time of day stays as it was.
  void UserPicksDay(Window& self, int year, int month, int day);

  DWORD style = 0;
  SYSTEMTIME value;
  std::wstring format;  // empty: the style's own format
  // Derived from value and format by Refresh. The field positions index into this very text, so
  // the two must be replaced together.
  DateText shown;
  int version = 0;
  DatePickerWidget* widget = nullptr;  // null once the window is destroyed
};

// DTS_TIMEFORMAT is 0x0009 and shares bit 0x0001 with DTS_UPDOWN, so the whole mask is compared. A
// style of 0x0001 alone is a date with spin buttons and gets "M/d/yyyy", where a plain non-zero
// test would take it for a time.
const wchar_t* DefaultFormat(DWORD style) {
  if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT) return L"h:mm:ss tt";
  if (style & DTS_LONGDATEFORMAT) return L"dddd, MMMM dd, yyyy";
  return L"M/d/yyyy";
}

void NotifyClosed(Window& self) {
  NMHDR hdr;
  hdr.code = DTN_CLOSEUP;
  NotifyParent(self, hdr);
}

// Keeps the window's handle instead of a pointer to the DatePicker and looks the control up for
// each event. The handlers do nothing when that lookup gives null.
class DatePickerWidget final : public QWidget {
 public:
  DatePickerWidget(HWND handle, QWidget* parent) : QWidget(parent), handle_(handle) {
    setFocusPolicy(Qt::ClickFocus);
    // Qt does not erase the background under this attribute, so paintEvent has to fill the whole
    // rectangle itself before it draws.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void Detach() {
    handle_ = nullptr;
    if (calendar_) calendar_->close();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = 1;
    painter.fillRect(rect(), palette().color(isEnabled() ? QPalette::Base : QPalette::Window));
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);
    const DatePicker* picker = Picker();
    if (!picker) return;
    const QRect text = TextRect();
    const QString shown = QString::fromStdWString(picker->shown.text);
    painter.setPen(palette().color(isEnabled() ? QPalette::Text : QPalette::PlaceholderText));
    // A new format may have fewer fields than the old one while selectedField_ stays as it was, so
    // the index is checked before use.
    if (hasFocus() && selectedField_ < picker->shown.fields.size()) {
      const DateTextField& f = picker->shown.fields[selectedField_];
      // The highlight is placed by measuring text: for "10/25/2024" with the second field
      // selected, it begins after the width of "10/" and is as wide as "25".
      const int left = text.left() + fontMetrics().horizontalAdvance(shown.left(static_cast<int>(f.start)));
      const int width = fontMetrics().horizontalAdvance(shown.mid(static_cast<int>(f.start), static_cast<int>(f.length)));
      painter.fillRect(QRect(left, text.top(), width, text.height()), palette().color(QPalette::Highlight));
    }
    // TextDontClip lets the text run past its rectangle, so the painter's clip cuts a long date
    // off before the button. It is lifted again for DrawButton, which paints outside that
    // rectangle.
    painter.setClipRect(text);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown);
    painter.setClipping(false);
    DrawButton(painter, picker->SpinButtons());
  }

  void mousePressEvent(QMouseEvent* e) override {
    const DatePicker* picker = Picker();
    if (!picker || e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    if (ButtonRect().contains(p)) {
      // The upper half of the button steps up and the lower half down. In a picker 22 pixels high
      // the button's centre is at y 10, so a press at y 9 gives 1 and one at y 10 gives -1.
      if (picker->SpinButtons()) Spin(p.y() < ButtonRect().center().y() ? 1 : -1);
      else OpenCalendar();
      return;
    }
    SelectFieldAt(p.x());
    // Without spin buttons a press on the text opens the calendar too. The field is still selected
    // first, because the arrow keys step it in either style.
    if (!picker->SpinButtons()) OpenCalendar();
  }

  void keyPressEvent(QKeyEvent* e) override {
    const DatePicker* picker = Picker();
    if (!picker) return;
    const std::size_t fields = picker->shown.fields.size();
    switch (e->key()) {
      case Qt::Key_Up: Spin(1); break;
      case Qt::Key_Down: Spin(-1); break;
      case Qt::Key_Left: if (selectedField_ > 0) --selectedField_; update(); break;
      // The sum is on the left because the count is unsigned: with no fields, fields - 1 would
      // wrap round to a huge number.
      case Qt::Key_Right: if (selectedField_ + 1 < fields) ++selectedField_; update(); break;
      default: QWidget::keyPressEvent(e);
    }
  }

 private:
  DatePicker* Picker() const { return ControlOf<DatePicker>(handle_); }
  QRect ButtonRect() const { return QRect(width() - kButtonWidth - 1, 1, kButtonWidth, height() - 2); }
  QRect TextRect() const { return rect().adjusted(kInset, 1, -kButtonWidth - 2, -1); }

  void DrawButton(QPainter& painter, bool spin) {
    QStyleOption option;
    option.initFrom(this);
    const QRect button = ButtonRect();
    painter.fillRect(button, palette().color(QPalette::Button));
    if (!spin) {
      option.rect = button.adjusted(2, 2, -2, -2);
      style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
      return;
    }
    const int half = button.height() / 2;
    option.rect = QRect(button.left() + 2, button.top(), button.width() - 4, half);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowUp, &option, &painter, this);
    option.rect = QRect(button.left() + 2, button.top() + half, button.width() - 4, button.height() - half);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
  }

  // Takes the first field whose right edge lies beyond x, so a separator belongs to the field
  // after it: in "10/25/2024" a press on the first slash selects 25. A press past the end selects
  // the last field, and with no fields the selection stays as it was.
  void SelectFieldAt(int x) {
    const DatePicker* picker = Picker();
    if (!picker) return;
    const QString shown = QString::fromStdWString(picker->shown.text);
    const int offset = x - TextRect().left();
    for (std::size_t i = 0; i < picker->shown.fields.size(); ++i) {
      const DateTextField& f = picker->shown.fields[i];
      const int right = fontMetrics().horizontalAdvance(shown.left(static_cast<int>(f.start + f.length)));
      if (offset < right || i + 1 == picker->shown.fields.size()) {
        selectedField_ = i;
        break;
      }
    }
    update();
  }

  // A step of the spin buttons (or arrow keys) on the selected field.
  void Spin(int delta) {
    const DatePicker* picker = Picker();
    if (!picker || picker->shown.fields.empty()) return;
    // The index is limited to the last field in case the format has become shorter. The test for
    // no fields above must come first, or size() - 1 would wrap.
    const DatePart part = picker->shown.fields[std::min(selectedField_, picker->shown.fields.size() - 1)].part;
    // Only the part and the step are captured. The step is applied to the value found when the
    // queued call runs, so two quick presses add up instead of both starting from the same date.
    QueueInput(handle_, [part, delta](Window& self) {
      if (auto* p = dynamic_cast<DatePicker*>(self.control.get()))
        p->UserChange(self, SpinDatePart(p->value, part, delta));
    });
  }

  void OpenCalendar() {
    const DatePicker* picker = Picker();
    // calendar_ is a QPointer and turns null by itself once the calendar is deleted, so this test
    // allows one calendar at a time and lets it open again later.
    if (!picker || calendar_) return;
    calendar_ = new QCalendarWidget(this);
    calendar_->setWindowFlags(Qt::Popup);
    // Closing must delete the calendar, because its destroyed signal is what reports the closing
    // to the parent.
    calendar_->setAttribute(Qt::WA_DeleteOnClose);
    // Names stay English whatever the desktop's language, as in the picker's own text.
    calendar_->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setSelectedDate(QDate(picker->value.wYear, picker->value.wMonth, picker->value.wDay));
    const HWND handle = handle_;
    // The new day is queued before the calendar is closed, so the request for DTN_DATETIMECHANGE
    // goes in ahead of the one for DTN_CLOSEUP.
    connect(calendar_, &QCalendarWidget::clicked, this, [this, handle](QDate date) {
      QueueInput(handle, [date](Window& self) {
        if (auto* p = dynamic_cast<DatePicker*>(self.control.get()))
          p->UserPicksDay(self, date.year(), date.month(), date.day());
      });
      if (calendar_) calendar_->close();
    });
    // This also fires when the calendar is dismissed without a choice; the parent is then told of
    // the closing alone.
    connect(calendar_, &QObject::destroyed, this, [handle] { QueueInput(handle, &NotifyClosed); });
    // Below the picker, else above it, inside the program window.
    calendar_->adjustSize();
    PlacePopupWindow(calendar_, QRect(mapToGlobal(QPoint(0, 0)), size()), PopupRule{});
    calendar_->show();
  }

  HWND handle_;
  std::size_t selectedField_ = 0;
  QPointer<QCalendarWidget> calendar_;
};

// A new picker starts at the current local time. The style must be stored before Refresh, which
// picks the default format from it.
QWidget* DatePicker::CreateWidget(Window& self, QWidget* parent) {
  style = self.style;
  GetLocalTime(&value);
  widget = new DatePickerWidget(self.handle, parent);
  widget->setGeometry(self.rect.left, self.rect.top, self.rect.right - self.rect.left,
                      self.rect.bottom - self.rect.top);
  Refresh(self);
  return widget;
}

// The widget is detached, not deleted, here. Clearing the pointer keeps a later Refresh from
// touching it.
void DatePicker::OnDestroy(Window&) {
  if (widget) widget->Detach();
  widget = nullptr;
}

// Must follow every change of value, style or format, since WM_GETTEXT and the painting read the
// stored text and do not format again.
void DatePicker::Refresh(Window& self) {
  shown = FormatPickerText(format.empty() ? DefaultFormat(style) : format, value);
  self.text = shown.text;
  if (widget) widget->update();
}

// Does not check the date itself; UserPicksDay and DatePickerUserChoice do so before they call.
// The value is stored before the parent is notified, so a DTM_GETSYSTEMTIME sent in answer returns
// the new date.
void DatePicker::UserChange(Window& self, const SYSTEMTIME& newValue) {
  value = newValue;
  value.wDayOfWeek = DayOfWeek(value.wYear, value.wMonth, value.wDay);
  Refresh(self);
  NMDATETIMECHANGE change;
  change.nmhdr.code = DTN_DATETIMECHANGE;
  change.dwFlags = GDT_VALID;
  change.st = value;
  NotifyParent(self, change.nmhdr);
}

void DatePicker::UserPicksDay(Window& self, int year, int month, int day) {
  SYSTEMTIME picked = value;
  picked.wYear = static_cast<WORD>(year);
  picked.wMonth = static_cast<WORD>(month);
  picked.wDay = static_cast<WORD>(day);
  // A date outside the years 1601 to 9999 is dropped here, with no change and no notification.
  if (IsValidSystemTime(picked)) UserChange(self, picked);
}

bool DatePicker::HandleMessage(Window& self, UINT msg, WPARAM wParam, LPARAM lParam,
                               LRESULT& result) {
  switch (msg) {
    case DTM_SETFORMATW: {
      const auto* text = reinterpret_cast<const wchar_t*>(lParam);
      // A null format clears the stored one, which brings back the style's default.
      format = text ? text : L"";
      Refresh(self);
      result = TRUE;
      return true;
    }
    case DTM_SETSYSTEMTIME: {
      const auto* time = reinterpret_cast<const SYSTEMTIME*>(lParam);
      // Only a real date is taken; anything else leaves the value as it was.
      result = FALSE;
      if (wParam == GDT_VALID && time && IsValidSystemTime(*time)) {
        value = *time;
        // The caller's wDayOfWeek is replaced by one worked out from the date, so a wrong or unset
        // weekday does no harm.
        value.wDayOfWeek = DayOfWeek(value.wYear, value.wMonth, value.wDay);
        Refresh(self);
        result = TRUE;
      }
      return true;
    }
    case DTM_GETSYSTEMTIME: {
      auto* time = reinterpret_cast<SYSTEMTIME*>(lParam);
      // The error answer stands only when the caller passed no structure to fill.
      result = static_cast<LRESULT>(GDT_ERROR);
      if (time) {
        *time = value;
        result = GDT_VALID;
      }
      return true;
    }
    case WM_GETTEXT:
      result = CopyTextOut(shown.text, wParam, lParam);
      return true;
    case WM_GETTEXTLENGTH:
      result = static_cast<LRESULT>(shown.text.size());
      return true;
    case WM_SETTEXT:
      // The text always follows the value; a text set from outside changes nothing.
      result = FALSE;
      return true;
    default:
      return HandleCommonControlMessage(version, msg, wParam, result);
  }
}

}  // namespace

std::unique_ptr<Control> MakeDatePicker() { return std::make_unique<DatePicker>(); }

// Acts as the user would, through the input queue, so true means that the choice was queued, not
// yet applied. With spin buttons the whole of `when` is taken; with a calendar only its day is. If
// the value is March 5, 14:30 and `when` is March 9, 08:00, the first gives 08:00 and the second
// keeps 14:30.
bool DatePickerUserChoice(HWND picker, const SYSTEMTIME& when) {
  DatePicker* p = ControlOf<DatePicker>(picker);
  if (!p || !IsValidSystemTime(when)) return false;
  if (p->SpinButtons()) {
    QueueInput(picker, [when](Window& self) {
      if (auto* dp = dynamic_cast<DatePicker*>(self.control.get())) dp->UserChange(self, when);
    });
    return true;
  }
  QueueInput(picker, [when](Window& self) {
    if (auto* dp = dynamic_cast<DatePicker*>(self.control.get()))
      dp->UserPicksDay(self, when.wYear, when.wMonth, when.wDay);
  });
  // Queued after the choice, in the same order as a click in the real calendar.
  QueueInput(picker, &NotifyClosed);
  return true;
}

}  // namespace ce::detail
