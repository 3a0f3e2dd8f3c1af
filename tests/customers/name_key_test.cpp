// The full name of contacts and leads: the first name, one blank and the last name. What a new
// record stores, the typing limits, the blank test on the first name, and the duplicate check
// with the focus back in the first name.
#include "tests/customers/customer_screens.h"

namespace qv::testing {
namespace {

// A new record saved with only "Ann" typed: every stored property, by module.
struct FirstNameOnly {
  const CustomerModule* module;
  std::vector<std::pair<int, std::wstring>> stored;  // (property, text); all others ""
};

const FirstNameOnly kFirstNameOnly[] = {
    {&kContacts, {{1, L"1"}, {2, L"Mr."}, {3, L"Ann "}, {4, L"Ann"}, {6, L"Unfiled"}, {7, L"- None -"}}},
    {&kLeads,
     {{1, L"1"}, {2, L"- None -"}, {5, L"Mr."}, {6, L"Ann "}, {7, L"Ann"}, {9, L"Unfiled"}, {12, L"- None -"}}},
};

class NewRecordWithAFirstNameOnly : public CustomerScreens,
                                    public ::testing::WithParamInterface<FirstNameOnly> {};

TEST_P(NewRecordWithAFirstNameOnly, StoresTheDefaultsAndListsTheNameWithItsBlank) {
  const CustomerModule& m = *GetParam().module;
  Open(m);
  ASSERT_EQ(Shown(), *m.formWindow);  // an empty store opens the form
  TypeInto(m, m.firstName, L"Ann");
  driver.Tap(FormItem(m, m.save));

  RecordValues expected(static_cast<std::size_t>(m.propertyCount));
  for (const auto& [property, text] : GetParam().stored) expected[static_cast<std::size_t>(property) - 1] = text;
  EXPECT_EQ(ReadAllRecords(m.store), std::vector<RecordValues>{expected});
  ASSERT_EQ(Shown(), *m.listWindow);
  EXPECT_EQ(Listed(m), std::vector<std::wstring>{L"Ann "});
  EXPECT_TRUE(driver.MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Customers, NewRecordWithAFirstNameOnly, ::testing::ValuesIn(kFirstNameOnly),
                         [](const auto& info) { return std::string(info.param.module->name); });

TEST_P(EachCustomerModule, TwentyAndTwentyCharactersMakeAKeyOfFortyOne) {
  Open(M());
  TypeInto(M(), M().firstName, std::wstring(21, L'f'));  // the 21st is refused
  TypeInto(M(), M().lastName, std::wstring(21, L'l'));
  EXPECT_EQ(driver.Text(FormItem(M(), M().firstName)), std::wstring(20, L'f'));
  EXPECT_EQ(driver.Text(FormItem(M(), M().lastName)), std::wstring(20, L'l'));
  driver.Tap(FormItem(M(), M().save));
  const std::wstring key = std::wstring(20, L'f') + L" " + std::wstring(20, L'l');
  EXPECT_EQ(Column(M().store, M().keyProperty), std::vector<std::wstring>{key});
  EXPECT_EQ(Listed(M()), std::vector<std::wstring>{key});
}

TEST_P(EachCustomerModule, ABlankFirstNameSavesNothingALeadingBlankIsKept) {
  Open(M());
  TypeName(M(), L"   ", L"Lee");
  driver.Tap(FormItem(M(), M().save));
  EXPECT_EQ(Shown(), *M().formWindow);
  EXPECT_TRUE(driver.MessageBoxes().empty());
  EXPECT_TRUE(ReadAllRecords(M().store).empty());

  TypeName(M(), L" Ann", L"");
  driver.Tap(FormItem(M(), M().save));
  EXPECT_EQ(Column(M().store, M().keyProperty), std::vector<std::wstring>{L" Ann "});
  EXPECT_EQ(Column(M().store, M().firstProperty), std::vector<std::wstring>{L" Ann"});
}

TEST_P(EachCustomerModule, ADuplicateFullNameIsRefusedACaseOnlyRenameIsNot) {
  Add(M().store, {CustomerRecord(M(), L"1", L"Ann", L"Lee"), CustomerRecord(M(), L"2", L"Bob", L"Ray")});
  Open(M());
  driver.Tap(ListItem(M(), M().newButton));
  // Refused from another tab too: the first name still gets the focus.
  TypeName(M(), L"ann", L"lee");
  ce::test::SwitchTab(FormItem(M(), M().tabs), 2);
  driver.AnswerMessageBox(IDOK);
  driver.Tap(FormItem(M(), M().save));
  ASSERT_EQ(Shown(), *M().formWindow);
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes().back().text, M().duplicateMessage);
  EXPECT_EQ(driver.MessageBoxes().back().caption, L"Quorvel Manager");
  EXPECT_EQ(driver.MessageBoxes().back().Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(driver.Focus(), FormItem(M(), M().firstName));
  EXPECT_EQ(driver.Selection(FormItem(M(), M().firstName)), std::make_pair(0, 3));
  EXPECT_EQ(ReadAllRecords(M().store).size(), 2u);

  // "ann" with another last name is a name of its own.
  ce::test::SwitchTab(FormItem(M(), M().tabs), 0);
  TypeInto(M(), M().lastName, L"Leeds");
  driver.Tap(FormItem(M(), M().save));
  EXPECT_EQ(Listed(M()), (std::vector<std::wstring>{L"Ann Lee", L"ann Leeds", L"Bob Ray"}));

  // Editing Ann Lee to ANN LEE is no duplicate; editing Bob Ray to ann lee is one.
  RowCommand(M(), 0, 0);
  ASSERT_EQ(Shown(), *M().formWindow);
  EXPECT_EQ(driver.Text(FormItem(M(), M().firstName)), L"Ann");
  EXPECT_EQ(driver.Text(FormItem(M(), M().lastName)), L"Lee");
  TypeName(M(), L"ANN", L"LEE");
  driver.Tap(FormItem(M(), M().save));
  EXPECT_EQ(Listed(M()), (std::vector<std::wstring>{L"ANN LEE", L"ann Leeds", L"Bob Ray"}));
  EXPECT_EQ(Column(M().store, 1), (std::vector<std::wstring>{L"1", L"2", L"3"}));

  RowCommand(M(), 2, 0);
  TypeName(M(), L"ann", L"lee");
  driver.AnswerMessageBox(IDOK);
  driver.Tap(FormItem(M(), M().save));
  EXPECT_EQ(driver.MessageBoxes().back().text, M().duplicateMessage);
  EXPECT_EQ(Column(M().store, M().keyProperty), (std::vector<std::wstring>{L"ANN LEE", L"Bob Ray", L"ann Leeds"}));
}

INSTANTIATE_TEST_SUITE_P(Customers, EachCustomerModule, ::testing::Values(&kContacts, &kLeads), ModuleName);

}  // namespace
}  // namespace qv::testing
