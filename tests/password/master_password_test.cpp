// The master password record: what is written (nothing readable but the question), what the
// login accepts, what "Retrieve" gives back, and that a failed change keeps the old password;
// then, through the screens, that a password set as the user types it opens the program when
// typed the same way at the next start.
#include "app/password.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include "app/app.h"
#include "core/password_protection.h"
#include "platform/testing/driver.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "tests/password/failing_store.h"
#include "tests/store/device_folder_fixture.h"

namespace {

using qv::RecordValues;

class MasterPassword : public qv::testing::DeviceFolderTest {
 protected:
  void SetUp() override {
    DeviceFolderTest::SetUp();
    qv::SetSecretHashLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    qv::MasterPasswordText.clear();
    qv::CreateStore(qv::PasswordStore);
  }
  void TearDown() override {
    qv::UseInteractiveSecretHashLimits();
    DeviceFolderTest::TearDown();
  }
  static std::vector<RecordValues> Tagged() {
    std::vector<RecordValues> tagged;
    for (const RecordValues& r : qv::ReadAllRecords(qv::PasswordStore)) {
      if (r.size() == 4 && r[3] == L"MasterPassword") tagged.push_back(r);
    }
    return tagged;
  }
};

TEST_F(MasterPassword, TheStoreHoldsNoReadablePasswordOrAnswer) {
  ASSERT_TRUE(qv::ChangeMasterPassword(L"secret1", L"name of your pet", L"rexthedog"));
  auto tagged = Tagged();
  ASSERT_EQ(tagged.size(), 1u);
  const RecordValues& r = tagged[0];
  EXPECT_EQ(r[1], L"name of your pet");
  for (const std::wstring& property : r) {
    for (const wchar_t* secret : {L"secret1", L"SECRET1", L"1terces", L"rexthedog", L"godehtxer"}) {
      EXPECT_EQ(property.find(secret), std::wstring::npos) << "found " << secret;
    }
  }
  // Not a reversible turn of the text either: salted argon2id hashes.
  EXPECT_EQ(r[0].rfind(L"$argon2id$", 0), 0u);
  EXPECT_EQ(r[2].rfind(L"$argon2id$", 0), 0u);
}

TEST_F(MasterPassword, TheLoginAcceptsOnlyTheExactPassword) {
  ASSERT_TRUE(qv::ChangeMasterPassword(L"secret1", L"name of your pet", L"rex"));
  qv::ReadMasterPassword();
  EXPECT_FALSE(qv::MasterPasswordText.empty());
  struct Case {
    std::wstring typed;
    bool opens;
  };
  const Case cases[] = {
      {L"secret1", true},        {L"Secret1", false}, {L"secret", false},
      {L"secret1 ", false},      {L"", false},        {L"rex", false},
      {L"secret1" + std::wstring(50, L'x'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(qv::MasterPasswordMatches(c.typed), c.opens) << c.typed;
}

TEST_F(MasterPassword, AFiftyCharacterPasswordNeverMatchesALongerText) {
  std::wstring fifty(50, L'p');
  ASSERT_TRUE(qv::ChangeMasterPassword(fifty, L"q", L"a"));
  qv::ReadMasterPassword();
  EXPECT_TRUE(qv::MasterPasswordMatches(fifty));
  EXPECT_FALSE(qv::MasterPasswordMatches(fifty + L"p"));
  EXPECT_FALSE(qv::MasterPasswordMatches(fifty + L"zzz"));
}

TEST_F(MasterPassword, RetrieveNeedsTheQuestionAndTheRightAnswer) {
  ASSERT_TRUE(qv::ChangeMasterPassword(L"secret1", L"name of your pet", L"rex"));
  qv::MasterPasswordRecord record;
  ASSERT_TRUE(qv::ReadMasterPasswordRecord(record));
  EXPECT_EQ(record.question, L"name of your pet");
  struct Case {
    std::wstring question;
    std::wstring answer;
    bool gives;
  };
  const Case cases[] = {
      {L"name of your pet", L"rex", true},
      {L"name of your pet", L"Rex", false},
      {L"name of your pet", L"re", false},
      {L"name of your pet", L"", false},
      {L"name of your pet", L"secret1", false},
      {L"your first car or bike", L"rex", false},
  };
  for (const Case& c : cases) {
    std::wstring password = L"unchanged";
    EXPECT_EQ(qv::RetrieveMasterPassword(record, c.question, c.answer, password), c.gives) << c.answer;
    EXPECT_EQ(password, c.gives ? L"secret1" : L"unchanged");
  }
}

// A record written before the password was padded: the login and "Retrieve" work as before,
// and the next change writes the padded form.
TEST_F(MasterPassword, ARecordSealedWithoutPaddingStillWorks) {
  const std::wstring unpadded =
      L"$qvseal$1$8192$5rHSu4Zf1wE8Um7xky5IwBDMXrIbhYQFaDHhutn3nbttLV9IpSo3Zskda7HUZTYjSxCCUpbZGebe+D09O93a";
  Fill(qv::PasswordStore, {{qv::HashSecretText(L"secret1") + L" " + unpadded, L"name of your pet",
                            qv::HashSecretText(L"rex"), L"MasterPassword"}});
  qv::ReadMasterPassword();
  EXPECT_TRUE(qv::MasterPasswordMatches(L"secret1"));
  qv::MasterPasswordRecord record;
  ASSERT_TRUE(qv::ReadMasterPasswordRecord(record));
  std::wstring password;
  EXPECT_TRUE(qv::RetrieveMasterPassword(record, L"name of your pet", L"rex", password));
  EXPECT_EQ(password, L"secret1");

  ASSERT_TRUE(qv::ChangeMasterPassword(password, L"name of your pet", L"rex"));
  ASSERT_EQ(Tagged().size(), 1u);
  EXPECT_NE(Tagged()[0][0].find(L" $qvseal2$"), std::wstring::npos);
}

TEST_F(MasterPassword, ChangingReplacesEveryTaggedRecordAndKeepsOthers) {
  Fill(qv::PasswordStore, {{L"x", L"y", L"z", L"Other"}, {L"a", L"b", L"c", L"MasterPassword"},
                           {L"d", L"e", L"f", L"MasterPassword"}});
  ASSERT_TRUE(qv::ChangeMasterPassword(L"first", L"q1", L"a1"));
  ASSERT_TRUE(qv::ChangeMasterPassword(L"second", L"q2", L"a2"));
  auto all = qv::ReadAllRecords(qv::PasswordStore);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], (RecordValues{L"x", L"y", L"z", L"Other"}));
  EXPECT_EQ(all[1][1], L"q2");
  qv::ReadMasterPassword();
  EXPECT_TRUE(qv::MasterPasswordMatches(L"second"));
  EXPECT_FALSE(qv::MasterPasswordMatches(L"first"));
}

TEST_F(MasterPassword, ClearingLeavesAnEmptyRecordAndNoPassword) {
  ASSERT_TRUE(qv::ChangeMasterPassword(L"secret1", L"name of your pet", L"rex"));
  ASSERT_TRUE(qv::ChangeMasterPassword(L"", L"ignored question", L"ignored answer"));
  EXPECT_EQ(Tagged(), (std::vector<RecordValues>{{L"", L"", L"", L"MasterPassword"}}));
  qv::ReadMasterPassword();
  EXPECT_EQ(qv::MasterPasswordText, L"");
}

TEST_F(MasterPassword, StartUpWithoutARecordFindsNoPasswordAndTheLoginKeepsItsValue) {
  qv::MasterPasswordText = L"left over";
  qv::ReadMasterPassword();
  EXPECT_EQ(qv::MasterPasswordText, L"");

  ASSERT_TRUE(qv::ChangeMasterPassword(L"secret1", L"q", L"a"));
  qv::ReadMasterPassword();
  const std::wstring startUpValue = qv::MasterPasswordText;
  ASSERT_TRUE(qv::EmptyStore(qv::PasswordStore));
  EXPECT_TRUE(qv::MasterPasswordMatches(L"secret1"));
  EXPECT_EQ(qv::MasterPasswordText, startUpValue);
}

TEST_F(MasterPassword, AFailedChangeKeepsTheOldPassword) {
  ASSERT_TRUE(qv::ChangeMasterPassword(L"secret1", L"name of your pet", L"rex"));
  auto before = Tagged();
  qv::testing::FailEveryInsert(root_ / "quorvel" / "quorvel.db");
  EXPECT_FALSE(qv::ChangeMasterPassword(L"newer", L"q", L"a"));
  EXPECT_FALSE(qv::ChangeMasterPassword(L"", L"", L""));
  EXPECT_EQ(Tagged(), before);
  qv::ReadMasterPassword();
  EXPECT_TRUE(qv::MasterPasswordMatches(L"secret1"));
}

TEST_F(MasterPassword, NoStoreOrNoMemoryForTheHashMeansNoChange) {
  ASSERT_TRUE(qv::ChangeMasterPassword(L"secret1", L"q", L"a"));
  auto before = Tagged();
  qv::SetSecretHashLimits(crypto_pwhash_OPSLIMIT_MIN, static_cast<std::size_t>(-1) & ~std::size_t(1023));
  EXPECT_FALSE(qv::ChangeMasterPassword(L"newer", L"q", L"a"));
  EXPECT_EQ(Tagged(), before);

  qv::SetSecretHashLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
  ASSERT_TRUE(qv::EmptyStore(qv::PasswordStore));
  ce::CloseObjectStore();
  std::filesystem::remove_all(root_ / "quorvel");
  EXPECT_FALSE(qv::ChangeMasterPassword(L"newer", L"q", L"a"));
  EXPECT_TRUE(qv::ReadAllRecords(qv::PasswordStore).empty());
}

// --- Through the screens ----------------------------------------------------------------------
// Each driver is one run of the program in a device folder of its own; the password store is
// carried from one run to the next as the records the first left.

// Empties a field of the shown screen, taps into it and types the text key by key.
void Retype(ce::test::Driver& driver, ce::HWND screen, int id, const std::wstring& text) {
  ce::SetDlgItemTextW(screen, id, L"");
  driver.Tap(screen, id);
  driver.Type(text);
}

// Taps a button that answers with one message box and gives back that box's text.
std::wstring TapForMessage(ce::test::Driver& driver, ce::HWND screen, int id) {
  std::size_t before = driver.MessageBoxes().size();
  driver.AnswerMessageBox(ce::IDOK);
  driver.Tap(screen, id);
  if (driver.MessageBoxes().size() != before + 1) return L"(no single message box)";
  return driver.MessageBoxes().back().text;
}

// At the login: "Forgot Master Password", then the right answer as typed; the password shown in
// clear ("" when none is shown).
std::wstring RecoverAtLogin(ce::test::Driver& driver, const std::wstring& answer) {
  ce::HWND login = qv::LoginWindow;
  if (!driver.Visible(ce::GetDlgItem(login, 1396))) driver.Tap(login, 1394);
  Retype(driver, login, 1396, answer);
  driver.Tap(login, 1399);
  return driver.Visible(ce::GetDlgItem(login, 1401)) ? driver.Text(login, 1401) : L"";
}

// Types the password at the login and taps "Ok": true when the login gave way to home.
bool OpensAtLogin(ce::test::Driver& driver, const std::wstring& password) {
  ce::HWND login = qv::LoginWindow;
  Retype(driver, login, 1001, password);
  driver.Tap(login, 1393);
  return !ce::IsWindow(login) && driver.ShownDialog() == qv::HomeWindow;
}

TEST_F(MasterPassword, WhatTheChangeScreenTakesOpensTheLoginTypedTheSameWay) {
  std::vector<RecordValues> stored;
  {
    ce::test::Driver first;
    first.Start(WinMain, ProgramResources());
    first.TapMenuBarButton(qv::IDM_PASSWORD);
    ce::HWND change = qv::ChangePasswordWindow;
    Retype(first, change, 1005, L"Secret1");
    Retype(first, change, 1006, L"Secret1");
    first.PickComboItem(ce::GetDlgItem(change, 1392), 0);
    Retype(first, change, 1009, L"Rex");
    EXPECT_EQ(TapForMessage(first, change, 1007), L"Master Password has been changed successfully");
    stored = Tagged();
    ASSERT_EQ(stored.size(), 1u);
  }
  ce::test::Driver second;
  Fill(qv::PasswordStore, stored);
  second.Start(WinMain, ProgramResources());
  ce::HWND login = qv::LoginWindow;
  ASSERT_EQ(second.ShownDialog(), login);

  Retype(second, login, 1001, L"Secret2");
  EXPECT_EQ(TapForMessage(second, login, 1393), L"Incorrect Password");
  EXPECT_EQ(second.ShownDialog(), login);

  second.Tap(login, 1394);
  Retype(second, login, 1396, L"Cat");
  EXPECT_EQ(TapForMessage(second, login, 1399), L"Wrong Answer? Try Again!");
  EXPECT_FALSE(second.Visible(ce::GetDlgItem(login, 1401)));

  // The password is shown as it was kept: in lower case, as its field turned it.
  EXPECT_EQ(RecoverAtLogin(second, L"Rex"), L"secret1");
  EXPECT_TRUE(OpensAtLogin(second, L"Secret1"));
  EXPECT_EQ(second.MessageBoxes().size(), 2u);
}

// A file whose password was kept before the login turned letters into lower case holds it in
// lower case, as the change screen always handed it over: it opens typed either way.
TEST_F(MasterPassword, AnEarlierFileOpensWithThePasswordTypedInEitherCase) {
  struct Case {
    std::wstring password;
    std::wstring answer;
  };
  const Case cases[] = {{L"secret1", L"rex"}, {L"Secret1", L"Rex"}, {L"SECRET1", L"REX"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    ce::test::Driver driver;
    Fill(qv::PasswordStore, {});
    ASSERT_TRUE(qv::ChangeMasterPassword(L"secret1", L"name of your pet", L"rex"));
    driver.Start(WinMain, ProgramResources());
    ASSERT_EQ(driver.ShownDialog(), qv::LoginWindow);
    EXPECT_EQ(RecoverAtLogin(driver, c.answer), L"secret1");
    EXPECT_TRUE(OpensAtLogin(driver, c.password));
    EXPECT_TRUE(driver.MessageBoxes().empty());
  }
}

}  // namespace
