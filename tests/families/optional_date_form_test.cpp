// The form family's optional dates on an edit load: the box is ticked when a date is stored,
// and the picker shows exactly while its box is ticked and its tab is the one shown, also for
// a field on the first tab, which is shown before any tab change.
#include "platform/commctrl.h"
#include "screens/form_family.h"
#include "tests/families/test_modules.h"

namespace qv::testing {
namespace {

// A form of the tests' own over Quorvel_Cases: the key (property 2) and an optional date on
// tab 0 (property 3), another optional date on tab 1 (property 4).
constexpr int kTabs = 1300, kSave = 1301, kCancel = 1302, kKey = 1303, kFirstBox = 1304, kFirstPicker = 1305,
              kSecondBox = 1306, kSecondPicker = 1307;

struct FormState {
  int formMode = 0;
  std::wstring selectedKey, selectedNumber, team, member, search;
};
FormState Form;

ModuleScreenParams MakeFormParams() {
  using namespace rows;
  ModuleScreenParams m;
  m.storeName = CasesStore;
  m.propertyCount = 4;
  m.moduleCode = 97;
  m.keyProperty = 2;
  m.sortProperty = 2;
  m.searchText = &Form.search;
  m.selectedKey = &Form.selectedKey;
  m.selectedNumber = &Form.selectedNumber;
  m.formMode = &Form.formMode;
  m.tabControlId = kTabs;
  m.saveId = kSave;
  m.formCancelId = kCancel;
  m.tabCaptions = {L"Case", L"Dates"};
  m.fields = {Edit(kKey, 0, 2), OptionalDate(kFirstBox, kFirstPicker, 0, 3),
              OptionalDate(kSecondBox, kSecondPicker, 1, 4)};
  m.keyControl = kKey;
  m.formTeamName = &Form.team;
  m.formMemberName = &Form.member;
  return m;
}
const ModuleScreenParams FormParams = MakeFormParams();

constexpr auto FormItems = std::to_array<DLGITEMTEMPLATEW>({
    resources::FormTabsItem(kTabs),
    resources::EditItem(kKey, 40, 5, 100, 12),
    resources::CheckBoxItem(kFirstBox, 5, 22, 10, 10),
    resources::HiddenDatePickerItem(kFirstPicker, 40, 22, 100, 12),
    resources::CheckBoxItem(kSecondBox, 5, 22, 10, 10),
    resources::HiddenDatePickerItem(kSecondPicker, 40, 22, 100, 12),
    resources::ButtonItem(kSave, L"Save", 40, 120),
    resources::ButtonItem(kCancel, L"Cancel", 90, 120),
});
const DLGTEMPLATEW FormDialog = resources::ScreenTemplate(FormItems);

BOOL FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ModuleFormProc(FormParams, dialog, message, wParam, lParam);
}

RecordValues CaseRecord(const std::wstring& first, const std::wstring& second) {
  return {L"1", L"Leak", first, second};
}

class OptionalDateLoad : public FamilyListScreens {
 protected:
  // Opens the form in edit mode on the stored case, as the list's Edit does.
  HWND OpenEdit() {
    DestroyWindow(driver.ShownDialog());
    Form = FormState{};
    Form.formMode = 1;
    Form.selectedKey = L"Leak";
    Form.selectedNumber = L"1";
    list = CreateDialogIndirectParamW(AppInstance, &FormDialog, MainWindow, FormProc, 0);
    driver.Pump();
    return list;
  }
};

TEST_F(OptionalDateLoad, ThePickerFollowsTheBoxOnTheShownTab) {
  struct Case {
    const char* what;
    std::wstring first, second;
    bool firstTicked, secondTicked;
  };
  const Case cases[] = {
      {"both dates stored", L"03/10/2024", L"04/02/2024", true, true},
      {"only the first", L"03/10/2024", L"", true, false},
      {"only the second", L"", L"04/02/2024", false, true},
      {"none", L"", L"", false, false},
  };
  for (const Case& c : cases) {
    Add(CasesStore, {CaseRecord(c.first, c.second)});
    OpenEdit();
    // Tab 0 is shown: its picker shows when its box is ticked; tab 1's stays hidden.
    EXPECT_EQ(driver.Checked(Item(kFirstBox)), c.firstTicked) << c.what;
    EXPECT_EQ(driver.Visible(Item(kFirstPicker)), c.firstTicked) << c.what;
    EXPECT_FALSE(driver.Visible(Item(kSecondPicker))) << c.what;
    if (c.firstTicked) {
      EXPECT_EQ(ce::test::DatePickerValue(Item(kFirstPicker)).wDay, 10) << c.what;
    }
    // Tab 1: the other way round.
    ce::test::SwitchTab(Item(kTabs), 1);
    EXPECT_FALSE(driver.Visible(Item(kFirstPicker))) << c.what;
    EXPECT_EQ(driver.Checked(Item(kSecondBox)), c.secondTicked) << c.what;
    EXPECT_EQ(driver.Visible(Item(kSecondPicker)), c.secondTicked) << c.what;
    // Back on tab 0 it shows as it did after the load.
    ce::test::SwitchTab(Item(kTabs), 0);
    EXPECT_EQ(driver.Visible(Item(kFirstPicker)), c.firstTicked) << c.what;
    DestroyWindow(list);
    ASSERT_TRUE(StorePass(CasesStore, [](ObjectId, RecordValues&) { return PassAction::Delete; }));
  }
}

}  // namespace
}  // namespace qv::testing
