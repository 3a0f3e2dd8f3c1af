// The appointment screens through the driver: their control ids, appointment records seeded
// through the store layer, and a fixture that starts the program at a set time with the
// module's run-long state as in a new run.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/date_text.h"
#include "modules/service/appointments/appointments.h"
#include "platform/objectstore.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "screens/list_family.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/seeded_records.h"

namespace qv::testing {

using namespace ce;

// The list (dialog 155).
constexpr int kList = 1360, kNew = 1357, kClear = 1358, kCancel = 1359, kExport = 1538, kSearch = 1384,
              kTypeFilter = 1385, kMode = 1386, kPicker = 1387, kHiddenPicker = 1388, kBase = 20100;
// The form (dialog 156).
constexpr int kTabs = 1356, kSave = 1354, kFormCancel = 1355, kSubject = 1362, kType = 1363, kDate = 1366,
              kFrom = 1377, kTo = 1381, kR1 = 1378, kR2 = 1382, kR1Minutes = 1383, kR2Minutes = 1385,
              kR1Words = 1380, kR2Words = 1384, kContact = 1370, kTeam = 1372, kAssigned = 1373,
              kDescription = 1374;
constexpr int kHomeRow = 9;

// An appointment as the form stores it: the date with its keys, the times, and each reminder
// off (minutes "") or on with its minutes and alarm.
struct Meeting {
  std::wstring number, subject, type = L"Appointment";
  int year = 2006, month = 3, day = 1;
  std::wstring from = L"09:00", to = L"10:00";
  std::wstring r1Minutes, r1Alarm, r2Minutes, r2Alarm;
  std::wstring contact, team, member, description;
};

// An appointment of the day with both reminders off, from 09:00 to 10:00.
inline Meeting Dated(const std::wstring& number, const std::wstring& subject, int year, int month, int day,
                     const std::wstring& type = L"Appointment") {
  Meeting m;
  m.number = number;
  m.subject = subject;
  m.type = type;
  m.year = year;
  m.month = month;
  m.day = day;
  return m;
}

inline RecordValues AppointmentRecord(const Meeting& a) {
  const SYSTEMTIME date = ce::test::DateTime(a.year, a.month, a.day);
  return {a.number,        a.subject,   a.type,        DateText(date),
          SortKeyText(date), MonthKeyText(date), a.from, a.to,
          a.r1Minutes.empty() ? L"No" : L"Yes", a.r2Minutes.empty() ? L"No" : L"Yes",
          a.r1Alarm,        a.r2Alarm,   a.r1Minutes,   a.r2Minutes,
          a.contact,        a.team,      a.member,      a.description};
}

inline void AddMeetings(const std::vector<Meeting>& meetings) {
  std::vector<RecordValues> records;
  for (const Meeting& m : meetings) records.push_back(AppointmentRecord(m));
  Add(AppointmentStore, records);
}

class AppointmentScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ce::CloseObjectStore();  // the store of an earlier test's device folder
    ResetRememberedListState(AppointmentScreenParams);
    AppointmentSelectedSubject.clear();
    AppointmentSelectedNumber.clear();
    AppointmentNumberCounter = 0;
    AppointmentListDate = {};
    AppointmentListDateSet = false;
    driver.SetClock(2006, 3, 1, 0, 10);
    driver.Start(WinMain, ProgramResources());
  }
  void TearDown() override { ce::CloseObjectStore(); }

  HWND Shown() { return driver.ShownDialog(); }
  HWND ListItem(int id) { return GetDlgItem(AppointmentListWindow, id); }
  HWND FormItem(int id) { return GetDlgItem(AppointmentFormWindow, id); }

  void OpenFromHome() { ce::test::TapListRow(GetDlgItem(HomeWindow, 1001), kHomeRow); }
  // A new form: from home while the store is empty, else from the list's New.
  void OpenNewForm() {
    if (Shown() == HomeWindow)
      OpenFromHome();
    else
      driver.Tap(ListItem(kNew));
  }

  // The form's subject typed key by key into the emptied edit.
  void TypeSubject(const std::wstring& text) {
    SetDlgItemTextW(AppointmentFormWindow, kSubject, L"");
    driver.Tap(FormItem(kSubject));
    driver.Type(text);
  }

  // Every column of every row, hidden number included, joined by "|".
  std::vector<std::wstring> Rows() {
    std::vector<std::wstring> out;
    for (const auto& row : ce::test::ListRows(ListItem(kList))) {
      std::wstring joined;
      for (const std::wstring& text : row.texts) joined += (joined.empty() ? L"" : L"|") + text;
      out.push_back(joined);
    }
    return out;
  }
  std::vector<std::wstring> Listed() {
    std::vector<std::wstring> out;
    for (const auto& row : ce::test::ListRows(ListItem(kList))) out.push_back(row.texts.at(0));
    return out;
  }
  std::wstring Choice(HWND combo) {
    int at = driver.ComboSelection(combo);
    return at < 0 ? L"" : driver.ComboItems(combo).at(static_cast<std::size_t>(at));
  }

  // Taps a row and picks a command of its popup (an offset from 20100); `then` queues the
  // answers that follow it.
  void RowCommand(int row, int offset, const std::function<void()>& then = {}) {
    driver.AnswerPopupMenu(static_cast<UINT>(kBase + offset));
    if (then) then();
    ce::test::TapListRow(ListItem(kList), row);
  }

  ce::test::Driver driver;
};

}  // namespace qv::testing
