// Control helpers of the families: texts, combo boxes and message boxes.
#include "screens/family_controls.h"

#include <vector>

#include "platform/commctrl.h"
#include "store/records.h"

namespace qv {

using namespace ce;

// Reads texts and dates from controls, fills and searches combo boxes, and shows the program's
// message boxes. Texts are measured first and read into a buffer one character longer, for the
// ending null, so no fixed length cuts them. SelectComboText relies on FindExactItem, which
// compares through ComboItemText; a negative position means no item throughout.
std::wstring WindowText(HWND window) {
  int length = GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
  int got = GetWindowTextW(window, buffer.data(), length + 1);
  return std::wstring(buffer.data(), static_cast<std::size_t>(got > 0 ? got : 0));
}

std::wstring ItemText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

SYSTEMTIME PickerDate(HWND dialog, int pickerId) {
  // Zeroed first, so the result is defined even if the control writes nothing.
  SYSTEMTIME date{};
  SendDlgItemMessageW(dialog, pickerId, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
  return date;
}

void SetPickerDate(HWND dialog, int pickerId, const SYSTEMTIME& date) {
  SendDlgItemMessageW(dialog, pickerId, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
}

void SetPickerFormat(HWND dialog, int pickerId, const wchar_t* format) {
  SendDlgItemMessageW(dialog, pickerId, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format));
}

std::wstring ComboItemText(HWND combo, LRESULT index) {
  LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // A bad position gives a negative length, so it reads as "" just like an empty item.
  if (length <= 0) return {};
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
  LRESULT got = SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(buffer.data()));
  return std::wstring(buffer.data(), static_cast<std::size_t>(got > 0 ? got : 0));
}

std::wstring ComboSelectedText(HWND combo) {
  LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  // Text typed into an editable box without picking an item has no position and gives "" here;
  // WindowText reads such text.
  return index < 0 ? std::wstring() : ComboItemText(combo, index);
}

void AddSourceNames(HWND combo, const NameSource& source) {
  if (source.store == nullptr) return;
  // The names one after the other, each ended by a 0, then handed to the box in one batch.
  std::wstring names;
  // Offsets, not pointers, because names may move as it grows. "Ann" and "Bo" start at 0 and 4.
  std::vector<std::size_t> starts;
  auto take = [&](ObjectId, const RecordValues& values) {
    if (source.conditionProperty != 0 &&
        RecordProperty(values, source.conditionProperty) != source.conditionValue)
      return PassAction::Keep;
    starts.push_back(names.size());
    names += RecordProperty(values, source.property);
    names.push_back(L'\0');
    return PassAction::Keep;
  };
  // The list names the properties that take reads, so the two must change together.
  StoreReadPass(source.store, {source.property, source.conditionProperty}, take);
  // The pointers are made only now that names has stopped growing, and names must stay unchanged
  // until the message returns.
  std::vector<LPCWSTR> texts;
  texts.reserve(starts.size());
  for (std::size_t start : starts) texts.push_back(names.c_str() + start);
  SendMessageW(combo, QVCB_ADDSTRINGS, texts.size(), reinterpret_cast<LPARAM>(texts.data()));
}

LRESULT FindExactItem(HWND combo, const std::wstring& text) {
  // The box's own search ignores case and finds the first equal item after a position, going
  // round to the top: step through its finds until one is equal with case or it comes round.
  LRESULT at = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  while (at >= 0) {
    if (ComboItemText(combo, at) == text) return at;
    LRESULT next = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.c_str()));
    // Stops on a failed search as well as on a return to the top; without it the loop could circle
    // forever. With items "ann" and "Ann", a search for "ANN" finds 0, then 1, then 0 again, and
    // ends with CB_ERR.
    if (next <= at) break;
    at = next;
  }
  return CB_ERR;
}

void SelectComboText(HWND combo, const std::wstring& text) {
  // The exact search goes first, or "Ann" would select an earlier "ann".
  LRESULT index = FindExactItem(combo, text);
  if (index < 0)
    index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  // Position -1 clears the selection, so a text without a match does not leave the former choice
  // standing.
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index < 0 ? -1 : index), 0);
}

void ShowExclamation(HWND owner, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), ManagerCaption, MB_OK | MB_ICONEXCLAMATION);
}

void TellNothingChanged(HWND owner) {
  ShowExclamation(owner, StoreFileInUse()
                             ? L"The records file is in use by another program. Nothing was changed."
                             : L"The records could not be read or written. Nothing was changed.");
}

bool AskYesNo(HWND owner, const std::wstring& text) {
  // Any other answer, a box that failed to open included, counts as No.
  return MessageBoxW(owner, text.c_str(), ManagerCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A count beyond the end returns the whole text, so the form code can pass npos for no limit.
std::wstring Leading(const std::wstring& text, std::size_t n) { return text.substr(0, n); }

}  // namespace qv
