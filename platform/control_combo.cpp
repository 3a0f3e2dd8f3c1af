// The combo box: a drop-down list (CBS_DROPDOWNLIST) or an editable box (CBS_DROPDOWN) over a
// QComboBox that shows the box's own copy of its items. Sorted boxes keep their items in list
// order (case ignored, at most 50 characters), found by binary search over keys folded once;
// many names can come in one batch. Setters send nothing. Every close of the drop-down sends
// CBN_CLOSEUP, preceded by CBN_SELCHANGE when the user picked another item.
#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <iterator>
#include <vector>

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
  ComboWidget(HWND hwnd, QWidget* parent) : QComboBox(parent), hwnd_(hwnd) {}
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

// What a sorted box orders by: a text's first 50 characters, each folded to lower case. Two
// keys compare as the texts' list order does: by the folded characters' codes, then by length.
constexpr std::size_t kListKeyLength = 50;

wchar_t FoldForList(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); }

std::wstring ListKey(std::wstring_view text) {
  std::wstring key(text.substr(0, kListKeyLength));
  for (wchar_t& c : key) c = FoldForList(c);
  return key;
}

int CompareListKeys(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<wint_t>(a[i]), y = static_cast<wint_t>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// One item of a box: its text, the key it sorts by, and the program's item data.
struct ComboItem {
  std::wstring text;
  std::wstring key;
  LPARAM data = 0;
};

ComboItem MakeItem(std::wstring text) {
  std::wstring key = ListKey(text);
  return {std::move(text), std::move(key), 0};
}

// The box's own copy of its items, which every message reads and writes; the QComboBox shows
// them through this model, which converts a text to a QString only when a row is drawn.
class ComboItemModel final : public QAbstractListModel {
 public:
  explicit ComboItemModel(QObject* parent) : QAbstractListModel(parent) {}

  const std::vector<ComboItem>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  const ComboItem& At(int index) const { return items_[static_cast<std::size_t>(index)]; }
  void SetData(int index, LPARAM data) { items_[static_cast<std::size_t>(index)].data = data; }

  void Insert(int position, ComboItem item) {
    beginInsertRows({}, position, position);
    items_.insert(items_.begin() + position, std::move(item));
    endInsertRows();
  }
  void Remove(int position) {
    beginRemoveRows({}, position, position);
    items_.erase(items_.begin() + position);
    endRemoveRows();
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
    return ToQ(At(index.row()).text);
  }

 private:
  std::vector<ComboItem> items_;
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
        ComboItem item = MakeItem(TextArg(lParam));
        const int position = sorted_ ? SortedPosition(item.key) : count;
        result = Insert(position, std::move(item));
        return true;
      }
      case CB_ADDSTRINGS:
        result = AddAll(static_cast<std::size_t>(wParam), reinterpret_cast<const LPCWSTR*>(lParam));
        return true;
      case CB_INSERTSTRING:
        result = index > count ? CB_ERR : Insert(index < 0 ? count : index, MakeItem(TextArg(lParam)));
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
        items_->Replace({});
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
        result = CopyTextOut(items_->At(index).text, static_cast<WPARAM>(-1), lParam);
        return true;
      case CB_GETLBTEXTLEN:
        result = index < 0 || index >= count ? CB_ERR : static_cast<LRESULT>(items_->At(index).text.size());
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
        result = index < 0 || index >= count ? CB_ERR : items_->At(index).data;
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

  // Whether the keys at positions i and i + 1 of a sorted box are out of list order.
  bool Descent(int i) const {
    return sorted_ && i >= 0 && i + 1 < items_->Count() &&
           CompareListKeys(items_->At(i).key, items_->At(i + 1).key) > 0;
  }

  // The position after the leading run of items that sort before or equal to the key: where a
  // sorted box adds it. While the items stand in list order (nothing was inserted out of it at
  // a chosen position) that is found by binary search.
  int SortedPosition(const std::wstring& key) const {
    const auto& items = items_->Items();
    if (descents_ == 0) {
      auto after = std::upper_bound(items.begin(), items.end(), key,
                                    [](const std::wstring& k, const ComboItem& item) {
                                      return CompareListKeys(k, item.key) < 0;
                                    });
      return static_cast<int>(after - items.begin());
    }
    int i = 0;
    while (i < items_->Count() && CompareListKeys(items[static_cast<std::size_t>(i)].key, key) <= 0) ++i;
    return i;
  }

  LRESULT Insert(int position, ComboItem item) {
    const int selected = box_->currentIndex();
    QString editText = box_->isEditable() ? box_->currentText() : QString();
    descents_ -= Descent(position - 1);
    items_->Insert(position, std::move(item));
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
  LRESULT AddAll(std::size_t n, const LPCWSTR* texts) {
    std::vector<ComboItem> added;
    added.reserve(n);
    for (std::size_t i = 0; i < n; ++i) added.push_back(MakeItem(texts && texts[i] ? texts[i] : L""));
    if (sorted_ && descents_ != 0) {
      for (ComboItem& item : added) {
        const int position = SortedPosition(item.key);
        Insert(position, std::move(item));
      }
      return items_->Count();
    }
    const int selected = box_->currentIndex();
    QString editText = box_->isEditable() ? box_->currentText() : QString();
    int keep = selected;
    std::vector<ComboItem> old = items_->TakeAll();
    std::vector<ComboItem> all;
    if (!sorted_) {
      all = std::move(old);
      std::move(added.begin(), added.end(), std::back_inserter(all));
    } else {
      all.reserve(old.size() + added.size());
      const std::vector<std::size_t> order = SortedOrder(added);
      auto next = order.begin();
      const auto last = order.end();
      for (std::size_t i = 0; i < old.size(); ++i) {
        while (next != last && CompareListKeys(added[*next].key, old[i].key) < 0)
          all.push_back(std::move(added[*next++]));
        if (static_cast<int>(i) == selected) keep = static_cast<int>(all.size());
        all.push_back(std::move(old[i]));
      }
      for (; next != last; ++next) all.push_back(std::move(added[*next]));
    }
    items_->Replace(std::move(all));
    KeepSelection(keep, editText);
    return items_->Count();
  }

  // The positions of the items in list order, equal keys in their given order. Each entry
  // carries the key's first two characters as one number, so most comparisons read no key.
  static std::vector<std::size_t> SortedOrder(const std::vector<ComboItem>& items) {
    struct Entry {
      std::uint64_t lead;
      std::size_t item;
    };
    std::vector<Entry> entries(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::wstring& key = items[i].key;
      auto code = [&](std::size_t at) -> std::uint64_t {
        return at < key.size() ? static_cast<std::uint32_t>(key[at]) : 0;
      };
      entries[i] = {code(0) << 32 | code(1), i};
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
      if (a.lead != b.lead) return a.lead < b.lead;
      const int order = CompareListKeys(items[a.item].key, items[b.item].key);
      return order != 0 ? order < 0 : a.item < b.item;
    });
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) order[i] = entries[i].item;
    return order;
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
    for (wchar_t& c : folded) c = FoldForList(c);
    const int count = items_->Count();
    for (int step = 1; step <= count; ++step) {
      const int i = ((after < 0 ? -1 : after) + step) % count;
      if (Matches(items_->At(i), folded, exact)) return i;
    }
    return CB_ERR;
  }

  // The item's text folded equals `folded` (exact) or starts with it; the key holds the fold of
  // the first characters, the rest are folded here.
  static bool Matches(const ComboItem& item, std::wstring_view folded, bool exact) {
    const std::size_t n = folded.size();
    if (exact ? item.text.size() != n : item.text.size() < n) return false;
    const std::size_t head = std::min(n, kListKeyLength);
    if (std::wstring_view(item.key).substr(0, head) != folded.substr(0, head)) return false;
    for (std::size_t i = head; i < n; ++i)
      if (FoldForList(item.text[i]) != folded[i]) return false;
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
