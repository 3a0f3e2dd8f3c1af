// The master password record of the password store. The protected password is the hash of
// the password, one blank, and the password sealed under the security answer; the protected
// answer is the hash of the answer. Empty plain texts are stored as "".
#include "app/password.h"

#include "core/password_protection.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace qv {

std::wstring MasterPasswordText;

namespace {

const wchar_t PasswordTag[] = L"MasterPassword";
constexpr int PasswordPropertyCount = 4;

bool IsPasswordRecord(const RecordValues& values) {
  return values.size() >= PasswordPropertyCount && values[3] == PasswordTag;
}

// The hash and the sealed copy held in a protected password.
std::wstring PasswordHashPart(const std::wstring& stored) { return stored.substr(0, stored.find(L' ')); }
std::wstring PasswordSealedPart(const std::wstring& stored) {
  std::size_t blank = stored.find(L' ');
  return blank == std::wstring::npos ? std::wstring() : stored.substr(blank + 1);
}

// The new record's values; false when a secret could not be protected.
bool ProtectedRecord(const std::wstring& password, const std::wstring& question,
                     const std::wstring& answer, RecordValues& values) {
  values = {L"", L"", L"", PasswordTag};
  if (password.empty()) return true;
  std::wstring hash = HashSecretText(password);
  std::wstring sealed = SealSecretText(password, answer);
  std::wstring answerHash = HashSecretText(answer);
  if (hash.empty() || sealed.empty() || answerHash.empty()) return false;
  values = {hash + L" " + sealed, question, answerHash, PasswordTag};
  return true;
}

// One pass over the password store for its last tagged record; `found` tells whether there is
// one. False when the store could not be read whole.
bool ReadPasswordStore(MasterPasswordRecord& record, bool& found) {
  found = false;
  return StorePass(PasswordStore, [&](ObjectId, RecordValues& values) {
    if (IsPasswordRecord(values)) {
      record = {values[0], values[1], values[2]};
      found = true;
    }
    return PassAction::Keep;
  });
}

}  // namespace

bool ReadMasterPasswordRecord(MasterPasswordRecord& record) {
  bool found = false;
  return ReadPasswordStore(record, found) && found;
}

bool ReadMasterPassword() {
  MasterPasswordRecord record;
  bool found = false;
  bool read = ReadPasswordStore(record, found);
  MasterPasswordText = read && found ? record.password : L"";
  return read;
}

bool MasterPasswordMatches(const std::wstring& typed) {
  MasterPasswordRecord record;
  if (ReadMasterPasswordRecord(record)) MasterPasswordText = record.password;
  if (typed.size() > MasterPasswordMaxLength) return false;
  if (MasterPasswordText.empty()) return typed.empty();
  return SecretTextMatches(PasswordHashPart(MasterPasswordText), typed);
}

bool RetrieveMasterPassword(const MasterPasswordRecord& record, const std::wstring& question,
                            const std::wstring& answer, std::wstring& password) {
  if (question != record.question) return false;
  bool answerMatches = record.answer.empty() ? answer.empty() : SecretTextMatches(record.answer, answer);
  if (!answerMatches) return false;
  if (record.password.empty()) {
    password.clear();
    return true;
  }
  return OpenSealedSecretText(PasswordSealedPart(record.password), answer, password);
}

bool ChangeMasterPassword(const std::wstring& password, const std::wstring& question,
                          const std::wstring& answer) {
  RecordValues values;
  if (!ProtectedRecord(password, question, answer, values)) return false;
  StoreTransaction transaction;
  bool removed = StorePass(PasswordStore, [](ObjectId, RecordValues& old) {
    return IsPasswordRecord(old) ? PassAction::Delete : PassAction::Keep;
  });
  if (!removed) return false;
  StoreHandle store = OpenStore(PasswordStore);
  bool written = store != nullptr && WriteNewRecord(store, values);
  CloseStore(store);
  return written && transaction.Commit();
}

}  // namespace qv
