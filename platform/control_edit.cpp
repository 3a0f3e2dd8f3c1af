// The edit control: one line (QLineEdit) or several (QPlainTextEdit, whose text the program sees
// with "\r\n" line breaks). The typing limit and the lower-case rule apply to what the user
// types, never to text the program sets. User edits become queued input whose dispatch sends
// EN_CHANGE; WM_SETTEXT sends EN_CHANGE at once.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QValidator>

#include "platform/core.h"
#include "platform/typing_rule.h"

namespace ce::detail {

TypingRule::TypingRule(QLineEdit* edit)
    : QValidator(edit), edit_(edit), acceptedLength_(edit->text().size()) {
  // The line edit has applied a change by the time it asks the rule: remember the length of
  // the text before it.
  QObject::connect(edit, &QLineEdit::textChanged, this,
                   [this](const QString& text) { acceptedLength_ = text.size(); });
}

QValidator::State TypingRule::validate(QString& input, int&) const {
  if (lowerCase) input = input.toLower();
  if (upperCase) input = input.toUpper();
  // A text the program sets leaves the edit unmodified: it is accepted whole, however long.
  // Refusing it would leave the line edit holding a text it deems invalid, and the next
  // keystroke would then not be refused.
  if (!edit_->isModified()) return QValidator::Acceptable;
  // Typed longer than the limit: refused, unless the text was already longer (set by the
  // program) and the edit does not make it longer still.
  if (limit > 0 && input.size() > limit && input.size() > acceptedLength_)
    return QValidator::Invalid;
  return QValidator::Acceptable;
}

namespace {

QString WithoutCarriageReturns(QString text) { return text.remove(QLatin1Char('\r')); }
QString WithCarriageReturns(const QString& text) {
  QString out = text;
  return out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
// A position in the "\r\n" text, as a position in the "\n" text of the widget.
int PlainPosition(const QString& crlfText, int position) {
  int plain = 0;
  for (int i = 0; i < position && i < crlfText.size(); ++i)
    if (crlfText[i] != QLatin1Char('\r')) ++plain;
  return plain;
}
int CrlfPosition(const QString& plainText, int position) {
  int out = position;
  for (int i = 0; i < position && i < plainText.size(); ++i)
    if (plainText[i] == QLatin1Char('\n')) ++out;
  return out;
}

void QueueChange(HWND hwnd) {
  QueueInput(hwnd, [](Window& w) { NotifyCommand(w, EN_CHANGE); });
}

class EditControl : public Control {
 public:
  QWidget* CreateWidget(Window& self, QWidget* parent) override {
    hwnd_ = self.handle;
    DWORD s = self.style;
    if (s & ES_MULTILINE) {
      multi_ = new QPlainTextEdit(parent);
      multi_->setFrameShape((s & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
      multi_->setReadOnly(s & ES_READONLY);
      multi_->setTabChangesFocus(true);
      multi_->setLineWrapMode((s & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                   : QPlainTextEdit::WidgetWidth);
      multi_->setVerticalScrollBarPolicy((s & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
      multi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      multi_->document()->setDocumentMargin(1);
      multi_->setPlainText(ToQ(self.text));
      last_ = multi_->toPlainText();
      QObject::connect(multi_, &QPlainTextEdit::textChanged, multi_, [this] { MultiChanged(); });
      return multi_;
    }
    line_ = new QLineEdit(parent);
    line_->setFrame(s & WS_BORDER);
    line_->setReadOnly(s & ES_READONLY);
    line_->setTextMargins(1, 0, 1, 0);
    if (s & ES_PASSWORD) line_->setEchoMode(QLineEdit::Password);
    if (s & ES_CENTER) line_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (s & ES_RIGHT) line_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rule_ = new TypingRule(line_);
    rule_->lowerCase = s & ES_LOWERCASE;
    rule_->upperCase = s & ES_UPPERCASE;
    line_->setValidator(rule_);
    line_->setText(ToQ(self.text));
    line_->setCursorPosition(0);
    HWND hwnd = hwnd_;
    QObject::connect(line_, &QLineEdit::textEdited, line_, [hwnd] { QueueChange(hwnd); });
    return line_;
  }

  bool HandleMessage(Window& self, UINT msg, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override {
    switch (msg) {
      case WM_SETTEXT:
        SetText(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
        self.text = FromQ(Text());
        NotifyCommand(self, EN_CHANGE);
        result = TRUE;
        return true;
      case WM_GETTEXT:
        result = CopyTextOut(FromQ(Text()), wParam, lParam);
        return true;
      case WM_GETTEXTLENGTH:
        result = Text().size();
        return true;
      case EM_LIMITTEXT:
        limit_ = static_cast<int>(wParam);
        if (rule_) rule_->limit = limit_;
        result = 0;
        return true;
      case EM_GETLIMITTEXT:
        result = limit_ ? limit_ : 0x7FFFFFFE;
        return true;
      case EM_SETSEL:
        SetSelection(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
        result = 0;
        return true;
      case EM_GETSEL: {
        auto [start, end] = Selection();
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        result = MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
        return true;
      }
      case EM_REPLACESEL:
        ReplaceSelection(lParam ? ToQ(reinterpret_cast<LPCWSTR>(lParam)) : QString());
        NotifyCommand(self, EN_CHANGE);
        result = 0;
        return true;
      case EM_SETREADONLY:
        if (line_) line_->setReadOnly(wParam);
        if (multi_) multi_->setReadOnly(wParam);
        result = TRUE;
        return true;
      case EM_GETLINECOUNT:
        result = multi_ ? multi_->document()->blockCount() : 1;
        return true;
      default:
        return false;
    }
  }

 private:
  QString Text() const {
    return line_ ? line_->text() : WithCarriageReturns(multi_->toPlainText());
  }

  void SetText(std::wstring_view text) {
    if (line_) {
      line_->setText(ToQ(text));
      line_->setCursorPosition(0);  // a new text shows from its start, the caret before it
      return;
    }
    programmatic_ = true;
    multi_->setPlainText(WithoutCarriageReturns(ToQ(text)));
    last_ = multi_->toPlainText();
    programmatic_ = false;
  }

  // A user edit of the multi-line text: refused when it makes the text longer than the limit.
  void MultiChanged() {
    if (programmatic_) return;
    QString now = multi_->toPlainText();
    auto length = [](const QString& t) { return t.size() + t.count(QLatin1Char('\n')); };
    if (limit_ > 0 && length(now) > limit_ && length(now) > length(last_)) {
      int cursor = std::min<int>(multi_->textCursor().position(), last_.size());
      programmatic_ = true;
      multi_->setPlainText(last_);
      QTextCursor c = multi_->textCursor();
      c.setPosition(std::max(0, cursor - static_cast<int>(now.size() - last_.size())));
      multi_->setTextCursor(c);
      programmatic_ = false;
      return;
    }
    if (now == last_) return;
    last_ = now;
    QueueChange(hwnd_);
  }

  void SetSelection(int start, int end) {
    QString text = Text();
    int length = static_cast<int>(text.size());
    if (start < 0) {  // no selection, the caret stays
      if (line_) line_->deselect();
      if (multi_) {
        QTextCursor c = multi_->textCursor();
        c.clearSelection();
        multi_->setTextCursor(c);
      }
      return;
    }
    if (end < 0 || end > length) end = length;
    start = std::min(start, length);
    if (line_) {
      line_->setSelection(start, end - start);
      return;
    }
    QTextCursor c = multi_->textCursor();
    c.setPosition(PlainPosition(text, start));
    c.setPosition(PlainPosition(text, end), QTextCursor::KeepAnchor);
    multi_->setTextCursor(c);
  }

  std::pair<int, int> Selection() const {
    if (line_) {
      if (!line_->hasSelectedText()) return {line_->cursorPosition(), line_->cursorPosition()};
      int start = line_->selectionStart();
      return {start, start + static_cast<int>(line_->selectedText().size())};
    }
    QTextCursor c = multi_->textCursor();
    QString plain = multi_->toPlainText();
    return {CrlfPosition(plain, c.selectionStart()), CrlfPosition(plain, c.selectionEnd())};
  }

  void ReplaceSelection(const QString& text) {
    if (line_) {
      line_->insert(text);
      return;
    }
    programmatic_ = true;
    multi_->insertPlainText(WithoutCarriageReturns(text));
    last_ = multi_->toPlainText();
    programmatic_ = false;
  }

  HWND hwnd_ = nullptr;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  TypingRule* rule_ = nullptr;
  int limit_ = 0;
  bool programmatic_ = false;
  QString last_;
};

}  // namespace

std::unique_ptr<Control> MakeEditControl() { return std::make_unique<EditControl>(); }

}  // namespace ce::detail
