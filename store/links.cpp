// The table of name links and the generic cascade runner that rename and delete steps use.
#include "store/links.h"

#include <array>
#include <vector>

#include "core/name_compare.h"
#include "store/catalogue.h"
#include "store/records.h"
#include "store/store.h"

namespace qv {

namespace {

constexpr const wchar_t* kUnfiled = UnfiledName;

// clang-format off
const std::array<NameLink, 7> kAccountLinks{{
    {ContactsStore,    6, 0, nullptr,    kUnfiled},
    {LeadsStore,       9, 0, nullptr,    kUnfiled},
    {OpportunityStore, 3, 0, nullptr,    kUnfiled},
    {QuotesStore,      7, 0, nullptr,    kUnfiled},
    {CasesStore,       7, 0, nullptr,    kUnfiled},
    {TasksStore,      10, 9, L"Account", kUnfiled},
    {OrdersStore,      8, 0, nullptr,    kUnfiled},
}};
const std::array<NameLink, 7> kContactLinks{{
    {QuotesStore,      13},
    {QuotesStore,      19},
    {TasksStore,       11},
    {AppointmentStore, 15},
    {ProductsStore,     6},
    {OrdersStore,      24},
    {OrdersStore,      30},
}};
const std::array<NameLink, 1> kLeadLinks{{{TasksStore, 10, 9, L"Lead", kUnfiled}}};
// An opportunity's rename visits the tasks first, its delete the quotes first.
const std::array<NameLink, 2> kOpportunityRenameLinks{{
    {TasksStore,  10, 9, L"Opportunity", kUnfiled},
    {QuotesStore,  8},
}};
const std::array<NameLink, 2> kOpportunityDeleteLinks{{
    kOpportunityRenameLinks[1],
    kOpportunityRenameLinks[0],
}};
const std::array<NameLink, 2> kProductLinks{{
    {QuotesStore, 3, 0, nullptr, kUnfiled},
    {OrdersStore, 3, 0, nullptr, kUnfiled},
}};
const std::array<NameLink, 1> kQuoteLinks{{{TasksStore, 10, 9, L"Quote", kUnfiled}}};
const std::array<NameLink, 1> kOrderLinks{{{TasksStore, 10, 9, L"Order", kUnfiled}}};
const std::array<NameLink, 1> kIndustryLinks{{{AccountsStore, 4, 0, nullptr, kUnfiled}}};
const std::array<NameLink, 1> kCategoryLinks{{{ProductsStore, 3, 0, nullptr, kUnfiled}}};
// clang-format on

// The team and member links: the TeamName and AssignedTo of every module store, in catalogue
// order (the order every team and member cascade visits them), after the members' own team.
struct TeamLinks {
  std::vector<NameLink> teamRename, teamDelete, member;
};

const TeamLinks& TeamLinkTables() {
  static const TeamLinks tables = [] {
    TeamLinks t;
    t.teamRename.push_back({MembersStore, 2});
    t.teamDelete.push_back({MembersStore, 2, 0, nullptr, L"", 0, true});
    for (const StoreInfo& info : StoreCatalogue) {
      if (info.teamProperty == 0) continue;
      t.teamRename.push_back({info.name, info.teamProperty});
      t.teamDelete.push_back({info.name, info.teamProperty, 0, nullptr, L"",
                              info.assignedToProperty});
      t.member.push_back({info.name, info.assignedToProperty, info.teamProperty});
    }
    return t;
  }();
  return tables;
}

bool ConditionHolds(const NameLink& link, const RecordValues& values, const std::wstring& scope) {
  if (link.conditionProperty == 0) return true;
  const std::wstring& actual = RecordProperty(values, link.conditionProperty);
  return link.conditionText ? actual == link.conditionText : actual == scope;
}

bool HoldsName(const NameLink& link, const RecordValues& values, const std::wstring& text,
               const std::wstring& scope) {
  return RecordProperty(values, link.property) == text && ConditionHolds(link, values, scope);
}

// Sets property n of a record as read, keeping every other property.
void SetProperty(RecordValues& values, int n, const std::wstring& value) {
  if (n < 1) return;
  if (values.size() < static_cast<std::size_t>(n)) values.resize(n);
  values[n - 1] = value;
}

}  // namespace

const LinkTable& Links(LinkedName named) {
  const TeamLinks& team = TeamLinkTables();
  static const std::array<LinkTable, 11> tables{{
      {AccountsStore, 2, kAccountLinks, kAccountLinks},
      {ContactsStore, 3, kContactLinks, kContactLinks},
      {LeadsStore, 6, kLeadLinks, kLeadLinks},
      {OpportunityStore, 2, kOpportunityRenameLinks, kOpportunityDeleteLinks},
      {ProductsStore, 2, kProductLinks, kProductLinks},
      {QuotesStore, 2, kQuoteLinks, kQuoteLinks},
      {OrdersStore, 2, kOrderLinks, kOrderLinks},
      {TeamsStore, 2, team.teamRename, team.teamDelete},
      {MembersStore, 3, team.member, team.member},
      {IndCatStore, 1, kIndustryLinks, kIndustryLinks},
      {IndCatStore, 1, kCategoryLinks, kCategoryLinks},
  }};
  return tables[static_cast<std::size_t>(named)];
}

bool RenameLink(const NameLink& link, const std::wstring& oldText, const std::wstring& newText,
                const std::wstring& scope) {
  // A holder that holds the link's unlink value names no record (a delete wrote it there), so
  // no rename may turn it into a link, not even one of a record that is itself so named.
  if (oldText == link.unlinkValue) return true;
  return StorePassWhere(link.store, link.property, oldText, [&](ObjectId, RecordValues& values) {
    if (!HoldsName(link, values, oldText, scope)) return PassAction::Keep;
    SetProperty(values, link.property, newText);
    return PassAction::Rewrite;
  });
}

bool UnlinkLink(const NameLink& link, const std::wstring& text, const std::wstring& scope) {
  const std::wstring unlink = link.unlinkValue;
  return StorePassWhere(link.store, link.property, text, [&](ObjectId, RecordValues& values) {
    if (!HoldsName(link, values, text, scope)) return PassAction::Keep;
    if (link.deleteOnUnlink) return PassAction::Delete;
    SetProperty(values, link.property, unlink);
    SetProperty(values, link.alsoUnlinkProperty, unlink);
    return PassAction::Rewrite;
  });
}

bool RenameCascade(LinkedName named, const std::wstring& oldText, const std::wstring& newText,
                   const std::wstring& scope) {
  StoreTransaction group;
  bool ok = true;
  for (const NameLink& link : Links(named).rename)
    ok = ok && RenameLink(link, oldText, newText, scope);
  return ok && group.Commit();
}

bool DeleteCascade(LinkedName named, const std::wstring& text, const std::wstring& scope) {
  StoreTransaction group;
  bool ok = true;
  for (const NameLink& link : Links(named).remove) ok = ok && UnlinkLink(link, text, scope);
  return ok && group.Commit();
}

}  // namespace qv
