// What the contact and lead forms share: the fixed salutation and lead-source lists; and the
// account and contact names that the boxes and filters of many modules offer.
#pragma once
#include <vector>

#include "screens/module_params.h"
#include "store/catalogue.h"

namespace qv {

// "Mr.", "Mrs.", "Miss.", kept in this order.
extern const std::vector<const wchar_t*> SalutationNames;
// "- None -" first, then the sources, kept in this order; the boxes also take typed text.
extern const std::vector<const wchar_t*> LeadSourceNames;

// The AccountName (property 2) of every account, in store order.
inline constexpr NameSource AccountNames{AccountsStore, 2};
// The FullName (property 3) of every contact, in store order.
inline constexpr NameSource ContactFullNames{ContactsStore, 3};

}  // namespace qv
