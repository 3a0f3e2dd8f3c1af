// The rows of the record view per module: which properties each module shows, under which
// labels and in which order. Labels are the view's own (two addresses repeat theirs).
#include "view/record_view.h"

#include "store/catalogue.h"

namespace qv {

namespace {

// clang-format off
constexpr ViewRow ContactRows[] = {
    {L"Name", 3},           {L"Account Name", 6},     {L"Lead Source", 7},   {L"Title", 8},
    {L"Department", 9},     {L"Birth Date", 10},      {L"Mobile Phone", 11}, {L"Home Phone", 12},
    {L"Other Phone", 13},   {L"Fax", 14},             {L"E-Mail", 15},       {L"Other E-Mail", 16},
    {L"Assistant", 17},     {L"Assistant Phone", 18}, {L"Address", 19},      {L"City", 20},
    {L"State", 21},         {L"Postal Code", 22},     {L"Country", 23},      {L"Team", 29},
    {L"Assigned to", 30},
};

// Property numbers count from 1 while RecordValues counts from 0, so Phone, property 8, is the
// element the tests fill as r[7]. Property 1, the number the record is matched by, has no row
// here. The tests find rows by position (Account Name at 0, Phone at 6), so a row inserted above
// these shifts what they check.
constexpr ViewRow AccountRows[] = {
    {L"Account Name", 2},      {L"Account Type", 3}, {L"Industry", 4},     {L"Revenue", 5},
    {L"Ownership", 6},         {L"Employees", 7},    {L"Phone", 8},        {L"Fax", 9},
    {L"Other Phone", 10},      {L"E-Mail", 11},      {L"Other E-Mail", 12}, {L"Website", 13},
    {L"Billing Address", 14},  {L"City", 15},        {L"State", 16},       {L"Postal Code", 17},
    {L"Country", 18},          {L"Shipping Address", 19}, {L"City", 20},   {L"State", 21},
    {L"Postal Code", 22},      {L"Country", 23},     {L"Team", 24},        {L"Assigned to", 25},
};

// The order of entries is the order on screen and is independent of property numbers: Name, from
// property 6, comes before Lead Source, from property 2. Properties left out, such as 3, 5 and 13,
// are simply not shown.
constexpr ViewRow LeadRows[] = {
    {L"Name", 6},           {L"Lead Source", 2},  {L"Referred By", 4}, {L"Account Name", 9},
    {L"Title", 10},         {L"Department", 11},  {L"Status", 12},     {L"Mobile", 14},
    {L"Home Phone", 15},    {L"Office Phone", 16}, {L"Fax", 17},       {L"E-Mail", 18},
    {L"Other E-Mail", 19},  {L"Address", 20},     {L"City", 21},       {L"State", 22},
    {L"Postal Code", 23},   {L"Country", 24},     {L"Team", 30},       {L"Assigned to", 31},
};

// Entries that give only a label and a property keep the AsStored default, so Amount, Probability
// and the close date appear exactly as the store holds their text.
constexpr ViewRow OpportunityRows[] = {
    {L"Opportunity Name", 2}, {L"Account Name", 3}, {L"Type", 4},          {L"Lead Source", 5},
    {L"Amount", 6},           {L"Expected Close Date", 7}, {L"Next Step", 8}, {L"Probability", 9},
    {L"Sales Stage", 10},     {L"Team", 11},        {L"Assigned to", 12},
};

// Labels repeat here (Contact for 13 and 19, City for 15 and 21), so a label doesn't identify a
// row. ShowRecord pairs rows with values by index, which keeps the billing and shipping blocks
// apart.
constexpr ViewRow QuoteRows[] = {
    {L"Quote Subject", 2},     {L"Product Name", 3},  {L"Purchase Order #", 4}, {L"Sub total", 5},
    {L"Shipping", 6},          {L"Account Name", 7},  {L"Opportunity Name", 8}, {L"Quote Stage", 9},
    {L"Valid Until", 10},      {L"Tax", 11},          {L"Total", 12},           {L"Contact", 13},
    {L"Billing Address", 14},  {L"City", 15},         {L"State", 16},           {L"Postal Code", 17},
    {L"Country", 18},          {L"Contact", 19},      {L"Shipping Address", 20}, {L"City", 21},
    {L"State", 22},            {L"Postal Code", 23},  {L"Country", 24},         {L"Team", 25},
    {L"Assigned to", 26},
};

constexpr ViewRow CaseRows[] = {
    {L"Case Subject", 2}, {L"Priority", 3},    {L"Status", 4},
    {L"Team", 5},         {L"Assigned to", 6}, {L"Account Name", 7},
};

// Row 7's label is the task's related type ("Account" ... "Order", or "Type" for none).
constexpr ViewRow TaskRows[] = {
    {L"Task Subject", 2}, {L"Due Date", 3},    {L"Start Date", 4},
    {L"Priority", 5},     {L"Team", 6},        {L"Assigned to", 7},
    {L"Status", 8},       {nullptr, 10, ViewValue::AsStored, 9},     {L"Contact", 11},
};

// Each "Remind before" row belongs to the time above it: 13 to From, 14 to To. With Minutes a
// stored "15" is shown as "15 minutes", while an empty value stays empty. Property 6, where the
// tests put the month key for this list's filter, has no row.
constexpr ViewRow AppointmentRows[] = {
    {L"Subject", 2},      {L"Type", 3},        {L"Date", 4},
    {L"From", 7},         {L"Remind before", 13, ViewValue::Minutes},
    {L"To", 8},           {L"Remind before", 14, ViewValue::Minutes},
    {L"Contact", 15},     {L"Team", 16},       {L"Assigned to", 17},
};

// These labels are fixed text, so they still stand with empty values when no record matches.
constexpr ViewRow ProductRows[] = {
    {L"Product Name", 2}, {L"Category", 3},  {L"Price", 4},        {L"Manufacturer", 5},
    {L"Contact", 6},      {L"Address", 7},   {L"City", 8},         {L"State", 9},
    {L"Postal Code", 10}, {L"Country", 11},  {L"Phone", 12},       {L"Fax", 13},
    {L"Mobile", 14},      {L"E-Mail", 15},   {L"Product URL", 16}, {L"Team", 17},
    {L"Assigned to", 18},
};

// "Produt Name" is the label the view has always shown.
constexpr ViewRow OrderRows[] = {
    {L"Order Subject", 2},    {L"Produt Name", 3},    {L"Quantity", 4},       {L"Purchased Date", 5},
    {L"Account Name", 8},     {L"Status", 9},           {L"Support Starts", 10}, {L"Support Ends", 11},
    {L"Tax Class", 12},       {L"Weight", 13},          {L"Cost", 14},          {L"List Price", 15},
    {L"Unit Price", 16},      {L"Book Value", 17},      {L"Book Value Date", 18}, {L"Manufacturer", 19},
    {L"Mft. Part No.", 20},   {L"Serial No.", 21},      {L"Vendor No.", 22},    {L"Asset No.", 23},
    {L"Contact", 24},         {L"Billing Address", 25}, {L"City", 26},          {L"State", 27},
    {L"Postal Code", 28},     {L"Country", 29},         {L"Contact", 30},       {L"Shipping Address", 31},
    {L"City", 32},            {L"State", 33},           {L"Postal Code", 34},   {L"Country", 35},
    {L"Team", 36},            {L"Assigned to", 37},
};
// clang-format on

}  // namespace

// Each entry's span refers to its table above without copying it and takes its length from that
// array, so a table can grow without a count to update. The number of entries, however, is fixed
// at 10 here and in the header. Codes must be unique, since the lookup stops at the first match,
// and each store must be known to FindStoreInfo, because RecordViewRows reads the key property
// from its result.
const std::array<RecordViewLayout, 10> RecordViewLayouts{{
    {1, L"Contact Manager", ContactsStore, ContactRows},
    {2, L"Account Manager", AccountsStore, AccountRows},
    {3, L"Lead Manager", LeadsStore, LeadRows},
    {4, L"Opportunity Manager", OpportunityStore, OpportunityRows},
    {5, L"Quote Manager", QuotesStore, QuoteRows},
    {7, L"Case Manager", CasesStore, CaseRows},
    {8, L"Task Manager", TasksStore, TaskRows},
    {9, L"Appointment Manager", AppointmentStore, AppointmentRows},
    {10, L"Product Manager", ProductsStore, ProductRows},
    {11, L"Order Manager", OrdersStore, OrderRows},
}};

// The result points into the static table, so it stays valid for the whole run and the caller must
// not free it.
const RecordViewLayout* FindRecordViewLayout(int moduleCode) {
  // Codes are compared instead of used as an index because 6 is skipped: code 7 is the sixth
  // entry. The loop variable must stay a reference, or the returned address would be that of a
  // temporary copy.
  for (const RecordViewLayout& layout : RecordViewLayouts)
    if (layout.moduleCode == moduleCode) return &layout;
  // Reached for 0 or 6, for example; RecordViewRows then returns no rows and the screen sets an
  // empty caption.
  return nullptr;
}

}  // namespace qv
