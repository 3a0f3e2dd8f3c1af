// No copy of a secret is left in memory that sealing or opening it gives back: this test
// program's operator delete looks at every block freed while a watch is on and notes any that
// still holds the start of the secret, as UTF-8 or as wide text.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sodium.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "core/password_protection.h"

namespace {

struct FreedMemoryWatch {
  bool on = false;
  std::string_view narrow;  // the bytes looked for
  std::string_view wide;
  int blocksHoldingIt = 0;
};

FreedMemoryWatch watch;

bool Holds(std::string_view block, std::string_view part) {
  return !part.empty() && std::search(block.begin(), block.end(), part.begin(), part.end()) != block.end();
}

void LookAtFreedBlock(void* block) {
  if (!watch.on || block == nullptr) return;
  std::string_view bytes(static_cast<const char*>(block), malloc_usable_size(block));
  if (Holds(bytes, watch.narrow) || Holds(bytes, watch.wide)) ++watch.blocksHoldingIt;
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
  LookAtFreedBlock(block);
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace {

TEST(FreedMemory, SealingAndOpeningLeaveNoCopyOfTheSecret) {
  qv::SetSecretHashLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
  // Longer than a short string keeps in place, and not all ASCII, so that both the UTF-8 text
  // and the wide text grow while they are made.
  const std::wstring secret = L"\u03A9mega-K\u00e4stner-Zq7#-p\u00e4ssw\u00f6rd-42";
  const std::string narrow = "\xCE\xA9mega-K";
  const std::wstring wide = secret.substr(0, 5);
  watch.narrow = narrow;
  watch.wide = std::string_view(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));

  watch.on = true;
  std::wstring sealed = qv::SealSecretText(secret, L"the answer");
  watch.on = false;
  ASSERT_FALSE(sealed.empty());
  EXPECT_EQ(watch.blocksHoldingIt, 0) << "sealing freed a block holding the secret";

  std::wstring opened;
  watch.blocksHoldingIt = 0;
  watch.on = true;
  bool ok = qv::OpenSealedSecretText(sealed, L"the answer", opened);
  watch.on = false;
  ASSERT_TRUE(ok);
  EXPECT_EQ(opened, secret);
  EXPECT_EQ(watch.blocksHoldingIt, 0) << "opening freed a block holding the secret";
  qv::UseInteractiveSecretHashLimits();
}

}  // namespace
