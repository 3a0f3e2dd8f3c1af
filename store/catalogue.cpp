// The catalogue of the record stores, their creation at start-up and the IndCat seed.
#include "store/catalogue.h"

#include <string>

#include "store/store.h"

namespace qv {

// clang-format off
const std::array<StoreInfo, 15> StoreCatalogue{{
    // name            record type             N   creator                  backup         key team assigned
    {ContactsStore,    L"ContactRecord",       31, StoreCreator::WinMain,   L"Contact",     3, 29, 30},
    {AccountsStore,    L"AccountRecord",       26, StoreCreator::WinMain,   L"Account",     2, 24, 25},
    {LeadsStore,       L"LeadRecord",          32, StoreCreator::WinMain,   L"Lead",        6, 30, 31},
    {OpportunityStore, L"OpportunityRecord",   13, StoreCreator::WinMain,   L"Opportunity", 2, 11, 12},
    {QuotesStore,      L"QuoteRecord",         27, StoreCreator::WinMain,   L"Quote",       2, 25, 26},
    {TeamsStore,       L"TeamRecord",           2, StoreCreator::WinMain,   L"Team",        0,  0,  0},
    {CasesStore,       L"CaseRecord",           9, StoreCreator::WinMain,   L"Case",        2,  5,  6},
    {TasksStore,       L"TaskRecord",          12, StoreCreator::WinMain,   L"Task",        2,  6,  7},
    {AppointmentStore, L"AppointmentRecord",   18, StoreCreator::WinMain,   L"Appointment", 2, 16, 17},
    {MembersStore,     L"MemberRecord",         3, StoreCreator::WinMain,   L"Member",      0,  0,  0},
    {ProductsStore,    L"ProductRecord",       19, StoreCreator::WinMain,   L"Product",     2, 17, 18},
    {IndCatStore,      L"IndCatRecord",         2, StoreCreator::WinMain,   L"CatInd",      0,  0,  0},
    {OrdersStore,      L"OrderRecord",         38, StoreCreator::WinMain,   L"Order",       2, 36, 37},
    {PasswordStore,    L"MasterPasswordRecord", 4, StoreCreator::WinMain,   nullptr,        0,  0,  0},
    {ColorStore,       L"ColorSchemeRecord",   49, StoreCreator::InitInstance, nullptr,     0,  0,  0},
}};

// The 30 industry rows come first, then the 46 category rows. Electronics stands under both kinds,
// so a name alone does not pick out one row. The array size must match the number of rows: a
// larger size would leave trailing rows with null pointers, which SeedIndCat would pass on as
// record text. An edit here reaches only stores seeded afterwards.
const std::array<IndCatSeedRow, 76> IndCatSeedNames{{
    {L"Apparel", IndustryKind}, {L"Banking", IndustryKind}, {L"Biotechnology", IndustryKind},
    {L"Chemicals", IndustryKind}, {L"Communications", IndustryKind},
    {L"Construction", IndustryKind}, {L"Consulting", IndustryKind}, {L"Education", IndustryKind},
    {L"Electronics", IndustryKind}, {L"Energy", IndustryKind}, {L"Engineering", IndustryKind},
    {L"Entertainment", IndustryKind}, {L"Environmental", IndustryKind},
    {L"Finance", IndustryKind}, {L"Government", IndustryKind}, {L"Healthcare", IndustryKind},
    {L"Hospitality", IndustryKind}, {L"Insurance", IndustryKind}, {L"Machinery", IndustryKind},
    {L"Manufacturing", IndustryKind}, {L"Media", IndustryKind},
    {L"Not For Profit", IndustryKind}, {L"Recreation", IndustryKind}, {L"Retail", IndustryKind},
    {L"Shipping", IndustryKind}, {L"Technology", IndustryKind},
    {L"Telecommunications", IndustryKind}, {L"Transportation", IndustryKind},
    {L"Utilities", IndustryKind}, {L"Other", IndustryKind},
    {L"Antique", CategoryKind}, {L"Accessories", CategoryKind}, {L"Appliances", CategoryKind},
    {L"Artwork", CategoryKind}, {L"Athletic Equipment", CategoryKind}, {L"Bath", CategoryKind},
    {L"Books", CategoryKind}, {L"China/Crystal", CategoryKind}, {L"Clothing", CategoryKind},
    {L"Collectibles", CategoryKind}, {L"Computer Equipment", CategoryKind},
    {L"Cutlery/Utensils", CategoryKind}, {L"Decorations", CategoryKind},
    {L"Documents", CategoryKind}, {L"Electronics", CategoryKind},
    {L"Emergency Supplies", CategoryKind}, {L"Floor Coverings", CategoryKind},
    {L"Food", CategoryKind}, {L"Furnishings", CategoryKind}, {L"Furniture", CategoryKind},
    {L"Games", CategoryKind}, {L"Garage and Yard", CategoryKind},
    {L"Garden Tools", CategoryKind}, {L"Hand Tools", CategoryKind}, {L"Hardware", CategoryKind},
    {L"Hobbies & Crafts", CategoryKind}, {L"Jewelry", CategoryKind},
    {L"Kitchen Equipment", CategoryKind}, {L"Lawn care", CategoryKind},
    {L"Lighting", CategoryKind}, {L"Linens", CategoryKind}, {L"Medical", CategoryKind},
    {L"Miscellaneous", CategoryKind}, {L"Music", CategoryKind},
    {L"Musical Instuments", CategoryKind}, {L"Office Equipment", CategoryKind},
    {L"Outdoor Equipment", CategoryKind}, {L"Power Tools", CategoryKind},
    {L"Software", CategoryKind}, {L"Sports & Recreational", CategoryKind},
    {L"Tools", CategoryKind}, {L"Towels", CategoryKind}, {L"Toys", CategoryKind},
    {L"Vehicles", CategoryKind}, {L"Videos/DVDs", CategoryKind},
    {L"Window Coverings", CategoryKind},
}};
// clang-format on

const StoreInfo* FindStoreInfo(std::wstring_view name) {
  // Linear search by text: the string_view on the left makes this compare characters, not
  // pointers. The result points into the constant table, so it stays valid for the whole run and
  // the caller must not free it.
  for (const StoreInfo& info : StoreCatalogue)
    if (name == info.name) return &info;
  return nullptr;
}

// Appends without looking for rows already there, so a second call on a seeded store would add
// another 76; CreateWinMainStores therefore calls it only after creating the store.
bool SeedIndCat() {
  // Rolls back in its destructor unless Commit was called: if row 40 fails, the 39 rows before it
  // are taken back.
  StoreTransaction group;
  StoreHandle store = OpenStore(IndCatStore);
  // Once ok is false, through a failed open or a failed write, the short-circuit below skips the
  // remaining writes, while control still reaches CloseStore, which accepts a null handle.
  bool ok = store != nullptr;
  for (const IndCatSeedRow& row : IndCatSeedNames)
    ok = ok && WriteNewRecord(store, {row.name, row.kind});
  CloseStore(store);
  return ok && group.Commit();
}

// Creation and seed form one group: when the seed fails, nothing is created, and the next
// start tries again instead of leaving an unseeded Quorvel_IndCat that is never seeded.
bool CreateWinMainStores() {
  // Begun before the first creation, so that the early return below, which skips Commit, undoes
  // the new stores along with the seed.
  StoreTransaction group;
  bool indCatCreated = false;
  for (const StoreInfo& info : StoreCatalogue) {
    if (info.creator != StoreCreator::WinMain) continue;
    // False also for a store that is already there, as on a later start, so it does not end the
    // loop. Only the result for Quorvel_IndCat is kept, since it decides whether to seed.
    bool created = CreateStore(info.name);
    if (info.name == std::wstring_view(IndCatStore)) indCatCreated = created;
  }
  if (indCatCreated && !SeedIndCat()) return false;
  // Commit must stand first: with the operands swapped, a start that finds Quorvel_IndCat present
  // but creates some other store would skip Commit and lose that store. False does not always mean
  // failure; it is also the result when Quorvel_IndCat already existed.
  return group.Commit() && indCatCreated;
}

}  // namespace qv
