// What an edit load shows of stored values that the form cannot show as stored (a date written
// short or not at all, a name its box does not offer, a team no longer offered), and that Save
// keeps them unless the user changes them.
#include "tests/stored_values/stored_values_fixture.h"

namespace qv::testing {
namespace {

// An appointment's stored date: one written with a one-digit month or day loads as that date,
// one that is no date shows today; an unchanged Save keeps either, with the stored sort and
// month keys. A date the user changes is stored with its keys.
TEST_F(StoredValueScreens, AnAppointmentDateLoadsLenientlyAndIsKeptUnlessChanged) {
  constexpr int kDatePicker = 1366;
  struct Case {
    std::wstring subject, stored;
    int year, month, day;  // what the picker shows
  };
  const Case cases[] = {{L"Short", L"3/9/2006", 2006, 3, 9},
                        {L"Mixed", L"12/1/2005", 2005, 12, 1},
                        {L"Unreadable", L"someday", 2024, 3, 15}};
  std::vector<RecordValues> stored;
  for (const Case& c : cases)
    stored.push_back(RecordOf(AppointmentStore, L"1", {{2, c.subject}, {3, L"Call"}, {4, c.stored}, {5, L"sort key"},
                                                       {6, L"month key"}, {7, L"10:00"}, {8, L"11:00"}, {9, L"No"},
                                                       {10, L"No"}}));
  Add(AppointmentStore, stored);
  OpenList(kAppointments);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.subject.begin(), c.subject.end()));
    RowCommand(kAppointments, c.subject);
    const SYSTEMTIME shown = ce::test::DatePickerValue(Item(kDatePicker));
    EXPECT_EQ(std::make_tuple(shown.wYear, shown.wMonth, shown.wDay), std::make_tuple(c.year, c.month, c.day));
    Save(kAppointments);
  }
  EXPECT_EQ(ReadAllRecords(AppointmentStore), stored);

  RowCommand(kAppointments, L"Unreadable");
  ce::test::SetDatePicker(Item(kDatePicker), 2024, 4, 2);
  Save(kAppointments);
  const RecordValues changed = ReadAllRecords(AppointmentStore).at(2);
  EXPECT_EQ(std::vector<std::wstring>(changed.begin() + 3, changed.begin() + 6),
            (std::vector<std::wstring>{L"04/02/2024", L"2024/04/02", L"April 2024"}));
}

// A task's optional due date written short loads ticked, on that date, and is kept.
TEST_F(StoredValueScreens, AnOptionalDateLoadsLeniently) {
  constexpr int kDueBox = 1341, kDuePicker = 1340;
  const RecordValues task = RecordOf(TasksStore, L"1", {{2, L"Call"}, {3, L"3/9/2006"}, {9, L"Type"}});
  Add(TasksStore, {task});
  Edit(kTasks, L"Call");
  EXPECT_TRUE(driver.Checked(Item(kDueBox)));
  const SYSTEMTIME shown = ce::test::DatePickerValue(Item(kDuePicker));
  EXPECT_EQ(std::make_tuple(shown.wYear, shown.wMonth, shown.wDay), std::make_tuple(2006, 3, 9));
  Save(kTasks);
  EXPECT_EQ(ReadAllRecords(TasksStore), std::vector<RecordValues>{task});
}

// A typing limit stops typing only: an edit and an editable box show a loaded text longer than
// their limit whole, and typing does not make it longer.
TEST_F(StoredValueScreens, ATypingLimitNeverCutsALoadedText) {
  constexpr int kName = 1396, kContact = 1401;  // product form: both stop typing at 50
  const std::wstring name = Long(L"Drill "), contact = Long(L"Ann ");
  Add(ProductsStore, {RecordOf(ProductsStore, L"1", {{2, name}, {3, L"Unfiled"}, {6, contact}})});
  Edit(kProducts, name);
  for (int id : {kName, kContact}) {
    const std::wstring loaded = driver.Text(Item(id));
    EXPECT_EQ(loaded, id == kName ? name : contact) << id;
    driver.Tap(Item(id));
    driver.Type(L"x");
    EXPECT_EQ(driver.Text(Item(id)), loaded) << id;
  }
}

// An account whose industry the box does not offer (a restore brought it) keeps it through an
// edit that leaves the box alone; a choice in the box replaces it.
TEST_F(StoredValueScreens, AnIndustryTheBoxDoesNotOfferIsKeptUntilChosen) {
  constexpr int kIndustry = 1067;
  Add(AccountsStore, {RecordOf(AccountsStore, L"1", {{2, L"Acme"}, {4, L"Deep Mining"}})});
  Edit(kAccounts, L"Acme");
  EXPECT_EQ(Choice(kIndustry), L"");
  Save(kAccounts);
  EXPECT_EQ(Column(AccountsStore, 4), std::vector<std::wstring>{L"Deep Mining"});
  RowCommand(kAccounts, L"Acme");
  driver.PickComboItem(Item(kIndustry), L"Unfiled");
  Save(kAccounts);
  EXPECT_EQ(Column(AccountsStore, 4), std::vector<std::wstring>{L"Unfiled"});
}

// Product form: closing Team without choosing a team keeps the form's team, so Assigned to
// offers that team's members again, none chosen; a new product starts without a team.
TEST_F(StoredValueScreens, TheProductFormKeepsItsTeamWhenTeamClosesWithoutAChoice) {
  constexpr int kTeam = 1416, kAssigned = 1415;
  Add(TeamsStore, {{L"1", L"Blue"}});
  Add(MembersStore, {{L"1", L"Ghost", L"Kim"}, {L"2", L"Ghost", L"Lou"}, {L"3", L"Blue", L"Ann"}});
  Add(ProductsStore, {RecordOf(ProductsStore, L"1", {{2, L"Drill"}, {3, L"Unfiled"}, {17, L"Ghost"}, {18, L"Kim"}})});
  Edit(kProducts, L"Drill");
  ShowTab(kProducts, 3);
  EXPECT_EQ(driver.ComboSelection(Item(kTeam)), -1);  // "Ghost" is no longer a team
  EXPECT_EQ(Choice(kAssigned), L"Kim");
  driver.OpenCloseCombo(Item(kTeam));
  EXPECT_EQ(driver.ComboItems(Item(kAssigned)), (std::vector<std::wstring>{L"Kim", L"Lou"}));
  EXPECT_EQ(driver.ComboSelection(Item(kAssigned)), -1);
  driver.PickComboItem(Item(kAssigned), L"Lou");
  Save(kProducts);
  const RecordValues saved = ReadAllRecords(ProductsStore).at(0);
  EXPECT_EQ(std::make_pair(saved[16], saved[17]), std::make_pair(std::wstring(L"Ghost"), std::wstring(L"Lou")));

  driver.Tap(Item(ParamsOf(kProducts).newId));
  ShowTab(kProducts, 3);
  driver.OpenCloseCombo(Item(kTeam));
  EXPECT_TRUE(driver.ComboItems(Item(kAssigned)).empty());
}

}  // namespace
}  // namespace qv::testing
