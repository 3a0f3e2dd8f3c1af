// Buttons and statics. A push button or check box tapped by the user becomes queued input whose
// dispatch sends BN_CLICKED; BM_SETCHECK sends nothing. Statics show text (wrapped unless
// SS_LEFTNOWORDWRAP), a bitmap or an icon.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/core.h"

namespace ce::detail {
namespace {

// Creates the Qt widgets behind button and static windows and turns window messages into calls on
// them. CreateWidget picks the widget from the style bits and must run before the other methods
// have anything to act on. User clicks leave through QueueInput, while program messages arrive in
// HandleMessage and act at once. The TextFollowing wrapper sits in front of both controls, takes
// WM_SETTEXT for itself and passes other messages down. The registration function at the end ties
// the class names to factories for the wrapped controls.
class ButtonControl : public Control {
 public:
  QWidget* CreateWidget(Window& self, QWidget* parent) override {
    kind_ = self.style & BS_KINDMASK;
    QString text = ToQ(self.text);
    switch (kind_) {
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
        button_ = new QCheckBox(text, parent);
        break;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON:
        button_ = new QRadioButton(text, parent);
        // Qt would otherwise uncheck sibling radio buttons under the same parent, and would refuse
        // to uncheck the checked one, which the click handler and BM_SETCHECK rely on.
        button_->setAutoExclusive(false);
        break;
      case BS_GROUPBOX:
        group_ = new QGroupBox(text, parent);
        // Leaves button_ null, so a group box gets no click handler and answers BM_GETCHECK with
        // BST_UNCHECKED.
        return group_;
      default:
        button_ = new QPushButton(text, parent);
        break;
    }
    HWND hwnd = self.handle;
    bool manual = kind_ == BS_CHECKBOX || kind_ == BS_RADIOBUTTON;
    QAbstractButton* button = button_;
    QObject::connect(button_, &QAbstractButton::clicked, button_, [hwnd, manual, button] {
      if (manual) {  // a plain check box changes only when the program says so
        QSignalBlocker quiet(button);
        // Qt has already flipped the state when clicked is emitted, so flipping again restores it:
        // an unchecked box is checked by the tap and unchecked here.
        button->setChecked(!button->isChecked());
      }
      QueueInput(hwnd, [](Window& w) { NotifyCommand(w, BN_CLICKED); });
    });
    return button_;
  }

  bool HandleMessage(Window& self, UINT msg, WPARAM wParam, LPARAM,
                     LRESULT& result) override {
    switch (msg) {
      case BM_GETCHECK:
        result = button_ && button_->isCheckable() && button_->isChecked() ? BST_CHECKED
                                                                          : BST_UNCHECKED;
        return true;
      case BM_SETCHECK:
        if (button_ && button_->isCheckable()) {
          QSignalBlocker quiet(button_);
          // Any value other than BST_CHECKED clears the button.
          button_->setChecked(wParam == BST_CHECKED);
        }
        result = 0;
        return true;
      case BM_CLICK:
        if (button_ && (kind_ == BS_AUTOCHECKBOX || kind_ == BS_AUTORADIOBUTTON)) {
          QSignalBlocker quiet(button_);
          // An auto radio button only ever turns on here, while an auto check box flips: if both
          // are checked, the radio button stays checked and the check box clears. This precedes
          // the notification so that a handler asking for the state gets the new one.
          button_->setChecked(kind_ == BS_AUTORADIOBUTTON || !button_->isChecked());
        }
        NotifyCommand(self, BN_CLICKED);
        result = 0;
        return true;
      default:
        return false;
    }
  }

  void ShowText(const std::wstring& text) {
    if (button_) button_->setText(ToQ(text));
    if (group_) group_->setTitle(ToQ(text));
  }

 private:
  DWORD kind_ = BS_PUSHBUTTON;
  QAbstractButton* button_ = nullptr;
  QGroupBox* group_ = nullptr;
};

class StaticControl : public Control {
 public:
  QWidget* CreateWidget(Window& self, QWidget* parent) override {
    label_ = new QLabel(parent);
    // QLabel otherwise guesses the format, and a caption containing tags could be rendered as rich
    // text.
    label_->setTextFormat(Qt::PlainText);
    DWORD kind = self.style & SS_KINDMASK;
    Qt::Alignment horizontal = kind == SS_CENTER ? Qt::AlignHCenter
                               : kind == SS_RIGHT ? Qt::AlignRight
                                                  : Qt::AlignLeft;
    if (kind == SS_BITMAP || kind == SS_ICON)
      label_->setAlignment((self.style & SS_CENTERIMAGE) ? Qt::AlignCenter
                                                         : Qt::AlignLeft | Qt::AlignTop);
    else
      label_->setAlignment(horizontal | Qt::AlignTop);
    label_->setWordWrap(kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT);
    label_->setIndent(0);  // the text starts at the edge (inside a border), not half a letter in
    if (self.style & WS_BORDER) label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Comes after the border test because setFrameStyle replaces the whole style: with both bits
    // set, the sunken panel wins.
    if (self.style & SS_SUNKEN) label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (kind != SS_BITMAP && kind != SS_ICON) label_->setText(ToQ(self.text));
    return label_;
  }

  bool HandleMessage(Window& /*self*/, UINT msg, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override {
    switch (msg) {
      case STM_SETIMAGE:  // a bitmap or an icon alike
        result = reinterpret_cast<LRESULT>(image_);
        image_ = reinterpret_cast<HGDIOBJ>(lParam);
        label_->setPixmap(PixmapOf(reinterpret_cast<HBITMAP>(lParam)));
        return true;
      case STM_SETICON:
        result = reinterpret_cast<LRESULT>(image_);
        // The handle comes in wParam here, not lParam, but shares image_ with STM_SETIMAGE, so
        // either message returns what the other set.
        image_ = reinterpret_cast<HGDIOBJ>(wParam);
        label_->setPixmap(PixmapOf(reinterpret_cast<HBITMAP>(wParam)));
        return true;
      case STM_GETIMAGE:
        result = reinterpret_cast<LRESULT>(image_);
        return true;
      default:
        return false;
    }
  }

  void ShowText(const std::wstring& text) {
    // Setting text on a QLabel discards its pixmap, so while an image is set the new text goes
    // only into the window's own copy.
    if (!image_) label_->setText(ToQ(text));
  }

 private:
  QLabel* label_ = nullptr;
  // The last handle the program set, handed back when replaced; this class never deletes it.
  HGDIOBJ image_ = nullptr;
};

// Buttons and statics keep their text in the window; the widget follows every WM_SETTEXT.
template <class Base>
class TextFollowing : public Base {
 public:
  bool HandleMessage(Window& self, UINT msg, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override {
    if (msg == WM_SETTEXT) {
      self.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      // Not a virtual call: Base must itself offer an accessible ShowText.
      Base::ShowText(self.text);
      result = TRUE;
      return true;
    }
    return Base::HandleMessage(self, msg, wParam, lParam, result);
  }
};

}  // namespace

// Declared outside the unnamed namespace so that they link to definitions in other source files.
std::unique_ptr<Control> MakeEditControl();
std::unique_ptr<Control> MakeComboControl();

void RegisterStandardControlClasses() {
  RegisterControlClass(WC_BUTTONW, [] {
    return std::unique_ptr<Control>(std::make_unique<TextFollowing<ButtonControl>>());
  });
  RegisterControlClass(WC_STATICW, [] {
    return std::unique_ptr<Control>(std::make_unique<TextFollowing<StaticControl>>());
  });
  RegisterControlClass(WC_EDITW, &MakeEditControl);
  RegisterControlClass(WC_COMBOBOXW, &MakeComboControl);
}

}  // namespace ce::detail
