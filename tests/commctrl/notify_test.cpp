// Which calls notify the parent: the program's setters send nothing, a user's action sends
// exactly its notification; and the tab strip as the forms set it up.
#include <QTabBar>
#include <functional>

#include "fixture.h"

namespace ce::test {
namespace {

using NotifyTest = CommonControlsTest;

// Each test runs a call the program makes or an action a user takes, then compares what the dialog
// procedure recorded in log with a table. The log is cleared before each checked action, so that
// setup and earlier cases do not count. Control state carries over from case to case, which makes
// the order of the tables part of the test. AddTabs numbers its captions from 0 on every call, so
// a second call puts its tabs in front of those already there.
void AddTabs(HWND tab, std::initializer_list<const wchar_t*> captions) {
  int index = 0;
  for (const wchar_t* caption : captions) {
    TCITEMW item;
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(caption);
    TabCtrl_InsertItem(tab, index++, &item);
  }
}

TEST_F(NotifyTest, SettersSendNothingAndUserActionsNotify) {
  FillList(list, {L"Accounts", L"Contacts"});
  AddTabs(tab, {L"Account", L"Address", L"Other"});
  // Order matters: the setter selects tab 2, so tapping tab 1 is a change and tapping it again is
  // not. A picked date also reports the closing of the calendar; the time picker reports the
  // change alone.
  struct Case {
    const char* action;
    std::function<void(NotifyTest&)> run;
    std::vector<UINT> codes;
  } const cases[] = {
      {"TCM_SETCURSEL", [](NotifyTest& t) { TabCtrl_SetCurSel(t.tab, 2); }, {}},
      {"DTM_SETSYSTEMTIME",
       [](NotifyTest& t) {
         const SYSTEMTIME when = DateTime(2006, 5, 1);
         DateTime_SetSystemtime(t.date, GDT_VALID, &when);
       },
       {}},
      {"DTM_SETFORMATW", [](NotifyTest& t) { DateTime_SetFormat(t.date, L"MMMM yyyy"); }, {}},
      {"list items changed", [](NotifyTest& t) { ListView_SetItemText(t.list, 0, 0, L"Leads"); }, {}},
      {"tab tapped", [](NotifyTest& t) { SwitchTab(t.tab, 1); }, {TCN_SELCHANGE}},
      {"selected tab tapped again", [](NotifyTest& t) { SwitchTab(t.tab, 1); }, {}},
      {"row tapped", [](NotifyTest& t) { TapListRow(t.list, 1); }, {NM_CLICK}},
      {"date picked", [](NotifyTest& t) { SetDatePicker(t.date, 2006, 6, 2); },
       {DTN_DATETIMECHANGE, DTN_CLOSEUP}},
      {"time spun", [](NotifyTest& t) { SetDatePicker(t.time, 2006, 6, 2, 8, 15); },
       {DTN_DATETIMECHANGE}},
  };
  for (const Case& c : cases) {
    log.clear();
    c.run(*this);
    // Delivers whatever is still queued, so a late notification is counted against the case that
    // caused it.
    driver.Pump();
    EXPECT_EQ(Codes(), c.codes) << c.action;
  }
}

TEST_F(NotifyTest, TabChoiceIsSelectedWhenItsNotificationArrives) {
  AddTabs(tab, {L"Contact", L"Address", L"Other", L"Description"});
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 0);  // the first tab inserted is selected
  EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 4);
  // The second tap on tab 0 finds it already selected and must stay silent.
  struct Case {
    int tapped;
    int notifiedTab;  // -1: no notification
  } const cases[] = {{2, 2}, {3, 3}, {0, 0}, {0, -1}, {1, 1}};
  for (const Case& c : cases) {
    log.clear();
    SwitchTab(tab, c.tapped);
    if (c.notifiedTab < 0) {
      EXPECT_TRUE(log.empty()) << "tab " << c.tapped;
    } else {
      ASSERT_EQ(log.size(), 1u) << "tab " << c.tapped;
      EXPECT_EQ(log[0].id, kTabId);
      // This value was read while the notification was being handled, so it shows that the
      // selection changes before the parent is told.
      EXPECT_EQ(log[0].tab, c.notifiedTab);
    }
    EXPECT_EQ(TabCtrl_GetCurSel(tab), c.tapped);
  }
  // The last case above left tab 1 selected.
  EXPECT_EQ(TabCtrl_SetCurSel(tab, 3), 1);   // returns the previous tab
  EXPECT_EQ(TabCtrl_SetCurSel(tab, 9), -1);  // no such tab: nothing changes
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 3);
}

TEST_F(NotifyTest, TabsStandAlongTheBottomInTheSizesTheFormsSet) {
  SendMessageW(tab, CCM_SETVERSION, 0x20C, 0);
  EXPECT_EQ(SendMessageW(tab, CCM_GETVERSION, 0, 0), 0x20C);
  auto* bar = qobject_cast<QTabBar*>(Driver::WidgetOf(tab));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->shape(), QTabBar::RoundedSouth);
  AddTabs(tab, {L"Appointment", L"Description"});
  struct Case {
    int padding;
  } const cases[] = {{3}, {7}, {9}, {30}};
  for (const Case& c : cases) {
    // Only the height of 20 takes effect here. The width follows the caption plus the padding on
    // both sides, so padding 7 adds 14 pixels to the text and the 50 does not show.
    TabCtrl_SetItemSize(tab, 50, 20);
    TabCtrl_SetPadding(tab, c.padding, 3);
    for (int i = 0; i < 2; ++i) {
      const QRect r = bar->tabRect(i);
      EXPECT_EQ(r.height(), 20) << "padding " << c.padding;
      EXPECT_EQ(r.width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + 2 * c.padding)
          << "padding " << c.padding << " tab " << i;
    }
  }
  // A strip too narrow for its tabs scrolls; a tab out of view is still reached.
  AddTabs(tab, {L"Reminder one", L"Reminder two", L"Contact details"});
  log.clear();
  // The three new tabs went in at 0 to 2, so index 4 is now "Description", the last tab of the
  // strip.
  SwitchTab(tab, 4);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].tab, 4);
  SwitchTab(tab, 0);
  EXPECT_EQ(TabCtrl_GetCurSel(tab), 0);
}

}  // namespace
}  // namespace ce::test
