// The contact and lead lists: the account filter over the account names, the order and the
// search prefix on the two-part names, and the remembered filter and search text.
#include "tests/customers/customer_screens.h"

namespace qv::testing {
namespace {

TEST_P(EachCustomerModule, TheAccountFilterOffersTheAccountsAndComparesExactly) {
  Add(AccountsStore, {AccountNamed(L"1", L"Zeta"), AccountNamed(L"2", L"acme"), AccountNamed(L"3", L"Beta")});
  Add(M().store, {CustomerRecord(M(), L"1", L"Ann", L"Lee", L"acme"),
                  CustomerRecord(M(), L"2", L"Bob", L"Ray"),
                  CustomerRecord(M(), L"3", L"Cy", L"Ito", L"ACME"),
                  CustomerRecord(M(), L"4", L"Di", L"Oz", L"Zeta")});
  Open(M());
  HWND filter = ListItem(M(), M().filter);
  EXPECT_EQ(driver.ComboItems(filter), (std::vector<std::wstring>{L"All", L"Unfiled", L"acme", L"Beta", L"Zeta"}));
  EXPECT_EQ(driver.ComboSelection(filter), 0);

  struct Case {
    std::wstring choice;
    std::vector<std::wstring> listed;
  };
  const Case cases[] = {
      {L"acme", {L"Ann Lee"}},
      {L"Unfiled", {L"Bob Ray"}},
      {L"Beta", {}},
      {L"All", {L"Ann Lee", L"Bob Ray", L"Cy Ito", L"Di Oz"}},
  };
  for (const Case& c : cases) {
    driver.PickComboItem(filter, c.choice);
    EXPECT_EQ(Listed(M()), c.listed) << c.choice;
  }
}

TEST_P(EachCustomerModule, TwoPartNamesSortAndSearchFromTheFirstName) {
  Add(M().store, {CustomerRecord(M(), L"1", L"JOAN", L"LEE"), CustomerRecord(M(), L"2", L"Mary", L"Jones"),
                  CustomerRecord(M(), L"3", L"J", L""), CustomerRecord(M(), L"4", L"John", L"Smith"),
                  CustomerRecord(M(), L"5", L"joan", L"lee")});
  Open(M());
  // "J " before "JOAN LEE"; two names equal but for case keep their store order.
  EXPECT_EQ(Listed(M()), (std::vector<std::wstring>{L"J ", L"JOAN LEE", L"joan lee", L"John Smith", L"Mary Jones"}));

  struct Case {
    std::wstring search;
    std::vector<std::wstring> listed;
  };
  const Case cases[] = {
      {L"jo", {L"JOAN LEE", L"joan lee", L"John Smith"}},
      {L"j ", {L"J "}},
      {L"smith", {}},          // a last name alone does not match
      {L"joan lee ", {}},      // longer than the name
      {L"", {L"J ", L"JOAN LEE", L"joan lee", L"John Smith", L"Mary Jones"}},
  };
  for (const Case& c : cases) {
    SetDlgItemTextW(*M().listWindow, M().search, L"");
    driver.Tap(ListItem(M(), M().search));
    driver.Type(c.search);
    EXPECT_EQ(Listed(M()), c.listed) << "search '" << std::string(c.search.begin(), c.search.end()) << "'";
  }
}

TEST_P(EachCustomerModule, TheFilterAndSearchOutliveTheFormAndGoWithCancel) {
  Add(AccountsStore, {AccountNamed(L"1", L"Acme"), AccountNamed(L"2", L"Beta")});
  Add(M().store, {CustomerRecord(M(), L"1", L"Jo", L"Acme", L"Acme"), CustomerRecord(M(), L"2", L"Jo", L"Beta", L"Beta"),
                  CustomerRecord(M(), L"3", L"Al", L"Acme", L"Acme")});
  Open(M());
  driver.PickComboItem(ListItem(M(), M().filter), L"Acme");
  driver.Tap(ListItem(M(), M().search));
  driver.Type(L"jo");
  const std::vector<std::wstring> narrowed{L"Jo Acme"};
  EXPECT_EQ(Listed(M()), narrowed);

  // Edit, then the form's Cancel: the list comes back as it was.
  RowCommand(M(), 0, 0);
  ASSERT_EQ(Shown(), *M().formWindow);
  driver.Tap(FormItem(M(), M().formCancel));
  ASSERT_EQ(Shown(), *M().listWindow);
  EXPECT_EQ(FilterChoice(M()), L"Acme");
  EXPECT_EQ(driver.Text(ListItem(M(), M().search)), L"jo");
  EXPECT_EQ(Listed(M()), narrowed);

  // View, then the record view's Close: the same; the view shows the tapped record under the
  // module's caption.
  RowCommand(M(), 0, 2);
  ASSERT_EQ(Shown(), RecordViewWindow);
  EXPECT_EQ(RecordViewModule, M().params->moduleCode);
  EXPECT_EQ(driver.Text(RecordViewWindow, IDC_VIEW_CAPTION), M().viewCaption);
  EXPECT_EQ(*M().params->selectedKey, L"Jo Acme");
  driver.Tap(RecordViewWindow, IDC_VIEW_CLOSE);
  ASSERT_EQ(Shown(), *M().listWindow);
  EXPECT_EQ(FilterChoice(M()), L"Acme");
  EXPECT_EQ(driver.Text(ListItem(M(), M().search)), L"jo");
  EXPECT_EQ(Listed(M()), narrowed);

  // New and Save: the same.
  driver.Tap(ListItem(M(), M().newButton));
  TypeName(M(), L"Jo", L"New");
  driver.Tap(FormItem(M(), M().save));
  EXPECT_EQ(FilterChoice(M()), L"Acme");
  EXPECT_EQ(Listed(M()), narrowed);  // saved as "Unfiled": filtered out

  // The list's Cancel forgets both; home opens the list on "All" with no search.
  driver.Tap(ListItem(M(), M().listCancel));
  ASSERT_EQ(Shown(), HomeWindow);
  EXPECT_TRUE(driver.MenuBarButtonEnabled(IDM_REMINDER));
  Open(M());
  EXPECT_EQ(FilterChoice(M()), L"All");
  EXPECT_EQ(driver.Text(ListItem(M(), M().search)), L"");
  EXPECT_EQ(Listed(M()), (std::vector<std::wstring>{L"Al Acme", L"Jo Acme", L"Jo Beta", L"Jo New"}));
  EXPECT_EQ(RecordViewModule, 0);
}

// The row popup and the Export popup: their items, in order, numbered from the module's base.
TEST_P(EachCustomerModule, ThePopupCommandsCountFromTheModulesBase) {
  Add(M().store, {CustomerRecord(M(), L"1", L"Ann", L"Lee")});
  Open(M());
  driver.DismissPopupMenu();
  ce::test::TapListRow(ListItem(M(), M().list), 0);
  EXPECT_EQ(LastPopupItems(driver, M().commandBase), kRowPopupItems);
  driver.DismissPopupMenu();
  driver.Tap(ListItem(M(), M().exportButton));
  EXPECT_EQ(LastPopupItems(driver, M().commandBase), kExportPopupItems);
  EXPECT_EQ(Shown(), *M().listWindow);
}

}  // namespace
}  // namespace qv::testing
