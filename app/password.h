// The master password: its record in the password store, the login's check, the recovery
// through the security answer, and the change screen's write. The store never holds the
// password or the answer readably: see core/password_protection.h.
#pragma once
#include <cstddef>
#include <string>

#include "platform/types.h"

namespace qv {

// The password's stored (protected) form as read at start-up; "" when no password is set.
// It is never the plain password: only MasterPasswordMatches can test a typed text against it.
extern std::wstring MasterPasswordText;

constexpr std::size_t MasterPasswordMaxLength = 50;
constexpr std::size_t SecurityQuestionMaxLength = 100;
constexpr std::size_t SecurityAnswerMaxLength = 50;

// The record of the password store, tag "MasterPassword": property 1 the protected password,
// 2 the security question (plain, it is no secret), 3 the protected answer, 4 the tag.
struct MasterPasswordRecord {
  std::wstring password;
  std::wstring question;
  std::wstring answer;
};

// The last record tagged "MasterPassword", in store order; false when there is none or the
// store could not be read whole.
bool ReadMasterPasswordRecord(MasterPasswordRecord& record);
// Start-up: MasterPasswordText := the stored password, "" when there is none. False when the
// store could not be read whole, so whether a password is set cannot be told.
bool ReadMasterPassword();
// The login's "Ok": reads the store again (keeping the start-up value when it holds no
// record) and tells whether the typed text is the password. A text longer than the password
// field's limit never matches.
bool MasterPasswordMatches(const std::wstring& typed);
// The login's "Retrieve": with the record's question and the right answer, the password in
// clear; false for any other question or answer.
bool RetrieveMasterPassword(const MasterPasswordRecord& record, const std::wstring& question,
                            const std::wstring& answer, std::wstring& password);
// The change screen's write: every tagged record removed and one new record written, in one
// transaction. An empty password clears the password, the question and the answer. False
// when nothing was changed (the old record then stays as it was).
bool ChangeMasterPassword(const std::wstring& password, const std::wstring& question,
                          const std::wstring& answer);

// The login screen (dialog 189, window LoginWindow).
ce::BOOL LoginDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);
// The change-password screen (dialog 188, window ChangePasswordWindow).
ce::BOOL ChangePasswordDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
