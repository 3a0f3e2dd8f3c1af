// The date-time picker as the program uses it: its text in the format it was given (English
// names whatever the language), its value set without a notification, a user's change with
// DTN_DATETIMECHANGE and DTN_CLOSEUP, and a new picker showing the clock's moment.
#include <QCalendarWidget>
#include <QFontMetrics>
#include <QLocale>
#include <QWidget>

#include "fixture.h"

namespace ce::test {
namespace {

using DatePickerTest = CommonControlsTest;

// Runs a test body under a German desktop language, restoring the default afterwards.
class GermanDesktop {
 public:
  GermanDesktop() : saved_(QLocale()) { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
  ~GermanDesktop() { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

std::wstring WindowText(HWND window, int size = 64) {
  std::vector<wchar_t> buffer(static_cast<std::size_t>(size), L'#');
  GetWindowTextW(window, buffer.data(), size);
  return buffer.data();
}

TEST_F(DatePickerTest, TextFollowsTheFormatInEnglishUnderAGermanDesktop) {
  GermanDesktop german;
  struct Case {
    const wchar_t* format;
    SYSTEMTIME when;
    const wchar_t* text;
  } const cases[] = {
      {L"ddd, MMM dd, yyyy", DateTime(2006, 3, 7), L"Tue, Mar 07, 2006"},
      {L"     ddd, MMM dd, yyyy", DateTime(2006, 3, 7), L"     Tue, Mar 07, 2006"},
      {L"MMMM yyyy", DateTime(2006, 3, 7), L"March 2006"},
      {L"MMMM yyyy", DateTime(2007, 10, 31), L"October 2007"},
      {L"MM/dd/yyyy", DateTime(2006, 3, 7), L"03/07/2006"},
      {L"yyyy/MM/dd", DateTime(2006, 3, 7), L"2006/03/07"},
      {L"MM/dd/yyyy HH:mm", DateTime(2006, 2, 28, 23, 55), L"02/28/2006 23:55"},
      {L"hh:mm tt", DateTime(2006, 3, 7, 21, 5), L"09:05 PM"},
      {L"hh:mm tt", DateTime(2006, 3, 7, 0, 30), L"12:30 AM"},
      {L"hh:mm tt", DateTime(2006, 3, 7, 12, 0), L"12:00 PM"},
      {L"hh:mm tt", DateTime(2006, 3, 7, 11, 59), L"11:59 AM"},
      {L"MMMM yyyy", DateTime(1999, 12, 31), L"December 1999"},
      {L"HH:mm", DateTime(2006, 3, 7, 9, 5), L"09:05"},
  };
  for (const Case& c : cases) {
    DateTime_SetFormat(date, c.format);
    ASSERT_TRUE(DateTime_SetSystemtime(date, GDT_VALID, &c.when));
    EXPECT_EQ(driver.Text(date), c.text) << "format " << c.format;  // WM_GETTEXT
    EXPECT_EQ(WindowText(date), c.text) << "format " << c.format;
    EXPECT_EQ(SendMessageW(date, WM_GETTEXTLENGTH, 0, 0),
              static_cast<LRESULT>(std::wcslen(c.text)));
  }
  // The text keeps n - 1 characters of a shorter buffer.
  EXPECT_EQ(WindowText(date, 6), L"09:05");
  // Switching the format back and forth reads the same value in each format.
  DateTime_SetFormat(date, L"MM/dd/yyyy");
  const std::wstring stored = driver.Text(date);
  DateTime_SetFormat(date, L"MMMM yyyy");
  const std::wstring month = driver.Text(date);
  EXPECT_EQ(stored + L" " + month, L"03/07/2006 March 2006");
}

TEST_F(DatePickerTest, NewPickersShowTheClocksMomentInTheirStylesFormat) {
  EXPECT_EQ(driver.Text(date), L"3/7/2006");
  EXPECT_EQ(driver.Text(time), L"9:05:00 PM");
  const SYSTEMTIME value = DatePickerValue(time);
  EXPECT_EQ(value.wYear, 2006);
  EXPECT_EQ(value.wHour, 21);
  EXPECT_EQ(value.wDayOfWeek, 2);  // Tuesday
  // A null format goes back to the style's own; a text set from outside changes nothing.
  DateTime_SetFormat(date, L"MMMM yyyy");
  DateTime_SetFormat(date, nullptr);
  SetWindowTextW(date, L"DateTimePicker1");
  EXPECT_EQ(driver.Text(date), L"3/7/2006");
}

TEST_F(DatePickerTest, OnlyRealDatesAreTaken) {
  DateTime_SetFormat(date, L"MM/dd/yyyy");
  struct Case {
    DWORD flag;
    SYSTEMTIME when;
    BOOL taken;
    const wchar_t* text;
  } const cases[] = {
      {GDT_VALID, DateTime(2024, 2, 29), TRUE, L"02/29/2024"},
      {GDT_VALID, DateTime(2023, 2, 29), FALSE, L"02/29/2024"},
      {GDT_VALID, SYSTEMTIME{}, FALSE, L"02/29/2024"},  // a list date never remembered
      {GDT_VALID, DateTime(2006, 13, 1), FALSE, L"02/29/2024"},
      {GDT_VALID, DateTime(2006, 3, 1, 24, 0), FALSE, L"02/29/2024"},
      {GDT_NONE, DateTime(2006, 3, 1), FALSE, L"02/29/2024"},
      {GDT_VALID, DateTime(1999, 12, 31, 23, 59), TRUE, L"12/31/1999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateTime_SetSystemtime(date, c.flag, &c.when), c.taken)
        << c.when.wYear << "-" << c.when.wMonth << "-" << c.when.wDay;
    EXPECT_EQ(driver.Text(date), c.text);
  }
  EXPECT_EQ(DateTime_SetSystemtime(date, GDT_VALID, nullptr), FALSE);
  SYSTEMTIME out;
  EXPECT_EQ(DateTime_GetSystemtime(date, &out), GDT_VALID);
  EXPECT_EQ(out.wDayOfWeek, 5);  // Friday
  EXPECT_EQ(out.wMinute, 59);
}

TEST_F(DatePickerTest, UserChoiceNotifiesTheChangeThenTheCloseUp) {
  DateTime_SetFormat(date, L"MMMM yyyy");
  SetDatePicker(date, 2007, 10, 31);
  ASSERT_EQ(Codes(), (std::vector<UINT>{DTN_DATETIMECHANGE, DTN_CLOSEUP}));
  EXPECT_EQ(log[0].id, kDateId);
  EXPECT_EQ(log[0].when.wYear, 2007);
  EXPECT_EQ(log[0].when.wMonth, 10);
  EXPECT_EQ(log[0].when.wDay, 31);
  EXPECT_EQ(log[0].when.wHour, 21);  // the calendar keeps the time of day
  EXPECT_EQ(log[0].pickerText, L"October 2007");
  EXPECT_EQ(log[1].pickerText, L"October 2007");

  // Spin buttons change the value without a calendar to close.
  log.clear();
  DateTime_SetFormat(time, L"hh:mm tt");
  SetDatePicker(time, 2006, 3, 7, 10, 30);
  ASSERT_EQ(Codes(), std::vector<UINT>{DTN_DATETIMECHANGE});
  EXPECT_EQ(log[0].id, kTimeId);
  EXPECT_EQ(log[0].pickerText, L"10:30 AM");
  DateTime_SetFormat(time, L"HH:mm");
  EXPECT_EQ(DatePickerText(time), L"10:30");
}

TEST_F(DatePickerTest, CalendarOpenedByATapReportsAPickAndItsClosing) {
  DateTime_SetFormat(date, L"MMMM yyyy");
  QWidget* picker = Driver::WidgetOf(date);
  const auto openCalendar = [&] {
    Driver::SendClick(picker, picker->width() - 5, picker->height() / 2);
    driver.Pump();
    return picker->findChild<QCalendarWidget*>();
  };
  QCalendarWidget* calendar = openCalendar();
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->selectedDate(), QDate(2006, 3, 7));
  EXPECT_EQ(calendar->locale().language(), QLocale::English);
  EXPECT_TRUE(log.empty());  // opening sends nothing

  emit calendar->clicked(QDate(2006, 4, 2));
  driver.Pump();
  ASSERT_EQ(Codes(), (std::vector<UINT>{DTN_DATETIMECHANGE, DTN_CLOSEUP}));
  EXPECT_EQ(log[0].pickerText, L"April 2006");
  EXPECT_EQ(picker->findChild<QCalendarWidget*>(), nullptr);

  // Closed without a pick: the close-up alone.
  log.clear();
  calendar = openCalendar();
  ASSERT_NE(calendar, nullptr);
  calendar->close();
  driver.Pump();
  EXPECT_EQ(Codes(), std::vector<UINT>{DTN_CLOSEUP});
  EXPECT_EQ(driver.Text(date), L"April 2006");
}

TEST_F(DatePickerTest, SpinButtonsStepTheFieldTappedLast) {
  DateTime_SetFormat(time, L"hh:mm tt");
  QWidget* picker = Driver::WidgetOf(time);
  const QFontMetrics metrics(picker->font());
  const QString shown = QString::fromStdWString(driver.Text(time));  // "09:05 PM"
  const auto tapField = [&](const QString& field) {
    const int start = static_cast<int>(shown.indexOf(field));
    const int x = 3 + metrics.horizontalAdvance(shown.left(start)) +
                  metrics.horizontalAdvance(field) / 2;
    Driver::SendClick(picker, x, picker->height() / 2);
    driver.Pump();
  };
  const auto tapArrow = [&](bool up) {
    Driver::SendClick(picker, picker->width() - 6, up ? 2 : picker->height() - 3);
    driver.Pump();
  };
  struct Case {
    const char* field;  // nullptr: the field chosen before
    bool up;
    const wchar_t* text;
  } const cases[] = {
      {nullptr, true, L"10:05 PM"},  // the first field to begin with
      {"05", true, L"10:06 PM"},     {nullptr, false, L"10:05 PM"},
      {"PM", true, L"10:05 AM"},     {"09", false, L"09:05 AM"},
  };
  for (const Case& c : cases) {
    log.clear();
    if (c.field) tapField(QString::fromLatin1(c.field));
    EXPECT_TRUE(log.empty()) << "tapping a field sends nothing";
    tapArrow(c.up);
    ASSERT_EQ(Codes(), std::vector<UINT>{DTN_DATETIMECHANGE}) << (c.field ? c.field : "-");
    EXPECT_EQ(log[0].pickerText, c.text) << (c.field ? c.field : "-");
  }
}

}  // namespace
}  // namespace ce::test
