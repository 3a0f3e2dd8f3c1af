// The catalogue of the fifteen record stores: names, record sizes, who creates them and when,
// their backup sections, and the seeding of Quorvel_IndCat with the industry and category names.
#pragma once
#include <array>
#include <string_view>

namespace qv {

inline constexpr const wchar_t* ContactsStore = L"Quorvel_Contacts";
inline constexpr const wchar_t* AccountsStore = L"Quorvel_Accounts";
inline constexpr const wchar_t* LeadsStore = L"Quorvel_Leads";
inline constexpr const wchar_t* OpportunityStore = L"Quorvel_Opportunity";
inline constexpr const wchar_t* QuotesStore = L"Quorvel_Quotes";
inline constexpr const wchar_t* TeamsStore = L"Quorvel_Teams";
inline constexpr const wchar_t* CasesStore = L"Quorvel_Cases";
inline constexpr const wchar_t* TasksStore = L"Quorvel_Tasks";
inline constexpr const wchar_t* AppointmentStore = L"Quorvel_Appointment";
inline constexpr const wchar_t* MembersStore = L"Quorvel_Members";
inline constexpr const wchar_t* ProductsStore = L"Quorvel_Products";
inline constexpr const wchar_t* IndCatStore = L"Quorvel_IndCat";
inline constexpr const wchar_t* OrdersStore = L"Quorvel_Orders";
inline constexpr const wchar_t* PasswordStore = L"Quorvel_Password";
inline constexpr const wchar_t* ColorStore = L"Quorvel_Color";

enum class StoreCreator { WinMain, InitInstance };

struct StoreInfo {
  const wchar_t* name;
  const wchar_t* recordType;
  int propertyCount;
  StoreCreator creator;
  const wchar_t* backupSection;  // nullptr: not backed up
  int keyProperty;               // the RecordKey of a module record; 0 outside the ten module stores
  int teamProperty;              // TeamName of a module record; 0 outside the ten module stores
  int assignedToProperty;        // AssignedTo of a module record; 0 outside the ten module stores
};

// In creation order: the fourteen stores that WinMain creates, then Quorvel_Color, which
// InitInstance creates before the main window. The ten module stores appear in the order in
// which every team and member cascade visits them.
extern const std::array<StoreInfo, 15> StoreCatalogue;

// The catalogue entry of a store, nullptr for a name not in the catalogue (compared exactly).
const StoreInfo* FindStoreInfo(std::wstring_view name);

// The industry and category seed: property 1 the name, property 2 the kind ("I" or "C").
struct IndCatSeedRow {
  const wchar_t* name;
  const wchar_t* kind;
};
inline constexpr const wchar_t* IndustryKind = L"I";
inline constexpr const wchar_t* CategoryKind = L"C";
extern const std::array<IndCatSeedRow, 76> IndCatSeedNames;

// Writes the 76 seed rows, in order, into Quorvel_IndCat, all or none. False when it failed.
bool SeedIndCat();

// WinMain's part of start-up: creates the fourteen stores that do not exist yet, in catalogue
// order, and seeds Quorvel_IndCat when this call created it. True when it created and seeded it.
bool CreateWinMainStores();

}  // namespace qv
