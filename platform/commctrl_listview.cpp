// The list view in report mode: columns (hidden zero-width ones included), rows of texts with a
// small icon, hit testing, a tap that selects the row and notifies NM_CLICK through the message
// queue, and custom draw that asks the parent for every row's font and colours at paint time.
// The widget paints only the rows in view, so lists of many thousand rows stay fast.
#include <QAbstractScrollArea>
#include <QAbstractTableModel>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "core/row_texts.h"
#include "platform/commctrl.h"
#include "platform/commctrl_internal.h"
#include "platform/core.h"

namespace ce::detail {
namespace {

// Starting colours of a custom draw notification: the parent may overwrite them in the structure,
// and an unselected row it leaves alone is painted with them. The background colour also fills the
// viewport before the rows are drawn, so it shows below the last row and to the right of the last
// column.
constexpr COLORREF kDefaultText = RGB(0, 0, 0);
constexpr COLORREF kDefaultBack = RGB(255, 255, 255);
constexpr int kTextMargin = 2;


// A column's position in ListView::columns is its logical index and must match its section in the
// header. Dragging a header section changes only the display order, which the header keeps. Width
// 0 is the hidden state: the column still has texts and an index, but it is neither drawn nor hit.
struct Column {
  std::wstring title;
  int width = 0;
  int format = LVCFMT_LEFT;
};

// `texts` is meaningful only together with the RowTexts store of the same list, so rows and store
// are cleared together. `image` is an index into the small image list, -1 for none. `param` is the
// program's own value, handed back in custom draw and in NM_CLICK.
struct Row {
  qv::RowSpan texts;  // in the list's RowTexts
  int image = -1;
  LPARAM param = 0;
};

class ListViewWidget;

// Holds the list's data and answers its messages; the widget holds only view state and reads the
// data through the window handle. Mutating messages change the data first and then call Changed(),
// which leaves scroll ranges stale until the widget's next layout. Code that reads geometry calls
// EnsureLayout() first.
class ListView final : public Control {
 public:
  QWidget* CreateWidget(Window& self, QWidget* parent) override;
  bool HandleMessage(Window& self, UINT msg, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override;
  void OnDestroy(Window& self) override;

  std::wstring_view Text(int row, int column) const;
  void SetText(int row, int column, std::wstring_view text);
  bool HasRow(int row) const { return row >= 0 && row < static_cast<int>(rows.size()); }
  int Count() const { return static_cast<int>(rows.size()); }
  // Hit testing in client coordinates; fills the flags, the row (-1: none) and the column.
  int HitTest(POINT pt, UINT& flags, int& column) const;
  // The user's tap at a client point, as the message loop delivers it.
  void Tap(Window& self, POINT client);

  std::vector<Column> columns;
  std::vector<Row> rows;
  qv::RowTexts texts;
  // Not owned: replacing it or destroying the list view leaves the image list alive. If the
  // program destroys the image list first, lookups give a 0 x 0 size and null pixmaps, and rows
  // are painted without icons.
  HIMAGELIST smallImages = nullptr;
  DWORD exStyle = 0;
  int selected = -1;
  int version = 0;
  ListViewWidget* widget = nullptr;  // null once the window is destroyed

 private:
  LRESULT InsertColumn(int index, const LVCOLUMNW* column);
  LRESULT InsertItem(const LVITEMW* item);
  LRESULT SetItem(const LVITEMW* item);
  void Changed();
};

// The column titles, for the header.
class ColumnModel final : public QAbstractTableModel {
 public:
  explicit ColumnModel(QObject* parent) : QAbstractTableModel(parent) {}
  void Insert(int index, const std::wstring& title) {
    // The begin and end calls must surround the change, since they are what makes the attached
    // QHeaderView add its section. The index must already lie in 0..size, which
    // ListView::InsertColumn ensures by clamping.
    beginInsertColumns({}, index, index);
    titles_.insert(titles_.begin() + index, QString::fromStdWString(title));
    endInsertColumns();
  }
  // The model has no rows on purpose: it feeds only the header, and the list's rows are painted
  // directly from ListView::rows.
  int rowCount(const QModelIndex&) const override { return 0; }
  int columnCount(const QModelIndex&) const override { return static_cast<int>(titles_.size()); }
  QVariant data(const QModelIndex&, int) const override { return {}; }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(titles_.size()))
      return {};
    return titles_[static_cast<std::size_t>(section)];
  }

 private:
  std::vector<QString> titles_;
};

// Keeps a window handle instead of a pointer to the ListView and looks the control up again on
// use, because the parent can destroy the window while it answers a notification. View() may
// therefore return null, and its callers must handle that.
class ListViewWidget final : public QAbstractScrollArea {
 public:
  ListViewWidget(HWND handle, bool showHeader, QWidget* parent)
      : QAbstractScrollArea(parent), handle_(handle), showHeader_(showHeader) {
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setAutoFillBackground(false);
    model_ = new ColumnModel(this);
    header_ = new QHeaderView(Qt::Horizontal, this);
    header_->setModel(model_);
    // Lets a very narrow column keep its exact width. With a larger minimum the header could widen
    // the section, and the resize handler below would then store the widened size in the list's
    // columns.
    header_->setMinimumSectionSize(0);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setSectionsClickable(false);
    header_->setStretchLastSection(false);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header_->setVisible(showHeader_);
    // Runs for the user's drag and for resizeSection() calls made by the list itself. The list
    // writes its own width before calling resizeSection(), so in that case the handler stores the
    // same value again.
    connect(header_, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
      if (ListView* lv = View(); lv && logical < static_cast<int>(lv->columns.size()))
        lv->columns[static_cast<std::size_t>(logical)].width = size;
      Relayout();
    });
    // Moving a section changes neither a width nor the total, so the scroll ranges stay right and
    // a repaint is enough.
    connect(header_, &QHeaderView::sectionMoved, this, [this] { viewport()->update(); });
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }

  // Called when the window is destroyed while the widget may still exist. Clearing the handle
  // keeps later paint or resize events from reaching the dying control.
  void Detach() { handle_ = nullptr; }
  ColumnModel* Model() { return model_; }
  QHeaderView* Header() { return header_; }

  // The taller of text and icon decides. With a font height of 15 and 16-pixel images it is
  // max(19, 17) = 19; with 32-pixel images it is 33. A change of font or image list therefore
  // needs a new layout.
  int RowHeight() const {
    const ListView* lv = View();
    const int imageHeight = lv ? ImageListImageSize(lv->smallImages).cy : 0;
    return std::max(fontMetrics().height() + 4, imageHeight + 1);
  }
  int HeaderHeight() const { return showHeader_ ? header_->sizeHint().height() : 0; }
  int FirstRow() const { return verticalScrollBar()->value(); }
  // Counts whole rows only: a viewport 100 high with rows of 19 gives 5, and the partly visible
  // sixth is left out. The minimum of 1 keeps the page step and the scrolling arithmetic valid in
  // a viewport lower than one row.
  int FullRowsInView() const { return std::max(1, viewport()->height() / RowHeight()); }

  // Left edge (in content coordinates) and width of every column, in display order.
  std::vector<std::pair<int, int>> ColumnSpans(const ListView& lv) const {
    // The result is indexed by logical column although x advances in display order. With widths
    // 50, 30, 80 shown in the order 2, 0, 1, spans[2] is {0, 80}, spans[0] is {80, 50} and
    // spans[1] is {130, 30}.
    std::vector<std::pair<int, int>> spans(lv.columns.size());
    int x = 0;
    for (int visual = 0; visual < static_cast<int>(lv.columns.size()); ++visual) {
      int logical = header_->logicalIndex(visual);
      // While the header does not know a column, its logical index is taken to equal its display
      // position, which keeps the index into the columns valid.
      if (logical < 0 || logical >= static_cast<int>(lv.columns.size())) logical = visual;
      const int width = lv.columns[static_cast<std::size_t>(logical)].width;
      spans[static_cast<std::size_t>(logical)] = {x, width};
      x += width;
    }
    return spans;
  }
  int ContentWidth(const ListView& lv) const {
    int total = 0;
    for (const Column& c : lv.columns) total += c.width;
    return total;
  }

  // Notes a change of the rows or columns. The layout (scroll ranges, header) is brought up
  // to date once, after the message that changed it, or before anything reads it: a refill of
  // many rows costs one layout, not one per row.
  void Invalidate() {
    if (layoutDirty_) return;
    layoutDirty_ = true;
    viewport()->update();
    // Queued with this widget as context, so the call is dropped if the widget is deleted first.
    // If a reader has already forced the layout, the flag is clear and the queued call does
    // nothing.
    QMetaObject::invokeMethod(this, [this] { EnsureLayout(); }, Qt::QueuedConnection);
  }
  void EnsureLayout() {
    if (layoutDirty_) Relayout();
  }

  void Relayout() {
    // Cleared before the work, so that an Invalidate() arriving during the layout schedules
    // another pass instead of returning early.
    layoutDirty_ = false;
    const ListView* lv = View();
    // The margin must be set before the geometry is read, because it moves the viewport down to
    // make room for the header, which is then placed in the strip directly above it.
    setViewportMargins(0, HeaderHeight(), 0, 0);
    const QRect vp = viewport()->geometry();
    header_->setGeometry(vp.left(), vp.top() - HeaderHeight(), vp.width(), HeaderHeight());
    const int count = lv ? lv->Count() : 0;
    // The maximum is the first row at which the last page is filled: 20 rows with 5 in view give
    // 15, so scrolling to the end shows rows 15 to 19 in full.
    verticalScrollBar()->setRange(0, std::max(0, count - FullRowsInView()));
    verticalScrollBar()->setPageStep(FullRowsInView());
    verticalScrollBar()->setSingleStep(1);
    const int width = lv ? ContentWidth(*lv) : 0;
    horizontalScrollBar()->setRange(0, std::max(0, width - vp.width()));
    horizontalScrollBar()->setPageStep(vp.width());
    horizontalScrollBar()->setSingleStep(8);
    // The header is not part of the scrolled viewport, so its offset has to follow the horizontal
    // scroll bar by hand, here and in scrollContentsBy().
    header_->setOffset(horizontalScrollBar()->value());
    viewport()->update();
  }

  // Client coordinates (the widget's own) of a point of the viewport, and back.
  QPoint ClientFromViewport(QPoint p) const { return p + viewport()->geometry().topLeft(); }
  QPoint ViewportFromClient(QPoint p) const { return p - viewport()->geometry().topLeft(); }

  // Runs one paint cycle over the rows first..last: the parent is asked once for the cycle
  // and, when it wants to, once for every row; `top(row)` places each row in the painter.
  // With `record`, the colours and font of each row painted are kept at its position there.
  template <class TopOf>
  void PaintRows(QPainter& painter, int first, int last, int width, TopOf top,
                 std::vector<PaintedListRow>* record = nullptr);

  // Moves as little as possible. With first row 10 and 5 full rows in view, row 12 moves nothing,
  // row 7 becomes the first row, and row 20 sets the value to 16 so that it becomes the last full
  // one. The scroll range must be current, since setValue() clamps to it.
  void ScrollRowIntoView(int row) {
    if (row < FirstRow()) verticalScrollBar()->setValue(row);
    else if (row >= FirstRow() + FullRowsInView())
      verticalScrollBar()->setValue(row - FullRowsInView() + 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), ColorOf(kDefaultBack));
    ListView* lv = View();
    if (!lv || lv->rows.empty()) return;
    const int height = RowHeight();
    const int first = FirstRow();
    // Not reduced by one, so the row cut off at the bottom edge is painted too: with first row 10,
    // height 100 and rows of 19 the last is 10 + 5 = 15, six rows in all.
    const int last = std::min(lv->Count() - 1, first + viewport()->height() / height);
    PaintRows(painter, first, last, viewport()->width(),
              [&](int row) { return (row - first) * height; });
  }
  void resizeEvent(QResizeEvent* e) override {
    QAbstractScrollArea::resizeEvent(e);
    Relayout();
  }
  void scrollContentsBy(int, int) override {
    header_->setOffset(horizontalScrollBar()->value());
    viewport()->update();
  }
  void changeEvent(QEvent* e) override {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) Relayout();
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    pressPoint_ = e->position().toPoint();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    // The tap counts where the press began, not where the stylus was lifted. Mouse positions
    // arrive relative to the viewport, while the list works in client coordinates that include the
    // header.
    const QPoint client = ClientFromViewport(pressPoint_);
    // The tap reaches the list when the loop dispatches it, like every other input.
    QueueInput(handle_, [client](Window& self) {
      if (auto* lv = dynamic_cast<ListView*>(self.control.get()))
        lv->Tap(self, POINT{client.x(), client.y()});
    });
  }

 private:
  ListView* View() const { return ControlOf<ListView>(handle_); }

  HWND handle_;
  bool showHeader_;
  ColumnModel* model_ = nullptr;
  QHeaderView* header_ = nullptr;
  bool pressed_ = false;
  bool layoutDirty_ = false;
  QPoint pressPoint_;
};

template <class TopOf>
void ListViewWidget::PaintRows(QPainter& painter, int first, int last, int width, TopOf top,
                               std::vector<PaintedListRow>* record) {
  const HWND handle = handle_;
  if (!FromHandle(handle) || first > last) return;
  // Height, scroll position and origin are read once, so the rows of one cycle share the same
  // geometry even if the parent changes the image list or scrolls while it answers.
  const int height = RowHeight();
  const int scrollX = horizontalScrollBar()->value();
  const QPoint origin = viewport()->geometry().topLeft();
  HDC dc = CreateDrawingContext(&painter);

  NMLVCUSTOMDRAW cycle;
  cycle.nmcd.hdr.code = NM_CUSTOMDRAW;
  cycle.nmcd.dwDrawStage = CDDS_PREPAINT;
  cycle.nmcd.hdc = dc;
  cycle.nmcd.rc = RECT{origin.x(), origin.y(), origin.x() + width,
                       origin.y() + (last - first + 1) * height};
  cycle.clrText = kDefaultText;
  cycle.clrTextBk = kDefaultBack;
  Window* self = FromHandle(handle);
  const LRESULT answer = self ? NotifyParent(*self, cycle.nmcd.hdr) : CDRF_DODEFAULT;

  for (int row = first; row <= last; ++row) {
    // The parent may do anything while it answers; look the list up again for every row.
    self = FromHandle(handle);
    ListView* lv = View();
    if (!self || !lv || !lv->HasRow(row)) break;
    const bool selected = row == lv->selected;
    const int y = top(row);
    NMLVCUSTOMDRAW item;
    item.nmcd.hdr.code = NM_CUSTOMDRAW;
    item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    item.nmcd.hdc = dc;
    // Rectangles given to the parent are in client coordinates, while the painter works in
    // viewport coordinates. With the viewport at (0, 20) and rows of 18, the third row in view has
    // y = 36 and is reported with top 56 and bottom 74.
    item.nmcd.rc = RECT{origin.x(), origin.y() + y, origin.x() + width, origin.y() + y + height};
    item.nmcd.dwItemSpec = static_cast<UINT_PTR>(row);
    item.nmcd.uItemState = selected ? CDIS_SELECTED : 0;
    item.nmcd.lItemlParam = lv->rows[static_cast<std::size_t>(row)].param;
    item.clrText = kDefaultText;
    item.clrTextBk = kDefaultBack;
    QFont font = this->font();
    // The parent is asked about single rows only if its answer for the whole cycle requested it;
    // otherwise the default colours and the widget's font are used.
    if (answer & CDRF_NOTIFYITEMDRAW) {
      const LRESULT itemAnswer = NotifyParent(*self, item.nmcd.hdr);
      // The font is taken from the shared drawing context only when this row's answer says it is
      // new. A font selected for an earlier row therefore does not carry over.
      if (itemAnswer & CDRF_NEWFONT) font = SelectedFont(dc);
      lv = View();
      if (!lv || !lv->HasRow(row)) break;
    }
    // This reference is taken only after the parent has answered and the list has been looked up
    // again. Taken earlier, it could dangle if the parent inserted or deleted rows.
    const Row& data = lv->rows[static_cast<std::size_t>(row)];
    COLORREF text = item.clrText;
    COLORREF back = item.clrTextBk;
    // The selection colours win over those the parent chose, but the parent's font is kept.
    if (selected) {
      text = ColorRefOf(palette().color(QPalette::HighlightedText));
      back = ColorRefOf(palette().color(QPalette::Highlight));
    }
    // The row: its background across the columns, the icon, then each column's text.
    const auto spans = ColumnSpans(*lv);
    const int contentWidth = ContentWidth(*lv);
    painter.fillRect(QRect(-scrollX, y, contentWidth, height), ColorOf(back));
    painter.setFont(font);
    painter.setPen(ColorOf(text));
    const SIZE imageSize = ImageListImageSize(lv->smallImages);
    for (std::size_t c = 0; c < lv->columns.size(); ++c) {
      const auto [left, columnWidth] = spans[c];
      if (columnWidth <= 0) continue;
      QRect cell(left - scrollX, y, columnWidth, height);
      painter.save();
      // The clip covers the full cell before the margins are taken off, so a wide icon or text
      // cannot spill into the next column. The save and restore around each cell remove the clip
      // again.
      painter.setClipRect(cell);
      cell.adjust(kTextMargin, 0, -kTextMargin, 0);
      if (c == 0 && imageSize.cx > 0) {
        const QPixmap icon = ImageListImage(lv->smallImages, data.image);
        // Centres the icon vertically: a 16-pixel image in a row of 19 starts 1 pixel down.
        if (!icon.isNull()) painter.drawPixmap(cell.left(), y + (height - imageSize.cy) / 2, icon);
        // The text moves right even if this row has no icon, so that the first column's texts line
        // up. With 16-pixel images at column left 0 they start at 2 + 16 + 2 = 20.
        cell.setLeft(cell.left() + imageSize.cx + kTextMargin);
      }
      const int align = lv->columns[c].format == LVCFMT_RIGHT    ? Qt::AlignRight
                        : lv->columns[c].format == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
      // The width can fall below zero once the margins are taken off: a column 3 wide leaves -1,
      // which is raised to 0 for the ellipsis.
      const QString shown = QFontMetrics(font).elidedText(
          ToQ(lv->Text(row, static_cast<int>(c))), Qt::ElideRight,
          std::max(0, cell.width()));
      painter.drawText(cell, align | Qt::AlignVCenter, shown);
      painter.restore();
    }
    if (record) {
      if (record->size() <= static_cast<std::size_t>(row))
        record->resize(static_cast<std::size_t>(row) + 1);
      PaintedListRow& painted = (*record)[static_cast<std::size_t>(row)];
      painted.selected = selected;
      painted.textColor = text;
      painted.backColor = back;
      painted.fontFace = font.family().toStdWString();
      // A font set in points has a pixelSize() of -1; QFontInfo then supplies the size actually
      // resolved.
      painted.fontHeight = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
      painted.fontWeight = font.weight();
    }
  }
  ReleaseDrawingContext(dc);
}

QWidget* ListView::CreateWidget(Window& self, QWidget* parent) {
  // The header style is read only here, so changing that style bit later neither shows nor hides
  // the header.
  widget = new ListViewWidget(self.handle, !(self.style & LVS_NOCOLUMNHEADER), parent);
  widget->setGeometry(self.rect.left, self.rect.top, self.rect.right - self.rect.left,
                      self.rect.bottom - self.rect.top);
  widget->Relayout();
  return widget;
}

void ListView::OnDestroy(Window&) {
  if (widget) widget->Detach();
  widget = nullptr;
}

// A bad row or negative column yields an empty text, which lets LVM_GETITEMTEXTW pass the
// program's numbers on unchecked.
std::wstring_view ListView::Text(int row, int column) const {
  if (!HasRow(row) || column < 0) return {};
  return texts.Get(rows[static_cast<std::size_t>(row)].texts, static_cast<std::size_t>(column));
}

// Does not check its arguments: callers must have made sure that the row exists and the column is
// not negative. The callback gives CompactFor write access to the text span inside each row.
void ListView::SetText(int row, int column, std::wstring_view text) {
  texts.Set(rows[static_cast<std::size_t>(row)].texts, static_cast<std::size_t>(column), text);
  texts.CompactFor(rows, [](Row& r) -> qv::RowSpan& { return r.texts; });
}

void ListView::Changed() {
  if (widget) widget->Invalidate();
}

LRESULT ListView::InsertColumn(int index, const LVCOLUMNW* column) {
  if (!column) return -1;
  index = std::clamp(index, 0, static_cast<int>(columns.size()));
  Column c;
  if ((column->mask & LVCF_TEXT) && column->pszText) c.title = column->pszText;
  if (column->mask & LVCF_WIDTH) c.width = std::max(0, column->cx);
  if (column->mask & LVCF_FMT) c.format = column->fmt;
  // The column must be in the list before the header learns of it, because the header's resize
  // handler indexes `columns` by section number.
  columns.insert(columns.begin() + index, c);
  if (widget) {
    widget->Model()->Insert(index, c.title);
    // A new section starts at the header's own default size and insertion shifts the sections
    // after it, so all widths are written again from the list's columns.
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
      widget->Header()->resizeSection(i, columns[static_cast<std::size_t>(i)].width);
  }
  Changed();
  return index;
}

LRESULT ListView::InsertItem(const LVITEMW* item) {
  if (!item || item->iSubItem != 0) return -1;
  // An index past the end appends: 99 in a list of 3 rows becomes 3. The index actually used is
  // the return value.
  const int index = std::clamp(item->iItem, 0, Count());
  Row row;
  row.texts = texts.NewRow();
  // Written straight into the store because SetText() finds a row by its index in `rows`, and this
  // one is not there yet.
  texts.Set(row.texts, 0, (item->mask & LVIF_TEXT) && item->pszText ? item->pszText : L"");
  if (item->mask & LVIF_IMAGE) row.image = item->iImage;
  if (item->mask & LVIF_PARAM) row.param = item->lParam;
  rows.insert(rows.begin() + index, row);
  // Keeps the same row selected: with row 3 selected, an insertion at 3 makes it 4 and one at 5
  // leaves it. The value -1 (none) is below any index and stays.
  if (selected >= index) ++selected;
  Changed();
  return index;
}

LRESULT ListView::SetItem(const LVITEMW* item) {
  if (!item || !HasRow(item->iItem) || item->iSubItem < 0) return FALSE;
  Row& row = rows[static_cast<std::size_t>(item->iItem)];
  if (item->mask & LVIF_TEXT) SetText(item->iItem, item->iSubItem, item->pszText ? item->pszText : L"");
  if ((item->mask & LVIF_IMAGE) && item->iSubItem == 0) row.image = item->iImage;
  if (item->mask & LVIF_PARAM) row.param = item->lParam;
  Changed();
  return TRUE;
}

// Turns a client point into a row and column. Outside the widget the result is -1 with direction
// flags, which may combine, such as above and to the left. Inside, the header, scroll bars and
// blank space give -1 with LVHT_NOWHERE.
int ListView::HitTest(POINT pt, UINT& flags, int& column) const {
  column = 0;
  flags = 0;
  if (!widget) return (flags = LVHT_NOWHERE), -1;
  widget->EnsureLayout();
  const QRect area = widget->rect();
  if (pt.y < area.top()) flags |= LVHT_ABOVE;
  if (pt.y > area.bottom()) flags |= LVHT_BELOW;
  if (pt.x < area.left()) flags |= LVHT_TOLEFT;
  if (pt.x > area.right()) flags |= LVHT_TORIGHT;
  if (flags) return -1;
  // The header and the scroll bars are not rows.
  const QPoint vp = widget->ViewportFromClient(QPoint(pt.x, pt.y));
  const bool inRows = widget->viewport()->rect().contains(vp);
  // With first row 10 and rows of 18, a viewport y of 40 gives 10 + 40 / 18 = 12. A point below
  // the last row gives a number that HasRow() rejects further down.
  const int row = inRows ? widget->FirstRow() + vp.y() / widget->RowHeight() : -1;
  const int x = vp.x() + widget->horizontalScrollBar()->value();
  const auto spans = widget->ColumnSpans(*this);
  int under = -1;
  // The spans are half open, so a hidden column is never hit. With widths 50, 0, 80 in order, x =
  // 49 belongs to column 0 and x = 50 to column 2.
  for (std::size_t c = 0; c < spans.size(); ++c)
    if (x >= spans[c].first && x < spans[c].first + spans[c].second) under = static_cast<int>(c);
  // Without full-row selection only the first column's icon and text belong to the row.
  const bool onRow = HasRow(row) && under >= 0 && ((exStyle & LVS_EX_FULLROWSELECT) || under == 0);
  if (!onRow) return (flags = LVHT_NOWHERE), -1;
  column = under;
  // For a first column at 0 with 16-pixel images this is 18: x = 10 reports the icon, x = 18 the
  // label.
  const int iconRight = spans.empty() ? 0 : spans[0].first + kTextMargin + ImageListImageSize(smallImages).cx;
  flags = under == 0 && smallImages && x < iconRight ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
  return row;
}

// Selection and message position are updated before NM_CLICK is sent, so the parent finds both in
// place while handling it. A tap on no row keeps the old selection and is still reported, with
// iItem -1 and lParam 0. The notification comes last because the parent may do anything in it,
// including destroying this list.
void ListView::Tap(Window& self, POINT client) {
  if (!self.enabled) return;
  POINT screen = client;
  ClientToScreen(self.handle, &screen);
  SetMessagePos(screen);
  UINT flags = 0;
  int column = 0;
  const int row = HitTest(client, flags, column);
  if (row >= 0 && row != selected) {
    selected = row;
    if (widget) widget->viewport()->update();
  }
  NMITEMACTIVATE click;
  click.hdr.code = NM_CLICK;
  click.iItem = row;
  click.iSubItem = column;
  click.ptAction = client;
  click.lParam = row >= 0 ? rows[static_cast<std::size_t>(row)].param : 0;
  NotifyParent(self, click.hdr);
}

// Returns true when the message was answered and `result` is set; messages not listed here go to
// the handler shared by the common controls, whose answer is passed on.
bool ListView::HandleMessage(Window& /*self*/, UINT msg, WPARAM wParam, LPARAM lParam,
                             LRESULT& result) {
  switch (msg) {
    case LVM_INSERTCOLUMNW:
      result = InsertColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMNW*>(lParam));
      return true;
    case LVM_SETCOLUMNWIDTH: {
      const int column = static_cast<int>(wParam);
      result = FALSE;
      if (column >= 0 && column < static_cast<int>(columns.size())) {
        // Stored before the header is resized, so the resize handler finds and rewrites the same
        // value.
        columns[static_cast<std::size_t>(column)].width = std::max<int>(0, static_cast<int>(lParam));
        if (widget) widget->Header()->resizeSection(column, columns[static_cast<std::size_t>(column)].width);
        Changed();
        result = TRUE;
      }
      return true;
    }
    case LVM_GETCOLUMNWIDTH: {
      const int column = static_cast<int>(wParam);
      result = column >= 0 && column < static_cast<int>(columns.size())
                   ? columns[static_cast<std::size_t>(column)].width
                   : 0;
      return true;
    }
    case LVM_INSERTITEMW:
      result = InsertItem(reinterpret_cast<const LVITEMW*>(lParam));
      return true;
    case LVM_SETITEMW:
      result = SetItem(reinterpret_cast<const LVITEMW*>(lParam));
      return true;
    case LVM_SETITEMTEXTW: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      const int row = static_cast<int>(wParam);
      result = FALSE;
      if (item && HasRow(row) && item->iSubItem >= 0) {
        SetText(row, item->iSubItem, item->pszText ? item->pszText : L"");
        Changed();
        result = TRUE;
      }
      return true;
    }
    case LVM_GETITEMTEXTW: {
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      result = item && item->cchTextMax > 0
                   ? CopyTextOut(Text(static_cast<int>(wParam), item->iSubItem),
                                 static_cast<WPARAM>(item->cchTextMax),
                                 reinterpret_cast<LPARAM>(item->pszText))
                   : 0;
      return true;
    }
    case LVM_GETITEMCOUNT:
      result = Count();
      return true;
    case LVM_DELETEALLITEMS:
      // The rows' spans refer to the text store, so both are emptied together. Columns, image list
      // and styles stay.
      rows.clear();
      texts.Clear();
      selected = -1;
      // The scroll range shrinks only at the next layout. If the program refills the list before
      // that, the range never drops to 0, and without this reset a list scrolled to row 500 would
      // still stand there.
      if (widget) widget->verticalScrollBar()->setValue(0);
      Changed();
      result = TRUE;
      return true;
    case LVM_HITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      result = -1;
      if (info) {
        int column = 0;
        info->iItem = HitTest(info->pt, info->flags, column);
        // The hit column is not passed on in this message; only Tap() reports it, through
        // NM_CLICK.
        info->iSubItem = 0;
        result = info->iItem;
      }
      return true;
    }
    case LVM_SETIMAGELIST:
      result = 0;
      if (static_cast<int>(wParam) == LVSIL_SMALL) {
        result = reinterpret_cast<LRESULT>(smallImages);
        smallImages = reinterpret_cast<HIMAGELIST>(lParam);
        // The image height takes part in the row height, so a new image list needs a new layout
        // and not just a repaint.
        Changed();
      }
      return true;
    case LVM_GETIMAGELIST:
      result = static_cast<int>(wParam) == LVSIL_SMALL ? reinterpret_cast<LRESULT>(smallImages) : 0;
      return true;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      // A mask of 0 means that all bits are replaced. From style 0x20, mask 0x10 with value 0x10
      // gives 0x30, while mask 0 with value 0x10 gives 0x10. The old style is returned.
      const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      result = exStyle;
      exStyle = (exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
      if (widget) widget->Header()->setSectionsMovable(exStyle & LVS_EX_HEADERDRAGDROP);
      Changed();
      return true;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      result = exStyle;
      return true;
    default:
      return HandleCommonControlMessage(version, msg, wParam, result);
  }
}

}  // namespace

std::unique_ptr<Control> MakeListView() { return std::make_unique<ListView>(); }

// ---- Driver hooks ---------------------------------------------------------------------------

bool ListViewRowTarget(HWND list, int row, TapTarget& target) {
  ListView* lv = ControlOf<ListView>(list);
  if (!lv || !lv->widget || !lv->HasRow(row)) return false;
  ListViewWidget* w = lv->widget;
  w->EnsureLayout();
  w->ScrollRowIntoView(row);
  // The middle of the visible part of the row's first column, or of the whole row.
  const int scrollX = w->horizontalScrollBar()->value();
  const int viewWidth = w->viewport()->width();
  // Cuts a span of content coordinates to the part in view: left 0, width 100, scrolled by 30 in a
  // view 200 wide gives 0 to 70, so the tap lands at x = 35. An empty span has from >= to.
  auto visible = [&](int left, int width) {
    return std::pair{std::max(0, left - scrollX), std::min(viewWidth, left + width - scrollX)};
  };
  const auto spans = w->ColumnSpans(*lv);
  auto [from, to] = spans.empty() ? std::pair{0, 0} : visible(spans[0].first, spans[0].second);
  // With the first column hidden or scrolled away, the rest of the row is a valid target only
  // under full-row selection, matching what HitTest() accepts.
  if (from >= to && (lv->exStyle & LVS_EX_FULLROWSELECT))
    std::tie(from, to) = visible(0, w->ContentWidth(*lv));
  if (from >= to) return false;
  target.widget = w->viewport();
  target.point = QPoint((from + to) / 2, (row - w->FirstRow()) * w->RowHeight() + w->RowHeight() / 2);
  return true;
}

bool ListViewBlankTarget(HWND list, TapTarget& target) {
  ListView* lv = ControlOf<ListView>(list);
  if (!lv || !lv->widget) return false;
  ListViewWidget* w = lv->widget;
  w->EnsureLayout();
  w->verticalScrollBar()->setValue(w->verticalScrollBar()->maximum());
  // Measured after scrolling to the end. With 20 rows of 18 in a viewport 100 high, the first row
  // is 15, the rows end at 90 and the point falls at y = 95. At a height of exactly 90 nothing is
  // left and the result is false.
  const int below = (lv->Count() - w->FirstRow()) * w->RowHeight();
  if (below >= w->viewport()->height()) return false;
  target.widget = w->viewport();
  target.point = QPoint(std::min(20, w->viewport()->width() / 2), (below + w->viewport()->height()) / 2);
  return true;
}

std::vector<PaintedListRow> ListViewPaintAllRows(HWND list) {
  ListView* lv = ControlOf<ListView>(list);
  if (!lv || !lv->widget) return {};
  ListViewWidget* w = lv->widget;
  w->EnsureLayout();
  // One paint cycle over every row, each drawn into the same one-row scratch image.
  QImage scratch(std::max(1, w->viewport()->width()), w->RowHeight(), QImage::Format_RGB32);
  std::vector<PaintedListRow> out;
  {
    QPainter painter(&scratch);
    // Rows are placed at y = 0, each overwriting the previous one, because only the recorded
    // colours and fonts matter. An empty list passes last = -1, and PaintRows() returns at once.
    w->PaintRows(painter, 0, lv->Count() - 1, scratch.width(), [](int) { return 0; }, &out);
  }
  // The parent may have destroyed the list or changed its rows during painting, so the control is
  // looked up again. The resize then gives one entry per present row; those not painted keep their
  // default colours and font.
  lv = ControlOf<ListView>(list);
  if (!lv) return {};
  out.resize(lv->rows.size());
  for (int row = 0; row < lv->Count(); ++row) {
    PaintedListRow& painted = out[static_cast<std::size_t>(row)];
    painted.image = lv->rows[static_cast<std::size_t>(row)].image;
    for (int c = 0; c < static_cast<int>(lv->columns.size()); ++c) painted.texts.emplace_back(lv->Text(row, c));
  }
  return out;
}

}  // namespace ce::detail
