// Dialog templates 109 (Teams), 110 (Team members), 160 (Industries) and 159 (Categories): a
// list of names over the top half, a labelled name field, "Add" and "Cancel". The four differ
// only in their control ids, the label and where the label and the field sit.
#include "platform/commctrl.h"
#include "resources/dialogs.h"

namespace qv::resources {

namespace {

constexpr DWORD NameList = Child | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL;
constexpr DWORD NameField = Child | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;

struct LookupDialogShape {
  int listView, nameField, addButton, cancelButton;
  const wchar_t* label;
  short labelX, labelWidth;
  short fieldX, fieldWidth;
};

struct LookupDialogItems {
  DLGITEMTEMPLATEW items[5];
};

// The five controls of one lookup screen, in template order.
constexpr LookupDialogItems LookupItems(const LookupDialogShape& s) {
  return {{
      {WC_LISTVIEW, L"", s.listView, NameList, 0, 0, 159, 82},
      {WC_STATICW, s.label, -1, Label, s.labelX, 86, s.labelWidth, 8},
      {WC_EDITW, L"", s.nameField, NameField, s.fieldX, 84, s.fieldWidth, 12},
      {WC_BUTTONW, L"Add", s.addButton, PushButton, 65, 98, 34, 14},
      {WC_BUTTONW, L"Cancel", s.cancelButton, PushButton, 104, 98, 34, 14},
  }};
}

constexpr LookupDialogItems TeamItems =
    LookupItems({1043, 1044, 1045, 1046, L"Team Name ", 8, 42, 53, 100});
constexpr LookupDialogItems MemberItems =
    LookupItems({1064, 1065, 1066, 1067, L"Member Name", 3, 48, 53, 100});
constexpr LookupDialogItems IndustryItems =
    LookupItems({1418, 1419, 1421, 1422, L"Industry Name ", 3, 49, 53, 100});
constexpr LookupDialogItems CategoryItems =
    LookupItems({1043, 1420, 1045, 1046, L"Category Name ", 3, 52, 57, 96});

}  // namespace

const DLGTEMPLATEW TeamsDialog = ScreenTemplate(TeamItems.items);
const DLGTEMPLATEW MembersDialog = ScreenTemplate(MemberItems.items);
const DLGTEMPLATEW IndustriesDialog = ScreenTemplate(IndustryItems.items);
const DLGTEMPLATEW CategoriesDialog = ScreenTemplate(CategoryItems.items);

}  // namespace qv::resources
