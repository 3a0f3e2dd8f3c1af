// The export commands: the save dialog of each format, the writing of the file, and what follows
// a written file. A file that cannot be created or written is reported in a box, and nothing
// follows it; a file in place that the disk did not confirm is reported too, and then shown as
// any written file is. The viewers get the path as their whole command line, never through a
// shell; where a viewer cannot be started, the file's path is shown instead, as after a CSV
// export.
#include "screens/export_family.h"

#include <vector>

#include "platform/commdlg.h"
#include "screens/export_format.h"
#include "screens/family_controls.h"
#include "screens/list_fill.h"
#include "screens/screens.h"

namespace qv {

namespace {

// Long enough for any path the dialog gives; it starts empty, so no name is proposed.
constexpr std::size_t PathBufferSize = 32768;

struct FormatDialog {
  const wchar_t* filter;  // pairs of texts, each ended by a null, and one more null
  const wchar_t* title;
};

FormatDialog DialogOf(ExportFormat format) {
  switch (format) {
    case ExportFormat::Html: return {L"HTML Files(*.htm)\0*.htm\0", L"HTML Files"};
    case ExportFormat::Text: return {L"Text Files(*.txt)\0*.txt\0", L"Text Files"};
    case ExportFormat::Csv: break;
  }
  return {L"CSV Files(*.csv)\0*.csv\0", L"CSV Files"};
}

// The path the user chose, or "" when the dialog was cancelled.
std::wstring ChooseExportPath(HWND owner, ExportFormat format) {
  std::vector<wchar_t> path(PathBufferSize, L'\0');
  FormatDialog dialog = DialogOf(format);
  OPENFILENAMEW ofn;
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = dialog.filter;
  ofn.lpstrFile = path.data();
  ofn.nMaxFile = static_cast<DWORD>(path.size());
  ofn.lpstrTitle = dialog.title;
  ofn.Flags = OFN_EXPLORER;
  if (!GetSaveFileNameW(&ofn)) return {};
  return std::wstring(path.data());
}

// Starts a device viewer with the path alone as its command line; where it cannot be started,
// the box of a CSV export tells the user where the file is.
void StartViewer(HWND list, const wchar_t* program, const std::wstring& path) {
  std::vector<wchar_t> commandLine(path.begin(), path.end());
  commandLine.push_back(L'\0');
  STARTUPINFOW startup;
  PROCESS_INFORMATION process;
  if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                      nullptr, &startup, &process))
    MessageBoxW(list, path.c_str(), ManagerCaption, MB_OK);
}

// The steps after the file has been written, by format and scope.
void AfterExport(HWND list, ExportFormat format, bool listed, const std::wstring& path) {
  switch (format) {
    case ExportFormat::Html:
      StartViewer(list, L"\\windows\\iexplore.exe", path);
      LowerInputPanel(list);
      break;
    case ExportFormat::Text:
      LowerInputPanel(list);
      StartViewer(list, L"\\windows\\pword.exe", path);
      break;
    case ExportFormat::Csv:
      if (listed) LowerInputPanel(list);
      MessageBoxW(list, path.c_str(), ManagerCaption, MB_OK);
      break;
  }
}

void ExportRecords(const ModuleScreenParams& module, HWND list, ExportFormat format, bool listed) {
  std::wstring path = ChooseExportPath(list, format);
  if (path.empty()) return;
  std::vector<RecordValues> records =
      listed ? ListedModuleRecords(module)
             : FindModuleRecord(module, *module.selectedKey, *module.selectedNumber);
  const ExportOutcome written = WriteRecordsExport(path, format, module, records);
  if (written == ce::ReplacingFile::NotReplaced) {
    ShowExclamation(list, L"The file " + path + L" could not be written.");
    return;
  }
  // The file is in place and can be viewed; only the disk's word that it stays is missing.
  if (written == ce::ReplacingFile::ReplacedUnflushed) {
    ShowExclamation(list, L"The file " + path +
                              L" was written, but the disk did not confirm that it is stored safely.");
  }
  AfterExport(list, format, listed, path);
}

}  // namespace

void SelectedRecordExport(const ModuleScreenParams& module, HWND list, ExportFormat format) {
  ExportRecords(module, list, format, false);
}

void ListedRecordsExport(const ModuleScreenParams& module, HWND list, ExportFormat format) {
  ExportRecords(module, list, format, true);
}

}  // namespace qv
