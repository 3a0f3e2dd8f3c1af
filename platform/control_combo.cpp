// The combo box: a drop-down list (CBS_DROPDOWNLIST) or an editable box (CBS_DROPDOWN) over a
// QComboBox. Sorted boxes keep their items in list order (case ignored, at most 50 characters);
// setters send nothing. Every close of the drop-down sends CBN_CLOSEUP, preceded by
// CBN_SELCHANGE when the user picked another item.
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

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

class ComboControl : public Control {
 public:
  QWidget* CreateWidget(Window& self, QWidget* parent) override {
    hwnd_ = self.handle;
    sorted_ = self.style & CBS_SORT;
    box_ = new ComboWidget(self.handle, parent);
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
    int count = box_->count();
    int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (msg) {
      case CB_ADDSTRING:
        result = Insert(sorted_ ? SortedPosition(TextArg(lParam)) : count, TextArg(lParam));
        return true;
      case CB_INSERTSTRING:
        result = index > count ? CB_ERR : Insert(index < 0 ? count : index, TextArg(lParam));
        return true;
      case CB_DELETESTRING:
        if (index < 0 || index >= count) {
          result = CB_ERR;
          return true;
        }
        box_->removeItem(index);
        result = box_->count();
        return true;
      case CB_RESETCONTENT:
        box_->clear();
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
        result = CopyTextOut(FromQ(box_->itemText(index)), static_cast<WPARAM>(-1), lParam);
        return true;
      case CB_GETLBTEXTLEN:
        result = index < 0 || index >= count ? CB_ERR : box_->itemText(index).size();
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
        box_->setItemData(index, QVariant::fromValue<qlonglong>(lParam));
        result = CB_OKAY;
        return true;
      case CB_GETITEMDATA:
        result = index < 0 || index >= count ? CB_ERR : box_->itemData(index).toLongLong();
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
    if (!open_ || index < 0 || index >= box_->count()) return false;
    box_->setCurrentIndex(index);
    return true;
  }

 private:
  static std::wstring TextArg(LPARAM lParam) {
    return lParam ? std::wstring(reinterpret_cast<LPCWSTR>(lParam)) : std::wstring();
  }

  // The position after every item that sorts before or equal to the text.
  int SortedPosition(const std::wstring& text) const {
    int i = 0;
    while (i < box_->count() && CompareListTexts(FromQ(box_->itemText(i)), text) <= 0) ++i;
    return i;
  }

  LRESULT Insert(int position, const std::wstring& text) {
    int selected = box_->currentIndex();
    QString editText = box_->isEditable() ? box_->currentText() : QString();
    box_->insertItem(position, ToQ(text));
    // Inserting never selects: the selection stays on the item it was on, or none.
    int keep = selected < 0 ? -1 : (position <= selected ? selected + 1 : selected);
    box_->setCurrentIndex(keep);
    if (box_->isEditable()) box_->setEditText(editText);
    return position;
  }

  void Select(int index) {
    box_->setCurrentIndex(index);
    if (index < 0 && box_->isEditable()) box_->setEditText(QString());
  }

  LRESULT Find(int after, const std::wstring& text, bool exact) const {
    int count = box_->count();
    for (int step = 1; step <= count; ++step) {
      int i = ((after < 0 ? -1 : after) + step) % count;
      std::wstring item = FromQ(box_->itemText(i));
      bool match = exact ? SameTextNoCase(item, text)
                         : item.size() >= text.size() && SameTextNoCase(item.substr(0, text.size()), text);
      if (match) return i;
    }
    return CB_ERR;
  }

  HWND hwnd_ = nullptr;
  ComboWidget* box_ = nullptr;
  TypingRule* rule_ = nullptr;
  bool sorted_ = false;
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
