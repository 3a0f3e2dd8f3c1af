// A dated list: rows ordered by the date sort key with the date in a second column, the date
// filter's three modes with its picker, the list date and mode remembered across screens, two
// name filters together, Clear, and the listed records found by sort key and number.
#include "screens/list_fill.h"
#include "tests/families/test_modules.h"

namespace qv::testing {
namespace {

class DatedList : public FamilyListScreens {
 protected:
  void SetUp() override {
    FamilyListScreens::SetUp();  // today is 03/15/2024
    Add(AccountsStore, {Named(L"Acme", 2, 26), Named(L"Beta", 2, 26)});
    Add(ProductsStore, {Named(L"Bolt", 2, 30)});
    Add(OrdersStore, {Deal(L"1", L"zinc", 2024, 3, 20, L"Acme", L"Bolt"), Deal(L"2", L"iron", 2024, 3, 10, L"Acme"),
                      Deal(L"3", L"gold", 2024, 4, 2, L"Beta", L"Bolt"), Deal(L"4", L"Tin", 2024, 3, 10),
                      Deal(L"5", L"lead", 2023, 3, 15, L"Acme", L"Bolt"), Deal(L"6", L"salt", 2024, 3, 15, L"Beta")});
  }
  HWND Picker() { return Item(kDealPicker); }
  std::wstring PickerText() { return ce::test::DatePickerText(Picker()); }
};

TEST_F(DatedList, OpensOnThisMonthSortedByDateWithTheDateBesideTheSubject) {
  OpenDeals();
  EXPECT_EQ(driver.ComboItems(Item(kDealMode)), (std::vector<std::wstring>{L"All", L"Month", L"Date"}));
  EXPECT_EQ(Choice(kDealMode), L"Month");
  EXPECT_TRUE(driver.Visible(Picker()));
  EXPECT_FALSE(driver.Visible(Item(kDealHidden)));
  EXPECT_EQ(PickerText(), L"March 2024");
  // Oldest first; the two orders of 03/10 in store order, whatever their subjects.
  EXPECT_EQ(Rows(kDealList), (std::vector<std::wstring>{L"iron|03/10/2024|2", L"Tin|03/10/2024|4",
                                                        L"salt|03/15/2024|6", L"zinc|03/20/2024|1"}));
  EXPECT_EQ(Deals.rowKeys, (std::vector<std::wstring>{L"2024/03/10", L"2024/03/10", L"2024/03/15", L"2024/03/20"}));
  EXPECT_EQ(Deals.rowNumbers, (std::vector<std::wstring>{L"2", L"4", L"6", L"1"}));

  // A tap hands over the subject and the hidden number.
  driver.DismissPopupMenu();
  ce::test::TapListRow(Item(kDealList), 1);
  EXPECT_EQ(Deals.selectedKey, L"Tin");
  EXPECT_EQ(Deals.selectedNumber, L"4");
}

TEST_F(DatedList, TheModesAndThePickerChooseTheDatesListed) {
  OpenDeals();
  struct Step {
    const char* what;
    std::function<void()> act;
    bool pickerShown;
    std::wstring pickerText;  // when shown
    std::vector<std::wstring> listed;
  };
  const Step steps[] = {
      {"another month in the picker", [&] { ce::test::SetDatePicker(Picker(), 2024, 4, 9); }, true,
       L"April 2024", {L"gold"}},
      {"Month again: back to today's month", [&] { driver.PickComboItem(Item(kDealMode), L"Month"); }, true,
       L"March 2024", {L"iron", L"Tin", L"salt", L"zinc"}},
      {"Date: today", [&] { driver.PickComboItem(Item(kDealMode), L"Date"); }, true, L"03/15/2024", {L"salt"}},
      {"another day", [&] { ce::test::SetDatePicker(Picker(), 2024, 3, 10); }, true, L"03/10/2024",
       {L"iron", L"Tin"}},
      {"Date reopened without a change: today again", [&] { driver.OpenCloseCombo(Item(kDealMode)); }, true,
       L"03/15/2024", {L"salt"}},
      {"All: every date, the picker hidden", [&] { driver.PickComboItem(Item(kDealMode), L"All"); }, false, L"",
       {L"lead", L"iron", L"Tin", L"salt", L"zinc", L"gold"}},
      {"with the account Acme", [&] { driver.PickComboItem(Item(kDealAccount), L"Acme"); }, false, L"",
       {L"lead", L"iron", L"zinc"}},
      {"and the product Bolt", [&] { driver.PickComboItem(Item(kDealProduct), L"Bolt"); }, false, L"",
       {L"lead", L"zinc"}},
      {"and a search", [&] { Search(kDealSearch, L"Z"); }, false, L"", {L"zinc"}},
      {"and Month: today's month", [&] { driver.PickComboItem(Item(kDealMode), L"Month"); }, true, L"March 2024",
       {L"zinc"}},
      {"account Unfiled, product All, no search",
       [&] {
         driver.PickComboItem(Item(kDealAccount), L"Unfiled");
         driver.PickComboItem(Item(kDealProduct), L"All");
         Search(kDealSearch, L"");
       },
       true, L"March 2024", {L"Tin"}},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(driver.Visible(Picker()), s.pickerShown) << s.what;
    if (s.pickerShown) {
      EXPECT_EQ(PickerText(), s.pickerText) << s.what;
    }
    EXPECT_EQ(Listed(kDealList), s.listed) << s.what;
  }
}

TEST_F(DatedList, TheModeAndTheListDateOutliveTheScreenAndHomeGoesBackToMonth) {
  OpenDeals();
  driver.PickComboItem(Item(kDealMode), L"Date");
  ce::test::SetDatePicker(Picker(), 2024, 3, 10);
  driver.PickComboItem(Item(kDealAccount), L"Acme");

  // New keeps the picker's date; the form's return shows the mode, the day and the filter.
  Tap(kDealNew);
  OpenDeals(false);
  EXPECT_EQ(Choice(kDealMode), L"Date");
  EXPECT_EQ(PickerText(), L"03/10/2024");
  EXPECT_EQ(Choice(kDealAccount), L"Acme");
  EXPECT_EQ(Listed(kDealList), (std::vector<std::wstring>{L"iron"}));

  // A day chosen but not kept by New, Edit, View or Delete is not remembered; Cancel resets
  // the mode and home opens on "Month" of the day kept last.
  ce::test::SetDatePicker(Picker(), 2024, 4, 2);
  Tap(kDealCancel);
  EXPECT_EQ(driver.ShownDialog(), HomeWindow);
  EXPECT_EQ(Deals.mode, 1);
  OpenDeals(true);
  EXPECT_EQ(Choice(kDealMode), L"Month");
  EXPECT_EQ(Choice(kDealAccount), L"All");
  EXPECT_EQ(PickerText(), L"March 2024");
  EXPECT_EQ(ce::test::DatePickerValue(Picker()).wDay, 10);

  // Delete keeps the date too, whatever the answer.
  ce::test::SetDatePicker(Picker(), 2024, 4, 2);
  RowCommand(kDealList, kDealBase, 0, 1, IDNO);
  OpenDeals(true);
  EXPECT_EQ(PickerText(), L"April 2024");
  EXPECT_EQ(Listed(kDealList), (std::vector<std::wstring>{L"gold"}));
}

TEST_F(DatedList, ClearShowsAllAndMonthAndTheFormBringsTheChoicesBack) {
  OpenDeals();
  driver.PickComboItem(Item(kDealProduct), L"Bolt");
  driver.PickComboItem(Item(kDealMode), L"Date");
  ce::test::SetDatePicker(Picker(), 2024, 3, 20);
  driver.AnswerMessageBox(IDYES);
  Tap(kDealClear);
  EXPECT_TRUE(ReadAllRecords(OrdersStore).empty());
  EXPECT_EQ(Choice(kDealProduct), L"All");
  EXPECT_EQ(Choice(kDealMode), L"Month");
  EXPECT_TRUE(driver.Visible(Picker()));
  EXPECT_EQ(PickerText(), L"March 2024");
  EXPECT_FALSE(driver.Enabled(Item(kDealClear)));
  EXPECT_FALSE(driver.Enabled(Item(kDealExport)));

  // The list that the form makes next comes back with the product and the date mode; its day
  // is the one kept last (none yet: today).
  Add(OrdersStore, {Deal(L"1", L"nail", 2024, 3, 15, L"Beta", L"Bolt"), Deal(L"2", L"wire", 2024, 3, 15)});
  OpenDeals(false);
  EXPECT_EQ(Choice(kDealProduct), L"Bolt");
  EXPECT_EQ(Choice(kDealMode), L"Date");
  EXPECT_EQ(PickerText(), L"03/15/2024");
  EXPECT_EQ(Listed(kDealList), (std::vector<std::wstring>{L"nail"}));
}

TEST_F(DatedList, TheListedRecordsAreFoundBySortKeyAndNumberInListOrder) {
  Deals.mode = 0;
  Deals.accountText = L"All";
  Deals.productText = L"All";
  FillModuleRows(DealsParams, false);
  std::vector<std::wstring> got;
  for (const RecordValues& r : ListedModuleRecords(DealsParams)) got.push_back(r[1] + L"/" + r[0]);
  EXPECT_EQ(got, (std::vector<std::wstring>{L"lead/5", L"iron/2", L"Tin/4", L"salt/6", L"zinc/1", L"gold/3"}));
}

}  // namespace
}  // namespace qv::testing
