// What the contact and lead forms add to the family (the contact's birth date, the lead's typed
// source and status, the account box), and the lead exports byte for byte.
#include "tests/customers/customer_screens.h"

namespace qv::testing {
namespace {

constexpr int kBirthBox = 1019, kBirthPicker = 1020, kContactAccount = 1009;
constexpr int kLeadSource = 1129, kLeadStatus = 1141, kLeadAccount = 1149;

TEST_F(CustomerScreens, AContactsBirthDateIsStoredAndLoadedBack) {
  const CustomerModule& m = kContacts;
  Add(AccountsStore, {AccountNamed(L"1", L"Zeta"), AccountNamed(L"2", L"Acme")});
  Open(m);
  EXPECT_EQ(driver.ComboItems(FormItem(m, kContactAccount)),
            (std::vector<std::wstring>{L"Unfiled", L"Acme", L"Zeta"}));
  TypeName(m, L"Ann", L"Lee");
  driver.PickComboItem(FormItem(m, kContactAccount), L"Acme");
  ce::test::SwitchTab(FormItem(m, m.tabs), 1);
  EXPECT_FALSE(driver.Visible(FormItem(m, kBirthPicker)));
  driver.Tap(FormItem(m, kBirthBox));
  EXPECT_TRUE(driver.Visible(FormItem(m, kBirthPicker)));
  ce::test::SetDatePicker(FormItem(m, kBirthPicker), 1975, 7, 4);
  EXPECT_EQ(ce::test::DatePickerText(FormItem(m, kBirthPicker)), L"Fri, Jul 04, 1975");
  driver.Tap(FormItem(m, m.save));
  ASSERT_EQ(ReadAllRecords(m.store).size(), 1u);
  EXPECT_EQ(ReadAllRecords(m.store)[0][5], L"Acme");
  EXPECT_EQ(ReadAllRecords(m.store)[0][9], L"07/04/1975");

  // The edit loads it as a ticked box with its date; unticked, it is stored as "".
  RowCommand(m, 0, 0);
  EXPECT_TRUE(driver.Checked(FormItem(m, kBirthBox)));
  EXPECT_FALSE(driver.Visible(FormItem(m, kBirthPicker)));  // not on tab 0
  ce::test::SwitchTab(FormItem(m, m.tabs), 1);
  EXPECT_TRUE(driver.Visible(FormItem(m, kBirthPicker)));
  const SYSTEMTIME loaded = ce::test::DatePickerValue(FormItem(m, kBirthPicker));
  EXPECT_EQ(std::make_tuple(loaded.wYear, loaded.wMonth, loaded.wDay), std::make_tuple(1975, 7, 4));
  driver.Tap(FormItem(m, kBirthBox));
  EXPECT_FALSE(driver.Visible(FormItem(m, kBirthPicker)));
  driver.Tap(FormItem(m, m.save));
  EXPECT_EQ(ReadAllRecords(m.store)[0][9], L"");
}

TEST_F(CustomerScreens, ALeadsTypedSourceAndStatusAreKeptAsTyped) {
  const CustomerModule& m = kLeads;
  Open(m);
  EXPECT_EQ(driver.Text(FormItem(m, kLeadSource)), L"- None -");
  EXPECT_EQ(driver.ComboItems(FormItem(m, kLeadStatus)).size(), 7u);
  TypeName(m, L"Ann", L"Lee");
  TypeInto(m, kLeadSource, std::wstring(51, L's'));  // the 51st is refused
  ce::test::SwitchTab(FormItem(m, m.tabs), 1);
  driver.PickComboItem(FormItem(m, kLeadStatus), L"Converted");
  EXPECT_EQ(driver.ComboItems(FormItem(m, kLeadAccount)), std::vector<std::wstring>{L"Unfiled"});
  driver.Tap(FormItem(m, m.save));
  const RecordValues stored = ReadAllRecords(m.store).at(0);
  EXPECT_EQ(stored[1], std::wstring(50, L's'));
  EXPECT_EQ(stored[11], L"Converted");
  EXPECT_EQ(stored[8], L"Unfiled");

  RowCommand(m, 0, 0);
  EXPECT_EQ(driver.Text(FormItem(m, kLeadSource)), std::wstring(50, L's'));
  EXPECT_EQ(driver.Text(FormItem(m, kLeadStatus)), L"Converted");
}

// A lead whose last name is empty: its full name ends in the blank.
RecordValues LeadWithoutLastName() {
  RecordValues r = CustomerRecord(kLeads, L"1", L"Ann", L"", L"Acme");
  r[1] = L"Website";
  r[4] = L"Mr.";
  r[11] = L"New";
  r[31] = L"Met at the fair";
  return r;
}

constexpr char kLeadText[] =
    "***Ann ***\n"
    "Lead Source : Website\nLead Source Description : \nReferred by : \nAccount : Acme\nTitle : \n"
    "Department : \nStatus : New\nStatus Description : \nMobile : \nHome Phone : \nOffice Phone : \n"
    "Fax : \nE-Mail : \nOther E-Mail : \nPrimary Address : \nCity : \nState : \nPostal Code : \n"
    "Country : \nOther Address : \nCity : \nState : \nPostal Code : \nCountry : \nTeam : \n"
    "Assigned to : \nMet at the fair\n\n";

constexpr char kLeadCsv[] =
    "\"***Ann ***\",\n"
    "\"Lead Source\",\"Website\",\n\"Lead Source Description\",\"\",\n\"Referred by\",\"\",\n"
    "\"Account\",\"Acme\",\n\"Title\",\"\",\n\"Department\",\"\",\n\"Status\",\"New\",\n"
    "\"Status Description\",\"\",\n\"Mobile\",\"\",\n\"Home Phone\",\"\",\n\"Office Phone\",\"\",\n"
    "\"Fax\",\"\",\n\"E-Mail\",\"\",\n\"Other E-Mail\",\"\",\n\"Primary Address\",\"\",\n\"City\",\"\",\n"
    "\"State\",\"\",\n\"Postal Code\",\"\",\n\"Country\",\"\",\n\"Other Address\",\"\",\n\"City\",\"\",\n"
    "\"State\",\"\",\n\"Postal Code\",\"\",\n\"Country\",\"\",\n\"Team\",\"\",\n\"Assigned to\",\"\",\n"
    "\"Met at the fair\",\n\n";

TEST_F(CustomerScreens, ALeadWithoutALastNameExportsByteForByte) {
  const CustomerModule& m = kLeads;
  Add(m.store, {LeadWithoutLastName()});
  Open(m);
  EXPECT_EQ(Listed(m), std::vector<std::wstring>{L"Ann "});
  const auto dir = driver.DeviceFolder().parent_path();

  const auto text = dir / "lead.txt";
  RowCommand(m, 0, 4, [&] { driver.AnswerSaveFile(text.wstring()); });
  EXPECT_EQ(ReadBytes(text), kLeadText);
  EXPECT_EQ(driver.StartedPrograms().back().application, L"\\windows\\pword.exe");

  const auto csv = dir / "leads.csv";
  driver.AnswerPopupMenu(static_cast<UINT>(m.commandBase + 8));
  driver.AnswerSaveFile(csv.wstring());
  driver.AnswerMessageBox(IDOK);
  driver.Tap(ListItem(m, m.exportButton));
  EXPECT_EQ(ReadBytes(csv), kLeadCsv);
  EXPECT_EQ(driver.MessageBoxes().back().text, csv.wstring());
}

}  // namespace
}  // namespace qv::testing
