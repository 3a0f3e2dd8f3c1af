// The opportunity and product forms: every control on its tab with its typing limit and fixed
// list, the record a new form stores, the opportunity's optional close date, typed choices and
// absent checks, and the product's name checks, contact box and e-mail.
#include "tests/opportunities_products/pipeline_screens.h"

namespace qv::testing {
namespace {

struct FormLayout {
  const PipelineModule* module;
  TabLayout tabs;
  // The fixed boxes: their items in order, and the item chosen when the form opens (-1: none).
  struct Fixed {
    int id;
    std::vector<std::wstring> items;
    int chosen;
  };
  std::vector<Fixed> fixedBoxes;
};

const std::vector<std::wstring> kTypes{L"- None -", L"Existing Business", L"New Business"};
const std::vector<std::wstring> kLeadSources{
    L"- None -",   L"Cold Call",   L"Existing Customer", L"Self Generated", L"Employee",
    L"Partner",    L"Public Relations", L"Conference",  L"Direct Mail",    L"Trade Show",
    L"Website",    L"Word of Mouth",    L"Others"};
const std::vector<std::wstring> kStages{
    L"Prospecting",     L"Qualification",       L"Need Analysis",        L"Value Proposition",
    L"Decision Makers", L"Perception Analysis", L"Proposal/Price Quote", L"Negotiation/Review",
    L"Closed Won",      L"Closed Loss"};

const FormLayout kFormLayouts[] = {
    {&kOpportunities,
     {{{1001, 50}, {1195}, {1196}, {1197}, {1199}, {1200}, {1201}, {1202}},
      {{1204, 50}, {1205}, {1207, 50}, {1208, 50}, {1209}, {1210}, {1211}, {1212}, {1213}, {1214}, {1215}},
      {{1289}, {1290}, {1198, 500}, {1291}, {1292}, {1293}}},
     {{1196, kTypes, 0}, {1197, kLeadSources, 0}, {1209, kStages, -1}}},
    {&kProducts,
     {{{1396, 50}, {1398}, {1071, 50}, {1400, 50}, {1401}, {1397}, {1399}, {1403}, {1404}, {1405}},
      {{1407, 150}, {1434, 50}, {1435, 50}, {1432, 50}, {1436, 50}, {1408}, {1437}, {1438}, {1433}, {1439}},
      {{1402, 50}, {1072, 50}, {1073, 50}, {1409, 50}, {1410, 50}, {1406}, {1424}, {1425}, {1284}, {1411}},
      {{1416}, {1415}, {1417, 500}, {1414}, {1413}, {1412}}},
     {}},
};

void PrintTo(const FormLayout& layout, std::ostream* out) { *out << layout.module->name; }

class NewForm : public PipelineScreens, public ::testing::WithParamInterface<FormLayout> {};

// A new form on each tab: exactly that tab's controls are shown, with Save, Cancel and the tab
// strip always; every edit takes its number of characters; the fixed boxes hold their lists in
// order. Saved untouched but for the name, it stores number 1, the name, "Unfiled" in the link
// and the fixed boxes' first choices; "" everywhere else.
TEST_P(NewForm, EachTabShowsItsControlsAndSaveStoresTheDefaults) {
  const PipelineModule& m = *GetParam().module;
  const auto& tabs = GetParam().tabs;
  Open(m);
  ASSERT_EQ(Shown(), *m.formWindow);
  EXPECT_TRUE(driver.InputPanelUp());
  for (const auto& fixed : GetParam().fixedBoxes) {
    EXPECT_EQ(driver.ComboItems(FormItem(m, fixed.id)), fixed.items) << fixed.id;
    EXPECT_EQ(driver.ComboSelection(FormItem(m, fixed.id)), fixed.chosen) << fixed.id;
  }
  ExpectEachTabShowsItsControls(driver, *m.formWindow, m.tabs, {m.tabs, m.save, m.formCancel}, tabs);
  ce::test::SwitchTab(FormItem(m, m.tabs), 0);
  TypeInto(m, m.nameEdit, L"Deal");
  driver.Tap(FormItem(m, m.save));
  ASSERT_EQ(Shown(), *m.listWindow);
  EXPECT_FALSE(driver.InputPanelUp());
  RecordValues expected = PipelineRecord(m, L"1", L"Deal");
  if (m.params == &OpportunityScreenParams) expected[3] = expected[4] = L"- None -";
  EXPECT_EQ(ReadAllRecords(m.store), std::vector<RecordValues>{expected});
  EXPECT_EQ(Listed(m), std::vector<std::wstring>{L"Deal"});
}

INSTANTIATE_TEST_SUITE_P(Pipeline, NewForm, ::testing::ValuesIn(kFormLayouts),
                         [](const auto& info) { return std::string(info.param.module->name); });

constexpr int kOppAccount = 1195, kOppType = 1196, kOppSource = 1197, kOppAmount = 1204, kCloseBox = 1205,
              kClosePicker = 1206, kNextStep = 1207, kProbability = 1208, kStage = 1209, kOppTeam = 1289,
              kOppAssigned = 1290, kOppDescription = 1198;

// Every kind of field of an opportunity stored and loaded back: typed choices as typed (up to
// 50 characters), the close date as "MM/dd/yyyy", the team and member; unticked, the date is "".
TEST_F(PipelineScreens, AnOpportunityStoresAndLoadsEveryField) {
  const PipelineModule& m = kOpportunities;
  Add(AccountsStore, {Blank(26, L"1", L"Acme")});
  Add(TeamsStore, {{L"1", L"Sales"}, {L"2", L"Field"}});
  Add(MembersStore, {{L"1", L"Sales", L"Bob"}, {L"2", L"Field", L"Cy"}, {L"3", L"Sales", L"Ann"}});
  Open(m);
  EXPECT_EQ(driver.ComboItems(FormItem(m, kOppAccount)), (std::vector<std::wstring>{L"Unfiled", L"Acme"}));
  TypeInto(m, m.nameEdit, L" x");  // kept as typed
  driver.PickComboItem(FormItem(m, kOppAccount), L"Acme");
  TypeInto(m, kOppType, std::wstring(51, L't'));  // the 51st is refused
  driver.PickComboItem(FormItem(m, kOppSource), L"Trade Show");
  ce::test::SwitchTab(FormItem(m, m.tabs), 1);
  TypeInto(m, kOppAmount, L"1,000");
  EXPECT_FALSE(driver.Visible(FormItem(m, kClosePicker)));
  driver.Tap(FormItem(m, kCloseBox));
  EXPECT_TRUE(driver.Visible(FormItem(m, kClosePicker)));
  ce::test::SetDatePicker(FormItem(m, kClosePicker), 2006, 3, 7);
  EXPECT_EQ(ce::test::DatePickerText(FormItem(m, kClosePicker)), L"Tue, Mar 07, 2006");
  TypeInto(m, kNextStep, L"Call");
  TypeInto(m, kProbability, L"60%");
  TypeInto(m, kStage, L"Haggling");
  ce::test::SwitchTab(FormItem(m, m.tabs), 2);
  EXPECT_TRUE(driver.ComboItems(FormItem(m, kOppAssigned)).empty());  // no team yet
  driver.PickComboItem(FormItem(m, kOppTeam), L"Sales");
  EXPECT_EQ(driver.ComboItems(FormItem(m, kOppAssigned)), (std::vector<std::wstring>{L"Ann", L"Bob"}));
  driver.PickComboItem(FormItem(m, kOppAssigned), L"Bob");
  TypeInto(m, kOppDescription, L"Big one");
  driver.Tap(FormItem(m, m.save));
  const RecordValues stored{L"1", L" x", L"Acme", std::wstring(50, L't'), L"Trade Show", L"1,000", L"03/07/2006",
                            L"Call", L"60%", L"Haggling", L"Sales", L"Bob", L"Big one"};
  EXPECT_EQ(ReadAllRecords(m.store), std::vector<RecordValues>{stored});

  RowCommand(m, 0, 0);
  ASSERT_EQ(Shown(), *m.formWindow);
  EXPECT_EQ(driver.Text(FormItem(m, m.nameEdit)), L" x");
  EXPECT_EQ(driver.ComboSelection(FormItem(m, kOppAccount)), 1);
  EXPECT_EQ(driver.Text(FormItem(m, kOppType)), std::wstring(50, L't'));
  EXPECT_EQ(driver.Text(FormItem(m, kStage)), L"Haggling");
  EXPECT_TRUE(driver.Checked(FormItem(m, kCloseBox)));
  EXPECT_FALSE(driver.Visible(FormItem(m, kClosePicker)));  // not on tab 0
  ce::test::SwitchTab(FormItem(m, m.tabs), 1);
  EXPECT_TRUE(driver.Visible(FormItem(m, kClosePicker)));
  EXPECT_EQ(ce::test::DatePickerText(FormItem(m, kClosePicker)), L"Tue, Mar 07, 2006");
  driver.Tap(FormItem(m, kCloseBox));
  EXPECT_FALSE(driver.Visible(FormItem(m, kClosePicker)));
  ce::test::SwitchTab(FormItem(m, m.tabs), 2);
  HWND assigned = FormItem(m, kOppAssigned);
  EXPECT_EQ(driver.ComboItems(assigned).at(static_cast<std::size_t>(driver.ComboSelection(assigned))), L"Bob");
  // Closing the Team drop-down without a change empties the Assigned-to choice.
  driver.OpenCloseCombo(FormItem(m, kOppTeam));
  EXPECT_EQ(driver.ComboSelection(assigned), -1);
  driver.Tap(FormItem(m, m.save));
  RecordValues edited = stored;
  edited[6] = L"";
  edited[11] = L"";
  EXPECT_EQ(ReadAllRecords(m.store), std::vector<RecordValues>{edited});
}

// An opportunity's name may not be blank, nor "All" or "Unfiled" in any case (tasks name
// opportunities, and "Unfiled" is what a delete writes there); repeated names are ordinary
// opportunity names, each saved as a new record with its own number.
TEST_F(PipelineScreens, AnOpportunityNameIsRefusedWhenBlankOrReserved) {
  const PipelineModule& m = kOpportunities;
  Open(m);
  TypeInto(m, m.nameEdit, std::wstring(50, L' '));
  driver.Tap(FormItem(m, m.save));
  EXPECT_EQ(Shown(), *m.formWindow);
  EXPECT_TRUE(driver.MessageBoxes().empty());
  EXPECT_TRUE(ReadAllRecords(m.store).empty());
  for (const wchar_t* name : {L"all", L"UNFILED"}) {
    driver.AnswerMessageBox(IDOK);
    TypeInto(m, m.nameEdit, name);
    driver.Tap(FormItem(m, m.save));
    EXPECT_EQ(Shown(), *m.formWindow);
    EXPECT_EQ(driver.MessageBoxes().back().text, L"Opportunity name is not valid. Please enter a different name.");
  }
  EXPECT_TRUE(ReadAllRecords(m.store).empty());
  for (const wchar_t* name : {L"Deal", L"deal", L"All deals"}) {
    if (Shown() != *m.formWindow) driver.Tap(ListItem(m, m.newButton));
    TypeInto(m, m.nameEdit, name);
    driver.Tap(FormItem(m, m.save));
  }
  EXPECT_EQ(driver.MessageBoxes().size(), 2u);
  EXPECT_EQ(Column(m.store, 2), (std::vector<std::wstring>{L"Deal", L"deal", L"All deals"}));
  EXPECT_EQ(Column(m.store, 1), (std::vector<std::wstring>{L"1", L"2", L"3"}));
}

// The boxes that take typed text stop at 50 characters, and Save stores what was kept.
TEST_F(PipelineScreens, TypedBoxesStopAtFiftyCharacters) {
  struct Typed {
    const PipelineModule* module;
    int tab, id, property;
  };
  const Typed boxes[] = {
      {&kOpportunities, 0, 1197, 5},  // lead source
      {&kOpportunities, 1, 1209, 10}, // sales stage
      {&kProducts, 0, 1401, 6},       // contact
  };
  for (const Typed& box : boxes) {
    const PipelineModule& m = *box.module;
    SCOPED_TRACE(box.id);
    Open(m);
    ASSERT_EQ(Shown(), *m.formWindow);
    TypeInto(m, m.nameEdit, L"Long");
    ce::test::SwitchTab(FormItem(m, m.tabs), box.tab);
    TypeInto(m, box.id, std::wstring(51, L'k'));
    EXPECT_EQ(driver.Text(FormItem(m, box.id)), std::wstring(50, L'k'));
    driver.Tap(FormItem(m, m.save));
    ASSERT_EQ(Shown(), *m.listWindow);
    EXPECT_EQ(Column(m.store, box.property), std::vector<std::wstring>{std::wstring(50, L'k')});
    Empty(m.store);
    driver.Tap(ListItem(m, m.listCancel));
  }
}

constexpr int kCategory = 1398, kContact = 1401, kEmail = 1409;

// A product's name may be neither blank, nor "All" or "Unfiled", nor another product's name,
// each without regard to case; a refusal leaves the name field focused with its text selected.
TEST_F(PipelineScreens, AProductNameIsCheckedAgainstReservedAndStoredNames) {
  const PipelineModule& m = kProducts;
  Add(m.store, {PipelineRecord(m, L"1", L"Widget"), PipelineRecord(m, L"2", L"Gadget")});
  Open(m);
  driver.Tap(ListItem(m, m.newButton));
  TypeInto(m, m.nameEdit, L"   ");
  driver.Tap(FormItem(m, m.save));
  EXPECT_EQ(Shown(), *m.formWindow);
  EXPECT_TRUE(driver.MessageBoxes().empty());

  struct Refusal {
    std::wstring name;
    std::wstring message;
  };
  const std::wstring notValid = L"Product name is not valid. Please enter a different name.";
  const std::wstring exists = L"Product name already exists. Please enter a different name.";
  const Refusal refusals[] = {{L"all", notValid}, {L"UNFILED", notValid}, {L"wIDGET", exists}};
  ce::test::SwitchTab(FormItem(m, m.tabs), 2);  // a refusal from another tab still focuses the name
  for (const Refusal& r : refusals) {
    SetDlgItemTextW(*m.formWindow, m.nameEdit, r.name.c_str());
    driver.AnswerMessageBox(IDOK);
    driver.Tap(FormItem(m, m.save));
    ASSERT_EQ(Shown(), *m.formWindow) << std::string(r.name.begin(), r.name.end());
    const auto& box = driver.MessageBoxes().back();
    EXPECT_EQ(box.text, r.message);
    EXPECT_EQ(box.caption, L"Quorvel Manager");
    EXPECT_EQ(box.Icon(), MB_ICONEXCLAMATION);
    EXPECT_EQ(driver.Focus(), FormItem(m, m.nameEdit));
    EXPECT_EQ(driver.Selection(FormItem(m, m.nameEdit)), std::make_pair(0, static_cast<int>(r.name.size())));
  }
  EXPECT_EQ(ReadAllRecords(m.store).size(), 2u);
  SetDlgItemTextW(*m.formWindow, m.nameEdit, L"Allspice");
  driver.Tap(FormItem(m, m.save));
  EXPECT_EQ(Listed(m), (std::vector<std::wstring>{L"Allspice", L"Gadget", L"Widget"}));

  // An edit may change the letter case of its own name, not take another product's name.
  RowCommand(m, 2, 0);
  TypeInto(m, m.nameEdit, L"gadget");
  driver.AnswerMessageBox(IDOK);
  driver.Tap(FormItem(m, m.save));
  EXPECT_EQ(driver.MessageBoxes().back().text, exists);
  TypeInto(m, m.nameEdit, L"WIDGET");
  driver.Tap(FormItem(m, m.save));
  EXPECT_EQ(Column(m.store, 2), (std::vector<std::wstring>{L"WIDGET", L"Gadget", L"Allspice"}));
  EXPECT_EQ(Column(m.store, 1), (std::vector<std::wstring>{L"1", L"2", L"3"}));
}

// The category box offers "Unfiled" and the categories (not the industries); the contact box
// offers the contacts' full names and keeps a typed name; an e-mail restored longer than the 50
// characters one can type is kept up to 150 characters.
TEST_F(PipelineScreens, AProductsBoxesAndItsLongEmail) {
  const PipelineModule& m = kProducts;
  AddFilterNames(m, {L"Tools", L"Food"});
  RecordValues ann(31), bo(31);
  ann[0] = L"1";
  ann[2] = L"Ann Lee";
  bo[0] = L"2";
  bo[2] = L"Bo Ray";
  Add(ContactsStore, {bo, ann});
  Open(m);
  EXPECT_EQ(driver.ComboItems(FormItem(m, kCategory)), (std::vector<std::wstring>{L"Unfiled", L"Food", L"Tools"}));
  EXPECT_EQ(driver.ComboSelection(FormItem(m, kCategory)), 0);
  EXPECT_EQ(driver.ComboItems(FormItem(m, kContact)), (std::vector<std::wstring>{L"Ann Lee", L"Bo Ray"}));
  EXPECT_EQ(driver.Text(FormItem(m, kContact)), L"");
  TypeInto(m, m.nameEdit, L"Hammer");
  driver.PickComboItem(FormItem(m, kCategory), L"Tools");
  TypeInto(m, kContact, L"Nobody Known");
  ce::test::SwitchTab(FormItem(m, m.tabs), 2);
  TypeInto(m, kEmail, std::wstring(51, L'e'));
  driver.Tap(FormItem(m, m.save));
  RecordValues stored = ReadAllRecords(m.store).at(0);
  EXPECT_EQ(stored[2], L"Tools");
  EXPECT_EQ(stored[5], L"Nobody Known");
  EXPECT_EQ(stored[14], std::wstring(50, L'e'));

  const std::wstring restored = std::wstring(120, L'r');
  stored[14] = restored;
  stored[2] = L"Gone";  // a category no longer offered
  Empty(m.store);
  Add(m.store, {stored});
  Search(m, L"");
  RowCommand(m, 0, 0);
  EXPECT_EQ(driver.Text(FormItem(m, kContact)), L"Nobody Known");
  EXPECT_EQ(driver.ComboSelection(FormItem(m, kCategory)), -1);
  driver.Tap(FormItem(m, m.save));
  stored = ReadAllRecords(m.store).at(0);
  EXPECT_EQ(stored[14], restored);
  EXPECT_EQ(stored[2], L"Gone");  // untouched: kept as stored
  EXPECT_EQ(stored[5], L"Nobody Known");
}

}  // namespace
}  // namespace qv::testing
