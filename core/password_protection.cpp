// Protection of the master-password secrets: argon2id hashes (crypto_pwhash_str) and texts
// sealed with crypto_secretbox under a key that crypto_pwhash derives from another secret.
// A sealed text reads "$qvseal2$<ops>$<mem>$<base64 of salt, nonce and box>". The box holds the
// secret padded to a whole number of SealBlockSize blocks, so every secret of up to a block's
// length (every password the form accepts) seals to the same length. Texts sealed before the
// padding read "$qvseal$..." and hold the secret as it was; they still open.
#include "core/password_protection.h"

#include <sodium.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/utf8.h"

namespace qv {
namespace {

unsigned long long HashOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
std::size_t HashMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
const char SealPrefix[] = "$qvseal2$";          // padded secret
const char UnpaddedSealPrefix[] = "$qvseal$";   // the secret as it was, from earlier versions
// 50 characters of up to four UTF-8 bytes each, and the padding's own byte, fit in one block.
constexpr std::size_t SealBlockSize = 256;

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// ASCII texts (hashes, base64) pass between std::string and std::wstring unchanged.
std::wstring WidenAscii(const std::string& s) { return std::wstring(s.begin(), s.end()); }
std::string NarrowAscii(const std::wstring& s) {
  std::string out;
  for (wchar_t c : s) {
    if (c < 0 || c > 0x7F) return {};
    out += static_cast<char>(c);
  }
  return out;
}

bool DeriveKey(const std::string& key, const unsigned char* salt, unsigned long long ops,
               std::size_t mem, unsigned char* out) {
  return crypto_pwhash(out, crypto_secretbox_KEYBYTES, key.data(), key.size(), salt, ops, mem,
                       crypto_pwhash_ALG_ARGON2ID13) == 0;
}

// Reads a decimal field of the sealed text ending at the next '$'.
bool ReadNumberField(const std::string& text, std::size_t& pos, unsigned long long& value) {
  std::size_t end = text.find('$', pos);
  if (end == std::string::npos || end == pos || end - pos > 19) return false;
  value = 0;
  for (std::size_t i = pos; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  pos = end + 1;
  return true;
}

}  // namespace

void SetSecretHashLimits(unsigned long long opsLimit, std::size_t memLimit) {
  HashOpsLimit = opsLimit;
  HashMemLimit = memLimit;
}

void UseInteractiveSecretHashLimits() {
  SetSecretHashLimits(crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
}

std::wstring HashSecretText(const std::wstring& plain) {
  if (!SodiumReady()) return {};
  std::string bytes = Utf8FromWide(plain);
  char out[crypto_pwhash_STRBYTES];
  int rc = crypto_pwhash_str_alg(out, bytes.data(), bytes.size(), HashOpsLimit, HashMemLimit,
                                 crypto_pwhash_ALG_ARGON2ID13);
  sodium_memzero(bytes.data(), bytes.size());
  return rc == 0 ? WidenAscii(out) : std::wstring();
}

bool SecretTextMatches(const std::wstring& hashed, const std::wstring& plain) {
  if (!SodiumReady() || hashed.empty()) return false;
  std::string stored = NarrowAscii(hashed);
  if (stored.empty() || stored.size() >= crypto_pwhash_STRBYTES) return false;
  std::string bytes = Utf8FromWide(plain);
  bool match = crypto_pwhash_str_verify(stored.c_str(), bytes.data(), bytes.size()) == 0;
  sodium_memzero(bytes.data(), bytes.size());
  return match;
}

std::wstring SealSecretText(const std::wstring& secret, const std::wstring& key) {
  if (!SodiumReady()) return {};
  std::vector<unsigned char> blob(crypto_pwhash_SALTBYTES + crypto_secretbox_NONCEBYTES);
  unsigned char* salt = blob.data();
  unsigned char* nonce = salt + crypto_pwhash_SALTBYTES;
  randombytes_buf(salt, crypto_pwhash_SALTBYTES);
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  unsigned char derived[crypto_secretbox_KEYBYTES];
  std::string keyBytes = Utf8FromWide(key);
  bool derivedOk = DeriveKey(keyBytes, salt, HashOpsLimit, HashMemLimit, derived);
  sodium_memzero(keyBytes.data(), keyBytes.size());
  if (!derivedOk) return {};
  // The padded secret's room is taken before its first byte is written (a wide character takes
  // at most four UTF-8 bytes), so the buffer never moves and leaves no copy behind unwiped.
  std::string plain;
  plain.reserve((4 * secret.size() / SealBlockSize + 1) * SealBlockSize);
  AppendUtf8(plain, secret);
  std::size_t unpadded = plain.size();
  std::size_t padded = 0;
  plain.resize((unpadded / SealBlockSize + 1) * SealBlockSize);
  bool paddedOk = sodium_pad(&padded, reinterpret_cast<unsigned char*>(plain.data()), unpadded,
                             SealBlockSize, plain.size()) == 0;
  std::size_t head = blob.size();
  blob.resize(head + crypto_secretbox_MACBYTES + padded);
  if (paddedOk) {
    crypto_secretbox_easy(blob.data() + head, reinterpret_cast<const unsigned char*>(plain.data()),
                          padded, blob.data() + crypto_pwhash_SALTBYTES, derived);
  }
  sodium_memzero(plain.data(), plain.size());
  sodium_memzero(derived, sizeof derived);
  if (!paddedOk) return {};
  std::string encoded(sodium_base64_ENCODED_LEN(blob.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), blob.data(), blob.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  encoded.resize(encoded.find('\0'));
  return WidenAscii(SealPrefix + std::to_string(HashOpsLimit) + "$" + std::to_string(HashMemLimit) +
                    "$" + encoded);
}

bool OpenSealedSecretText(const std::wstring& sealed, const std::wstring& key, std::wstring& secret) {
  if (!SodiumReady()) return false;
  std::string text = NarrowAscii(sealed);
  bool padded = text.rfind(SealPrefix, 0) == 0;
  if (!padded && text.rfind(UnpaddedSealPrefix, 0) != 0) return false;
  std::size_t pos = padded ? sizeof SealPrefix - 1 : sizeof UnpaddedSealPrefix - 1;
  unsigned long long ops = 0, mem = 0;
  if (!ReadNumberField(text, pos, ops) || !ReadNumberField(text, pos, mem)) return false;
  if (ops < crypto_pwhash_OPSLIMIT_MIN || ops > crypto_pwhash_OPSLIMIT_MAX ||
      mem < crypto_pwhash_MEMLIMIT_MIN || mem > crypto_pwhash_MEMLIMIT_SENSITIVE) {
    return false;
  }
  std::vector<unsigned char> blob(text.size());
  std::size_t length = 0;
  if (sodium_base642bin(blob.data(), blob.size(), text.data() + pos, text.size() - pos, nullptr,
                        &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return false;
  }
  const std::size_t head = crypto_pwhash_SALTBYTES + crypto_secretbox_NONCEBYTES;
  if (length < head + crypto_secretbox_MACBYTES) return false;
  unsigned char derived[crypto_secretbox_KEYBYTES];
  std::string keyBytes = Utf8FromWide(key);
  bool derivedOk = DeriveKey(keyBytes, blob.data(), ops, static_cast<std::size_t>(mem), derived);
  sodium_memzero(keyBytes.data(), keyBytes.size());
  if (!derivedOk) return false;
  std::string plain(length - head - crypto_secretbox_MACBYTES, '\0');
  bool opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                           blob.data() + head, length - head,
                                           blob.data() + crypto_pwhash_SALTBYTES, derived) == 0;
  sodium_memzero(derived, sizeof derived);
  std::size_t unpadded = plain.size();
  if (opened && padded) {
    opened = sodium_unpad(&unpadded, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), SealBlockSize) == 0;
  }
  std::wstring recovered;
  recovered.reserve(unpadded);  // no more characters than bytes: the text never moves
  opened = opened && AppendWideFromUtf8(recovered, std::string_view(plain).substr(0, unpadded));
  if (opened) secret = recovered;
  sodium_memzero(recovered.data(), recovered.size() * sizeof(wchar_t));
  sodium_memzero(plain.data(), plain.size());
  return opened;
}

}  // namespace qv
