// Records whose stored values are damaged behind the program's back: sixteen plain accounts,
// named in store order so that the list shows them in that order too, and the SQL that damages
// some of them, or a record of any other store.
#pragma once
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "store/store.h"
#include "tests/families/account_export_layout.h"

namespace qv::testing {

inline constexpr int kDamageableAccounts = 16;

// The name of the n-th account (0-based): "Account 01" to "Account 16".
inline std::wstring DamageableAccountName(int n) {
  wchar_t name[16];
  std::swprintf(name, 16, L"Account %02d", n + 1);
  return name;
}

inline std::vector<RecordValues> DamageableAccounts() {
  std::vector<RecordValues> accounts;
  for (int n = 0; n < kDamageableAccounts; ++n)
    accounts.push_back(PlainAccount(std::to_wstring(n + 1), DamageableAccountName(n)));
  return accounts;
}

// The accounts of DamageableAccounts but the `damaged` ones, in order.
inline std::vector<RecordValues> ReadableAccounts(const std::vector<int>& damaged) {
  std::vector<RecordValues> readable;
  const std::vector<RecordValues> accounts = DamageableAccounts();
  for (int n = 0; n < kDamageableAccounts; ++n)
    if (std::find(damaged.begin(), damaged.end(), n) == damaged.end()) readable.push_back(accounts[n]);
  return readable;
}

// The names of ReadableAccounts: the rows that a list of the damaged store shows, in order.
inline std::vector<std::wstring> ReadableAccountNames(const std::vector<int>& damaged) {
  std::vector<std::wstring> names;
  for (const RecordValues& account : ReadableAccounts(damaged)) names.push_back(account[1]);
  return names;
}

// SQL that replaces the stored value of the n-th record (0-based, in store order) of the store
// with `value`, SQL over the stored one, `props`.
inline std::string DamageRecord(const std::wstring& store, int n, const std::string& value) {
  return "UPDATE records SET props = " + value +
         " WHERE oid = (SELECT oid FROM records WHERE oid >> 32 ="
         " (SELECT id FROM stores WHERE name = '" + std::string(store.begin(), store.end()) +
         "') ORDER BY oid LIMIT 1 OFFSET " + std::to_string(n) + ");";
}

// As DamageRecord, for the n-th account.
inline std::string DamageAccount(int n, const std::string& value) {
  return DamageRecord(L"Quorvel_Accounts", n, value);
}

// Values that no record can be decoded from: cut short inside the account's name, text, and a
// blob of more properties than a record may have.
inline const std::string kCutShort = "substr(props, 1, 5)";
inline const std::string kText = "'text'";
inline const std::string kTooManyProperties = "zeroblob(300)";

// The store's count of records and last number, as SQL reads them.
inline const std::string kAccountsCountAndLast =
    "SELECT record_count || '/' || last_number FROM stores WHERE name = 'Quorvel_Accounts'";

}  // namespace qv::testing
