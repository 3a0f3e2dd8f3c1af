// The combo box: a drop-down list (CBS_DROPDOWNLIST) or an editable box (CBS_DROPDOWN) over a
// QComboBox that shows the box's own copy of its items. Sorted boxes keep their items in the
// order of NameCompare, as the program's lists are sorted: a name's place is found by binary
// search, and many names can come in one batch, sorted by keys folded once. Setters send nothing. Every
// close of the drop-down sends CBN_CLOSEUP, preceded by CBN_SELCHANGE when the user picked
// another item.
#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/name_compare.h"
#include "core/row_texts.h"
#include "platform/core.h"
#include "platform/desktop.h"
#include "platform/typing_rule.h"

namespace ce::detail {
namespace {

constexpr int kFieldHeight = 20;
constexpr int kFewestRows = 3;

// The dropped list is as tall as the combo's template makes room for below its field (as many
// whole rows as fit there, at least a few), opens inside the program window, below the field or
// else above it, and scrolls through items that do not fit.
class ComboWidget : public QComboBox {
 public:
  ComboWidget(HWND hwnd, QWidget* parent) : QComboBox(parent), hwnd_(hwnd) {
    // Every item is one line of text in the box's font, so the dropped list takes the first
    // item's size for all of them instead of measuring each name when it opens.
    if (auto* list = qobject_cast<QListView*>(view())) list->setUniformItemSizes(true);
  }
  void SetListRoom(int pixels) { listRoom_ = pixels; }
  void showPopup() override {
    ComboUserOpen(hwnd_);
    setMaxVisibleItems(std::max(kFewestRows, listRoom_ / std::max(1, view()->sizeHintForRow(0))));
    QComboBox::showPopup();
    QWidget* container = view()->window();
    if (container && container->isVisible()) {
      PlacePopupWindow(container, QRect(mapToGlobal(QPoint(0, 0)), size()),
                       {PopupRule::Across::FromLeft, PopupRule::Down::Below, true});
      view()->scrollTo(view()->currentIndex());
    }
    // The popup also closes without hidePopup (a tap elsewhere): watch it hide.
    if (container && !watching_) {
      watching_ = true;
      container->installEventFilter(this);
    }
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    ComboUserClose(hwnd_);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) ComboUserClose(hwnd_);
    return QComboBox::eventFilter(watched, event);
  }
  // Arrow keys on a closed drop-down change the selection as a pick does.
  void keyPressEvent(QKeyEvent* event) override {
    int before = currentIndex();
    QComboBox::keyPressEvent(event);
    if (currentIndex() != before && !view()->isVisible())
      QueueInput(hwnd_, [](Window& w) { NotifyCommand(w, CBN_SELCHANGE); });
  }
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }

 private:
  HWND hwnd_;
  int listRoom_ = 0;
  bool watching_ = false;
};

// One item of a box: where its text lies in the box's RowTexts, and the program's item data.
struct ComboItem {
  qv::RowSpan text;
  LPARAM data = 0;
};

// The box's own copy of its items, which every message reads and writes; the QComboBox shows
// them through this model, which converts a text to a QString only when a row is drawn. The
// texts lie in one buffer, so that filling or emptying a box of many names costs no allocation
// per name.
class ComboItemModel final : public QAbstractListModel {
 public:
  explicit ComboItemModel(QObject* parent) : QAbstractListModel(parent) {}

  int Count() const { return static_cast<int>(items_.size()); }
  std::wstring_view Text(int index) const {
    return TextOf(items_[static_cast<std::size_t>(index)]);
  }
  std::wstring_view TextOf(const ComboItem& item) const { return texts_.Get(item.text, 0); }
  LPARAM Data(int index) const { return items_[static_cast<std::size_t>(index)].data; }
  void SetData(int index, LPARAM data) { items_[static_cast<std::size_t>(index)].data = data; }

  // An item of the text, not yet in the box: for Insert or Replace.
  ComboItem Make(std::wstring_view text) {
    ComboItem item;
    item.text = texts_.NewRow();
    texts_.Set(item.text, 0, text);
    return item;
  }
  void Insert(int position, ComboItem item) {
    beginInsertRows({}, position, position);
    items_.insert(items_.begin() + position, item);
    endInsertRows();
  }
  void Remove(int position) {
    beginRemoveRows({}, position, position);
    texts_.Drop(items_[static_cast<std::size_t>(position)].text);
    items_.erase(items_.begin() + position);
    endRemoveRows();
    texts_.CompactFor(items_, [](ComboItem& item) -> qv::RowSpan& { return item.text; });
  }
  void Clear() {
    beginResetModel();
    items_.clear();
    texts_.Clear();
    endResetModel();
  }
  // The items, moved out; a Replace must follow before anything else reads the model.
  std::vector<ComboItem> TakeAll() {
    std::vector<ComboItem> taken;
    taken.swap(items_);
    return taken;
  }
  void Replace(std::vector<ComboItem> items) {
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : Count(); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= Count() || (role != Qt::DisplayRole && role != Qt::EditRole))
      return {};
    return ToQ(Text(index.row()));
  }

 private:
  std::vector<ComboItem> items_;
  qv::RowTexts texts_;
};

class ComboControl : public Control {
 public:
  QWidget* CreateWidget(Window& self, QWidget* parent) override {
    hwnd_ = self.handle;
    sorted_ = self.style & CBS_SORT;
    box_ = new ComboWidget(self.handle, parent);
    items_ = new ComboItemModel(box_);
    box_->setModel(items_);
    box_->setMaximumHeight(kFieldHeight);
    box_->SetListRoom((self.rect.bottom - self.rect.top) - kFieldHeight);
    if ((self.style & CBS_KINDMASK) != CBS_DROPDOWNLIST) {
      box_->setEditable(true);
      box_->setInsertPolicy(QComboBox::NoInsert);
      box_->setCompleter(nullptr);
      QLineEdit* edit = box_->lineEdit();
      rule_ = new TypingRule(edit);
      rule_->lowerCase = self.style & CBS_LOWERCASE;
      rule_->upperCase = self.style & CBS_UPPERCASE;
      edit->setValidator(rule_);
      HWND hwnd = hwnd_;
      QObject::connect(edit, &QLineEdit::textEdited, edit, [hwnd] {
        QueueInput(hwnd, [](Window& w) { NotifyCommand(w, CBN_EDITCHANGE); });
      });
    }
    box_->setCurrentIndex(-1);
    return box_;
  }

  bool HandleMessage(Window& /*self*/, UINT msg, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override {
    QSignalBlocker quiet(box_);
    int count = items_->Count();
    int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (msg) {
      case CB_ADDSTRING: {
        const std::wstring text = TextArg(lParam);
        result = Insert(sorted_ ? SortedPosition(text) : count, text);
        return true;
      }
      case QVCB_ADDSTRINGS:
        result = AddAll(static_cast<std::size_t>(wParam), reinterpret_cast<const LPCWSTR*>(lParam));
        return true;
      case CB_INSERTSTRING:
        result = index > count ? CB_ERR : Insert(index < 0 ? count : index, TextArg(lParam));
        return true;
      case CB_DELETESTRING:
        if (index < 0 || index >= count) {
          result = CB_ERR;
          return true;
        }
        Remove(index);
        result = items_->Count();
        return true;
      case CB_RESETCONTENT:
        items_->Clear();
        descents_ = 0;
        box_->setCurrentIndex(-1);
        if (box_->isEditable()) box_->setEditText(QString());
        result = CB_OKAY;
        return true;
      case CB_GETCOUNT:
        result = count;
        return true;
      case CB_GETCURSEL:
        result = box_->currentIndex() < 0 ? CB_ERR : box_->currentIndex();
        return true;
      case CB_SETCURSEL:
        Select(index < count ? index : -1);
        result = index >= 0 && index < count ? index : CB_ERR;
        return true;
      case CB_GETLBTEXT:
        if (index < 0 || index >= count) {
          result = CB_ERR;
          return true;
        }
        result = CopyTextOut(items_->Text(index), static_cast<WPARAM>(-1), lParam);
        return true;
      case CB_GETLBTEXTLEN:
        result =
            index < 0 || index >= count ? CB_ERR : static_cast<LRESULT>(items_->Text(index).size());
        return true;
      case CB_FINDSTRING:
      case CB_FINDSTRINGEXACT:
        result = Find(index, TextArg(lParam), msg == CB_FINDSTRINGEXACT);
        return true;
      case CB_SELECTSTRING:
        result = Find(index, TextArg(lParam), false);
        if (result != CB_ERR) Select(static_cast<int>(result));
        return true;
      case CB_LIMITTEXT:
        if (rule_) rule_->limit = static_cast<int>(wParam);
        result = TRUE;
        return true;
      case CB_SETITEMDATA:
        if (index < 0 || index >= count) {
          result = CB_ERR;
          return true;
        }
        items_->SetData(index, lParam);
        result = CB_OKAY;
        return true;
      case CB_GETITEMDATA:
        result = index < 0 || index >= count ? CB_ERR : items_->Data(index);
        return true;
      case CB_SHOWDROPDOWN:
        if (wParam) box_->showPopup(); else box_->hidePopup();
        result = TRUE;
        return true;
      case CB_GETDROPPEDSTATE:
        result = open_ ? TRUE : FALSE;
        return true;
      case WM_SETTEXT:
        if (box_->isEditable()) {
          box_->setEditText(ToQ(TextArg(lParam)));
          result = TRUE;
        } else {
          result = Find(-1, TextArg(lParam), true);
          if (result != CB_ERR) Select(static_cast<int>(result));
        }
        return true;
      case WM_GETTEXT:
        result = CopyTextOut(FromQ(box_->currentText()), wParam, lParam);
        return true;
      case WM_GETTEXTLENGTH:
        result = box_->currentText().size();
        return true;
      default:
        return false;
    }
  }

  void UserOpen() {
    if (open_) return;
    open_ = true;
    openIndex_ = box_->currentIndex();
    QueueInput(hwnd_, [](Window& w) { NotifyCommand(w, CBN_DROPDOWN); });
  }

  void UserClose() {
    if (!open_) return;
    open_ = false;
    int before = openIndex_;
    QueueInput(hwnd_, [before](Window& w) {
      auto* self = static_cast<ComboControl*>(w.control.get());
      HWND hwnd = w.handle;
      if (self->box_->currentIndex() != before) NotifyCommand(w, CBN_SELCHANGE);
      if (Window* still = FromHandle(hwnd)) NotifyCommand(*still, CBN_CLOSEUP);
    });
  }

  bool UserSelect(int index) {
    if (!open_ || index < 0 || index >= items_->Count()) return false;
    box_->setCurrentIndex(index);
    return true;
  }

 private:
  static std::wstring TextArg(LPARAM lParam) {
    return lParam ? std::wstring(reinterpret_cast<LPCWSTR>(lParam)) : std::wstring();
  }

  // Whether the items at positions i and i + 1 of a sorted box are out of list order.
  bool Descent(int i) const {
    return sorted_ && i >= 0 && i + 1 < items_->Count() &&
           qv::NameCompare(items_->Text(i), items_->Text(i + 1)) > 0;
  }

  // The position after the leading run of items that sort before or equal to the text: where a
  // sorted box adds it. While the items stand in list order (nothing was inserted out of it at
  // a chosen position) that is found by binary search.
  int SortedPosition(std::wstring_view text) const {
    const auto after = [&](int i) { return qv::NameCompare(text, items_->Text(i)) < 0; };
    if (descents_ != 0) {
      int i = 0;
      while (i < items_->Count() && !after(i)) ++i;
      return i;
    }
    int low = 0;
    int high = items_->Count();
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (after(middle))
        high = middle;
      else
        low = middle + 1;
    }
    return low;
  }

  LRESULT Insert(int position, std::wstring_view text) {
    const int selected = box_->currentIndex();
    QString editText = box_->isEditable() ? box_->currentText() : QString();
    descents_ -= Descent(position - 1);
    items_->Insert(position, items_->Make(text));
    descents_ += Descent(position - 1) + Descent(position);
    // Inserting never selects: the selection stays on the item it was on, or none.
    KeepSelection(selected < 0 ? -1 : (position <= selected ? selected + 1 : selected), editText);
    return position;
  }

  void Remove(int position) {
    descents_ -= Descent(position - 1) + Descent(position);
    items_->Remove(position);
    descents_ += Descent(position - 1);
  }

  // Adds every text as CB_ADDSTRING would, one after the other, in one change of the items: a
  // sorted box in list order sorts the new texts (equal ones keep their order) and merges them
  // after the items that sort equal. Returns the number of items.
  LRESULT AddAll(std::size_t n, const LPCWSTR* given) {
    std::vector<std::wstring_view> texts(n);
    for (std::size_t i = 0; i < n; ++i) texts[i] = given && given[i] ? given[i] : L"";
    if (sorted_ && descents_ != 0) {
      for (std::size_t i = 0; i < n; ++i) Insert(SortedPosition(texts[i]), texts[i]);
      return items_->Count();
    }
    const int selected = box_->currentIndex();
    QString editText = box_->isEditable() ? box_->currentText() : QString();
    int keep = selected;
    std::vector<ComboItem> all = items_->TakeAll();
    if (!sorted_) {
      for (std::size_t i = 0; i < n; ++i) all.push_back(items_->Make(texts[i]));
    } else {
      qv::NameKeys keys;
      for (std::size_t i = 0; i < n; ++i) keys.Add(texts[i]);
      const std::vector<ComboItem> old = std::move(all);
      all.clear();
      all.reserve(old.size() + n);
      const std::vector<std::size_t>& order = keys.Order();
      auto next = order.begin();
      const auto last = order.end();
      for (std::size_t i = 0; i < old.size(); ++i) {
        // Make adds to the box's texts, so the old item's text is looked up at each comparison.
        while (next != last && qv::NameCompare(texts[*next], items_->TextOf(old[i])) < 0)
          all.push_back(items_->Make(texts[*next++]));
        if (static_cast<int>(i) == selected) keep = static_cast<int>(all.size());
        all.push_back(old[i]);
      }
      for (; next != last; ++next) all.push_back(items_->Make(texts[*next]));
    }
    items_->Replace(std::move(all));
    KeepSelection(keep, editText);
    return items_->Count();
  }

  // Puts the selection on `index` (none: -1) and an editable box's text back as it was.
  void KeepSelection(int index, const QString& editText) {
    box_->setCurrentIndex(index);
    if (box_->isEditable()) box_->setEditText(editText);
  }

  void Select(int index) {
    box_->setCurrentIndex(index);
    if (index < 0 && box_->isEditable()) box_->setEditText(QString());
  }

  // The first item after `after` (-1: from the first), going round, whose text equals `text`
  // (exact) or starts with it, without regard to case.
  LRESULT Find(int after, const std::wstring& text, bool exact) const {
    std::wstring folded = text;
    for (wchar_t& c : folded) c = qv::FoldNameChar(c);
    const int count = items_->Count();
    for (int step = 1; step <= count; ++step) {
      const int i = ((after < 0 ? -1 : after) + step) % count;
      if (Matches(items_->Text(i), folded, exact)) return i;
    }
    return CB_ERR;
  }

  // The text folded equals `folded` (exact) or starts with it.
  static bool Matches(std::wstring_view text, std::wstring_view folded, bool exact) {
    const std::size_t n = folded.size();
    if (exact ? text.size() != n : text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (qv::FoldNameChar(text[i]) != folded[i]) return false;
    return true;
  }

  HWND hwnd_ = nullptr;
  ComboWidget* box_ = nullptr;
  ComboItemModel* items_ = nullptr;
  TypingRule* rule_ = nullptr;
  bool sorted_ = false;
  int descents_ = 0;  // sorted boxes: adjacent pairs of items out of list order
  bool open_ = false;
  int openIndex_ = -1;
};

ComboControl* ComboOf(HWND combo) {
  Window* w = FromHandle(combo);
  return w ? dynamic_cast<ComboControl*>(w->control.get()) : nullptr;
}

}  // namespace

std::unique_ptr<Control> MakeComboControl() { return std::make_unique<ComboControl>(); }

void ComboUserOpen(HWND combo) {
  if (ComboControl* c = ComboOf(combo)) c->UserOpen();
}

void ComboUserClose(HWND combo) {
  if (ComboControl* c = ComboOf(combo)) c->UserClose();
}

bool ComboUserSelect(HWND combo, int index) {
  ComboControl* c = ComboOf(combo);
  return c && c->UserSelect(index);
}

}  // namespace ce::detail
