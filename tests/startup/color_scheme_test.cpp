// The colour scheme: its store, the live colours, the colour scheme screen and the custom-draw
// routines that paint every list with its page's colours.
#include <gtest/gtest.h>

#include "app/color_scheme.h"
#include "platform/commctrl.h"
#include "platform/commdlg.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/startup/program_fixture.h"
#include "tests/store/held_records_file.h"

namespace qv::test {
namespace {

using ce::test::ListRows;

// The factory colours by page: Back I, Fore I, Back II, Fore II.
const COLORREF Factory[4][4] = {
    {RGB(255, 216, 192), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)},
    {RGB(255, 255, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)},
    {RGB(159, 222, 255), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)},
    {RGB(135, 255, 135), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)},
};

// A stored scheme: the marker (or another text) and every component as its decimal text.
RecordValues SchemeRecord(const wchar_t* marker, COLORREF everyColor) {
  RecordValues values(49);
  values[0] = marker;
  for (int slot = 0; slot < 48; ++slot) {
    int component = slot % 3;
    int value = component == 0 ? GetRValue(everyColor) : component == 1 ? GetGValue(everyColor)
                                                                       : GetBValue(everyColor);
    values[1 + slot] = std::to_wstring(value);
  }
  return values;
}

void WriteRecords(const std::vector<RecordValues>& records) {
  CreateStore(ColorStore);
  StoreHandle store = OpenStore(ColorStore);
  for (const RecordValues& record : records) WriteNewRecord(store, record);
  CloseStore(store);
}

// The colour of property 2 + 12p + 3c .. 4 + 12p + 3c of a stored record.
COLORREF StoredColor(const RecordValues& record, int page, int color) {
  int first = 1 + 12 * page + 3 * color;
  return RGB(static_cast<BYTE>(std::stoi(record.at(first))),
             static_cast<BYTE>(std::stoi(record.at(first + 1))),
             static_cast<BYTE>(std::stoi(record.at(first + 2))));
}

// The swatch centre of page p and colour c, in the screen's client pixels.
POINT Swatch(int page, int color) { return POINT{40 + 52 * color, 45 + 61 * page}; }

TEST(ColorSchemeStart, BringsInTheStoredSchemeOrTheFactoryColours) {
  const COLORREF blue = RGB(10, 20, 200);
  const COLORREF green = RGB(1, 150, 2);
  struct Case {
    const char* what;
    bool storeExists;
    std::vector<RecordValues> stored;
    COLORREF expectedBackI;   // "Main Page" "Back I"
    size_t recordsAfter;
  };
  const Case cases[] = {
      {"no store: created with the factory colours", false, {}, RGB(255, 216, 192), 1},
      {"one marked record", true, {SchemeRecord(L"QVM", blue)}, blue, 1},
      {"two marked records: the later wins", true,
       {SchemeRecord(L"QVM", blue), SchemeRecord(L"QVM", green)}, green, 2},
      {"no marked record: factory colours, not black", true, {SchemeRecord(L"qvm", blue)},
       RGB(255, 216, 192), 1},
      {"empty store: never seeded again", true, {}, RGB(255, 216, 192), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Driver driver;
    if (c.storeExists) WriteRecords(c.stored);
    StartProgram(driver);
    EXPECT_EQ(SchemeColor(MainPage, BackI), c.expectedBackI);
    auto rows = ListRows(GetDlgItem(HomeWindow, 1001));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].backColor, c.expectedBackI);
    EXPECT_EQ(ReadAllRecords(ColorStore).size(), c.recordsAfter);
  }
  Driver driver;
  StartProgram(driver);
  auto seeded = ReadAllRecords(ColorStore);
  ASSERT_EQ(seeded.size(), 1u);
  EXPECT_EQ(seeded[0].at(0), L"QVM");
  for (int p = 0; p < 4; ++p) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(StoredColor(seeded[0], p, c), Factory[p][c]);
  }
}

class ColorSchemeScreen : public ProgramTest {
 protected:
  void SetUp() override {
    StartProgram();
    driver.TapMenuBarButton(IDM_COLORS);
    screen = ColorSchemeWindow;
    ASSERT_EQ(driver.ShownDialog(), screen);
  }
  HWND screen = nullptr;
};

TEST_F(ColorSchemeScreen, ATapOnASwatchOpensTheChooserOnItsColour) {
  struct Case {
    POINT point;
    bool opens;
    COLORREF initial;
  };
  const Case cases[] = {
      {{29, 40}, false, 0},                    // on the frame line of "Main Page" "Back I"
      {{30, 35}, true, RGB(255, 216, 192)},    // the inner square's corner
      {{50, 55}, true, RGB(255, 216, 192)},    // its opposite corner
      {{51, 55}, false, 0},                    // the frame again
      {{80, 45}, false, 0},                    // between two swatches
      {{Swatch(1, 0)}, true, RGB(255, 255, 0)},
      {{Swatch(3, 2)}, true, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y);
    size_t before = driver.ColorDialogs().size();
    if (c.opens) driver.CancelColor();
    driver.TapAt(screen, c.point);
    ASSERT_EQ(driver.ColorDialogs().size(), before + (c.opens ? 1 : 0));
    if (!c.opens) continue;
    const auto& shown = driver.ColorDialogs().back();
    EXPECT_EQ(shown.initial, c.initial);
    EXPECT_EQ(shown.flags & (CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR),
              CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR);
  }
  // A cancelled chooser changed nothing.
  EXPECT_EQ(SchemeColor(MainPage, BackI), RGB(255, 216, 192));
}

TEST_F(ColorSchemeScreen, AChosenColourThenHomeIsStoredAndPaintsTheLists) {
  const COLORREF chosen = RGB(12, 34, 56);
  const COLORREF text = RGB(200, 0, 100);
  driver.AnswerColor(chosen);
  driver.TapAt(screen, Swatch(MainPage, BackI));
  driver.AnswerColor(text);
  driver.TapAt(screen, Swatch(ToolsPage, ForeII));
  // Live at once, stored only by "Home".
  EXPECT_EQ(SchemeColor(ToolsPage, ForeII), text);
  EXPECT_EQ(StoredColor(ReadAllRecords(ColorStore).at(0), ToolsPage, ForeII), Factory[3][3]);

  driver.Tap(screen, 1038);
  auto stored = ReadAllRecords(ColorStore).at(0);
  EXPECT_EQ(StoredColor(stored, MainPage, BackI), chosen);
  EXPECT_EQ(StoredColor(stored, ToolsPage, ForeII), text);
  EXPECT_EQ(stored.at(48), L"100");  // property 49: blue of "Tools Page" "Fore II"

  ASSERT_EQ(driver.ShownDialog(), HomeWindow);
  EXPECT_EQ(EnabledSwitchedButtons(), 7);
  auto rows = ListRows(GetDlgItem(HomeWindow, 1001));
  EXPECT_EQ(rows.at(0).backColor, chosen);
  EXPECT_EQ(rows.at(2).backColor, chosen);
  EXPECT_EQ(rows.at(1).backColor, RGB(255, 255, 255));

  // The odd rows of Industries and Categories wear the new text colour, the even ones not.
  struct Tools {
    UINT command;
    HWND* window;
    int listView;
    int cancel;
  };
  for (Tools t : {Tools{IDM_INDUSTRY, &IndustryListWindow, 1418, 1422},
                  Tools{IDM_CATEGORY, &CategoryListWindow, 1043, 1046}}) {
    SCOPED_TRACE(t.command);
    driver.TapMenuBarItem(IDM_TOOLS, t.command);
    ASSERT_EQ(driver.ShownDialog(), *t.window);
    auto toolRows = ListRows(GetDlgItem(*t.window, t.listView));
    ASSERT_GE(toolRows.size(), 2u);
    EXPECT_EQ(toolRows[1].textColor, text);
    EXPECT_EQ(toolRows[0].textColor, Factory[3][1]);
    EXPECT_EQ(toolRows[0].backColor, Factory[3][0]);
    driver.Tap(*t.window, t.cancel);
    ASSERT_EQ(driver.ShownDialog(), HomeWindow);
  }
}

TEST_F(ColorSchemeScreen, DefaultThenHomeStoresTheFactoryColours) {
  driver.AnswerColor(RGB(1, 2, 3));
  driver.TapAt(screen, Swatch(SubDetailsList, BackII));
  ASSERT_EQ(SchemeColor(SubDetailsList, BackII), RGB(1, 2, 3));
  driver.Tap(screen, 1038);
  ASSERT_EQ(StoredColor(ReadAllRecords(ColorStore).at(0), SubDetailsList, BackII), RGB(1, 2, 3));

  driver.TapMenuBarButton(IDM_COLORS);
  driver.Tap(ColorSchemeWindow, 1039);
  EXPECT_EQ(SchemeColor(SubDetailsList, BackII), RGB(255, 255, 255));
  driver.Tap(ColorSchemeWindow, 1038);
  auto stored = ReadAllRecords(ColorStore);
  ASSERT_EQ(stored.size(), 1u);
  for (int p = 0; p < 4; ++p) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(StoredColor(stored[0], p, c), Factory[p][c]);
  }
}

// "Home" while another program holds the records file: a box says so, the stored scheme is as
// it was, and home comes up.
TEST_F(ColorSchemeScreen, HomeWhileAnotherProgramHoldsTheFileSaysSo) {
  driver.AnswerColor(RGB(9, 9, 9));
  driver.TapAt(screen, Swatch(ViewPage, ForeI));
  const auto stored = ReadAllRecords(ColorStore);
  {
    qv::testing::HeldRecordsFile held(driver.DeviceFolder() / "quorvel.db");
    driver.AnswerMessageBox(IDOK);
    driver.Tap(screen, 1038);
    EXPECT_TRUE(held.Met());
  }
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  EXPECT_EQ(driver.MessageBoxes()[0].text,
            L"The records file is in use by another program. Nothing was changed.");
  EXPECT_EQ(driver.MessageBoxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(ReadAllRecords(ColorStore), stored);
  EXPECT_EQ(driver.ShownDialog(), HomeWindow);
}

TEST_F(ColorSchemeScreen, LeavingByExitStoresNothing) {
  driver.AnswerColor(RGB(9, 9, 9));
  driver.TapAt(screen, Swatch(ViewPage, ForeI));
  driver.TapMenuBarButton(IDM_EXIT);
  ASSERT_EQ(driver.ExitCode(), std::optional<int>(0));
  EXPECT_EQ(StoredColor(ReadAllRecords(ColorStore).at(0), ViewPage, ForeI), Factory[2][1]);
}

TEST_F(ColorSchemeScreen, Picture) {
  driver.AnswerColor(RGB(40, 90, 200));
  driver.TapAt(screen, Swatch(ViewPage, BackII));
  EXPECT_TRUE(driver.SavePng(PicturePath("startup_color_scheme.png")));
}

// The four routines paint the rows of their page: every row announced, even rows in
// "Back I"/"Fore I", odd rows in "Back II"/"Fore II", read at each paint; one font reused.
TEST_F(ProgramTest, CustomDrawRoutinesPaintTheirPage) {
  StartProgram();
  struct Case {
    CustomDrawRoutine routine;
    ColorPage page;
  };
  const Case cases[] = {{CustomDrawMainPage, MainPage},
                        {CustomDrawSubDetailsList, SubDetailsList},
                        {CustomDrawViewPage, ViewPage},
                        {CustomDrawToolsPage, ToolsPage}};
  HDC dc = GetDC(MainWindow);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdc = dc;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    EXPECT_EQ(c.routine(reinterpret_cast<LPARAM>(&draw)), CDRF_NOTIFYITEMDRAW);
    for (int row = 0; row < 4; ++row) {
      draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
      draw.nmcd.dwItemSpec = row;
      EXPECT_EQ(c.routine(reinterpret_cast<LPARAM>(&draw)), CDRF_NEWFONT);
      bool even = row % 2 == 0;
      EXPECT_EQ(draw.clrTextBk, Factory[c.page][even ? BackI : BackII]);
      EXPECT_EQ(draw.clrText, Factory[c.page][even ? ForeI : ForeII]);
    }
    draw.nmcd.dwDrawStage = CDDS_POSTPAINT;
    EXPECT_EQ(c.routine(reinterpret_cast<LPARAM>(&draw)), CDRF_DODEFAULT);
  }
  // A colour changed now shows at the next row painted.
  ColorSchemeValues[ForeII + 12 * ViewPage] = 77;  // red of "View Page" "Fore II"
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.hdc = dc;
  draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
  draw.nmcd.dwItemSpec = 3;
  CustomDrawViewPage(reinterpret_cast<LPARAM>(&draw));
  EXPECT_EQ(draw.clrText, RGB(77, 0, 0));

  // One font serves every row: it is made again only when the description changes (the face
  // name that every routine but the home's sets), and the replaced one is released.
  CustomDrawMainPage(reinterpret_cast<LPARAM>(&draw));
  HFONT before = RowFont;
  CustomDrawSubDetailsList(reinterpret_cast<LPARAM>(&draw));
  HFONT named = RowFont;
  if (named != before) {
    EXPECT_FALSE(DeleteObject(before)) << "the replaced font still lives";
  }
  for (CustomDrawRoutine routine : {CustomDrawMainPage, CustomDrawToolsPage, CustomDrawViewPage}) {
    routine(reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(RowFont, named);
  }
  ReleaseDC(MainWindow, dc);
}

}  // namespace
}  // namespace qv::test
