// The master password record: what is written (nothing readable but the question), what the
// login accepts, what "Retrieve" gives back, and that a failed change keeps the old password.
#include "app/password.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include "core/password_protection.h"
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

}  // namespace
