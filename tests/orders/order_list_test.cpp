// The order list: opened from home on this month's orders in date order, its filters and the
// list date kept across the form, the popups from 18100, the cascades of a changed or deleted
// subject into the tasks of related type "Order", and the exports byte for byte.
#include "tests/orders/order_screens.h"

namespace qv::testing {
namespace {

class OrderList : public OrderScreens {
 protected:
  void SetUp() override {
    OrderScreens::SetUp();  // today is 03/15/2024
    Add(AccountsStore, {Named(L"1", L"Beta", 2, 26), Named(L"2", L"Acme", 2, 26)});
    Add(ProductsStore, {Named(L"1", L"Bolt", 2, 19)});
    Add(OrdersStore, {DatedOrder(L"1", L"zinc", 2024, 3, 20, L"Acme", L"Bolt"), DatedOrder(L"2", L"iron", 2024, 3, 10, L"Acme"),
                      DatedOrder(L"3", L"gold", 2024, 4, 2, L"Beta", L"Bolt"), DatedOrder(L"4", L"Tin", 2024, 3, 10),
                      DatedOrder(L"5", L"lead", 2023, 3, 15, L"Acme", L"Bolt")});
  }
  std::vector<std::wstring> Subjects() {
    std::vector<std::wstring> out;
    for (const auto& row : ce::test::ListRows(ListItem(kList))) out.push_back(row.texts.at(0));
    return out;
  }
  std::wstring PickerText() { return ce::test::DatePickerText(ListItem(kListPicker)); }
};

TEST_F(OrderList, OpensOnThisMonthInDateOrderWithItsFilters) {
  OpenOrders();
  ASSERT_EQ(Shown(), OrderListWindow);
  EXPECT_FALSE(driver.InputPanelUp());
  EXPECT_EQ(Choice(ListItem(kMode)), L"Month");
  EXPECT_EQ(PickerText(), L"March 2024");
  EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"iron|03/10/2024|2", L"Tin|03/10/2024|4", L"zinc|03/20/2024|1"}));
  EXPECT_EQ(OrderRowKeyArray, (std::vector<std::wstring>{L"2024/03/10", L"2024/03/10", L"2024/03/20"}));
  EXPECT_EQ(driver.ComboItems(ListItem(kAccountFilter)), (std::vector<std::wstring>{L"All", L"Unfiled", L"Acme", L"Beta"}));
  EXPECT_EQ(driver.ComboItems(ListItem(kProductFilter)), (std::vector<std::wstring>{L"All", L"Unfiled", L"Bolt"}));

  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::wstring> listed;
  };
  const Step steps[] = {
      {"Date: today", [&] { driver.PickComboItem(ListItem(kMode), L"Date"); }, {}},
      {"another day", [&] { ce::test::SetDatePicker(ListItem(kListPicker), 2024, 3, 10); }, {L"iron", L"Tin"}},
      {"every date", [&] { driver.PickComboItem(ListItem(kMode), L"All"); }, {L"lead", L"iron", L"Tin", L"zinc", L"gold"}},
      {"account Acme", [&] { driver.PickComboItem(ListItem(kAccountFilter), L"Acme"); }, {L"lead", L"iron", L"zinc"}},
      {"and product Bolt", [&] { driver.PickComboItem(ListItem(kProductFilter), L"Bolt"); }, {L"lead", L"zinc"}},
      {"account Unfiled, product All",
       [&] {
         driver.PickComboItem(ListItem(kAccountFilter), L"Unfiled");
         driver.PickComboItem(ListItem(kProductFilter), L"All");
       },
       {L"Tin"}},
      {"account All, search \"I\"",
       [&] {
         driver.PickComboItem(ListItem(kAccountFilter), L"All");
         driver.Tap(ListItem(kSearch));
         driver.Type(L"I");
       },
       {L"iron"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(Subjects(), s.listed);
  }
  EXPECT_EQ(OrderDateMode, 0);
  EXPECT_EQ(OrderSearchText, L"I");
  EXPECT_EQ(OrderAccountFilterText, L"All");

  // The popups carry the module's commands.
  using Item = PopupItem;
  auto items = [&] { return LastPopupItems(driver); };
  driver.DismissPopupMenu();
  ce::test::TapListRow(ListItem(kList), 0);
  EXPECT_EQ(items(), (std::vector<Item>{{18100, L"Edit"}, {0, L""}, {18101, L"Delete"}, {0, L""},
                                        {18102, L"View"}, {0, L""}, {18103, L"HTML"}, {0, L""},
                                        {18104, L"Text"}, {0, L""}, {18105, L"CSV"}}));
  EXPECT_EQ(OrderSelectedSubject, L"iron");
  EXPECT_EQ(OrderSelectedNumber, L"2");
  driver.DismissPopupMenu();
  driver.Tap(ListItem(kExport));
  EXPECT_EQ(items(), (std::vector<Item>{{18106, L"HTML"}, {0, L""}, {18107, L"Text"}, {0, L""}, {18108, L"CSV"}}));
}

// The template's order, which is also its tab order: the list view and its buttons first, the
// search edit, the filters, the date filter, Export, then the statics.
TEST(OrderListTemplate, ControlsComeInTabOrder) {
  std::vector<int> ids;
  for (int i = 0; i < OrderListDialog.itemCount; ++i) ids.push_back(OrderListDialog.items[i].id);
  EXPECT_EQ(ids, (std::vector<int>{kList, kNew, kClear, kListCancel, kSearch, kAccountFilter, kProductFilter, kMode,
                                   kListPicker, 1453, kExport, -1, -1, -1}));
  EXPECT_EQ(std::wstring(OrderListDialog.items[11].title), L"Acc.");
  EXPECT_EQ(std::wstring(OrderListDialog.items[12].title), L"Prod.");
}

// New keeps the picker's date for the list that the form's Save opens; Cancel forgets the mode
// and the search, and home opens the list in "Month" on the date kept by the last New.
TEST_F(OrderList, TheListDateOutlivesTheScreen) {
  OpenOrders();
  ce::test::SetDatePicker(ListItem(kListPicker), 2024, 4, 9);
  EXPECT_EQ(Subjects(), std::vector<std::wstring>{L"gold"});
  driver.Tap(ListItem(kNew));
  TypeInto(kSubject, L"salt");  // purchased today, in March
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(Shown(), OrderListWindow);
  EXPECT_EQ(PickerText(), L"April 2024");
  EXPECT_EQ(Subjects(), std::vector<std::wstring>{L"gold"});

  driver.PickComboItem(ListItem(kMode), L"All");
  driver.Tap(ListItem(kSearch));
  driver.Type(L"s");
  EXPECT_EQ(Subjects(), std::vector<std::wstring>{L"salt"});
  driver.Tap(ListItem(kListCancel));
  ASSERT_EQ(Shown(), HomeWindow);
  EXPECT_EQ(OrderDateMode, 1);
  EXPECT_EQ(OrderSearchText, L"");
  OpenOrders();
  EXPECT_EQ(Choice(ListItem(kMode)), L"Month");
  EXPECT_EQ(PickerText(), L"April 2024");
  EXPECT_EQ(Subjects(), std::vector<std::wstring>{L"gold"});
}

// The tasks of related type "Order" follow the subject (exactly, whichever order of that subject
// was changed); tasks of other types, or of another spelling, keep theirs.
TEST_F(OrderList, ASubjectChangeOrDeleteReachesOnlyTasksOfTypeOrder) {
  Add(OrdersStore, {DatedOrder(L"6", L"Tin", 2024, 3, 12)});  // a second "Tin"
  Add(TasksStore, {Task(L"1", L"Order", L"Tin"), Task(L"2", L"Order", L"tin"), Task(L"3", L"Quote", L"Tin"),
                   Task(L"4", L"order", L"Tin"), Task(L"5", L"Order", L"Tin "), Task(L"6", L"Order", L"Tin")});
  const auto linked = [](const std::wstring& first) {
    return std::vector<std::wstring>{first, L"tin", L"Tin", L"Tin", L"Tin ", first};
  };
  const std::vector<RecordValues> tasksBefore = ReadAllRecords(TasksStore);
  OpenOrders();
  ASSERT_EQ(Subjects(), (std::vector<std::wstring>{L"iron", L"Tin", L"Tin", L"zinc"}));

  // Saved unchanged: the tasks are rewritten with the same name.
  RowCommand(1, 0);
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(ReadAllRecords(TasksStore), tasksBefore);
  RowCommand(2, 0);
  EXPECT_EQ(OrderNumberCounter, 6);  // the edited order's number, until its Save
  TypeInto(kSubject, L"Tin cans");
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(OrderNumberCounter, 0);
  EXPECT_EQ(Column(OrdersStore, 2), (std::vector<std::wstring>{L"zinc", L"iron", L"gold", L"Tin", L"lead", L"Tin cans"}));
  EXPECT_EQ(Column(TasksStore, 10), linked(L"Tin cans"));
  EXPECT_EQ(Column(TasksStore, 12), std::vector<std::wstring>(6, L"t"));

  // Delete: No changes nothing; Yes deletes the tapped order and unlinks its tasks.
  ASSERT_EQ(Subjects(), (std::vector<std::wstring>{L"iron", L"Tin", L"Tin cans", L"zinc"}));
  RowCommand(2, 1, [&] { driver.AnswerMessageBox(IDNO); });
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete the order detail of 'Tin cans' ?");
  EXPECT_EQ(driver.MessageBoxes().back().caption, L"Quorvel Manager");
  EXPECT_EQ(driver.MessageBoxes().back().type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(ReadAllRecords(OrdersStore).size(), 6u);
  RowCommand(2, 1, [&] { driver.AnswerMessageBox(IDYES); });
  EXPECT_EQ(Subjects(), (std::vector<std::wstring>{L"iron", L"Tin", L"zinc"}));
  EXPECT_EQ(Column(TasksStore, 10), linked(L"Unfiled"));

  // Clear deletes every order, listed or not, and unlinks every subject's tasks.
  driver.AnswerMessageBox(IDYES);
  driver.Tap(ListItem(kClear));
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete all the Order details?");
  EXPECT_TRUE(ReadAllRecords(OrdersStore).empty());
  EXPECT_EQ(DeletedOrderSubjects, (std::vector<std::wstring>{L"zinc", L"iron", L"gold", L"Tin", L"lead"}));
  EXPECT_EQ(Column(TasksStore, 10),
            (std::vector<std::wstring>{L"Unfiled", L"tin", L"Tin", L"Tin", L"Tin ", L"Unfiled"}));
  EXPECT_FALSE(driver.Enabled(ListItem(kClear)));
  EXPECT_FALSE(driver.Enabled(ListItem(kExport)));
}

// ---- exports -------------------------------------------------------------------------------

RecordValues PlainOrder(const std::wstring& number, const std::wstring& subject, int day) {
  RecordValues r = DatedOrder(number, subject, 2024, 3, day, L"Acme", L"Bolt");
  r[3] = L"10";
  r[8] = L"Shipped";
  r[10] = L"03/31/2025";
  r[11] = L"Taxable";
  r[23] = L"Ann Lee";
  r[25] = L"Leeds";
  r[35] = L"Sales";
  r[36] = L"Bob";
  r[37] = L"Rush";
  return r;
}

// The 33 labelled fields of PlainOrder, purchased on 03/<day>/2024, as text.
std::string OrderText(const std::string& subject, const std::string& day) {
  return "***" + subject + "***\n"
         "Product : Bolt\nQuantity : 10\nPurchase Date : 03/" + day + "/2024\nAccount : Acme\nStatus : Shipped\n"
         "Support Starts : \nSupport Ends : 03/31/2025\nTax Class : Taxable\nWeight : \nCost : \nList Price : \n"
         "Unit Price : \nBook Value : \nBook Value Date : \nManufacturer : \nManufacturer Part # : \nSerial # : \n"
         "Vendor # : \nAsset # : \nContact : Ann Lee\nBilling Address : \nCity : Leeds\nState : \n"
         "Postal Code : \nCountry : \nContact : \nShipping Address : \nCity : \nState : \nPostal Code : \n"
         "Country : \nTeam : Sales\nAssigned to : Bob\nRush\n\n";
}

// The same as CSV, where the part number's label is "Manufacturer #".
std::string OrderCsv(const std::string& subject, const std::string& day) {
  return "\"***" + subject + "***\",\n"
         "\"Product\",\"Bolt\",\n\"Quantity\",\"10\",\n\"Purchase Date\",\"03/" + day + "/2024\",\n"
         "\"Account\",\"Acme\",\n\"Status\",\"Shipped\",\n\"Support Starts\",\"\",\n"
         "\"Support Ends\",\"03/31/2025\",\n\"Tax Class\",\"Taxable\",\n\"Weight\",\"\",\n\"Cost\",\"\",\n"
         "\"List Price\",\"\",\n\"Unit Price\",\"\",\n\"Book Value\",\"\",\n\"Book Value Date\",\"\",\n"
         "\"Manufacturer\",\"\",\n\"Manufacturer #\",\"\",\n\"Serial #\",\"\",\n\"Vendor #\",\"\",\n"
         "\"Asset #\",\"\",\n\"Contact\",\"Ann Lee\",\n\"Billing Address\",\"\",\n\"City\",\"Leeds\",\n"
         "\"State\",\"\",\n\"Postal Code\",\"\",\n\"Country\",\"\",\n\"Contact\",\"\",\n"
         "\"Shipping Address\",\"\",\n\"City\",\"\",\n\"State\",\"\",\n\"Postal Code\",\"\",\n"
         "\"Country\",\"\",\n\"Team\",\"Sales\",\n\"Assigned to\",\"Bob\",\n\"Rush\",\n\n";
}

// The HTML block of one record, from the text export's "label : value" lines.
std::string OrderHtml(const std::string& subject, const std::string& day) {
  std::istringstream lines(OrderText(subject, day));
  std::string line, html = "<table border=1 width=340 bgcolor=yellow><tr><td><font color=red><center><b>" +
                           subject + "</b></center></font></td></tr></table><table border=0 cellpadding=2>";
  std::getline(lines, line);  // the title line
  for (int field = 0; field < 33 && std::getline(lines, line); ++field) {
    const std::size_t colon = line.find(" : ");
    html += "<tr><td><b><font color=maroon>" + line.substr(0, colon) + "</font></b></td><td><b>" +
            line.substr(colon + 3) + "</b></td></tr>";
  }
  return html + "</table><br><b><font color=maroon>Rush</font></b><hr>";
}

TEST_F(OrderScreens, ExportsWriteTheOrdersByteForByte) {
  Add(OrdersStore, {PlainOrder(L"1", L"Nuts", 20), PlainOrder(L"2", L"Bolts", 4)});
  OpenOrders();
  ASSERT_EQ(Rows(), (std::vector<std::wstring>{L"Bolts|03/04/2024|2", L"Nuts|03/20/2024|1"}));
  struct Case {
    int offset;
    const char* file;
    std::string expected;
  };
  const Case cases[] = {
      {3, "one.htm", "<html><body bgcolor=#c0f0b0>" + OrderHtml("Nuts", "20") + "</body></html>"},
      {4, "one.txt", OrderText("Nuts", "20")},
      {5, "one.csv", OrderCsv("Nuts", "20")},
      {6, "all.htm", "<html><body bgcolor=#c0f0b0>" + OrderHtml("Bolts", "04") + OrderHtml("Nuts", "20") + "</body></html>"},
      {7, "all.txt", OrderText("Bolts", "04") + OrderText("Nuts", "20")},
      {8, "all.csv", OrderCsv("Bolts", "04") + OrderCsv("Nuts", "20")},
  };
  const auto dir = driver.DeviceFolder().parent_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path = dir / c.file;
    auto answers = [&] {
      driver.AnswerSaveFile(path.wstring());
      if (c.offset == 5 || c.offset == 8) driver.AnswerMessageBox(IDOK);
    };
    if (c.offset < 6) {
      RowCommand(1, c.offset, answers);
    } else {
      driver.AnswerPopupMenu(static_cast<UINT>(kBase + c.offset));
      answers();
      driver.Tap(ListItem(kExport));
    }
    EXPECT_EQ(FileBytes(path), c.expected);
  }
}

}  // namespace
}  // namespace qv::testing
