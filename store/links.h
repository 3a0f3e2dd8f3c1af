// Names that link records across stores, as data: which store holds which name at which
// property, under which condition, and what a delete leaves there (the UnlinkValue); and the one
// cascade runner that carries a rename or a delete into every holder.
#pragma once
#include <span>
#include <string>

namespace qv {

// The kinds of records whose names other records hold.
enum class LinkedName { Account, Contact, Lead, Opportunity, Product, Quote, Order, Team, Member,
                        Industry, Category };

// One holding property of one store.
struct NameLink {
  const wchar_t* store;
  int property;                   // the property that holds the name
  int conditionProperty = 0;      // 0: no condition
  const wchar_t* conditionText = nullptr;  // the condition property must equal this text;
                                           // nullptr: it must equal the cascade's scope text
  const wchar_t* unlinkValue = L"";        // what a delete writes into `property`
  int alsoUnlinkProperty = 0;     // a delete writes the UnlinkValue into this property as well
  bool deleteOnUnlink = false;    // a delete removes the holding record instead
};

// Where a kind of record keeps its own name, and the holders that its cascades visit in order.
struct LinkTable {
  const wchar_t* store;           // the store of the named records
  int keyProperty;                // the property that holds their name
  std::span<const NameLink> rename;  // visited in this order by a rename
  std::span<const NameLink> remove;  // visited in this order by a delete
};

const LinkTable& Links(LinkedName named);

// One pass over the link's store: every record whose holding property equals `oldText` exactly
// (and whose condition property equals its text exactly) is rewritten whole with `newText` in
// that property. Nothing is renamed from the link's UnlinkValue: holders of it name no record.
// False when a rewrite failed.
bool RenameLink(const NameLink& link, const std::wstring& oldText, const std::wstring& newText,
                const std::wstring& scope = {});
// As RenameLink, but writes the link's UnlinkValue (or deletes the record, for a link so marked).
bool UnlinkLink(const NameLink& link, const std::wstring& text, const std::wstring& scope = {});

// The rename and delete cascades: every holder of the named kind in its table order, as one group
// of writes that lands together or not at all. `scope` is the text that links without a fixed
// condition text compare with: a member's team. False when a write failed (then nothing changed).
bool RenameCascade(LinkedName named, const std::wstring& oldText, const std::wstring& newText,
                   const std::wstring& scope = {});
bool DeleteCascade(LinkedName named, const std::wstring& text, const std::wstring& scope = {});

}  // namespace qv
