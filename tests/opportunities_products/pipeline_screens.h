// The opportunity and product screens through the driver: the two modules side by side (their
// control ids, record layouts and export labels), records seeded through the store layer, the
// expected export bytes written out from the labels, and the two-module fixture over them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/sales/opportunities/opportunities.h"
#include "modules/sales/products/products.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/module_screens/export_blocks.h"
#include "tests/module_screens/module_pair_fixture.h"
#include "tests/module_screens/module_test_helpers.h"
#include "view/record_view.h"

namespace qv::testing {

using namespace ce;

// What a test needs to know of one module. Both keep the name in property 2, the filtered link
// in property 3 and the description last; the labelled fields are properties 3 to count - 1.
struct PipelineModule {
  const char* name;
  int homeRow;  // its row on the home screen
  HWND* listWindow;
  HWND* formWindow;
  const ModuleScreenParams* params;
  const wchar_t* store;
  int propertyCount;
  // list
  int search, filter, list, newButton, clear, exportButton, listCancel, commandBase;
  const wchar_t* viewCaption;
  const wchar_t* thing;  // the word of the Delete question
  // form
  int tabs, save, formCancel, nameEdit;
  std::vector<std::string> exportLabels;
};

inline const PipelineModule kOpportunities{
    "Opportunities", 3, &OpportunityListWindow, &OpportunityFormWindow, &OpportunityScreenParams,
    OpportunityStore, 13,
    1188, 1189, 1190, 1191, 1192, 1532, 1193, 9100, L"Opportunity Manager", L"opportunity",
    1185, 1186, 1187, 1001,
    {"Account", "Type", "Lead Source", "Amount", "Expected Close Date", "Next Step", "Probability",
     "Sales Stage", "Team", "Assigned to"}};

inline const PipelineModule kProducts{
    "Products", 6, &ProductListWindow, &ProductFormWindow, &ProductScreenParams, ProductsStore, 19,
    1426, 1427, 1428, 1429, 1430, 1535, 1431, 17100, L"Product Manager", L"product",
    1395, 1393, 1394, 1396,
    {"Category", "Price", "Manufacturer", "Contact", "Address", "City", "State", "Postal Code", "Country",
     "Phone", "Fax", "Mobile", "E-Mail", "Product URL", "Team", "Assigned to"}};

// A record of the module: the number, the name and the filtered link; every other property "".
inline RecordValues PipelineRecord(const PipelineModule& m, const std::wstring& number, const std::wstring& name,
                                   const std::wstring& link = L"Unfiled") {
  RecordValues r(static_cast<std::size_t>(m.propertyCount));
  r[0] = number;
  r[1] = name;
  r[2] = link;
  return r;
}

// A plain record whose property n holds "vn" and whose description is "Notes", so that every
// exported field shows which property it was read from.
inline RecordValues PlainRecord(const PipelineModule& m, const std::wstring& number, const std::wstring& name) {
  return PlainRecord(m.propertyCount, number, name);
}

// The export blocks of a plain record, written out from the module's labels.
inline std::string HtmlBlock(const PipelineModule& m, const std::string& name) {
  return PlainHtmlBlock(name, m.exportLabels);
}
inline std::string TextBlock(const PipelineModule& m, const std::string& name) {
  return PlainTextBlock(name, m.exportLabels);
}
inline std::string CsvBlock(const PipelineModule& m, const std::string& name) {
  return PlainCsvBlock(name, m.exportLabels);
}

// Empties a store (the seeded industries and categories, for a test that names its own).
inline void Empty(const std::wstring& store) {
  StoreTransaction group;
  StorePass(store, [](ObjectId, RecordValues&) { return PassAction::Delete; });
  ASSERT_TRUE(group.Commit());
}

inline RecordValues Blank(int count, const std::wstring& number, const std::wstring& key) {
  RecordValues r(static_cast<std::size_t>(count));
  r[0] = number;
  r[1] = key;
  return r;
}

// Makes the names offered by the module's list filter: accounts for the opportunities, and for
// the products categories (kind "C") beside an industry of the same store that is not offered.
inline void AddFilterNames(const PipelineModule& m, const std::vector<std::wstring>& names) {
  std::vector<RecordValues> records;
  if (m.params == &OpportunityScreenParams) {
    int number = 1;
    for (const std::wstring& name : names) records.push_back(Blank(26, std::to_wstring(number++), name));
    Add(AccountsStore, records);
    return;
  }
  Empty(IndCatStore);
  for (const std::wstring& name : names) records.push_back({name, CategoryKind});
  records.push_back({L"Banking", IndustryKind});
  Add(IndCatStore, records);
}

class PipelineScreens : public ModulePairScreens<PipelineModule> {
 protected:
  PipelineScreens() : ModulePairScreens({&kOpportunities, &kProducts}) {}
};

// The same fixture run once per module.
class EachPipelineModule : public PipelineScreens, public ::testing::WithParamInterface<const PipelineModule*> {
 protected:
  const PipelineModule& M() const { return *GetParam(); }
};

inline std::string PipelineName(const ::testing::TestParamInfo<const PipelineModule*>& info) {
  return info.param->name;
}

}  // namespace qv::testing
