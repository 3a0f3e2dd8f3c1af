// The rows of the record view built from the store: the module's labels, then the values of
// every record that matches the handed-over key and number, the last match in store order
// standing. The view only reads, and reads as the list does: a record whose stored value cannot
// be decoded is passed over, so that every row the list shows has its values here too.
#include "store/catalogue.h"
#include "store/records.h"
#include "view/record_view.h"

namespace qv {

namespace {

std::wstring ViewValueText(const ViewRow& row, const RecordValues& record) {
  const std::wstring& stored = RecordProperty(record, row.property);
  if (row.value == ViewValue::Minutes && !stored.empty()) return stored + L" minutes";
  return stored;
}

// Sets every row from one matching record.
void ShowRecord(const RecordViewLayout& layout, const RecordValues& record,
                std::vector<ViewRowText>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ViewRow& row = layout.rows[i];
    if (row.labelProperty != 0) rows[i].label = RecordProperty(record, row.labelProperty);
    rows[i].value = ViewValueText(row, record);
  }
}

}  // namespace

std::vector<ViewRowText> RecordViewRows(int moduleCode, const std::wstring& key,
                                        const std::wstring& number) {
  const RecordViewLayout* layout = FindRecordViewLayout(moduleCode);
  if (layout == nullptr) return {};
  std::vector<ViewRowText> rows;
  for (const ViewRow& row : layout->rows) rows.push_back({row.label ? row.label : L"", L""});
  const StoreInfo* store = FindStoreInfo(layout->store);
  IdentityReadPass(layout->store, store->keyProperty, key, number,
                   [&](const RecordValues& record) { ShowRecord(*layout, record, rows); });
  return rows;
}

}  // namespace qv
