// The protection of the master-password secrets: hashes that verify only the text they were
// made from, and sealed texts that open only under the right key. Nothing stored shows the
// plain text.
#include "core/password_protection.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

// Every test here runs at libsodium's lowest password-hashing limits, because nearly every case
// hashes or seals at least once and the interactive cost would add up. The limits are set through
// free functions and outlive a test, so TearDown puts the interactive ones back for whatever runs
// next in the same program.
class SecretProtection : public ::testing::Test {
 protected:
  void SetUp() override { qv::SetSecretHashLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN); }
  void TearDown() override { qv::UseInteractiveSecretHashLimits(); }
};

// `stored` is hashed first, then `typed` is checked against that hash; only an exact copy may
// match.
struct MatchCase {
  std::wstring stored;
  std::wstring typed;
  bool matches;
};

TEST_F(SecretProtection, HashMatchesOnlyTheExactText) {
  // The near misses differ by case, a missing last letter, a trailing space or plain letters for
  // accented ones. The last pair, 50 against 49 characters, shows that a long text counts to its
  // end.
  const MatchCase cases[] = {
      {L"secret1", L"secret1", true},
      {L"secret1", L"Secret1", false},
      {L"secret1", L"secret", false},
      {L"secret1", L"secret1 ", false},
      {L"secret1", L"", false},
      {L"a", L"a", true},
      {L"pass word with spaces", L"pass word with spaces", true},
      {L"gr\u00fc\u00dfe \u65e5\u672c", L"gr\u00fc\u00dfe \u65e5\u672c", true},
      {L"gr\u00fc\u00dfe \u65e5\u672c", L"grusse \u65e5\u672c", false},
      {std::wstring(50, L'x'), std::wstring(50, L'x'), true},
      {std::wstring(50, L'x'), std::wstring(49, L'x'), false},
  };
  for (const MatchCase& c : cases) {
    std::wstring hash = qv::HashSecretText(c.stored);
    ASSERT_FALSE(hash.empty());
    if (c.stored.size() > 3) {  // a letter or two may occur in any hash by chance
      EXPECT_EQ(hash.find(c.stored), std::wstring::npos) << "plain text visible in its hash";
    }
    EXPECT_EQ(qv::SecretTextMatches(hash, c.typed), c.matches);
  }
}

TEST_F(SecretProtection, HashesAreSaltedAndSurviveAChangeOfCost) {
  std::wstring first = qv::HashSecretText(L"rex");
  std::wstring second = qv::HashSecretText(L"rex");
  // Equal texts give different hashes because each gets its own salt, so two hashes can't be
  // compared to learn whether their texts are equal.
  EXPECT_NE(first, second);
  // Both hashes were made at the lower cost. They must still verify after the limits rise, so
  // checking has to use the cost kept in the hash, not the current setting.
  qv::SetSecretHashLimits(crypto_pwhash_OPSLIMIT_MIN + 1, crypto_pwhash_MEMLIMIT_MIN * 2);
  EXPECT_TRUE(qv::SecretTextMatches(first, L"rex"));
  EXPECT_TRUE(qv::SecretTextMatches(second, L"rex"));
}

TEST_F(SecretProtection, DamagedOrEmptyHashesMatchNothing) {
  std::wstring hash = qv::HashSecretText(L"rex");
  // The second entry is the plain text itself: a stored value that is no hash must not fall back
  // to a direct comparison.
  const std::wstring damaged[] = {L"", L"rex", hash.substr(0, hash.size() - 3), hash + L"\u00e9"};
  for (const std::wstring& stored : damaged) {
    EXPECT_FALSE(qv::SecretTextMatches(stored, L"rex")) << stored.size();
  }
}

TEST_F(SecretProtection, SealedTextOpensOnlyUnderItsKey) {
  struct SealCase {
    std::wstring secret;
    std::wstring key;
    std::wstring tried;
    bool opens;
  };
  const SealCase cases[] = {
      {L"secret1", L"rex", L"rex", true},
      {L"secret1", L"rex", L"Rex", false},
      {L"secret1", L"rex", L"re", false},
      {L"secret1", L"rex", L"", false},
      {L"\u00e9t\u00e9 \u65e5", L"r\u00e9ponse", L"r\u00e9ponse", true},
      {std::wstring(50, L'p'), std::wstring(50, L'a'), std::wstring(50, L'a'), true},
  };
  for (const SealCase& c : cases) {
    std::wstring sealed = qv::SealSecretText(c.secret, c.key);
    ASSERT_FALSE(sealed.empty());
    EXPECT_EQ(sealed.find(c.secret), std::wstring::npos) << "secret visible in its sealed text";
    // Filled beforehand so that a failed open can be seen to leave the caller's text alone.
    std::wstring opened = L"untouched";
    EXPECT_EQ(qv::OpenSealedSecretText(sealed, c.tried, opened), c.opens);
    EXPECT_EQ(opened, c.opens ? c.secret : L"untouched");
  }
}

// The sealed text does not tell how long the secret is: every password the form accepts, short
// or long, ASCII or not, seals to one length.
TEST_F(SecretProtection, SecretsOfDifferentLengthsSealToOneLength) {
  // In UTF-8 these run from 1 byte for "a" to 200 bytes for fifty characters of four bytes each.
  const std::wstring secrets[] = {L"a", L"secret1", std::wstring(20, L'p'), std::wstring(50, L'p'),
                                  std::wstring(50, L'\u65e5'), std::wstring(50, L'\U0001F600')};
  const std::size_t length = qv::SealSecretText(secrets[0], L"rex").size();
  for (const std::wstring& secret : secrets) {
    std::wstring sealed = qv::SealSecretText(secret, L"rex");
    EXPECT_EQ(sealed.size(), length) << secret.size() << " characters";
    std::wstring opened;
    EXPECT_TRUE(qv::OpenSealedSecretText(sealed, L"rex", opened));
    EXPECT_EQ(opened, secret);
  }
}

// Texts sealed by earlier versions, before the secret was padded, open as they did.
TEST_F(SecretProtection, TextsSealedWithoutPaddingStillOpen) {
  struct OldCase {
    std::wstring sealed;
    std::wstring key;
    std::wstring secret;
  };
  // These stay as literals because SealSecretText now writes the padded form and can't produce
  // them again.
  const OldCase cases[] = {
      {L"$qvseal$1$8192$5rHSu4Zf1wE8Um7xky5IwBDMXrIbhYQFaDHhutn3nbttLV9IpSo3Zskda7HUZTYjSxCCUpbZGebe+D09O93a",
       L"rex", L"secret1"},
      {L"$qvseal$1$8192$wSIMvOUwIk76naeSuprdRhGpLltC36Y8isihkX/LLI62MWQQIa51vSDG0aNr6OYEPSuONL96qZ+wqXE2xGocqLIiWEBbXg==",
       L"r\u00e9ponse", L"gr\u00fc\u00dfe \u65e5\u672c"},
  };
  for (const OldCase& c : cases) {
    std::wstring opened;
    EXPECT_TRUE(qv::OpenSealedSecretText(c.sealed, c.key, opened));
    EXPECT_EQ(opened, c.secret);
    EXPECT_FALSE(qv::OpenSealedSecretText(c.sealed, L"wrong", opened));
    // The mark says how the box is read: an old box read as padded, or the reverse, fails.
    std::wstring remarked = L"$qvseal2$" + c.sealed.substr(8);
    EXPECT_FALSE(qv::OpenSealedSecretText(remarked, c.key, opened));
  }
  std::wstring padded = qv::SealSecretText(L"secret1", L"rex");
  ASSERT_EQ(padded.rfind(L"$qvseal2$", 0), 0u);
  std::wstring opened;
  // The reverse swap: substr(9) drops the nine characters of "$qvseal2$", so only the mark
  // changes.
  EXPECT_FALSE(qv::OpenSealedSecretText(L"$qvseal$" + padded.substr(9), L"rex", opened));
}

TEST_F(SecretProtection, DamagedSealedTextsDoNotOpen) {
  std::wstring sealed = qv::SealSecretText(L"secret1", L"rex");
  std::wstring flipped = sealed;
  // Picks B when the character is already A, so the text surely changes. The fifth place from the
  // end lies before the last group of four, where "=" padding may stand.
  flipped[flipped.size() - 5] = flipped[flipped.size() - 5] == L'A' ? L'B' : L'A';
  // After the flipped and shortened texts come a mark with no data, a letter where a number
  // belongs, and a number too large for 64 bits; each must be refused with a plain false.
  const std::wstring damaged[] = {
      L"", L"secret1", flipped, sealed.substr(0, sealed.size() - 8),
      L"$qvseal$1$8192$", L"$qvseal$x$8192$AAAA", L"$qvseal$99999999999999999999999$8192$AAAA",
  };
  for (const std::wstring& text : damaged) {
    std::wstring opened;
    EXPECT_FALSE(qv::OpenSealedSecretText(text, L"rex", opened)) << text.size();
  }
}

}  // namespace
