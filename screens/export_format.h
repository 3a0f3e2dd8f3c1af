// The three export formats (HTML, text, CSV) of one record and of a whole file, and the
// writing of an export file as UTF-8. Nothing here touches a window: the export commands of
// the list screens (export_family.h) build on it.
#pragma once
#include <string>
#include <vector>

#include "platform/replacing_file.h"
#include "screens/module_params.h"

namespace qv {

// What a file of the format holds before the first record and after the last.
std::wstring ExportFileHead(ExportFormat format);
std::wstring ExportFileTail(ExportFormat format);

// One record block: its heading, its labelled fields and its trailing text, with every
// variable text escaped for the format.
std::wstring ExportRecordBlock(ExportFormat format, const ModuleScreenParams& module,
                               const RecordValues& record);

// A stored text made safe for the format: in HTML the mark-up characters become entities, in
// CSV a double quote is doubled inside its quoted cell; text files take it as it is.
std::wstring EscapeExportText(ExportFormat format, const std::wstring& text);

// An export file being written. Texts are gathered and written in large pieces; the file
// takes the place of any earlier one at its path only when it is whole (EndExportFile), and a
// failure on the way leaves that earlier file as it was.
struct ExportFile {
  ce::ReplacingFile file;
  std::string pending;
};

// Whether an export file took its place: NotReplaced (false) when it could not be created or
// written, the earlier file then as it was; Replaced when it is in place and on disk;
// ReplacedUnflushed when it is in place but the disk did not confirm that it is kept there.
using ExportOutcome = ce::ReplacingFile::Outcome;

// Starts the file that is to replace the one at the path. False when it cannot be created.
bool BeginExportFile(ExportFile& out, const std::wstring& path);
void WriteExportText(ExportFile& out, const std::wstring& text);
// Writes what is left and puts the file in place.
ExportOutcome EndExportFile(ExportFile& out);

// Writes a whole export: the format's head, one block per record in order, its tail.
ExportOutcome WriteRecordsExport(const std::wstring& path, ExportFormat format,
                                 const ModuleScreenParams& module, const std::vector<RecordValues>& records);

}  // namespace qv
