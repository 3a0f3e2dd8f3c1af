// The quote form: what its boxes offer, the record that Save writes (all 27 properties), the
// edit load and its rewrite, the optional valid-until date, and Cancel.
#include "tests/quotes/quote_screens.h"

namespace qv::testing {
namespace {

const std::vector<std::wstring> kStages{L"Draft",     L"Negotiation",     L"Delivered",   L"On Hold",
                                        L"Confirmed", L"Closed Accepted", L"Closed Lost", L"Closed Dead"};

// The stores that the form's boxes read, with a few names each, in an unsorted store order.
void SeedLookups() {
  Add(ProductsStore, {Named(L"Zed", 2, 19), Named(L"Axe", 2, 19)});
  Add(AccountsStore, {Named(L"Acme", 2, 26)});
  Add(OpportunityStore, {Named(L"Deal B", 2, 13), Named(L"Deal A", 2, 13)});
  Add(ContactsStore, {Named(L"Zoe Ng", 3, 31), Named(L"Al Ito", 3, 31)});
  RecordValues red{L"1", L"Red"}, blue{L"2", L"Blue"};
  Add(TeamsStore, {red, blue});
  Add(MembersStore, {{L"1", L"Red", L"Kim"}, {L"2", L"Blue", L"Lou"}, {L"3", L"Red", L"Ada"}});
}

TEST_F(QuoteScreens, ANewFormOffersTheStoredNamesAndSavesUntouchedBoxesAsUnfiledOrEmpty) {
  SeedLookups();
  OpenQuotes();
  ASSERT_EQ(Shown(), QuoteFormWindow);
  EXPECT_TRUE(driver.InputPanelUp());
  const std::vector<std::wstring> contacts{L"Al Ito", L"Zoe Ng"};
  struct Box {
    int id;
    std::vector<std::wstring> items;
    int selected;
  };
  const Box boxes[] = {
      {kProduct, {L"Unfiled", L"Axe", L"Zed"}, 0},  {kAccount, {L"Unfiled", L"Acme"}, 0},
      {kOpportunity, {L"Deal A", L"Deal B"}, -1},   {kStage, kStages, -1},
      {kBillingContact, contacts, -1},             {kShippingContact, contacts, -1},
      {kTeam, {L"Blue", L"Red"}, -1},              {kAssignedTo, {}, -1},
  };
  for (const Box& box : boxes) {
    EXPECT_EQ(driver.ComboItems(FormItem(box.id)), box.items) << box.id;
    EXPECT_EQ(driver.ComboSelection(FormItem(box.id)), box.selected) << box.id;
  }

  // A subject of fifty blanks: nothing at all happens.
  TypeInto(kSubject, std::wstring(50, L' '));
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(Shown(), QuoteFormWindow);
  EXPECT_TRUE(driver.MessageBoxes().empty());
  EXPECT_TRUE(ReadAllRecords(QuotesStore).empty());

  // A blank and a letter are kept as typed; the untouched boxes store "Unfiled" or "".
  TypeInto(kSubject, L" a");
  driver.Tap(FormItem(kSave));
  RecordValues expected(27);
  expected[0] = L"1";
  expected[1] = L" a";
  expected[2] = L"Unfiled";
  expected[6] = L"Unfiled";
  EXPECT_EQ(ReadAllRecords(QuotesStore), std::vector<RecordValues>{expected});
  EXPECT_EQ(Shown(), QuoteListWindow);
  EXPECT_FALSE(driver.InputPanelUp());
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L" a"});
}

// Every control of every tab, and the typing limit of each edit (0: not an edit).
const TabLayout kTabControls = {
    {{1001, 50}, {1257}, {1225, 50}, {1226, 50}, {1227, 50}, {1250},
     {1228}, {1229}, {1230}, {1231}, {1265}, {1440}},
    {{1233}, {1234}, {1235}, {1232, 50}, {1237, 50}, {1238}, {1239}, {1240}, {1241}, {1242}},
    {{1244}, {1245, 150}, {1246, 50}, {1247, 50}, {1248, 50}, {1249, 50},
     {1258}, {1259}, {1260}, {1261}, {1262}, {1263}, {1264}},
    {{1251}, {1252, 150}, {1253, 50}, {1254, 50}, {1255, 50}, {1256, 50},
     {1266}, {1267}, {1268}, {1269}, {1270}, {1271}, {1272}},
    {{1295}, {1296}, {1273, 500}, {1297}, {1298}, {1299}},
};

TEST_F(QuoteScreens, EachTabShowsExactlyItsControlsWithTheirLimits) {
  OpenQuotes();
  ASSERT_EQ(Shown(), QuoteFormWindow);
  ExpectEachTabShowsItsControls(driver, QuoteFormWindow, kTabs, {kTabs, kSave, kFormCancel}, kTabControls);
  ShowTab(1);
  EXPECT_FALSE(driver.Visible(FormItem(kValidPicker)));  // the box is not ticked
}

// A quote with every field filled through the form, in form order.
RecordValues FullQuote() {
  return {L"1",           L"Big deal",  L"Axe",      L"PO-7",      L"100",        L"5",
          L"Acme",        std::wstring(50, L'o'),  L"On Hold",  L"12/31/2024", L"8",   L"113",
          L"Al Ito",      L"1 Main St", L"Oslo",     L"OS",        L"0150",       L"Norway",
          L"Someone New", L"2 Side St", L"Rome",     L"RM",        L"00100",      L"Italy",
          L"Red",         L"Kim",       L"Rush it"};
}

TEST_F(QuoteScreens, AFilledFormIsStoredWholeAndAnEditLoadsAndRewritesIt) {
  SeedLookups();
  OpenQuotes();
  TypeInto(kSubject, L"Big deal");
  driver.PickComboItem(FormItem(kProduct), L"Axe");
  TypeInto(1225, L"PO-7");
  TypeInto(1226, L"100");
  TypeInto(1227, L"5");
  driver.PickComboItem(FormItem(kAccount), L"Acme");
  ShowTab(1);
  TypeInto(kOpportunity, std::wstring(60, L'o'));  // no typing limit; Save keeps the first 50
  EXPECT_EQ(driver.Text(FormItem(kOpportunity)).size(), 60u);
  driver.PickComboItem(FormItem(kStage), L"On Hold");
  driver.Tap(FormItem(kValidBox));
  EXPECT_TRUE(driver.Visible(FormItem(kValidPicker)));
  ce::test::SetDatePicker(FormItem(kValidPicker), 2024, 12, 31);
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kValidPicker)), L"Tue, Dec 31, 2024");
  TypeInto(1232, L"8");
  TypeInto(1237, L"113");
  ShowTab(2);
  driver.PickComboItem(FormItem(kBillingContact), L"Al Ito");
  const std::vector<std::pair<int, std::wstring>> billing{
      {1245, L"1 Main St"}, {1246, L"Oslo"}, {1247, L"OS"}, {1248, L"0150"}, {1249, L"Norway"}};
  for (const auto& [id, text] : billing) TypeInto(id, text);
  ShowTab(3);
  TypeInto(kShippingContact, L"Someone New");
  const std::vector<std::pair<int, std::wstring>> shipping{
      {1252, L"2 Side St"}, {1253, L"Rome"}, {1254, L"RM"}, {1255, L"00100"}, {1256, L"Italy"}};
  for (const auto& [id, text] : shipping) TypeInto(id, text);
  ShowTab(4);
  driver.PickComboItem(FormItem(kTeam), L"Red");
  EXPECT_EQ(driver.ComboItems(FormItem(kAssignedTo)), (std::vector<std::wstring>{L"Ada", L"Kim"}));
  driver.PickComboItem(FormItem(kAssignedTo), L"Kim");
  TypeInto(kDescription, L"Rush it");
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(ReadAllRecords(QuotesStore), std::vector<RecordValues>{FullQuote()});

  // The edit shows every stored text in its control; an unchanged Save rewrites the same record.
  RowCommand(0, 0);
  ASSERT_EQ(Shown(), QuoteFormWindow);
  EXPECT_EQ(QuoteFormMode, 1);
  const std::vector<std::pair<int, std::wstring>> shown{
      {kSubject, L"Big deal"}, {kProduct, L"Axe"},  {kAccount, L"Acme"},  {kOpportunity, std::wstring(50, L'o')},
      {kStage, L"On Hold"},    {kBillingContact, L"Al Ito"}, {1249, L"Norway"},
      {kShippingContact, L"Someone New"}, {1252, L"2 Side St"}, {kTeam, L"Red"}, {kAssignedTo, L"Kim"},
      {kDescription, L"Rush it"}};
  for (const auto& [id, text] : shown) EXPECT_EQ(driver.Text(FormItem(id)), text) << id;
  EXPECT_EQ(Choice(FormItem(kAssignedTo)), L"Kim");
  EXPECT_TRUE(driver.Checked(FormItem(kValidBox)));
  EXPECT_FALSE(driver.Visible(FormItem(kValidPicker)));  // not on tab 0
  ShowTab(1);
  EXPECT_TRUE(driver.Visible(FormItem(kValidPicker)));
  const SYSTEMTIME loaded = ce::test::DatePickerValue(FormItem(kValidPicker));
  EXPECT_EQ(std::make_tuple(loaded.wYear, loaded.wMonth, loaded.wDay), std::make_tuple(2024, 12, 31));
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(ReadAllRecords(QuotesStore), std::vector<RecordValues>{FullQuote()});
  EXPECT_EQ(QuoteFormMode, 0);
}

// Stored texts the drop-downs do not offer load as no choice and, untouched, are saved as
// stored; typed texts of the editable boxes load and save unchanged; closing Team without a
// choice empties Assigned to's choice.
TEST_F(QuoteScreens, AnEditKeepsWhatTheBoxesDoNotOffer) {
  SeedLookups();
  RecordValues stored = FullQuote();
  stored[2] = L"Gone";       // a product no longer stored
  stored[6] = L"ACME";       // the box finds the account whatever the case
  stored[8] = L"My stage";   // typed, not one of the stages
  stored[12] = L"Nobody";    // typed, names no contact
  Add(QuotesStore, {stored});
  OpenQuotes();
  RowCommand(0, 0);
  ASSERT_EQ(Shown(), QuoteFormWindow);
  EXPECT_EQ(driver.ComboSelection(FormItem(kProduct)), -1);
  EXPECT_EQ(driver.Text(FormItem(kStage)), L"My stage");
  ShowTab(4);
  driver.OpenCloseCombo(FormItem(kTeam));
  EXPECT_EQ(driver.ComboSelection(FormItem(kAssignedTo)), -1);
  driver.Tap(FormItem(kSave));
  RecordValues expected = stored;
  expected[25] = L"";
  EXPECT_EQ(ReadAllRecords(QuotesStore), std::vector<RecordValues>{expected});
}

TEST_F(QuoteScreens, ATickedValidUntilBoxStoresTheShownDateAndAnUntickedOneNothing) {
  driver.SetClock(2024, 2, 29, 23, 59);
  OpenQuotes();
  TypeInto(kSubject, L"Q");
  ShowTab(1);
  driver.Tap(FormItem(kValidBox));  // the picker shows today
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(Column(QuotesStore, 10), std::vector<std::wstring>{L"02/29/2024"});

  RowCommand(0, 0);
  ShowTab(1);
  driver.Tap(FormItem(kValidBox));
  EXPECT_FALSE(driver.Visible(FormItem(kValidPicker)));
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(Column(QuotesStore, 10), std::vector<std::wstring>{L""});
}

TEST_F(QuoteScreens, CancelReturnsToTheListOrHomeWhenTheStoreIsEmpty) {
  OpenQuotes();
  ASSERT_EQ(Shown(), QuoteFormWindow);
  EXPECT_FALSE(driver.MenuBarButtonEnabled(IDM_ABOUT));
  QuoteAccountFilterIndex = 3;
  QuoteProductFilterIndex = 2;
  QuoteSearchText = L"x";
  driver.Tap(FormItem(kFormCancel));
  EXPECT_EQ(Shown(), HomeWindow);
  EXPECT_TRUE(driver.MenuBarButtonEnabled(IDM_ABOUT));
  EXPECT_EQ(QuoteAccountFilterIndex, 0);
  EXPECT_EQ(QuoteProductFilterIndex, 0);
  EXPECT_EQ(QuoteSearchText, L"");
  EXPECT_TRUE(ReadAllRecords(QuotesStore).empty());

  Add(QuotesStore, {Quote(L"1", L"Q")});
  OpenQuotes();
  RowCommand(0, 0);
  TypeInto(kSubject, L"Changed");
  driver.Tap(FormItem(kFormCancel));
  EXPECT_EQ(Shown(), QuoteListWindow);
  EXPECT_EQ(QuoteFormMode, 0);
  EXPECT_EQ(Column(QuotesStore, 2), std::vector<std::wstring>{L"Q"});
}

}  // namespace
}  // namespace qv::testing
