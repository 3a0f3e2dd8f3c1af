// The fixed lists that the contact and lead forms share.
#include "modules/customers/customer_lists.h"

namespace qv {

const std::vector<const wchar_t*> SalutationNames = {L"Mr.", L"Mrs.", L"Miss."};

const std::vector<const wchar_t*> LeadSourceNames = {
    L"- None -",         L"Cold Call",  L"Existing Customer", L"Self Generated", L"Employee",
    L"Partner",          L"Public Relations", L"Conference",  L"Direct Mail",    L"Trade Show",
    L"Website",          L"Word of Mouth",    L"Others",
};

}  // namespace qv
