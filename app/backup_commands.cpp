// The main window's "Backup" (40024) and "Restore" (40025) commands: the file dialog, the
// menu-bar buttons while a command runs, the boxes that report a failure, and the end of the
// program with the start of a new copy after a good restore. The file itself is backup.cpp's.
#include <vector>

#include "app/app.h"
#include "app/backup.h"
#include "platform/commdlg.h"
#include "store/store.h"

namespace qv {

namespace {

constexpr const wchar_t* kCaption = L"Quorvel Manager";
constexpr const wchar_t* kDialogTitle = L"Quorvel";
constexpr wchar_t kBackupFilter[] = L"Quorvel(*.qvm)\0*.qvm\0";  // the literal adds the last null

constexpr const wchar_t* kBackupNotWritten =
    L"The backup file could not be written. Choose another place or name.";
constexpr const wchar_t* kBackupUnconfirmed =
    L"The backup was written, but the disk did not confirm that it is stored safely. To be sure, "
    L"write it again or choose another place.";
constexpr const wchar_t* kStoresUnread = L"The records could not be read. No backup was written.";
constexpr const wchar_t* kOverRecordsFile =
    L"The backup cannot be written over the records file. Choose another place or name.";
constexpr const wchar_t* kNotABackup =
    L"This file is not a Quorvel backup or is damaged. Nothing was restored.";
constexpr const wchar_t* kRestoreNotWritten =
    L"The records could not be restored. Your records are as they were.";

// Where the program is started again after a restore: the first path, else the second.
constexpr const wchar_t* kProgramPaths[] = {L"\\windows\\start menu\\Quorvel.exe",
                                            L"\\Program Files\\Quorvel\\Quorvel.exe"};

// Room for a path of any length the desktop allows.
constexpr DWORD kPathRoom = 32768;

// Shows the save or open dialog of the backup file, owned by `owner`, proposing no name;
// false when the user cancels it.
bool AskBackupPath(HWND owner, bool save, std::wstring& path) {
  std::vector<wchar_t> buffer(kPathRoom, L'\0');
  OPENFILENAMEW dialog;
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = kBackupFilter;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = kPathRoom;
  dialog.lpstrTitle = kDialogTitle;
  dialog.Flags = OFN_EXPLORER;
  if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))) return false;
  path = buffer.data();
  return true;
}

void ShowFailure(HWND owner, const wchar_t* text) {
  MessageBoxW(owner, text, kCaption, MB_OK | MB_ICONEXCLAMATION);
}

// Ends this copy and starts a new one: the main window goes first, so that the new copy does
// not find this one running, then the records file, so that the new copy opens a file that
// holds every restored record with no log beside it.
void RestartAfterRestore() {
  DestroyWindow(MainWindow);
  PostQuitMessage(0);
  CloseStoreFile();
  for (const wchar_t* program : kProgramPaths) {
    PROCESS_INFORMATION started;
    if (CreateProcessW(program, nullptr, nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr,
                       nullptr, &started)) {
      return;
    }
  }
}

}  // namespace

void BackupCommand(HWND owner) {
  DisableMenuBarButtons();
  std::wstring path;
  if (AskBackupPath(owner, true, path)) {
    switch (WriteBackupFile(path)) {
      case BackupOutcome::Written:
        break;
      case BackupOutcome::StoresUnread:
        ShowFailure(owner, kStoresUnread);
        break;
      case BackupOutcome::WrittenUnconfirmed:
        ShowFailure(owner, kBackupUnconfirmed);
        break;
      case BackupOutcome::FileNotWritten:
        ShowFailure(owner, kBackupNotWritten);
        break;
      case BackupOutcome::RecordsFile:
        ShowFailure(owner, kOverRecordsFile);
        break;
    }
  }
  EnableMenuBarButtons();
}

void RestoreCommand(HWND owner) {
  DisableMenuBarButtons();
  std::wstring path;
  if (AskBackupPath(owner, false, path)) {
    switch (RestoreBackupFile(path)) {
      case RestoreOutcome::Restored:
        RestartAfterRestore();  // the buttons stay disabled: this copy is ending
        return;
      case RestoreOutcome::NotABackup:
        ShowFailure(owner, kNotABackup);
        break;
      case RestoreOutcome::StoresFailed:
        ShowFailure(owner, kRestoreNotWritten);
        break;
    }
  }
  EnableMenuBarButtons();
}

}  // namespace qv
