// What the contact and lead forms add to the family (the contact's birth date, the lead's typed
// source and status, the account box), and the lead exports byte for byte.
#include "tests/customers/customer_screens.h"

namespace qv::testing {
namespace {

// Drives the contact and lead forms from an opened module through typing, picking and saving, then
// checks the stored record or the exported file. A table gives each form's tabs and fixed lists,
// and one parameterised test walks it. The other tests save a form and open the same record again,
// so that both directions between control and property are covered. Expected export texts stand as
// literals, and the records behind them are seeded by property. A record index is one less than
// the property number that Column takes: index 9 is property 10.
constexpr int kBirthBox = 1019, kBirthPicker = 1020, kContactAccount = 1009;
constexpr int kLeadSource = 1129, kLeadStatus = 1141, kLeadAccount = 1149;

// The expected look of one form. The module is only pointed at, so a layout has to name one of the
// two lasting constants, kContacts or kLeads.
struct FormLayout {
  const CustomerModule* module;
  // One group per tab, in the order of the tab strip. An entry is a control id, followed for an
  // edit by the number of characters it takes.
  TabLayout tabs;
  // The fixed boxes: their items in order, and the text shown when the form opens.
  std::vector<std::pair<int, std::vector<std::wstring>>> fixedBoxes;
};

// These lists are defined above kFormLayouts because it copies them while it is initialised, and
// objects in one source file are initialised from top to bottom. The order of the items counts as
// well, since the test compares whole lists.
const std::vector<std::wstring> kSalutations{L"Mr.", L"Mrs.", L"Miss."};
const std::vector<std::wstring> kLeadSources{
    L"- None -",   L"Cold Call",   L"Existing Customer", L"Self Generated", L"Employee",
    L"Partner",    L"Public Relations", L"Conference",  L"Direct Mail",    L"Trade Show",
    L"Website",    L"Word of Mouth",    L"Others"};
const std::vector<std::wstring> kLeadStatuses{L"- None -",  L"New",      L"Assigned", L"In Process",
                                              L"Converted", L"Recycled", L"Dead"};

// Two controls need care here. The birth picker, 1020, is not listed on the contact's second tab,
// because it stays hidden until its box, 1019, is ticked. The lead source, 1129, carries no limit
// although it can be typed into; its 50 characters are checked in the typed source test. Ids
// repeat between windows: 1001 is the lead form's last name and also the contact list's search
// box.
const FormLayout kFormLayouts[] = {
    {&kContacts,
     {{{1006}, {1007, 20}, {1008, 20}, {1009}, {1010}, {1011, 50}, {1012}, {1013}, {1014}, {1015}, {1017}},
      {{1018, 50}, {1019}, {1021, 50}, {1022, 50}, {1023, 50}, {1024}, {1025}, {1026}, {1027}, {1028}},
      {{1033, 50}, {1029, 50}, {1030, 50}, {1031, 50}, {1032, 50}, {1034}, {1035}, {1036}, {1037}, {1038}},
      {{1039, 150}, {1040, 50}, {1041, 50}, {1042, 50}, {1043, 50},
       {1049}, {1050}, {1051}, {1052}, {1053}, {1054}},
      {{1044, 150}, {1045, 50}, {1046, 50}, {1047, 50}, {1048, 50},
       {1055}, {1056}, {1057}, {1058}, {1059}, {1060}},
      {{1274}, {1275}, {1061, 500}, {1276}, {1277}, {1278}}},
     {{1006, kSalutations}, {1010, kLeadSources}}},
    {&kLeads,
     {{{1127}, {1128, 20}, {1001, 20}, {1129}, {1130, 150}, {1131, 50},
       {1132}, {1133}, {1134}, {1135}, {1136}, {1137}},
      {{1149}, {1139, 50}, {1140, 50}, {1141}, {1142, 150}, {1143}, {1144}, {1145}, {1146}, {1147}, {1148}},
      {{1150, 50}, {1151, 50}, {1152, 50}, {1153, 50}, {1154, 50}, {1155, 50},
       {1156}, {1157}, {1158}, {1159}, {1160}, {1161}},
      {{1162, 150}, {1163, 50}, {1164, 50}, {1165, 50}, {1166, 50},
       {1172}, {1173}, {1174}, {1175}, {1176}, {1177}},
      {{1167, 150}, {1168, 50}, {1169, 50}, {1170, 50}, {1171, 50},
       {1178}, {1179}, {1180}, {1181}, {1182}, {1183}},
      {{1284}, {1285}, {1184, 500}, {1288}, {1287}, {1286}}},
     {{1127, kSalutations}, {1129, kLeadSources}, {1141, kLeadStatuses}}},
};

// GoogleTest finds this by argument-dependent lookup and prints the module's name for a parameter.
// Without it the struct would be shown as raw bytes.
void PrintTo(const FormLayout& layout, std::ostream* out) { *out << layout.module->name; }

// A fixture of its own, because its parameter is a whole layout, where EachCustomerModule takes
// just a module pointer.
class NewForm : public CustomerScreens, public ::testing::WithParamInterface<FormLayout> {};

// A new form on each of its six tabs: exactly that tab's controls are shown, with Save, Cancel
// and the tab strip always; every edit takes its number of characters; the fixed boxes hold
// their lists in order and open on the first item.
TEST_P(NewForm, EachTabShowsItsControlsWithTheirLimits) {
  const CustomerModule& m = *GetParam().module;
  const auto& tabs = GetParam().tabs;
  Open(m);
  // No records were added, and with an empty store Open lands on a new form instead of the list.
  // The check is fatal because the later steps look for the form's controls.
  ASSERT_EQ(Shown(), *m.formWindow);
  for (const auto& [id, items] : GetParam().fixedBoxes) {
    EXPECT_EQ(driver.ComboItems(FormItem(m, id)), items) << id;
    EXPECT_EQ(driver.ComboSelection(FormItem(m, id)), 0) << id;
  }
  ExpectEachTabShowsItsControls(driver, *m.formWindow, m.tabs, {m.tabs, m.save, m.formCancel}, tabs);
}

// The module's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores and must differ between layouts.
INSTANTIATE_TEST_SUITE_P(Customers, NewForm, ::testing::ValuesIn(kFormLayouts),
                         [](const auto& info) { return std::string(info.param.module->name); });

TEST_F(CustomerScreens, AContactsBirthDateIsStoredAndLoadedBack) {
  const CustomerModule& m = kContacts;
  Add(AccountsStore, {AccountNamed(L"1", L"Zeta"), AccountNamed(L"2", L"Acme")});
  Open(m);
  // The accounts are seeded as Zeta, Acme, so this also shows that the box sorts them after the
  // leading "Unfiled".
  EXPECT_EQ(driver.ComboItems(FormItem(m, kContactAccount)),
            (std::vector<std::wstring>{L"Unfiled", L"Acme", L"Zeta"}));
  TypeName(m, L"Ann", L"Lee");
  // The account box is on the first tab, so it is picked before the switch to the tab with the
  // birth date.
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
  // The tick is read while the first tab is still up: loading sets it without the birth date's tab
  // having been opened.
  EXPECT_TRUE(driver.Checked(FormItem(m, kBirthBox)));
  EXPECT_FALSE(driver.Visible(FormItem(m, kBirthPicker)));  // not on tab 0
  ce::test::SwitchTab(FormItem(m, m.tabs), 1);
  EXPECT_TRUE(driver.Visible(FormItem(m, kBirthPicker)));
  const SYSTEMTIME loaded = ce::test::DatePickerValue(FormItem(m, kBirthPicker));
  EXPECT_EQ(std::make_tuple(loaded.wYear, loaded.wMonth, loaded.wDay), std::make_tuple(1975, 7, 4));
  // The box is ticked after loading, so this tap clears it. The save must then replace the stored
  // 07/04/1975 with an empty text.
  driver.Tap(FormItem(m, kBirthBox));
  EXPECT_FALSE(driver.Visible(FormItem(m, kBirthPicker)));
  driver.Tap(FormItem(m, m.save));
  EXPECT_EQ(ReadAllRecords(m.store)[0][9], L"");

  // A new contact whose box is ticked without touching the picker is born today.
  driver.SetClock(2024, 2, 29, 23, 59);
  driver.Tap(ListItem(m, m.newButton));
  TypeName(m, L"Bo", L"Ray");
  ce::test::SwitchTab(FormItem(m, m.tabs), 1);
  driver.Tap(FormItem(m, kBirthBox));
  driver.Tap(FormItem(m, m.save));
  // Both contacts are read in store order: the first was emptied above, the second takes the
  // clock's date, here a leap day.
  EXPECT_EQ(Column(m.store, 10), (std::vector<std::wstring>{L"", L"02/29/2024"}));
}

TEST_F(CustomerScreens, ALeadsTypedSourceAndStatusAreKeptAsTyped) {
  const CustomerModule& m = kLeads;
  Open(m);
  EXPECT_EQ(driver.Text(FormItem(m, kLeadSource)), L"- None -");
  EXPECT_EQ(driver.ComboItems(FormItem(m, kLeadStatus)).size(), 7u);
  TypeName(m, L"Ann", L"Lee");
  // Of 51 characters typed, 50 are stored and shown again on the edit. The text is none of the
  // offered sources, so the box must keep what it is given and not fall back to a list item.
  TypeInto(m, kLeadSource, std::wstring(51, L's'));  // the 51st is refused
  ce::test::SwitchTab(FormItem(m, m.tabs), 1);
  driver.PickComboItem(FormItem(m, kLeadStatus), L"Converted");
  EXPECT_EQ(driver.ComboItems(FormItem(m, kLeadAccount)), std::vector<std::wstring>{L"Unfiled"});
  driver.Tap(FormItem(m, m.save));
  // Using at(0) makes an empty store throw and fail the test, where [0] would be undefined
  // behaviour.
  const RecordValues stored = ReadAllRecords(m.store).at(0);
  EXPECT_EQ(stored[1], std::wstring(50, L's'));
  EXPECT_EQ(stored[11], L"Converted");
  EXPECT_EQ(stored[8], L"Unfiled");

  RowCommand(m, 0, 0);
  EXPECT_EQ(driver.Text(FormItem(m, kLeadSource)), std::wstring(50, L's'));
  EXPECT_EQ(driver.Text(FormItem(m, kLeadStatus)), L"Converted");
}

// An edit selects the offered account whatever the stored account's case, and none when the
// stored account is no longer offered; an untouched box saves the stored account, a pick saves
// the picked one.
TEST_P(EachCustomerModule, AnEditKeepsAnUntouchedAccountAndSavesAPickedOne) {
  Add(AccountsStore, {AccountNamed(L"1", L"Acme")});
  // "ACME" differs from the offered account only in case, while "Gone" matches none. The names
  // sort in store order, so list row 0 is record 1 and row 1 is record 2.
  Add(M().store, {CustomerRecord(M(), L"1", L"Ann", L"Lee", L"ACME"), CustomerRecord(M(), L"2", L"Bob", L"Ray", L"Gone")});
  Open(M());
  const int accountBox = &M() == &kContacts ? kContactAccount : kLeadAccount;
  const std::wstring shown[] = {L"Acme", L""};
  for (int row : {0, 1}) {
    RowCommand(M(), row, 0);
    ASSERT_EQ(Shown(), *M().formWindow);
    const int at = driver.ComboSelection(FormItem(M(), accountBox));
    // A negative selection means that nothing is chosen and is read as an empty text, which is
    // what row 1 expects.
    EXPECT_EQ(at < 0 ? L"" : driver.ComboItems(FormItem(M(), accountBox)).at(static_cast<std::size_t>(at)), shown[row]);
    driver.Tap(FormItem(M(), M().save));
  }
  // Row 0 showed "Acme" but still stores "ACME": an untouched box must not write back the spelling
  // of the item it selected.
  EXPECT_EQ(Column(M().store, M().accountProperty), (std::vector<std::wstring>{L"ACME", L"Gone"}));
  RowCommand(M(), 1, 0);
  // The account box is on the contact form's first tab but on the lead form's second.
  ce::test::SwitchTab(FormItem(M(), M().tabs), &M() == &kContacts ? 0 : 1);
  driver.PickComboItem(FormItem(M(), accountBox), L"Acme");
  driver.Tap(FormItem(M(), M().save));
  EXPECT_EQ(Column(M().store, M().accountProperty), (std::vector<std::wstring>{L"ACME", L"Acme"}));
}

// A lead whose last name is empty: its full name ends in the blank.
RecordValues LeadWithoutLastName() {
  RecordValues r = CustomerRecord(kLeads, L"1", L"Ann", L"", L"Acme");
  r[1] = L"Website";
  // The salutation is filled in although neither expected export has it, so an export that began
  // to write it would fail.
  r[4] = L"Mr.";
  r[11] = L"New";
  r[31] = L"Met at the fair";
  return r;
}

// An empty field keeps its line, with the blank after the colon. The description comes last
// without a label, and an empty line closes the record.
constexpr char kLeadText[] =
    "***Ann ***\n"
    "Lead Source : Website\nLead Source Description : \nReferred by : \nAccount : Acme\nTitle : \n"
    "Department : \nStatus : New\nStatus Description : \nMobile : \nHome Phone : \nOffice Phone : \n"
    "Fax : \nE-Mail : \nOther E-Mail : \nPrimary Address : \nCity : \nState : \nPostal Code : \n"
    "Country : \nOther Address : \nCity : \nState : \nPostal Code : \nCountry : \nTeam : \n"
    "Assigned to : \nMet at the fair\n\n";

// The same fields as in the text form, but with label and value quoted and a comma ending every
// line except the closing empty one.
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
  EXPECT_EQ(FileBytes(text), kLeadText);
  EXPECT_EQ(driver.StartedPrograms().back().application, L"\\windows\\pword.exe");

  const auto csv = dir / "leads.csv";
  // The answers are lined up before the tap that needs them: the popup's command, 8100 + 8 = 8108
  // for leads, then the file name, then the closing message, which shows the path. The text export
  // above instead starts a program.
  driver.AnswerPopupMenu(static_cast<UINT>(m.commandBase + 8));
  driver.AnswerSaveFile(csv.wstring());
  driver.AnswerMessageBox(IDOK);
  driver.Tap(ListItem(m, m.exportButton));
  EXPECT_EQ(FileBytes(csv), kLeadCsv);
  EXPECT_EQ(driver.MessageBoxes().back().text, csv.wstring());
}

// The listed contacts as text, in list order: each headed by its full name, then the 25
// labelled fields (the name parts and the salutation are not among them), then the description.
constexpr char kContactsText[] =
    "***Al Ito***\n"
    "Account : Acme\nLead Source : Website\nTitle : \nDepartment : \nBirthdate : \nMobile Phone : \n"
    "Home Phone : \nOther Phone : \nFax : \nE-Mail : \nOther E-Mail : \nAssistant : \n"
    "Assistant Phone : \nPrimary Address : \nCity : \nState : \nPostal Code : \nCountry : \n"
    "Other Address : \nCity : \nState : \nPostal Code : \nCountry : \nTeam : \nAssigned to : \n"
    "Note\n\n"
    "***Bo ***\n"
    "Account : Unfiled\nLead Source : \nTitle : Boss\nDepartment : \nBirthdate : 07/04/1975\n"
    "Mobile Phone : \nHome Phone : \nOther Phone : \nFax : \nE-Mail : \nOther E-Mail : \n"
    "Assistant : \nAssistant Phone : 555\nPrimary Address : \nCity : Oslo\nState : \n"
    "Postal Code : \nCountry : \nOther Address : \nCity : Rome\nState : \nPostal Code : \n"
    "Country : \nTeam : Red\nAssigned to : Kim\n"
    "\n\n";

TEST_F(CustomerScreens, TheListedContactsExportAsTextInListOrder) {
  const CustomerModule& m = kContacts;
  // Bo is stored first but listed second, so the export has to follow the list and not the store.
  // The two cities, Oslo at index 19 and Rome at index 24, tell the primary address from the other
  // one, whose labels are alike. Bo's empty description still leaves its own line before the
  // closing one.
  RecordValues bo = CustomerRecord(m, L"1", L"Bo", L"");
  bo[1] = L"Mrs.";
  bo[7] = L"Boss";
  bo[9] = L"07/04/1975";
  bo[17] = L"555";
  bo[19] = L"Oslo";
  bo[24] = L"Rome";
  bo[28] = L"Red";
  bo[29] = L"Kim";
  RecordValues al = CustomerRecord(m, L"2", L"Al", L"Ito", L"Acme");
  al[6] = L"Website";
  al[30] = L"Note";
  Add(m.store, {bo, al});
  Open(m);
  ASSERT_EQ(Listed(m), (std::vector<std::wstring>{L"Al Ito", L"Bo "}));

  const auto text = driver.DeviceFolder().parent_path() / "contacts.txt";
  driver.AnswerPopupMenu(static_cast<UINT>(m.commandBase + 7));
  driver.AnswerSaveFile(text.wstring());
  driver.Tap(ListItem(m, m.exportButton));
  EXPECT_EQ(FileBytes(text), kContactsText);
  EXPECT_EQ(driver.StartedPrograms().back().application, L"\\windows\\pword.exe");
}

}  // namespace
}  // namespace qv::testing
