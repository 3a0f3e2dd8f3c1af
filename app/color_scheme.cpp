// The colour scheme: its store Quorvel_Color, the live colours that the lists paint with, and
// the colour scheme screen (sixteen swatches, the colour chooser, "Default" and "Home").
#include "app/color_scheme.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/app.h"
#include "platform/commdlg.h"
#include "screens/family_controls.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace qv {

const wchar_t* const ColorMarker = L"QVM";

const int DefaultColorScheme[ColorValueCount] = {
    // "Main Page": red of Back I, Fore I, Back II, Fore II; then green; then blue
    255, 0, 255, 0, 216, 0, 255, 0, 192, 0, 255, 0,
    // "Sub-Details List"
    255, 0, 255, 0, 255, 0, 255, 0, 0, 0, 255, 0,
    // "View Page"
    159, 0, 255, 0, 222, 0, 255, 0, 255, 0, 255, 0,
    // "Tools Page"
    135, 0, 255, 0, 255, 0, 255, 0, 135, 0, 255, 0,
};

std::wstring ColorSchemeTextSlots[ColorSlotCount];

namespace {

constexpr int HomeButton = 1038;
constexpr int DefaultButton = 1039;

// The request given to the colour chooser; its custom colours last for the whole run.
COLORREF CustomColors[16];
CHOOSECOLORW ColorChooserState{};

// Swatch geometry in client pixels: page p is a row, colour c a column.
constexpr int SwatchLeft(int color) { return 29 + 52 * color; }
constexpr int SwatchTop(int page) { return 34 + 61 * page; }
constexpr int SwatchSize = 22;

// Slot 1 + 12p + 3c + k holds component k of colour c of page p.
constexpr int SlotIndex(int page, int color, int component) { return 1 + 12 * page + 3 * color + component; }

// The leading decimal digits of a text; a text without digits gives 0.
int ComponentOf(const std::wstring& text) {
  int value = 0;
  for (wchar_t ch : text) {
    if (ch < L'0' || ch > L'9') break;
    value = value * 10 + (ch - L'0');
    if (value > 255) return 255;
  }
  return value;
}

void WriteNumberSlots(int page, int color) {
  for (int k = 0; k < 3; ++k) {
    wchar_t text[12];
    wsprintfW(text, L"%d", ColorSchemeValues[SchemeValueIndex(page, color, k)]);
    ColorSchemeTextSlots[SlotIndex(page, color, k)] = text;
  }
}

void WriteAllNumberSlots() {
  ColorSchemeTextSlots[0] = ColorMarker;
  for (int p = 0; p < ColorPageCount; ++p) {
    for (int c = 0; c < PageColorCount; ++c) WriteNumberSlots(p, c);
  }
}

void SetSchemeColor(int page, int color, COLORREF value) {
  ColorSchemeValues[SchemeValueIndex(page, color, 0)] = GetRValue(value);
  ColorSchemeValues[SchemeValueIndex(page, color, 1)] = GetGValue(value);
  ColorSchemeValues[SchemeValueIndex(page, color, 2)] = GetBValue(value);
  WriteNumberSlots(page, color);
}

RecordValues StoredScheme() {
  return RecordValues(std::begin(ColorSchemeTextSlots), std::end(ColorSchemeTextSlots));
}

bool IsMarked(const RecordValues& values) { return !values.empty() && values[0] == ColorMarker; }

// Reads every marked record into the live values; the last one wins.
void ReadStoredScheme() {
  StorePass(ColorStore, [](ObjectId, RecordValues& values) {
    if (!IsMarked(values) || values.size() < ColorSlotCount) return PassAction::Keep;
    for (int p = 0; p < ColorPageCount; ++p) {
      for (int c = 0; c < PageColorCount; ++c) {
        for (int k = 0; k < 3; ++k) {
          ColorSchemeValues[SchemeValueIndex(p, c, k)] = ComponentOf(values[SlotIndex(p, c, k)]);
        }
      }
    }
    return PassAction::Keep;
  });
}

// Writes the live colours into the marked record; false when that failed.
bool StoreScheme() {
  return StorePass(ColorStore, [](ObjectId, RecordValues& values) {
    if (!IsMarked(values)) return PassAction::Keep;
    values = StoredScheme();
    return PassAction::Rewrite;
  });
}

void DrawSwatchFill(HDC dc, int page, int color) {
  int x = SwatchLeft(color);
  int y = SwatchTop(page);
  RECT inner{x + 1, y + 1, x + SwatchSize - 1, y + SwatchSize - 1};
  HBRUSH brush = CreateSolidBrush(SchemeColor(page, color));
  FillRect(dc, &inner, brush);
  DeleteObject(brush);
}

void DrawSwatch(HDC dc, int page, int color) {
  int x = SwatchLeft(color);
  int y = SwatchTop(page);
  Rectangle(dc, x, y, x + SwatchSize, y + SwatchSize);
  DrawSwatchFill(dc, page, color);
}

void DrawAllSwatches(HDC dc) {
  for (int p = 0; p < ColorPageCount; ++p) {
    for (int c = 0; c < PageColorCount; ++c) DrawSwatch(dc, p, c);
  }
}

void OnPaint(HWND dialog) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  DrawAllSwatches(dc);
  EndPaint(dialog, &paint);
}

// The swatch whose inner square holds the point, its right and bottom edges included (x from
// 30 + 52c to 50 + 52c, y from 35 + 61p to 55 + 61p); false when none does.
bool SwatchAt(int x, int y, int& page, int& color) {
  for (int p = 0; p < ColorPageCount; ++p) {
    for (int c = 0; c < PageColorCount; ++c) {
      if (x >= SwatchLeft(c) + 1 && x <= SwatchLeft(c) + SwatchSize - 1 &&
          y >= SwatchTop(p) + 1 && y <= SwatchTop(p) + SwatchSize - 1) {
        page = p;
        color = c;
        return true;
      }
    }
  }
  return false;
}

void OnTap(HWND dialog, LPARAM point) {
  int page = 0;
  int color = 0;
  if (!SwatchAt(static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)), page, color)) {
    return;
  }
  ColorChooserState.lStructSize = sizeof(ColorChooserState);
  ColorChooserState.hwndOwner = dialog;
  ColorChooserState.rgbResult = SchemeColor(page, color);
  ColorChooserState.lpCustColors = CustomColors;
  ColorChooserState.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
  ChooseColorW(&ColorChooserState);  // a cancelled chooser leaves rgbResult as it was
  SetSchemeColor(page, color, ColorChooserState.rgbResult);
  HDC dc = GetDC(dialog);
  DrawSwatchFill(dc, page, color);
  ReleaseDC(dialog, dc);
}

void OnDefault(HWND dialog) {
  std::copy(std::begin(DefaultColorScheme), std::end(DefaultColorScheme), ColorSchemeValues);
  WriteAllNumberSlots();
  HDC dc = GetDC(dialog);
  DrawAllSwatches(dc);
  ReleaseDC(dialog, dc);
}

void OnHome(HWND dialog) {
  if (!StoreScheme()) TellNothingChanged(dialog);
  DestroyWindow(dialog);
  EnableMenuBarButtons();
  OpenHomeScreen();
}

}  // namespace

void BringInColorScheme() {
  // Start from the factory colours, so that a store without a marked record still paints
  // readable lists.
  std::copy(std::begin(DefaultColorScheme), std::end(DefaultColorScheme), ColorSchemeValues);
  WriteAllNumberSlots();
  if (CreateStore(ColorStore)) {
    StoreHandle store = OpenStore(ColorStore);
    WriteNewRecord(store, StoredScheme());
    CloseStore(store);
  }
  ReadStoredScheme();
  WriteAllNumberSlots();
}

BOOL ColorSchemeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      FullScreenSetUp(dialog);
      return TRUE;
    case WM_PAINT:
      OnPaint(dialog);
      return TRUE;
    case WM_LBUTTONDOWN:
      OnTap(dialog, lParam);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case HomeButton: OnHome(dialog); return TRUE;
        case DefaultButton: OnDefault(dialog); return TRUE;
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace qv
