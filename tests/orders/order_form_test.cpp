// The order form: a first order from an empty store, every field on its tab with its limit,
// every property stored and loaded back, the purchase date's three texts, the blank-subject
// test with repeated subjects allowed, the numbering, and Cancel.
#include "tests/orders/order_screens.h"

namespace qv::testing {
namespace {

TEST_F(OrderScreens, TheFirstOrderFromAnEmptyStore) {
  OpenOrders();
  ASSERT_EQ(Shown(), OrderFormWindow);
  EXPECT_TRUE(driver.InputPanelUp());
  EXPECT_EQ(driver.ComboItems(FormItem(kProduct)), std::vector<std::wstring>{L"Unfiled"});
  EXPECT_EQ(Choice(FormItem(kAccount)), L"Unfiled");
  EXPECT_EQ(driver.ComboItems(FormItem(kStatus)), (std::vector<std::wstring>{L"Shipped", L"Ordered", L"Quoted"}));
  EXPECT_EQ(driver.ComboSelection(FormItem(kStatus)), -1);
  EXPECT_EQ(driver.ComboItems(FormItem(kTaxClass)), (std::vector<std::wstring>{L"Taxable", L"Non-Taxable"}));
  EXPECT_EQ(Choice(FormItem(kTaxClass)), L"Taxable");
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kPurchase)), L"     Fri, Mar 15, 2024");
  EXPECT_TRUE(driver.Visible(FormItem(kPurchase)));

  TypeInto(kSubject, L"Bolts");
  driver.Tap(FormItem(kSave));
  RecordValues expected(38);
  expected[0] = L"1";
  expected[1] = L"Bolts";
  expected[2] = L"Unfiled";
  expected[4] = L"03/15/2024";
  expected[5] = L"2024/03/15";
  expected[6] = L"March 2024";
  expected[7] = L"Unfiled";
  expected[11] = L"Taxable";
  EXPECT_EQ(ReadAllRecords(OrdersStore), std::vector<RecordValues>{expected});
  ASSERT_EQ(Shown(), OrderListWindow);
  EXPECT_FALSE(driver.InputPanelUp());
  EXPECT_EQ(Rows(), std::vector<std::wstring>{L"Bolts|03/15/2024|1"});
  EXPECT_EQ(ce::test::ListRows(ListItem(kList)).at(0).image, 11);
  EXPECT_EQ(SendMessageW(ListItem(kList), LVM_GETCOLUMNWIDTH, 0, 0), 140);
  EXPECT_EQ(SendMessageW(ListItem(kList), LVM_GETCOLUMNWIDTH, 1, 0), 100);
  EXPECT_EQ(SendMessageW(ListItem(kList), LVM_GETCOLUMNWIDTH, 2, 0), 0);
  EXPECT_TRUE(driver.MessageBoxes().empty());
}

// The controls of each of the seven tabs, with the typing limit of each edit (0: none set).
struct TabControl {
  int id;
  int limit = 0;
};
const std::vector<std::vector<TabControl>> kTabControls = {
    {{1481}, {kSubject, 50}, {1483}, {kProduct}, {1484}, {kQuantity, 50}, {1487}, {kPurchase}, {1489}, {kAccount}},
    {{1497}, {kStatus}, {1498}, {kStartsBox}, {1499}, {kEndsBox}, {1500}, {kTaxClass}, {1501}, {1496, 50}},
    {{1508}, {1502, 50}, {1509}, {1503, 50}, {1510}, {1504, 50}, {1511}, {1505, 50}, {1512}, {kValueBox}},
    {{1518}, {1519}, {1520}, {1521}, {1522}, {1513, 50}, {1514, 50}, {1515, 50}, {1516, 50}, {1517, 50}},
    {{1466}, {1467}, {1468}, {1469}, {1470}, {1471}, {1472}, {kBilling}, {1455, 150}, {1456, 50}, {1457, 50},
     {1458, 50}, {1459, 50}},
    {{1473}, {1474}, {1475}, {1476}, {1477}, {1478}, {1479}, {kShipping}, {1461, 150}, {1462, 50}, {1463, 50},
     {1464, 50}, {1465, 50}},
    {{1525}, {1526}, {1527}, {kTeam}, {kAssigned}, {kDescription, 500}},
};

TEST_F(OrderScreens, EachTabShowsItsControlsWithTheirLimits) {
  OpenOrders();
  ASSERT_EQ(Shown(), OrderFormWindow);
  EXPECT_EQ(SendMessageW(FormItem(kTabs), TCM_GETITEMCOUNT, 0, 0), 7);
  for (std::size_t shown = 0; shown < kTabControls.size(); ++shown) {
    SCOPED_TRACE(shown);
    ShowTab(static_cast<int>(shown));
    for (int always : {kTabs, kSave, kFormCancel}) EXPECT_TRUE(driver.Visible(FormItem(always))) << always;
    for (std::size_t tab = 0; tab < kTabControls.size(); ++tab) {
      for (const TabControl& c : kTabControls[tab]) {
        EXPECT_EQ(driver.Visible(FormItem(c.id)), tab == shown) << c.id;
        if (c.limit > 0) {
          EXPECT_EQ(SendMessageW(FormItem(c.id), EM_GETLIMITTEXT, 0, 0), c.limit) << c.id;
        }
      }
    }
    // The pickers of the unticked optional dates stay hidden on every tab.
    for (int picker : {kStartsPicker, kEndsPicker, kValuePicker}) EXPECT_FALSE(driver.Visible(FormItem(picker)));
  }
  // A ticked box shows its picker in the plain display format.
  ShowTab(2);
  driver.Tap(FormItem(kValueBox));
  EXPECT_TRUE(driver.Visible(FormItem(kValuePicker)));
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kValuePicker)), L"Fri, Mar 15, 2024");
}

// A new order with every field filled through its control: all 38 properties land where they
// belong, the purchase date in its three forms. The edit shows each back, and Save without a
// change writes the same record again.
TEST_F(OrderScreens, EveryFieldIsStoredAndAnEditLoadsItBack) {
  Add(ProductsStore, {Named(L"1", L"Bolt", 2, 19)});
  Add(AccountsStore, {Named(L"1", L"Acme", 2, 26)});
  Add(ContactsStore, {Named(L"1", L"Ann Lee", 3, 31), Named(L"2", L"Bo Ray", 3, 31)});
  Add(TeamsStore, {{L"1", L"Sales"}, {L"2", L"Field"}});
  Add(MembersStore, {{L"1", L"Sales", L"Bob"}, {L"2", L"Field", L"Cy"}});
  OpenOrders();
  ASSERT_EQ(Shown(), OrderFormWindow);
  EXPECT_EQ(driver.ComboItems(FormItem(kBilling)), (std::vector<std::wstring>{L"Ann Lee", L"Bo Ray"}));
  EXPECT_EQ(driver.Text(FormItem(kBilling)), L"");

  // The edits: (tab, control, property); each gets a text naming its property.
  struct Edit {
    int tab, id, property;
  };
  const Edit edits[] = {
      {0, kQuantity, 4}, {1, 1496, 13}, {2, 1502, 14}, {2, 1503, 15}, {2, 1504, 16}, {2, 1505, 17},
      {3, 1513, 19},     {3, 1514, 20}, {3, 1515, 21}, {3, 1516, 22}, {3, 1517, 23}, {4, 1455, 25},
      {4, 1456, 26},     {4, 1457, 27}, {4, 1458, 28}, {4, 1459, 29}, {5, 1461, 31}, {5, 1462, 32},
      {5, 1463, 33},     {5, 1464, 34}, {5, 1465, 35}, {6, kDescription, 38},
  };
  auto text = [](int property) { return L"p" + std::to_wstring(property); };
  TypeInto(kSubject, L"Bolts");
  driver.PickComboItem(FormItem(kProduct), L"Bolt");
  driver.PickComboItem(FormItem(kAccount), L"Acme");
  ce::test::SetDatePicker(FormItem(kPurchase), 2005, 3, 4);
  for (const Edit& e : edits) {
    ShowTab(e.tab);
    TypeInto(e.id, text(e.property));
  }
  ShowTab(1);
  TypeInto(kStatus, L"Back-ordered " + std::wstring(45, L's'));  // 50 characters are taken
  driver.Tap(FormItem(kStartsBox));
  ce::test::SetDatePicker(FormItem(kStartsPicker), 2005, 4, 1);
  driver.Tap(FormItem(kEndsBox));
  ce::test::SetDatePicker(FormItem(kEndsPicker), 2006, 3, 31);
  driver.PickComboItem(FormItem(kTaxClass), L"Non-Taxable");
  ShowTab(2);
  driver.Tap(FormItem(kValueBox));  // ticked, then unticked: stored as "" though it holds a date
  driver.Tap(FormItem(kValueBox));
  EXPECT_FALSE(driver.Visible(FormItem(kValuePicker)));
  ShowTab(4);
  driver.PickComboItem(FormItem(kBilling), L"Bo Ray");
  ShowTab(5);
  TypeInto(kShipping, std::wstring(60, L'x'));  // no typing limit: Save keeps the first 50
  ShowTab(6);
  driver.PickComboItem(FormItem(kTeam), L"Sales");
  EXPECT_EQ(driver.ComboItems(FormItem(kAssigned)), std::vector<std::wstring>{L"Bob"});
  driver.PickComboItem(FormItem(kAssigned), L"Bob");
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(Shown(), OrderListWindow);

  RecordValues expected(38);
  for (const Edit& e : edits) expected[static_cast<std::size_t>(e.property) - 1] = text(e.property);
  expected[0] = L"1";
  expected[1] = L"Bolts";
  expected[2] = L"Bolt";
  expected[4] = L"03/04/2005";
  expected[5] = L"2005/03/04";
  expected[6] = L"March 2005";
  expected[7] = L"Acme";
  expected[8] = L"Back-ordered " + std::wstring(37, L's');
  expected[9] = L"04/01/2005";
  expected[10] = L"03/31/2006";
  expected[11] = L"Non-Taxable";
  expected[23] = L"Bo Ray";
  expected[29] = std::wstring(50, L'x');
  expected[35] = L"Sales";
  expected[36] = L"Bob";
  ASSERT_EQ(ReadAllRecords(OrdersStore), std::vector<RecordValues>{expected});

  // The list opens on this month: the order of March 2005 shows under "All".
  EXPECT_TRUE(Rows().empty());
  driver.PickComboItem(ListItem(kMode), L"All");
  ASSERT_EQ(Rows(), std::vector<std::wstring>{L"Bolts|03/04/2005|1"});

  RowCommand(0, 0);
  ASSERT_EQ(Shown(), OrderFormWindow);
  EXPECT_EQ(driver.Text(FormItem(kSubject)), L"Bolts");
  EXPECT_EQ(Choice(FormItem(kProduct)), L"Bolt");
  EXPECT_EQ(Choice(FormItem(kAccount)), L"Acme");
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kPurchase)), L"     Fri, Mar 04, 2005");
  EXPECT_EQ(driver.Text(FormItem(kStatus)), expected[8]);
  EXPECT_EQ(Choice(FormItem(kTaxClass)), L"Non-Taxable");
  EXPECT_TRUE(driver.Checked(FormItem(kStartsBox)));
  EXPECT_TRUE(driver.Checked(FormItem(kEndsBox)));
  EXPECT_FALSE(driver.Checked(FormItem(kValueBox)));
  EXPECT_EQ(ce::test::DatePickerText(FormItem(kEndsPicker)), L"Fri, Mar 31, 2006");
  EXPECT_EQ(driver.Text(FormItem(kBilling)), L"Bo Ray");
  EXPECT_EQ(driver.Text(FormItem(kShipping)), std::wstring(50, L'x'));
  EXPECT_EQ(Choice(FormItem(kTeam)), L"Sales");
  EXPECT_EQ(Choice(FormItem(kAssigned)), L"Bob");
  for (const Edit& e : edits) EXPECT_EQ(driver.Text(FormItem(e.id)), text(e.property)) << e.id;
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(ReadAllRecords(OrdersStore), std::vector<RecordValues>{expected});
}

// An edit of an order whose product, account, tax class or team its boxes no longer offer
// leaves those boxes without a choice, and an untouched Save keeps what each stored.
TEST_F(OrderScreens, AnEditKeepsWhatTheBoxesDoNotOffer) {
  RecordValues order = DatedOrder(L"3", L"Bolts", 2024, 3, 1, L"Gone", L"Lost");
  order[11] = L"Exempt";
  order[35] = L"Nobody";
  order[36] = L"Bob";
  Add(OrdersStore, {order});
  OpenOrders();
  RowCommand(0, 0);
  ASSERT_EQ(Shown(), OrderFormWindow);
  for (int box : {kProduct, kAccount, kTaxClass, kTeam}) EXPECT_EQ(driver.ComboSelection(FormItem(box)), -1) << box;
  driver.Tap(FormItem(kSave));
  const RecordValues saved = ReadAllRecords(OrdersStore).at(0);
  EXPECT_EQ(saved[0], L"3");
  for (std::size_t i : {2u, 7u, 11u, 35u, 36u}) EXPECT_EQ(saved[i], order[i]) << i + 1;
  EXPECT_EQ(saved[4], L"03/01/2024");
}

// Save does nothing for an empty or blank subject and refuses "All" and "Unfiled" in any case;
// any other subject is stored as typed, also one that another order has; a new order is
// numbered 1 + the highest stored number.
TEST_F(OrderScreens, OnlyABlankOrReservedSubjectIsRefused) {
  Add(OrdersStore, {DatedOrder(L"7", L"Bolts", 2024, 3, 1), DatedOrder(L"2", L"Nuts", 2024, 3, 2)});
  OpenOrders();
  for (const std::wstring& blank : {std::wstring(), std::wstring(1, L' '), std::wstring(50, L' ')}) {
    driver.Tap(ListItem(kNew));
    ASSERT_EQ(Shown(), OrderFormWindow);
    TypeInto(kSubject, blank);
    driver.Tap(FormItem(kSave));
    EXPECT_EQ(Shown(), OrderFormWindow);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    driver.Tap(FormItem(kFormCancel));
  }
  EXPECT_EQ(Column(OrdersStore, 2), (std::vector<std::wstring>{L"Bolts", L"Nuts"}));
  for (const std::wstring& subject : {std::wstring(L"  x"), std::wstring(L"Bolts")}) {
    driver.Tap(ListItem(kNew));
    TypeInto(kSubject, subject);
    driver.Tap(FormItem(kSave));
    EXPECT_EQ(Shown(), OrderListWindow) << subject.c_str();
  }
  driver.Tap(ListItem(kNew));
  for (const wchar_t* reserved : {L"ALL", L"unfiled"}) {
    TypeInto(kSubject, reserved);
    driver.AnswerMessageBox(IDOK);
    driver.Tap(FormItem(kSave));
    EXPECT_EQ(Shown(), OrderFormWindow);
  }
  ASSERT_EQ(driver.MessageBoxes().size(), 2u);
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Order name is not valid. Please enter a different name.");
  TypeInto(kSubject, L"All nuts");
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(Column(OrdersStore, 2), (std::vector<std::wstring>{L"Bolts", L"Nuts", L"  x", L"Bolts", L"All nuts"}));
  EXPECT_EQ(Column(OrdersStore, 1), (std::vector<std::wstring>{L"7", L"2", L"8", L"9", L"10"}));
  EXPECT_EQ(OrderNumberCounter, 10);
}

// Cancel after an edit stores nothing; Cancel of the form that home opened on an empty store
// goes home with the list's choices forgotten.
TEST_F(OrderScreens, CancelStoresNothing) {
  Add(OrdersStore, {DatedOrder(L"1", L"Bolts", 2024, 3, 1)});
  OpenOrders();
  RowCommand(0, 0);
  TypeInto(kSubject, L"Nuts");
  driver.Tap(FormItem(kFormCancel));
  EXPECT_EQ(Shown(), OrderListWindow);
  EXPECT_EQ(OrderFormMode, 0);
  EXPECT_EQ(Column(OrdersStore, 2), std::vector<std::wstring>{L"Bolts"});

  // Emptied behind the list's back, with choices made: the form's Cancel goes home.
  driver.PickComboItem(ListItem(kMode), L"Date");
  driver.PickComboItem(ListItem(kAccountFilter), L"Unfiled");
  driver.Tap(ListItem(kNew));
  ASSERT_TRUE(StorePass(OrdersStore, [](ObjectId, RecordValues&) { return PassAction::Delete; }));
  OrderSearchText = L"Bo";
  driver.Tap(FormItem(kFormCancel));
  EXPECT_EQ(Shown(), HomeWindow);
  EXPECT_EQ(OrderAccountFilterIndex, 0);
  EXPECT_EQ(OrderDateMode, 1);
  EXPECT_EQ(OrderSearchText, L"");
  EXPECT_TRUE(driver.MenuBarButtonEnabled(IDM_REMINDER));
}

}  // namespace
}  // namespace qv::testing
