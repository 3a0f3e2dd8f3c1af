// The rule that one-line edit fields (edits and editable combo boxes) apply to what the user
// types: a limit in characters and a forced case. Text that the program sets is not checked.
#pragma once
#include <QLineEdit>
#include <QValidator>

namespace ce::detail {

class TypingRule : public QValidator {
 public:
  explicit TypingRule(QLineEdit* edit);
  State validate(QString& input, int& pos) const override;

  int limit = 0;  // 0: none
  bool lowerCase = false;
  bool upperCase = false;

 private:
  QLineEdit* edit_;
  qsizetype acceptedLength_;
};

}  // namespace ce::detail
