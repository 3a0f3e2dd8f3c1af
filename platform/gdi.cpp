// Drawing objects and device contexts: brushes, pens, fonts and bitmaps behind handles, stock
// objects, and contexts that draw with a QPainter on the picture of a window (BeginPaint,
// GetDC) or on a painter lent by a control (custom draw). Fonts are described as the program
// describes them (LOGFONTW) and drawn with the desktop's fonts.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <cwchar>
#include <variant>

#include "platform/core.h"

namespace ce::detail {
namespace {

// A hollow brush or pen still carries a colour, but nothing is painted with it.
struct SolidBrush { QColor color; bool hollow = false; };
struct SolidPen { QColor color; bool hollow = false; };
struct FontObject { QFont font; };
struct BitmapObject { QPixmap picture; };
using GdiObject = std::variant<SolidBrush, SolidPen, FontObject, BitmapObject>;

// Each selection is kept twice: as a handle, to give back when another object is selected, and as
// a copied value, to draw with. Drawing thus never looks a handle up, and deleting a selected
// object does no harm to the context. The painter is not owned; without one the context still
// measures text but draws nothing.
struct DeviceContext {
  QPainter* painter = nullptr;
  HWND canvasWindow = nullptr;  // the window whose picture the painter draws on, if any
  HGDIOBJ font = nullptr, brush = nullptr, pen = nullptr, bitmap = nullptr;
  QFont selectedFont;
  SolidBrush selectedBrush{Qt::white};
  SolidPen selectedPen{Qt::black};
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backColor = RGB(255, 255, 255);
  int backMode = OPAQUE;
};

// Both maps keep their entries in place when others are added, so a pointer from Find or Context
// holds until that very entry is erased.
struct GdiState {
  std::map<std::uintptr_t, GdiObject> objects;
  std::map<std::uintptr_t, DeviceContext> contexts;
  std::vector<std::uintptr_t> stock;  // indexed by the stock object number
};

GdiState& Gdi() {
  static GdiState state;
  return state;
}


HGDIOBJ Add(GdiObject object) {
  auto handle = NewHandle<HGDIOBJ>();
  Gdi().objects.emplace(HandleNumber(handle), std::move(object));
  return handle;
}

// Null for a handle that was never made or is already deleted; callers take that as their failure
// case.
GdiObject* Find(const void* handle) {
  auto& objects = Gdi().objects;
  auto it = objects.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == objects.end() ? nullptr : &it->second;
}

DeviceContext* Context(HDC dc) {
  auto& contexts = Gdi().contexts;
  auto it = contexts.find(HandleNumber(dc));
  return it == contexts.end() ? nullptr : &it->second;
}

// GetStockObject uses the object's number as an index into this list, so the order of the calls is
// the numbering: the first entry answers to 0, the tenth to 9. An entry put in between would shift
// all that follow.
void MakeStockObjects() {
  auto& stock = Gdi().stock;
  if (!stock.empty()) return;
  auto add = [&](GdiObject o) { stock.push_back(HandleNumber(Add(std::move(o)))); };
  add(SolidBrush{Qt::white});            // WHITE_BRUSH
  add(SolidBrush{QColor(192, 192, 192)});  // LTGRAY_BRUSH
  add(SolidBrush{QColor(128, 128, 128)});  // GRAY_BRUSH
  add(SolidBrush{QColor(64, 64, 64)});   // DKGRAY_BRUSH
  add(SolidBrush{Qt::black});            // BLACK_BRUSH
  add(SolidBrush{Qt::white, true});      // NULL_BRUSH
  add(SolidPen{Qt::white});              // WHITE_PEN
  add(SolidPen{Qt::black});              // BLACK_PEN
  add(SolidPen{Qt::black, true});        // NULL_PEN
  add(FontObject{DefaultControlFont()});  // SYSTEM_FONT
}

bool IsStock(std::uintptr_t number) {
  auto& stock = Gdi().stock;
  return std::find(stock.begin(), stock.end(), number) != stock.end();
}

// The starting handles match the default values in DeviceContext, so the first SelectObject of
// each kind returns a stock object that can be selected back. Pass canvasWindow only with a
// painter acquired from that window's canvas: the release gives one use back to it.
HDC NewContext(QPainter* painter, HWND canvasWindow) {
  MakeStockObjects();
  auto dc = NewHandle<HDC>();
  DeviceContext context;
  context.painter = painter;
  context.canvasWindow = canvasWindow;
  context.font = GetStockObject(SYSTEM_FONT);
  context.brush = GetStockObject(WHITE_BRUSH);
  context.pen = GetStockObject(BLACK_PEN);
  context.selectedFont = DefaultControlFont();
  Gdi().contexts.emplace(HandleNumber(dc), context);
  return dc;
}

QFont FontFromDescription(const LOGFONTW& lf) {
  // A face that is not installed is drawn in DejaVu Sans, the face whose letter widths the width
  // rule below is measured on.
  QFont font = DefaultControlFont();
  font.setFamilies({QStringLiteral("DejaVu Sans")});
  font.setFamily(QStringLiteral("DejaVu Sans"));
  // The length is bounded because a name that fills the whole array has no terminator.
  QString face = QString::fromWCharArray(lf.lfFaceName, static_cast<qsizetype>(wcsnlen(lf.lfFaceName, LF_FACESIZE)));
  if (!face.isEmpty() && QFontDatabase::hasFamily(face)) font.setFamily(face);
  // A negative height is the character height itself: -13 gives 13 pixels, while 13 gives (65 + 3)
  // / 6 = 11. Zero keeps the 10 pixels of the default font.
  if (lf.lfHeight != 0) {
    // A positive height is the whole cell, of which the characters take about five sixths.
    int pixels = lf.lfHeight < 0 ? -lf.lfHeight : std::max<LONG>(1, (lf.lfHeight * 5 + 3) / 6);
    font.setPixelSize(pixels);
  }
  // Must follow the height, since the natural width is taken from the pixel size. At 10 pixels it
  // is 5.5, so a width of 6 gives a stretch of 109 percent; a width of 12 would give 218 and is
  // held at 200. Zero leaves the letters as they are.
  if (lf.lfWidth > 0) {
    double natural = 0.55 * font.pixelSize();
    font.setStretch(std::clamp(static_cast<int>(100.0 * lf.lfWidth / natural + 0.5), 50, 200));
  }
  // A weight of zero means no preference and keeps the default font's weight.
  if (lf.lfWeight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(lf.lfWeight, 100, 900)));
  font.setItalic(lf.lfItalic);
  font.setUnderline(lf.lfUnderline);
  font.setStrikeOut(lf.lfStrikeOut);
  return font;
}

// Serves every SelectObject overload: what the object really is decides which slot it takes, not
// the type of the handle. Returns the handle that was selected before, or null, with nothing
// changed, when the context or the object is unknown.
HGDIOBJ Select(HDC dc, const void* handle) {
  DeviceContext* c = Context(dc);
  GdiObject* o = Find(handle);
  if (!c || !o) return nullptr;
  auto object = reinterpret_cast<HGDIOBJ>(const_cast<void*>(handle));
  HGDIOBJ previous = nullptr;
  if (auto* brush = std::get_if<SolidBrush>(o)) {
    previous = std::exchange(c->brush, object);
    c->selectedBrush = *brush;
  } else if (auto* pen = std::get_if<SolidPen>(o)) {
    previous = std::exchange(c->pen, object);
    c->selectedPen = *pen;
  } else if (auto* font = std::get_if<FontObject>(o)) {
    previous = std::exchange(c->font, object);
    c->selectedFont = font->font;  // a copy: the font may be deleted while still selected
  } else {
    // Only the handle is remembered; the painter goes on drawing on the same picture.
    previous = std::exchange(c->bitmap, object);
  }
  return previous;
}

// Deleting a stock object reports success but keeps it, since all contexts share it. A handle
// deleted twice gives FALSE the second time.
BOOL Delete(const void* handle) {
  auto number = reinterpret_cast<std::uintptr_t>(handle);
  if (IsStock(number)) return TRUE;
  return Gdi().objects.erase(number) ? TRUE : FALSE;
}

// RECT's right and bottom lie just outside: left 10 and right 50 make a width of 40, covering
// pixels 10 to 49.
QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

}  // namespace

QColor ColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF ColorRefOf(const QColor& c) {
  return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

HBITMAP NewBitmapObject(const QPixmap& picture) {
  return reinterpret_cast<HBITMAP>(Add(BitmapObject{picture}));
}

QFont FontOf(HFONT font) {
  if (GdiObject* o = Find(font))
    if (auto* f = std::get_if<FontObject>(o)) return f->font;
  return DefaultControlFont();
}

QPixmap PixmapOf(HBITMAP bitmap) {
  if (GdiObject* o = Find(bitmap))
    if (auto* b = std::get_if<BitmapObject>(o)) return b->picture;
  return QPixmap();
}

// A hollow brush counts as no colour, so a window with such a background is filled with the
// caller's fallback.
QColor BrushColor(HBRUSH brush, QColor fallback) {
  if (GdiObject* o = Find(brush))
    if (auto* b = std::get_if<SolidBrush>(o); b && !b->hollow) return b->color;
  return fallback;
}

// The painter stays the caller's and must outlive the context; releasing the context leaves it
// untouched.
HDC CreateDrawingContext(QPainter* painter) { return NewContext(painter, nullptr); }

void ReleaseDrawingContext(HDC dc) {
  DeviceContext* c = Context(dc);
  if (!c) return;
  // Copied first, because erasing the context frees what c points to.
  HWND canvasWindow = c->canvasWindow;
  Gdi().contexts.erase(HandleNumber(dc));
  // Gives back the use taken by BeginPaint or GetDC; the last one closes the painter and schedules
  // the repaint. A window destroyed meanwhile has no canvas to give it to.
  if (CanvasWidget* canvas = CanvasOf(canvasWindow)) canvas->ReleasePainter();
}

QFont SelectedFont(HDC dc) {
  DeviceContext* c = Context(dc);
  return c ? c->selectedFont : DefaultControlFont();
}

void ResetDrawingObjects() {
  auto& gdi = Gdi();
  // Stock objects stay because their list is filled only once; without them its numbers would lead
  // nowhere.
  std::erase_if(gdi.objects, [](const auto& entry) { return !IsStock(entry.first); });
  gdi.contexts.clear();
}

}  // namespace ce::detail

namespace ce {
using namespace detail;

// Fills the whole client area and reports all of it as the area to paint, so the program must
// redraw everything each time. A window without a canvas gets a context that draws nothing.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  Window* w = FromHandle(hwnd);
  if (!w) return nullptr;
  CanvasWidget* canvas = CanvasOf(hwnd);
  HDC dc = NewContext(canvas ? canvas->AcquirePainter() : nullptr, canvas ? hwnd : nullptr);
  RECT client;
  GetClientRect(hwnd, &client);
  if (DeviceContext* c = Context(dc); c && c->painter)
    c->painter->fillRect(ToQRect(client), BrushColor(w->background, Qt::white));
  if (paint) {
    paint->hdc = dc;
    paint->fErase = FALSE;  // erased here already
    paint->rcPaint = client;
  }
  // Cleared only after the painter was acquired, because a canvas that has to make a new picture
  // marks the window invalid itself.
  w->invalid = false;
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint) ReleaseDrawingContext(paint->hdc);
  // A mark set during the painting is cleared too.
  if (Window* w = FromHandle(hwnd)) w->invalid = false;
  return TRUE;
}

// Unlike BeginPaint, this neither erases nor clears the invalid mark. A null window is allowed and
// gives a context without a painter, good for measuring text.
HDC GetDC(HWND hwnd) {
  if (hwnd && !FromHandle(hwnd)) return nullptr;
  CanvasWidget* canvas = CanvasOf(hwnd);
  return NewContext(canvas ? canvas->AcquirePainter() : nullptr, canvas ? hwnd : nullptr);
}

// The window argument is not needed: the context knows whose painter it holds.
int ReleaseDC(HWND, HDC dc) {
  if (!Context(dc)) return 0;
  ReleaseDrawingContext(dc);
  return 1;
}

int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format) {
  DeviceContext* c = Context(dc);
  if (!c || !text || !rect) return 0;
  QString s = QString::fromWCharArray(text, length < 0 ? static_cast<qsizetype>(wcslen(text)) : length);
  int flags = (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  // Vertical alignment counts only for a single line, word wrap only without that flag. Centre
  // wins over right when both are set.
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop;
    if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  }
  QRect area = ToQRect(*rect);
  QFontMetrics metrics(c->selectedFont);
  QRect bound = metrics.boundingRect(area, flags, s);
  // Measures only: left and top stay, right and bottom are moved to fit. With left at 10 and text
  // 30 wide, right becomes 40.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + bound.width();
    rect->bottom = rect->top + bound.height();
    return bound.height();
  }
  if (c->painter) {
    // The painter may be lent by a control or shared by several contexts of one window, so its
    // font and pen are put back afterwards.
    c->painter->save();
    c->painter->setFont(c->selectedFont);
    // The back colour goes only behind the text's own bounds, not over the whole rectangle.
    if (c->backMode == OPAQUE) c->painter->fillRect(bound, ColorOf(c->backColor));
    c->painter->setPen(ColorOf(c->textColor));
    c->painter->drawText(area, flags, s);
    c->painter->restore();
  }
  return bound.height();
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return reinterpret_cast<HBRUSH>(Add(SolidBrush{ColorOf(color)}));
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) return nullptr;
  return reinterpret_cast<HFONT>(Add(FontObject{FontFromDescription(*font)}));
}

HGDIOBJ GetStockObject(int object) {
  // Made here as well, so that a stock object can be had before the first context exists.
  MakeStockObjects();
  auto& stock = Gdi().stock;
  if (object < 0 || object >= static_cast<int>(stock.size())) return nullptr;
  return reinterpret_cast<HGDIOBJ>(stock[static_cast<size_t>(object)]);
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* c = Context(dc);
  GdiObject* o = Find(brush);
  auto* b = o ? std::get_if<SolidBrush>(o) : nullptr;
  // Zero means an unknown context, no rectangle or a handle that is no brush. A hollow brush or a
  // context without a painter counts as success, with nothing drawn.
  if (!c || !rect || !b) return 0;
  if (c->painter && !b->hollow) c->painter->fillRect(ToQRect(*rect), b->color);
  return 1;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* c = Context(dc);
  if (!c) return FALSE;
  if (!c->painter || right - left < 1 || bottom - top < 1) return TRUE;
  QPainter& p = *c->painter;
  // The outline lies inside the rectangle: its right and bottom lines are at right - 1 and
  // bottom - 1; the inside is filled with the selected brush.
  if (!c->selectedBrush.hollow) p.fillRect(QRect(left, top, right - left, bottom - top), c->selectedBrush.color);
  // The lines are filled as one-pixel rectangles, so the painter's own pen plays no part. With a
  // hollow pen the brush's fill reaches the edges.
  if (!c->selectedPen.hollow) {
    QColor line = c->selectedPen.color;
    int width = right - left, height = bottom - top;
    p.fillRect(QRect(left, top, width, 1), line);
    p.fillRect(QRect(left, bottom - 1, width, 1), line);
    p.fillRect(QRect(left, top, 1, height), line);
    p.fillRect(QRect(right - 1, top, 1, height), line);
  }
  return TRUE;
}

// Returns the colour before; 0 for an unknown context looks the same as black.
COLORREF SetTextColor(HDC dc, COLORREF color) {
  DeviceContext* c = Context(dc);
  return c ? std::exchange(c->textColor, color) : 0;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
  DeviceContext* c = Context(dc);
  return c ? std::exchange(c->backColor, color) : 0;
}

// The mode is stored unchecked: DrawTextW fills behind the text for OPAQUE and for no other value.
int SetBkMode(HDC dc, int mode) {
  DeviceContext* c = Context(dc);
  return c ? std::exchange(c->backMode, mode) : 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) { return Select(dc, object); }
HGDIOBJ SelectObject(HDC dc, HFONT font) { return Select(dc, font); }
HGDIOBJ SelectObject(HDC dc, HBRUSH brush) { return Select(dc, brush); }
HGDIOBJ SelectObject(HDC dc, HBITMAP bitmap) { return Select(dc, bitmap); }
BOOL DeleteObject(HGDIOBJ object) { return Delete(object); }
BOOL DeleteObject(HFONT font) { return Delete(font); }
BOOL DeleteObject(HBRUSH brush) { return Delete(brush); }
BOOL DeleteObject(HBITMAP bitmap) { return Delete(bitmap); }

}  // namespace ce
