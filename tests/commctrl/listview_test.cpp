// The list view as the program uses it: columns with a hidden number column, rows read back,
// hit tests at the tap point, NM_CLICK, custom-draw colours and font asked for at every paint.
#include <QImage>
#include <QWidget>

#include "fixture.h"
#include "platform/internal.h"

namespace ce::test {
namespace {

using ListViewTest = CommonControlsTest;

// The tests fill the fixture's lists with FillList, act on them through messages or simulated
// taps, and check the result from three sides: texts read back cell by cell, rows as ListRows
// reports them, and the notifications that the dialog procedure put in log. The statics log,
// scheme and customDraw are shared with that procedure, so a test clears or sets them before the
// tap or paint it examines. FillList gives row i the number i + 1 in hidden column 1, which lets a
// test tell rows apart after scrolling or insertion. ItemText fetches one cell into a buffer
// pre-filled with '#', so an empty result can only come from a terminator that the call wrote.
std::wstring ItemText(HWND list, int row, int column, int size = 64) {
  std::vector<wchar_t> buffer(static_cast<std::size_t>(std::max(size, 1)), L'#');
  ListView_GetItemText(list, row, column, buffer.data(), size);
  return buffer.data();
}

TEST_F(ListViewTest, HiddenColumnKeepsItsTextAndReadsBack) {
  FillList(list, {L"Acme", L"Birch & Co", L"Cobalt"});
  ListView_SetItemText(list, 1, 1, L"123456789");
  EXPECT_EQ(ListView_GetItemCount(list), 3);
  // Width 0 is what hides the column; its texts stay stored and readable.
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 0);

  // The size counts the terminator, so 4 leaves room for "123" and 1 for nothing but the end mark.
  // Row 5 and column 7 do not exist and read as an empty text.
  struct Case {
    int row, column, size;
    const wchar_t* expected;
  } const cases[] = {
      {0, 0, 64, L"Acme"},      {1, 0, 64, L"Birch & Co"}, {1, 1, 64, L"123456789"},
      {2, 1, 64, L"3"},         {1, 1, 4, L"123"},         {0, 0, 1, L""},
      {5, 0, 64, L""},          {0, 7, 64, L""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ItemText(list, c.row, c.column, c.size), c.expected)
        << "row " << c.row << " column " << c.column << " size " << c.size;

  const std::vector<ListRow> rows = ListRows(list);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].texts, (std::vector<std::wstring>{L"Birch & Co", L"123456789"}));
  // FillList assigns image i % 3, hence 2 for row 2.
  EXPECT_EQ(rows[2].image, 2);

  ListView_DeleteAllItems(list);
  EXPECT_EQ(ListView_GetItemCount(list), 0);
  EXPECT_TRUE(ListRows(list).empty());
}

TEST_F(ListViewTest, EachColumnTextChangesAloneInAnyOrder) {
  FillList(list, {L"Acme", L"Birch"});
  struct Step {
    int column;
    const wchar_t* text;
    std::vector<std::wstring> row;  // columns 0 to 3 of row 0 afterwards
  };
  // The steps build on each other: each expected row is the one before it with a single cell
  // replaced. FillList makes only columns 0 and 1, so the steps on 2 and 3 also show that a text
  // is kept where no column was inserted.
  const Step steps[] = {
      {0, L"Acme Holdings Ltd", {L"Acme Holdings Ltd", L"1", L"", L""}},
      {1, L"12345", {L"Acme Holdings Ltd", L"12345", L"", L""}},
      {0, L"A", {L"A", L"12345", L"", L""}},
      {3, L"far", {L"A", L"12345", L"", L"far"}},
      {1, L"", {L"A", L"", L"", L"far"}},
      {2, L"mid", {L"A", L"", L"mid", L"far"}},
  };
  for (const Step& s : steps) {
    ListView_SetItemText(list, 0, s.column, s.text);
    std::vector<std::wstring> row;
    // All four cells are read after every step, so a change that spills into a neighbouring column
    // is caught at once.
    for (int column = 0; column < 4; ++column) row.push_back(ItemText(list, 0, column));
    EXPECT_EQ(row, s.row) << "after column " << s.column;
  }
  EXPECT_EQ(ItemText(list, 1, 0), L"Birch") << "the next row is untouched";
  EXPECT_EQ(ItemText(list, 1, 1), L"2");
}

TEST_F(ListViewTest, InsertingAtAnIndexShiftsTheRowsAfterIt) {
  FillList(list, {L"first", L"third"});
  LVITEMW item;
  item.mask = LVIF_TEXT;
  item.iItem = 1;
  item.pszText = const_cast<LPWSTR>(L"second");
  EXPECT_EQ(ListView_InsertItem(list, &item), 1);
  // An index past the end is not an error: three rows exist by now, so the new one lands at 3, and
  // that actual index is what the call returns.
  item.iItem = 99;  // past the end: appended
  item.pszText = const_cast<LPWSTR>(L"last");
  EXPECT_EQ(ListView_InsertItem(list, &item), 3);
  std::vector<std::wstring> names;
  for (const ListRow& row : ListRows(list)) names.push_back(row.texts[0]);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"first", L"second", L"third", L"last"}));
  // "third" was filled as row 1 with the number 2; the insertion at 1 pushed it to row 2.
  EXPECT_EQ(ItemText(list, 2, 1), L"2");  // the hidden number moved with its row
}

// Rows changed again and again, in any order, until the texts left behind outweigh the rest
// many times over: every row still reads back exactly what it was last given.
TEST_F(ListViewTest, ManyChangesToEarlierRowsKeepEveryText) {
  FillList(list, {L"first", L"second", L"third", L"fourth"});
  // A plain copy of what the list should hold, updated beside it in the loop and compared only
  // once at the end.
  std::vector<std::vector<std::wstring>> expected = {
      {L"first", L"1"}, {L"second", L"2"}, {L"third", L"3"}, {L"fourth", L"4"}};
  for (int i = 0; i < 2000; ++i) {
    // 7 leaves remainder 1 when divided by 3, so the rows come in the order 0, 1, 2. Together with
    // the alternating column, all six cells of these rows are rewritten every six rounds.
    const int row = (i * 7) % 3;  // never the last row, so each change moves the row's texts
    const int column = i % 2;
    // The length keeps changing, from 1 character to 16, so a new text is sometimes shorter and
    // sometimes longer than the one it replaces. For i = 5 it is "xxxxx5", written to row 2,
    // column 1.
    const std::wstring text =
        std::wstring(static_cast<std::size_t>(i % 13), L'x') + std::to_wstring(i);
    ListView_SetItemText(list, row, column, text.c_str());
    expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
  }
  const std::vector<ListRow> rows = ListRows(list);
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t row = 0; row < rows.size(); ++row)
    EXPECT_EQ(rows[row].texts, expected[row]) << "row " << row;
}

TEST_F(ListViewTest, TapOnARowIsFoundByTheHitTestAtTheMessagePosition) {
  FillList(list, {L"Accounts", L"Contacts", L"Leads", L"Opportunities"});
  // The order goes down and back up, so no tap can pass merely because the row after the last one
  // was chosen.
  for (int row : {0, 2, 3, 1}) {
    log.clear();
    TapListRow(list, row);
    ASSERT_EQ(Codes(), std::vector<UINT>{NM_CLICK}) << "row " << row;
    EXPECT_EQ(log[0].id, kListId);
    EXPECT_EQ(log[0].item, row);
    EXPECT_EQ(log[0].subItem, 0);
    // The notification names the row in item; hitItem is found separately, by a hit test at the
    // message position. Both must agree, since code that handles the click may use either.
    EXPECT_EQ(log[0].hitItem, row);
    // LVHT_ONITEM combines the bits for icon, label and state icon, so the test is for any of them
    // and not for equality.
    EXPECT_NE(log[0].hitFlags & LVHT_ONITEM, 0u);
    const std::vector<ListRow> rows = ListRows(list);
    // Selection is exclusive: the row tapped in the round before must have lost it.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i].selected, i == row) << "tapped " << row;
  }
}

TEST_F(ListViewTest, TapBelowTheLastRowHitsNothing) {
  FillList(list, {L"Accounts", L"Contacts"});
  // Selects a row first, so that the last check can show the tap on empty space leaves it
  // selected. The log is then cleared of this click.
  TapListRow(list, 1);
  log.clear();
  TapListBelowLastRow(list);
  ASSERT_EQ(Codes(), std::vector<UINT>{NM_CLICK});
  EXPECT_EQ(log[0].item, -1);
  // Notified starts hitItem at -2, so -1 proves that the hit test ran and found no row.
  EXPECT_EQ(log[0].hitItem, -1);
  EXPECT_EQ(log[0].hitFlags, LVHT_NOWHERE);
  EXPECT_TRUE(ListRows(list)[1].selected);  // the earlier choice stays
}

TEST_F(ListViewTest, HitTestOutsideTheRows) {
  FillList(list, {L"Accounts", L"Contacts"});
  RECT client;
  GetClientRect(list, &client);
  // Points outside the client area report the side they lie on. Points inside it that touch no
  // row, on the header or in the blank space under the two rows, report LVHT_NOWHERE.
  struct Case {
    const char* where;
    POINT pt;
    UINT flags;
  } const cases[] = {
      {"on the column header", {20, 2}, LVHT_NOWHERE},
      {"left of the list", {-5, 40}, LVHT_TOLEFT},
      {"above the list", {20, -3}, LVHT_ABOVE},
      {"below the list", {20, client.bottom + 10}, LVHT_BELOW},
      {"right of the list", {client.right + 4, 40}, LVHT_TORIGHT},
      {"near the bottom edge, below the rows", {20, client.bottom - 4}, LVHT_NOWHERE},
  };
  for (const Case& c : cases) {
    LVHITTESTINFO hit;
    hit.pt = c.pt;
    EXPECT_EQ(ListView_HitTest(list, &hit), -1) << c.where;
    // The structure is filled on a miss too: iItem agrees with the return value.
    EXPECT_EQ(hit.iItem, -1) << c.where;
    EXPECT_EQ(hit.flags, c.flags) << c.where;
  }
}

TEST_F(ListViewTest, RowsBeyondTheViewAreScrolledToAndTapped) {
  std::vector<std::wstring> names;
  for (int i = 0; i < 10000; ++i) names.push_back(L"Record " + std::to_wstring(i));
  FillList(list, names);
  // Far down, then the very last row, then back near the top, so the list has to scroll in both
  // directions.
  for (int row : {9000, 9999, 5}) {
    log.clear();
    TapListRow(list, row);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].hitItem, row);
    // The hidden number confirms the row by its content: row 9000 must read "9001".
    EXPECT_EQ(ItemText(list, log[0].hitItem, 1), std::to_wstring(row + 1));
  }
  // The log is not cleared here, so back() picks the newest entry, after the one for row 5.
  TapListBelowLastRow(list);
  EXPECT_EQ(log.back().hitItem, -1);
}

TEST_F(ListViewTest, CustomDrawColoursAreAskedForAtEachPaint) {
  FillList(list, {L"Accounts", L"Contacts", L"Leads"});
  // Rows 0 and 2 take index 0 of each pair and row 1 takes index 1. In the last case every colour
  // is 0, which must be painted as black and not taken for a missing answer.
  struct Case {
    RowColours colours;
  } const cases[] = {
      {{{RGB(255, 216, 192), RGB(255, 255, 255)}, {RGB(0, 0, 0), RGB(0, 0, 0)}}},
      {{{RGB(135, 255, 135), RGB(10, 20, 30)}, {RGB(200, 0, 0), RGB(0, 0, 250)}}},
      {{{RGB(0, 0, 0), RGB(0, 0, 0)}, {RGB(0, 0, 0), RGB(0, 0, 0)}}},
  };
  for (const Case& c : cases) {
    scheme = c.colours;  // changed between two paints, as the colour scheme screen does
    const std::vector<ListRow> rows = ListRows(list);
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(rows[i].backColor, c.colours.back[i % 2]) << "row " << i;
      EXPECT_EQ(rows[i].textColor, c.colours.fore[i % 2]) << "row " << i;
    }
  }
}

TEST_F(ListViewTest, NewFontAnswerPaintsTheRowInTheSelectedFont) {
  FillList(list, {L"Accounts", L"Contacts"});
  // The row font as the desktop draws it: its face stands in for the program's, its height is
  // that of the characters of the program's 13-pixel cell.
  const QFont selected = detail::FontOf(rowFont);
  for (const ListRow& row : ListRows(list)) {
    EXPECT_EQ(row.fontFace, selected.family().toStdWString());
    EXPECT_EQ(row.fontHeight, selected.pixelSize());
    EXPECT_EQ(row.fontWeight, 600);
  }
  // Without an answer the rows keep the control's own font and colours.
  customDraw = false;
  // The widget's own font is the yardstick, so the check holds whatever font the desktop supplies.
  const QFont own = Driver::WidgetOf(list)->font();
  for (const ListRow& row : ListRows(list)) {
    EXPECT_EQ(row.fontFace, own.family().toStdWString());
    EXPECT_EQ(row.fontWeight, own.weight());
    EXPECT_EQ(row.textColor, RGB(0, 0, 0));
    EXPECT_EQ(row.backColor, RGB(255, 255, 255));
  }
}

TEST_F(ListViewTest, ThePaintOnScreenUsesTheAnsweredColoursAndTheIcons) {
  FillList(list, {L"Accounts", L"Contacts"});
  // The colours must be set before the grab, because the rows ask for them while they are painted.
  // Two strong and different backgrounds let the pixel scan tell row 0 from row 1.
  scheme = RowColours{{RGB(0, 0, 200), RGB(0, 160, 0)}, {RGB(255, 255, 255), RGB(0, 0, 0)}};
  QWidget* widget = Driver::WidgetOf(list);
  const QImage picture = widget->grab().toImage();
  const std::vector<ListRow> rows = ListRows(list);
  // Find the rows by their background colour at the right-hand side of the list.
  const int x = picture.width() - 8;
  int firstBlue = -1, firstGreen = -1;
  for (int y = 0; y < picture.height(); ++y) {
    const QColor c = picture.pixelColor(x, y);
    // Only the first match is kept, so each variable ends as the top line of its row; -1 means the
    // colour never appeared.
    if (firstBlue < 0 && c == QColor(0, 0, 200)) firstBlue = y;
    if (firstGreen < 0 && c == QColor(0, 160, 0)) firstGreen = y;
  }
  ASSERT_GE(firstBlue, 0) << "row 0 is not painted in its background colour";
  ASSERT_GT(firstGreen, firstBlue) << "row 1 is not painted below row 0 in its colour";
  // The icon of row 0 (image 0, red) stands at the left of its row.
  bool red = false;
  // The scan covers the height of row 0 only, from its first line to the first line of row 1, so
  // the icon of another row cannot satisfy it.
  for (int y = firstBlue; y < firstGreen; ++y)
    for (int px = 0; px < 12; ++px) red = red || picture.pixelColor(px, y) == QColor(255, 0, 0);
  EXPECT_TRUE(red);
  EXPECT_EQ(rows[0].backColor, RGB(0, 0, 200));
}

TEST_F(ListViewTest, ListWithoutHeaderStartsItsRowsAtTheTop) {
  FillList(bareList, {L"Name", L"Phone"}, 97);
  LVHITTESTINFO hit;
  // The same point is tried on both lists: 4 pixels down is already row 0 without a header, but
  // still header where there is one.
  hit.pt = POINT{10, 4};
  EXPECT_EQ(ListView_HitTest(bareList, &hit), 0);
  FillList(list, {L"Name", L"Phone"}, 97);
  hit.pt = POINT{10, 4};
  EXPECT_EQ(ListView_HitTest(list, &hit), -1);  // the header of the other list stands there
  TapListRow(bareList, 1);
  // Filling and hit testing notify nobody, so the tap's own click is the single entry.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].id, kBareListId);
  EXPECT_EQ(log[0].hitItem, 1);
}

TEST_F(ListViewTest, WithoutFullRowSelectionOnlyTheFirstColumnBelongsToTheRow) {
  FillList(list, {L"Meeting", L"Call"}, 100);
  LVCOLUMNW date;
  date.mask = LVCF_TEXT | LVCF_WIDTH;
  date.pszText = const_cast<LPWSTR>(L"Date");
  date.cx = 100;
  // Goes in at index 1, between the name and the hidden number column. With both widths at 100, x
  // 50 falls in the name and x 150 in the date.
  ListView_InsertColumn(list, 1, &date);
  struct Case {
    DWORD exStyle;
    int x;
    int expected;
  } const cases[] = {
      {LVS_EX_FULLROWSELECT, 50, 0},
      {LVS_EX_FULLROWSELECT, 150, 0},
      {0, 50, 0},
      {0, 150, -1},
  };
  TapListRow(list, 0);  // finds where row 0 lies
  ASSERT_EQ(log.size(), 1u);
  for (const Case& c : cases) {
    // Replaces the extended styles, so 0 takes full-row selection away again.
    ListView_SetExtendedListViewStyle(list, c.exStyle);
    // Still the position of the tap above, in screen coordinates. After the conversion only its y
    // is kept, to stay on row 0, and x comes from the case.
    DWORD pos = GetMessagePos();
    LVHITTESTINFO hit;
    hit.pt = POINT{GET_X_LPARAM(static_cast<LPARAM>(pos)), GET_Y_LPARAM(static_cast<LPARAM>(pos))};
    ScreenToClient(list, &hit.pt);
    hit.pt.x = c.x;
    EXPECT_EQ(ListView_HitTest(list, &hit), c.expected) << "style " << c.exStyle << " x " << c.x;
  }
}

TEST_F(ListViewTest, DisabledListTakesNoTap) {
  FillList(list, {L"Team A"});
  EnableWindow(list, FALSE);
  const QPoint centre = Driver::WidgetOf(list)->rect().center();
  // An enabled list reports NM_CLICK even for a tap off its rows, so the empty log is due to the
  // disabled state and not to where the centre lies.
  Driver::SendClick(Driver::WidgetOf(list), centre.x(), centre.y());
  driver.Pump();
  EXPECT_TRUE(log.empty());
  EnableWindow(list, TRUE);
  TapListRow(list, 0);
  EXPECT_EQ(Codes(), std::vector<UINT>{NM_CLICK});
}

TEST_F(ListViewTest, ImageListsCutTheStripIntoImagesOfTheirWidth) {
  const HINSTANCE instance = driver.Instance();
  const HBITMAP strip = LoadBitmapW(instance, MAKEINTRESOURCEW(kStripBitmap));
  struct Case {
    // The strip is 12 pixels wide and only whole images count: width 5 gives 2 and drops the last
    // 2 pixels, width 13 gives none.
    int cx;
    int count;
  } const cases[] = {{4, 3}, {5, 2}, {12, 1}, {13, 0}};
  for (const Case& c : cases) {
    HIMAGELIST made = ImageList_Create(c.cx, 2, ILC_COLOR, 1, 0);
    // The result is the index of the first image added, or -1 when nothing fits.
    EXPECT_EQ(ImageList_Add(made, strip, nullptr), c.count ? 0 : -1) << "width " << c.cx;
    EXPECT_EQ(ImageList_GetImageCount(made), c.count) << "width " << c.cx;
    if (c.count) {
      // The second strip starts where the first ended, so for width 4 the index returned is 3.
      EXPECT_EQ(ImageList_Add(made, strip, nullptr), c.count);  // appended
    }
    EXPECT_TRUE(ImageList_Destroy(made));
    // A destroyed list is a harmless no-op.
    EXPECT_EQ(ImageList_Add(made, strip, nullptr), -1);
    EXPECT_EQ(ImageList_GetImageCount(made), 0);
    EXPECT_FALSE(ImageList_Destroy(made));
  }
  // A list view whose image list was destroyed paints its rows without icons.
  FillList(list, {L"Accounts"});
  ImageList_Destroy(images);
  EXPECT_EQ(ListRows(list).size(), 1u);
}

}  // namespace
}  // namespace ce::test
