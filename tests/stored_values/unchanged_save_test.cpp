// Every module's form: a record full of awkward stored values, opened with Edit and saved with
// nothing changed, leaves every store exactly as it was, the links to it included.
#include "store/links.h"
#include "tests/stored_values/stored_values_fixture.h"

namespace qv::testing {
namespace {

// The key of the awkward record; the contact's and the lead's is their two names, each longer
// than the 20 characters that can be typed.
const std::wstring kKey = Long(L"Key ");
const std::wstring kFirst = Long(L"Ann ", 60), kLast = Long(L"Lee ", 60);

// The names that the module's boxes offer: case twins in every store whose names a box lists,
// and an account and a product restored with the names "All" and "Unfiled".
void SeedOfferedNames() {
  auto twins = [](const wchar_t* store, int property, std::vector<std::wstring> more = {}) {
    std::vector<RecordValues> records;
    more.insert(more.begin(), {kUpperTwin, kLowerTwin});
    for (std::size_t i = 0; i < more.size(); ++i)
      records.push_back(RecordOf(store, std::to_wstring(i + 1), {{property, more[i]}}));
    Add(store, records);
  };
  twins(AccountsStore, 2, {L"All", L"Unfiled"});
  twins(ContactsStore, 3);
  twins(LeadsStore, 6);
  twins(OpportunityStore, 2);
  twins(QuotesStore, 2);
  twins(OrdersStore, 2);
  twins(ProductsStore, 2, {L"All"});
  twins(TeamsStore, 2);
  Add(IndCatStore, {{kUpperTwin, IndustryKind}, {kLowerTwin, IndustryKind}, {kUpperTwin, CategoryKind},
                    {kLowerTwin, CategoryKind}});
  Add(MembersStore, {{L"1", kLowerTwin, kUpperTwin}, {L"2", kLowerTwin, kLowerTwin}});
}

using Texts = std::vector<std::pair<int, std::wstring>>;

struct AwkwardRecord {
  const ModuleRef* module;
  Texts texts;  // beside a 120-character text in every other property
};

// The team and member the record names: the second of two case twins of each.
Texts TeamTwins(int teamProperty) { return {{teamProperty, kLowerTwin}, {teamProperty + 1, kLowerTwin}}; }

Texts With(Texts texts, const Texts& more) {
  texts.insert(texts.end(), more.begin(), more.end());
  return texts;
}

const AwkwardRecord kRecords[] = {
    {&kAccounts, With({{2, kKey}, {4, L"Mining"}, {14, L"1 Main St\nLeeds"}}, TeamTwins(24))},
    {&kContacts, With({{2, L"Dr."}, {3, kFirst + L" " + kLast}, {4, kFirst}, {5, kLast}, {6, L"All"}, {10, L"3/9/2006"}},
                      TeamTwins(29))},
    {&kLeads, With({{5, L"Dr."}, {6, kFirst + L" " + kLast}, {7, kFirst}, {8, kLast}, {9, kLowerTwin}}, TeamTwins(30))},
    {&kOpportunities, {{2, kKey}, {3, kLowerTwin}, {7, L"3/9/2006"}, {11, L"Gone"}, {12, L"Kim"}}},
    {&kQuotes, With({{2, kKey}, {3, L"All"}, {7, L"Unfiled"}, {8, kLowerTwin}, {10, L"3/9/2006"}, {13, kLowerTwin},
                     {19, kUpperTwin}, {27, L"line one\nline two"}},
                    TeamTwins(25))},
    {&kOrders, With({{2, kKey}, {3, kLowerTwin}, {5, L"3/9/2006"}, {6, L"2006/03/09"}, {7, L"March 2006"}, {8, L"All"},
                     {10, L"3/9/2006"}, {11, L"12/1/2005"}, {12, L"Exempt"}, {18, L"someday"}, {24, kLowerTwin}},
                    TeamTwins(36))},
    {&kProducts, With({{2, kKey}, {3, kLowerTwin}, {6, kLowerTwin}, {15, Long(L"mail ", 200)}}, TeamTwins(17))},
    {&kCases, With({{2, kKey}, {7, kLowerTwin}, {8, L"line one\nline two"}}, TeamTwins(5))},
    {&kTasks, With({{2, kKey}, {3, L"3/9/2006"}, {4, L"someday"}, {9, L"Quote"}, {10, kLowerTwin}, {11, kLowerTwin}},
                   TeamTwins(6))},
    {&kAppointments, With({{2, kKey}, {3, L"Visit"}, {4, L"3/9/2006"}, {5, L"2006/03/09"}, {6, L"March 2006"},
                           {7, L"9:05"}, {8, L"17:30"}, {9, L"Yes"}, {10, L"No"}, {11, L"03/09/2006 09:00"},
                           {12, L""}, {13, L"7"}, {14, L""}, {15, kLowerTwin}},
                          TeamTwins(16))},
};

void PrintTo(const AwkwardRecord& a, std::ostream* out) { *out << a.module->name; }

RecordValues Awkward(const AwkwardRecord& a) {
  const ModuleScreenParams& m = ParamsOf(*a.module);
  RecordValues r(static_cast<std::size_t>(m.propertyCount));
  r[0] = L"5";
  for (std::size_t p = 2; p <= r.size(); ++p) r[p - 1] = Long(L"p" + std::to_wstring(p) + L" ");
  for (const auto& [property, text] : a.texts) r.at(static_cast<std::size_t>(property) - 1) = text;
  return r;
}

// One holder of the key for every store and property that its module's renames visit.
void SeedHolders(const ModuleScreenParams& m, const std::wstring& key) {
  if (!m.linkedName) return;
  for (const NameLink& link : Links(*m.linkedName).rename) {
    Texts texts{{link.property, key}};
    if (link.conditionProperty != 0) texts.push_back({link.conditionProperty, link.conditionText});
    Add(link.store, {RecordOf(link.store, L"9", texts)});
  }
}

class UnchangedSave : public StoredValueScreens, public ::testing::WithParamInterface<AwkwardRecord> {};

TEST_P(UnchangedSave, ChangesNoStoredText) {
  const ModuleRef& module = *GetParam().module;
  const ModuleScreenParams& m = ParamsOf(module);
  SeedOfferedNames();
  const RecordValues record = Awkward(GetParam());
  const std::wstring& key = record.at(static_cast<std::size_t>(m.keyProperty) - 1);
  Add(m.storeName, {record});
  SeedHolders(m, key);
  const qv::testing::StoreSnapshot before = qv::testing::EveryStore();

  Edit(module, key);
  Save(module);
  EXPECT_EQ(Shown(), *FindScreen(m.listDialogId)->window);
  EXPECT_TRUE(driver.MessageBoxes().empty());
  EXPECT_EQ(qv::testing::EveryStore(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryModule, UnchangedSave, ::testing::ValuesIn(kRecords),
                         [](const ::testing::TestParamInfo<AwkwardRecord>& info) { return info.param.module->name; });

}  // namespace
}  // namespace qv::testing
