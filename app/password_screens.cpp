// The login screen, which guards the start when a master password is set and can bring a
// forgotten password back through the security answer, and the change-password screen,
// which sets, changes or clears the password with its question and answer.
#include "app/app.h"
#include "app/password.h"
#include "app/reminders.h"
#include "screens/screens.h"

namespace qv {

namespace {

const wchar_t MessageCaption[] = L"Quorvel Manager";

// Login controls.
constexpr int LoginPasswordField = 1001;
constexpr int LoginOkButton = 1393;
constexpr int LoginForgotButton = 1394;
constexpr int LoginQuestionBox = 1395;
constexpr int LoginAnswerField = 1396;
constexpr int LoginQuestionLabel = 1397;
constexpr int LoginAnswerLabel = 1398;
constexpr int LoginRetrieveButton = 1399;
constexpr int LoginPasswordDisplay = 1401;

// Change-password controls.
constexpr int NewPasswordField = 1005;
constexpr int ConfirmPasswordField = 1006;
constexpr int ChangeButton = 1007;
constexpr int ChangeCancelButton = 1008;
constexpr int AnswerField = 1009;
constexpr int QuestionBox = 1392;

// Suggestions for the question box. ChangePassword stores the box's text and not an index, so
// rewording or reordering this list leaves the questions in existing records as they are.
const wchar_t* const SecurityQuestionNames[] = {
    L"name of your pet",          L"name of your first school",
    L"your childhood hero",       L"your favorite past-time",
    L"your all-time favorite sports team", L"your father's middle name",
    L"your high school mascot",   L"your first car or bike",
};

// What "Forgot Master Password" found: the question, and the protected answer and password.
MasterPasswordRecord HeldMasterPassword;

// Sized one character over the reported length because GetWindowTextW also writes a terminating
// null, then cut to the count it returns, which leaves the null out. For "cat" the length is 3,
// the buffer 4 and the result 3 characters. An empty field gives an empty string.
std::wstring ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(item)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
  return text;
}

// True for an empty text as well as for one made up of spaces, since neither has a character that
// differs from a space. A tab counts as content.
bool Blank(const std::wstring& text) { return text.find_first_not_of(L' ') == std::wstring::npos; }

void Tell(HWND dialog, const wchar_t* text, UINT icon) {
  MessageBoxW(dialog, text, MessageCaption, MB_OK | icon);
}

// After a refusal the field gets the focus with its whole text selected.
void SelectField(HWND dialog, int id) {
  HWND field = GetDlgItem(dialog, id);
  SetFocus(field);
  SendMessageW(field, EM_SETSEL, 0, -1);
}

// The message is a parameter because an edit field takes EM_LIMITTEXT and a combo box
// CB_LIMITTEXT. Either one restricts what the user enters, not text the program sets.
void LimitTyping(HWND dialog, int id, UINT message, std::size_t limit) {
  SendDlgItemMessageW(dialog, id, message, limit, 0);
}

// --- The login ------------------------------------------------------------------------------

BOOL SetUpLogin(HWND dialog) {
  FullScreenSetUp(dialog);
  RaiseInputPanel(dialog);
  LimitTyping(dialog, LoginPasswordField, EM_LIMITTEXT, MasterPasswordMaxLength);
  LimitTyping(dialog, LoginAnswerField, EM_LIMITTEXT, SecurityAnswerMaxLength);
  // The held record is file-wide and outlives the dialog, so each new login screen starts without
  // what an earlier one found.
  HeldMasterPassword = {};
  SetFocus(GetDlgItem(dialog, LoginPasswordField));
  return TRUE;
}

// "Ok": the right password leads on to the reminders due now, or home.
void LoginOk(HWND dialog) {
  if (!MasterPasswordMatches(ItemText(dialog, LoginPasswordField))) {
    Tell(dialog, L"Incorrect Password", MB_ICONSTOP);
    SelectField(dialog, LoginPasswordField);
    return;
  }
  // OpenFirstScreen returns before its own reminder scan when a password is set, so the same
  // reset, scan and choice of screen happen here once the login succeeds.
  DueReminderCount = 0;
  DueReminderScan();
  HeldMasterPassword = {};
  LowerInputPanel(dialog);
  // The dialog handle is dead after this call, so the field has been read and the input panel
  // lowered by now.
  DestroyWindow(dialog);
  OpenReminderListOrHome();
}

// LoginPasswordDisplay is left out on purpose of this group: LoginRetrieve shows it once an answer
// has been accepted.
void ShowRecoveryControls(HWND dialog) {
  for (int id : {LoginQuestionBox, LoginAnswerField, LoginQuestionLabel, LoginAnswerLabel, LoginRetrieveButton}) {
    ShowWindow(GetDlgItem(dialog, id), SW_SHOW);
  }
}

// "Forgot Master Password": shows the stored question, when there is one.
void LoginForgot(HWND dialog) {
  SetFocus(GetDlgItem(dialog, LoginAnswerField));
  MasterPasswordRecord record;
  if (!ReadMasterPasswordRecord(record)) return;
  // LoginRetrieve checks the answer against this copy and does not read the store again.
  HeldMasterPassword = record;
  if (record.question.empty()) {
    Tell(dialog, L"No Security Question to retrieve the Password", MB_ICONEXCLAMATION);
    return;
  }
  ShowRecoveryControls(dialog);
  // The question must go into the box unaltered, because LoginRetrieve reads it back and
  // RetrieveMasterPassword refuses any text that differs from the record's question.
  SetDlgItemTextW(dialog, LoginQuestionBox, record.question.c_str());
}

// "Retrieve": the right answer shows the password in clear.
void LoginRetrieve(HWND dialog) {
  std::wstring password;
  if (!RetrieveMasterPassword(HeldMasterPassword, ItemText(dialog, LoginQuestionBox),
                              ItemText(dialog, LoginAnswerField), password)) {
    Tell(dialog, L"Wrong Answer? Try Again!", MB_ICONEXCLAMATION);
    SelectField(dialog, LoginAnswerField);
    return;
  }
  SetDlgItemTextW(dialog, LoginPasswordDisplay, password.c_str());
  ShowWindow(GetDlgItem(dialog, LoginPasswordDisplay), SW_SHOW);
  // Showing the password does not log the user in: it still has to be typed and pass LoginOk.
  SetFocus(GetDlgItem(dialog, LoginPasswordField));
}

// --- The change-password screen -------------------------------------------------------------

BOOL SetUpChangePassword(HWND dialog) {
  FullScreenSetUp(dialog);
  RaiseInputPanel(dialog);
  LimitTyping(dialog, NewPasswordField, EM_LIMITTEXT, MasterPasswordMaxLength);
  LimitTyping(dialog, ConfirmPasswordField, EM_LIMITTEXT, MasterPasswordMaxLength);
  LimitTyping(dialog, AnswerField, EM_LIMITTEXT, SecurityAnswerMaxLength);
  LimitTyping(dialog, QuestionBox, CB_LIMITTEXT, SecurityQuestionMaxLength);
  for (const wchar_t* question : SecurityQuestionNames) {
    SendDlgItemMessageW(dialog, QuestionBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(question));
  }
  return TRUE;
}

// Shared by cancelling and by a successful change. It undoes OpenFromHome, which disabled the
// menu-bar buttons and destroyed the home window before this screen opened.
void LeaveChangePassword(HWND dialog) {
  EnableMenuBarButtons();
  LowerInputPanel(dialog);
  DestroyWindow(dialog);
  OpenHomeScreen();
}

// "Change": both password fields empty clear the password; otherwise a question and an
// answer are needed. Nothing changes unless the new record was written.
void ChangePassword(HWND dialog) {
  std::wstring password = ItemText(dialog, NewPasswordField);
  // The comparison is exact, including case and spaces. Two empty fields are equal and pass, which
  // is how a request to clear the password gets through.
  if (password != ItemText(dialog, ConfirmPasswordField)) {
    Tell(dialog, L"Confirmation Password does not match the New Password", MB_ICONSTOP);
    SelectField(dialog, ConfirmPasswordField);
    return;
  }
  std::wstring question, answer;
  // With an empty password the question and answer stay empty whatever their fields hold, and are
  // not checked.
  if (!password.empty()) {
    question = ItemText(dialog, QuestionBox);
    if (Blank(question)) {
      Tell(dialog, L"Please Select or Enter a Security Question", MB_ICONEXCLAMATION);
      SetFocus(GetDlgItem(dialog, QuestionBox));
      return;
    }
    answer = ItemText(dialog, AnswerField);
    // Blank only tests the answer; the text goes on as typed, with any leading or trailing spaces,
    // and those spaces count when it is hashed.
    if (Blank(answer)) {
      Tell(dialog, L"Please Enter an Answer for the Security Question", MB_ICONEXCLAMATION);
      SetFocus(GetDlgItem(dialog, AnswerField));
      return;
    }
  }
  // On failure the screen stays open with its fields untouched, so the user can press the button
  // again or cancel.
  if (!ChangeMasterPassword(password, question, answer)) {
    Tell(dialog, L"The Master Password could not be changed", MB_ICONSTOP);
    return;
  }
  Tell(dialog, password.empty() ? L"The Master Password has been cleared"
                                : L"Master Password has been changed successfully",
       MB_ICONINFORMATION);
  LeaveChangePassword(dialog);
}

}  // namespace

// The low word of wParam is the control's id; the notification code in the high word is not looked
// at. Ids without a case, such as those of the text fields, return FALSE, which leaves the message
// to the dialog's default handling.
BOOL LoginDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return SetUpLogin(dialog);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case LoginOkButton: LoginOk(dialog); return TRUE;
        case LoginForgotButton: LoginForgot(dialog); return TRUE;
        case LoginRetrieveButton: LoginRetrieve(dialog); return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

BOOL ChangePasswordDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return SetUpChangePassword(dialog);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ChangeButton: ChangePassword(dialog); return TRUE;
        case ChangeCancelButton: LeaveChangePassword(dialog); return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace qv
