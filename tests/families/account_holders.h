// Test data shared by the account tests: an account record, the seven stores that hold account names, seeded with
// a record naming "Acme", one naming "acme" (another case) and, in the tasks, one of related
// type "Lead" naming "Acme"; and what their holding properties read afterwards.
#pragma once
#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/store.h"

namespace qv::testing {

// An account of 26 properties with the given number, name and industry; the rest empty.
inline RecordValues AccountRecord(const std::wstring& number, const std::wstring& name,
                                  const std::wstring& industry = L"Unfiled") {
  RecordValues r(26);
  r[0] = number;
  r[1] = name;
  r[3] = industry;
  return r;
}

struct AccountHolder {
  const wchar_t* store;
  int count;
  int property;
};
inline const AccountHolder kAccountHolders[] = {
    {ContactsStore, 31, 6}, {LeadsStore, 32, 9}, {OpportunityStore, 13, 3}, {QuotesStore, 27, 7},
    {CasesStore, 9, 7},     {TasksStore, 12, 10}, {OrdersStore, 38, 8}};

inline bool IsTasks(const AccountHolder& h) { return h.store == std::wstring(TasksStore); }

// The records of one holder; every property but the holding ones reads "v".
inline std::vector<RecordValues> AccountHolderRecords(const AccountHolder& h) {
  std::vector<RecordValues> records;
  for (const wchar_t* name : {L"Acme", L"acme"}) {
    RecordValues r(static_cast<std::size_t>(h.count), L"v");
    r[0] = std::to_wstring(records.size() + 1);
    r[static_cast<std::size_t>(h.property) - 1] = name;
    if (IsTasks(h)) r[8] = L"Account";
    records.push_back(r);
  }
  if (IsTasks(h)) {
    RecordValues lead(12, L"v");
    lead[0] = L"3";
    lead[8] = L"Lead";
    lead[9] = L"Acme";
    records.push_back(lead);
  }
  return records;
}

// The holding property of every record of every holder, store by store, in store order.
inline std::vector<std::wstring> AccountHoldings() {
  std::vector<std::wstring> out;
  for (const AccountHolder& h : kAccountHolders)
    for (const RecordValues& r : ReadAllRecords(h.store))
      out.push_back(r.at(static_cast<std::size_t>(h.property) - 1));
  return out;
}

// What AccountHoldings reads when the exact "Acme" holders hold `name` instead.
inline std::vector<std::wstring> AccountHoldingsWith(const std::wstring& name) {
  std::vector<std::wstring> out;
  for (const AccountHolder& h : kAccountHolders) {
    out.insert(out.end(), {name, L"acme"});
    if (IsTasks(h)) out.push_back(L"Acme");
  }
  return out;
}

}  // namespace qv::testing
