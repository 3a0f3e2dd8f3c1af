// The Quotes module: its run-long state, its stage list, its ModuleScreenParams and the
// cascades that carry a quote's rename or delete into the tasks related to it.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"
#include "screens/module_params.h"

namespace qv {

// The quote form's and list's remembered state (lives for the whole run).
extern int QuoteFormMode;                    // 0 new, 1 edit
extern std::wstring QuoteSelectedSubject;    // the tapped row's subject
extern std::wstring QuoteSelectedNumber;     // the tapped row's RecordNumber
extern std::wstring QuoteFormTeamName;
extern std::wstring QuoteFormMemberName;
extern int QuoteNumberCounter;               // set back to 0 by the list's Delete and Clear
extern int QuoteAccountFilterIndex;          // 0 "All", 1 "Unfiled", then the accounts
extern std::wstring QuoteAccountFilterText;
extern int QuoteProductFilterIndex;          // 0 "All", 1 "Unfiled", then the products
extern std::wstring QuoteProductFilterText;
extern std::wstring QuoteSearchText;
extern int QuoteSearchLength;
extern std::vector<std::wstring> QuoteRowKeyArray;     // the listed subjects, in list order
extern std::vector<std::wstring> QuoteRowNumberArray;  // their RecordNumbers
extern std::vector<std::wstring> DeletedQuoteSubjects; // the subjects collected by Clear

// The fixed choices of the quote stage box, in their order; the box also takes typed text.
extern const std::vector<const wchar_t*> QuoteStageNames;

extern const ModuleScreenParams QuoteScreenParams;

// Writes the new subject into the related name of every task whose related type is "Quote" and
// whose related name is the old subject, both exactly. All or none: false when a write failed,
// and then nothing changed.
bool QuoteRenameCascade(const std::wstring& oldSubject, const std::wstring& newSubject);
// Writes "Unfiled" into the same related names. All or none.
bool QuoteDeleteCascade(const std::wstring& subject);

// The screen procedures of the quote list (dialog 148) and the quote form (dialog 149).
ce::BOOL QuoteListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);
ce::BOOL QuoteFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
