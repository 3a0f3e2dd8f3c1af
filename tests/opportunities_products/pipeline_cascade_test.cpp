// The rename and delete cascades of opportunities (into tasks of related type "Opportunity" and
// quotes) and products (into quotes and orders): exact whole-name matches only, after an edit's
// Save, a Delete and a Clear.
#include "tests/opportunities_products/pipeline_screens.h"

namespace qv::testing {
namespace {

// One record of another store that holds a name, and whether the cascades reach it.
struct Holder {
  const wchar_t* store;
  int count;
  int property;
  int typeProperty;      // 0: no related type
  const wchar_t* type;
  const wchar_t* held;
  bool follows;          // its text equals "Deal" exactly, under the right related type
  const wchar_t* unlink; // what a delete writes into it
};

struct CascadeCase {
  const PipelineModule* module;
  std::vector<Holder> holders;
};

const CascadeCase kCascadeCases[] = {
    {&kOpportunities,
     {{TasksStore, 12, 10, 9, L"Opportunity", L"Deal", true, L"Unfiled"},
      {TasksStore, 12, 10, 9, L"Account", L"Deal", false, L"Unfiled"},
      {TasksStore, 12, 10, 9, L"Opportunity", L"deal", false, L"Unfiled"},
      {QuotesStore, 27, 8, 0, nullptr, L"Deal", true, L""},
      {QuotesStore, 27, 8, 0, nullptr, L"DEAL", false, L""}}},
    {&kProducts,
     {{QuotesStore, 27, 3, 0, nullptr, L"Deal", true, L"Unfiled"},
      {QuotesStore, 27, 3, 0, nullptr, L"deal", false, L"Unfiled"},
      {OrdersStore, 38, 3, 0, nullptr, L"Deal", true, L"Unfiled"},
      {OrdersStore, 38, 3, 0, nullptr, L"Deal ", false, L"Unfiled"}}},
};

void PrintTo(const CascadeCase& c, std::ostream* out) { *out << c.module->name; }

class Cascades : public PipelineScreens, public ::testing::WithParamInterface<CascadeCase> {
 protected:
  const PipelineModule& M() const { return *GetParam().module; }

  // Each holder is one record, numbered by its place in the table.
  void SeedHolders() {
    int number = 1;
    for (const Holder& h : GetParam().holders) {
      RecordValues r = Blank(h.count, std::to_wstring(number++), L"Holder");
      r[static_cast<std::size_t>(h.property) - 1] = h.held;
      if (h.typeProperty) r[static_cast<std::size_t>(h.typeProperty) - 1] = h.type;
      Add(h.store, {r});
    }
  }
  std::vector<std::wstring> Holdings() {
    std::vector<std::wstring> out;
    int number = 1;
    for (const Holder& h : GetParam().holders) {
      const std::wstring wanted = std::to_wstring(number++);
      for (const RecordValues& r : ReadAllRecords(h.store))
        if (r[0] == wanted) out.push_back(r.at(static_cast<std::size_t>(h.property) - 1));
    }
    return out;
  }
  // What the holders hold once the followers were given `text` (nullptr: their unlink value).
  std::vector<std::wstring> HoldingsWith(const wchar_t* text) {
    std::vector<std::wstring> out;
    for (const Holder& h : GetParam().holders) out.push_back(h.follows ? (text ? text : h.unlink) : h.held);
    return out;
  }
  std::vector<std::wstring> Untouched() {
    std::vector<std::wstring> out;
    for (const Holder& h : GetParam().holders) out.push_back(h.held);
    return out;
  }
};

TEST_P(Cascades, AnEditCarriesTheNewNameIntoTheExactHolders) {
  Add(M().store, {PipelineRecord(M(), L"1", L"Deal"), PipelineRecord(M(), L"2", L"Other")});
  SeedHolders();
  Open(M());
  // Saved with its name unchanged: every holder keeps its text.
  RowCommand(M(), 0, 0);
  driver.Tap(FormItem(M(), M().save));
  EXPECT_EQ(Holdings(), Untouched());

  RowCommand(M(), 0, 0);
  ASSERT_EQ(Shown(), *M().formWindow);
  EXPECT_EQ(driver.Text(FormItem(M(), M().nameEdit)), L"Deal");
  TypeInto(M(), M().nameEdit, L"Big Deal");
  driver.Tap(FormItem(M(), M().save));
  EXPECT_EQ(Holdings(), HoldingsWith(L"Big Deal"));
  EXPECT_EQ(Column(M().store, 2), (std::vector<std::wstring>{L"Big Deal", L"Other"}));
  EXPECT_EQ(Column(M().store, 1), (std::vector<std::wstring>{L"1", L"2"}));
}

// Links go by name: deleting one of two records of one name (a restore can bring two products
// of one name) unlinks the holders of both; No changes nothing.
TEST_P(Cascades, DeleteUnlinksTheHoldersOfTheName) {
  Add(M().store, {PipelineRecord(M(), L"1", L"Deal"), PipelineRecord(M(), L"2", L"Deal")});
  SeedHolders();
  Open(M());
  RowCommand(M(), 1, 1, [&] { driver.AnswerMessageBox(IDNO); });
  EXPECT_EQ(Holdings(), Untouched());
  RowCommand(M(), 1, 1, [&] { driver.AnswerMessageBox(IDYES); });
  EXPECT_EQ(Holdings(), HoldingsWith(nullptr));
  EXPECT_EQ(Column(M().store, 1), std::vector<std::wstring>{L"1"});
}

TEST_P(Cascades, ClearUnlinksTheHoldersOfEveryName) {
  Add(M().store, {PipelineRecord(M(), L"1", L"Other"), PipelineRecord(M(), L"2", L"Deal")});
  SeedHolders();
  Open(M());
  driver.PickComboItem(ListItem(M(), M().filter), L"Unfiled");
  Search(M(), L"o");  // what the list shows plays no part
  driver.AnswerMessageBox(IDNO);
  driver.Tap(ListItem(M(), M().clear));
  EXPECT_EQ(Holdings(), Untouched());
  driver.AnswerMessageBox(IDYES);
  driver.Tap(ListItem(M(), M().clear));
  EXPECT_TRUE(ReadAllRecords(M().store).empty());
  EXPECT_EQ(Holdings(), HoldingsWith(nullptr));
}

INSTANTIATE_TEST_SUITE_P(Pipeline, Cascades, ::testing::ValuesIn(kCascadeCases),
                         [](const auto& info) { return std::string(info.param.module->name); });

}  // namespace
}  // namespace qv::testing
