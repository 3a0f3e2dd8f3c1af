// Protection of the master-password secrets kept in the password store. Nothing here is
// reversible without the right input: the password and the security answer are kept as
// salted argon2id hashes, and the password is also sealed (secretbox) under a key derived
// from the answer, so that the right answer alone can bring the forgotten password back.
#pragma once
#include <cstddef>
#include <string>

namespace qv {

// The argon2id cost used for every new hash and sealed text. Production keeps libsodium's
// interactive limits; tests may lower them. Stored texts carry their own cost, so a text
// made under one setting still verifies under another.
void SetSecretHashLimits(unsigned long long opsLimit, std::size_t memLimit);
void UseInteractiveSecretHashLimits();

// A salted slow hash of the text (ASCII, self-describing); "" when hashing failed.
std::wstring HashSecretText(const std::wstring& plain);
// True when `plain` is the text that `hashed` was made from.
bool SecretTextMatches(const std::wstring& hashed, const std::wstring& plain);

// `secret` padded to a fixed block, encrypted and authenticated under a key derived from `key`
// with a fresh salt: secrets of up to 255 UTF-8 bytes all seal to one length. "" when sealing
// failed.
std::wstring SealSecretText(const std::wstring& secret, const std::wstring& key);
// Recovers the sealed secret; false (and `secret` untouched) for a wrong key or a damaged text.
bool OpenSealedSecretText(const std::wstring& sealed, const std::wstring& key, std::wstring& secret);

}  // namespace qv
