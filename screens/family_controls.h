// Small control helpers shared by the list, form and export families: reading texts of any
// length, combo boxes filled from a store, and the program's message boxes.
#pragma once
#include <string>

#include "platform/windows.h"
#include "screens/module_params.h"

namespace qv {

// What the remembered search text keeps of the search edit's text.
inline constexpr std::size_t RememberedTextLimit = 50;

// The caption of every message box of the families.
inline constexpr const wchar_t* ManagerCaption = L"Quorvel Manager";

// What a list says when it could not read every record of its store.
inline constexpr const wchar_t* SomeRecordsUnread = L"Some records could not be read. The list shows those that could.";

// The whole text of a window or of a dialog item.
std::wstring WindowText(ce::HWND window);
std::wstring ItemText(ce::HWND dialog, int id);
// The text of the item at a position of a combo box, and of its selected item; "" when there is
// no such item or none is selected.
std::wstring ComboItemText(ce::HWND combo, ce::LRESULT index);
std::wstring ComboSelectedText(ce::HWND combo);
// Adds the source property of every record of the source store that meets the source's
// condition, in store order (a sorted box keeps its own order).
void AddSourceNames(ce::HWND combo, const NameSource& source);
// The position of the first item whose whole text equals `text` exactly, with case; CB_ERR when
// none does.
ce::LRESULT FindExactItem(ce::HWND combo, const std::wstring& text);
// Selects the first item whose whole text equals `text` exactly, or failing that the first one
// equal to it without regard to case; none when no item does.
void SelectComboText(ce::HWND combo, const std::wstring& text);

// A date picker's date and time; setting one; switching its display format.
ce::SYSTEMTIME PickerDate(ce::HWND dialog, int pickerId);
void SetPickerDate(ce::HWND dialog, int pickerId, const ce::SYSTEMTIME& date);
void SetPickerFormat(ce::HWND dialog, int pickerId, const wchar_t* format);

// An exclamation box with an OK button; a Yes/No question box (true for Yes).
void ShowExclamation(ce::HWND owner, const std::wstring& text);
// After a command failed, none of its writes landing: says so in an exclamation box, naming
// another program that held the records file when that was the cause.
void TellNothingChanged(ce::HWND owner);
bool AskYesNo(ce::HWND owner, const std::wstring& text);

// The first n characters of a text.
std::wstring Leading(const std::wstring& text, std::size_t n);

}  // namespace qv
