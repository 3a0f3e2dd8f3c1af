// A list whose second filter depends on its first: the second offers the names of the store
// that the first's choice picks, hides under "All", follows every choice of the first, and is
// remembered with it across the other screens; and the number counter on Delete and Clear.
#include "tests/families/test_modules.h"

namespace qv::testing {
namespace {

class DependentFilter : public FamilyListScreens {
 protected:
  void SetUp() override {
    FamilyListScreens::SetUp();
    Add(AccountsStore, {Named(L"Zeta", 2, 26), Named(L"acme", 2, 26)});
    Add(LeadsStore, {Named(L"Ann Lee", 6, 32)});
    Add(TasksStore, {Job(L"1", L"call", L"Account", L"acme"), Job(L"2", L"mail", L"Lead", L"acme"),
                     Job(L"3", L"visit", L"Account", L"Unfiled"), Job(L"4", L"quote", L"Quote", L"Q1"),
                     Job(L"5", L"plain", L"Type", L""), Job(L"6", L"Ask", L"Lead", L"Ann Lee")});
  }
  bool NameShown() { return driver.Visible(Item(kJobName)); }
  std::vector<std::wstring> Names() { return driver.ComboItems(Item(kJobName)); }
};

const std::vector<std::wstring> kEveryJob{L"Ask", L"call", L"mail", L"plain", L"quote", L"visit"};

TEST_F(DependentFilter, TheSecondFilterFollowsEveryChoiceOfTheFirst) {
  OpenJobs();
  EXPECT_EQ(driver.ComboItems(Item(kJobType)), (std::vector<std::wstring>{L"All", L"Account", L"Lead", L"Quote"}));
  EXPECT_EQ(Choice(kJobType), L"All");
  EXPECT_FALSE(NameShown());
  EXPECT_EQ(Listed(kJobList), kEveryJob);

  struct Step {
    const char* what;
    int combo;
    std::wstring pick;  // "" : open and close the box without a change
    bool nameShown;
    std::vector<std::wstring> names;  // the second filter's items (when shown)
    std::wstring nameChoice;
    std::vector<std::wstring> listed;
  };
  const std::vector<std::wstring> accounts{L"All", L"Unfiled", L"acme", L"Zeta"};
  const Step steps[] = {
      {"type Account", kJobType, L"Account", true, accounts, L"All", {L"call", L"visit"}},
      {"name acme: not the lead of that name", kJobName, L"acme", true, accounts, L"acme", {L"call"}},
      {"name Unfiled", kJobName, L"Unfiled", true, accounts, L"Unfiled", {L"visit"}},
      {"type reopened without a change", kJobType, L"", true, accounts, L"All", {L"call", L"visit"}},
      {"type Lead", kJobType, L"Lead", true, {L"All", L"Unfiled", L"Ann Lee"}, L"All", {L"Ask", L"mail"}},
      {"name Ann Lee", kJobName, L"Ann Lee", true, {L"All", L"Unfiled", L"Ann Lee"}, L"Ann Lee", {L"Ask"}},
      {"type Quote, its store empty", kJobType, L"Quote", true, {L"All", L"Unfiled"}, L"All", {L"quote"}},
      {"type All: every job, the type Type too", kJobType, L"All", false, {}, L"", kEveryJob},
  };
  for (const Step& s : steps) {
    if (s.pick.empty())
      driver.OpenCloseCombo(Item(s.combo));
    else
      driver.PickComboItem(Item(s.combo), s.pick);
    EXPECT_EQ(NameShown(), s.nameShown) << s.what;
    EXPECT_EQ(Names(), s.names) << s.what;
    if (s.nameShown) {
      EXPECT_EQ(Choice(kJobName), s.nameChoice) << s.what;
    }
    EXPECT_EQ(Listed(kJobList), s.listed) << s.what;
  }
}

TEST_F(DependentFilter, BothChoicesOutliveTheFormAndClearAndGoWithCancelAndHome) {
  OpenJobs();
  driver.PickComboItem(Item(kJobType), L"Account");
  driver.PickComboItem(Item(kJobName), L"acme");
  Search(kJobSearch, L"CA");
  EXPECT_EQ(Listed(kJobList), (std::vector<std::wstring>{L"call"}));

  // New leaves the list; the form's return finds both choices and the search text.
  Tap(kJobNew);
  EXPECT_EQ(Jobs.formMode, 0);
  OpenJobs(false);
  EXPECT_EQ(Choice(kJobType), L"Account");
  EXPECT_TRUE(NameShown());
  EXPECT_EQ(Choice(kJobName), L"acme");
  EXPECT_EQ(driver.Text(Item(kJobSearch)), L"CA");
  EXPECT_EQ(Listed(kJobList), (std::vector<std::wstring>{L"call"}));

  // Clear shows "All" in both boxes; the second keeps its names and stays shown.
  driver.AnswerMessageBox(IDYES);
  Tap(kJobClear);
  EXPECT_EQ(Choice(kJobType), L"All");
  EXPECT_EQ(Choice(kJobName), L"All");
  EXPECT_TRUE(NameShown());
  EXPECT_EQ(Names(), (std::vector<std::wstring>{L"All", L"Unfiled", L"acme", L"Zeta"}));
  EXPECT_EQ(Listed(kJobList), std::vector<std::wstring>{});

  // The next list made by the form shows the choices made before Clear, without a search.
  Add(TasksStore, {Job(L"1", L"call", L"Account", L"acme"), Job(L"2", L"mail", L"Lead", L"acme")});
  OpenJobs(false);
  EXPECT_EQ(Choice(kJobType), L"Account");
  EXPECT_EQ(Choice(kJobName), L"acme");
  EXPECT_EQ(driver.Text(Item(kJobSearch)), L"");
  EXPECT_EQ(Listed(kJobList), (std::vector<std::wstring>{L"call"}));

  // Home opens the list on "All" with the second filter hidden.
  OpenJobs(true);
  EXPECT_EQ(Choice(kJobType), L"All");
  EXPECT_FALSE(NameShown());
  EXPECT_EQ(Listed(kJobList), (std::vector<std::wstring>{L"call", L"mail"}));

  // Cancel forgets both choices.
  driver.PickComboItem(Item(kJobType), L"Lead");
  Tap(kJobCancel);
  EXPECT_EQ(driver.ShownDialog(), HomeWindow);
  EXPECT_EQ(Jobs.typeIndex, 0);
  EXPECT_EQ(Jobs.nameIndex, 0);
}

TEST_F(DependentFilter, DeleteAndClearSetTheNumberCounterBackWhateverTheAnswer) {
  struct Case {
    const char* what;
    int offset;  // -1: Clear; else a row popup command
    int answer;
    std::vector<std::wstring> listed;
  };
  const Case cases[] = {
      {"Delete, No", 1, IDNO, kEveryJob},
      {"Delete, Yes", 1, IDYES, {L"call", L"mail", L"plain", L"quote", L"visit"}},
      {"Clear, No", -1, IDNO, {L"call", L"mail", L"plain", L"quote", L"visit"}},
      {"Clear, Yes", -1, IDYES, {}},
  };
  OpenJobs();
  for (const Case& c : cases) {
    Jobs.numberCounter = 7;
    if (c.offset < 0) {
      driver.AnswerMessageBox(c.answer);
      Tap(kJobClear);
    } else {
      RowCommand(kJobList, kJobBase, 0, c.offset, c.answer);
    }
    EXPECT_EQ(Jobs.numberCounter, 0) << c.what;
    EXPECT_EQ(Listed(kJobList), c.listed) << c.what;
  }
}

}  // namespace
}  // namespace qv::testing
