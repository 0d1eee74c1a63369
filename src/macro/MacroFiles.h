#pragma once
// Where a macro name points, and reading macro files. A name from a line is
// taken inside the program's macro folder and may not climb out of it; a full
// path is read only inside the program's macro folder or the documents
// folder, or when the person at the screen chose that file (a dialog, the
// command line). Backslashes, as older macros write them, count as separators.
#include <QString>
#include <optional>

// The program's macro folder, ending in the separator.
QString programMacroFolder();

// A file dialog's start, returned as it is. When it lies in the documents'
// macro folder, where the person's macros are saved, that folder is made if
// it is missing: the program only names it when it starts, and a dialog
// that starts in a missing folder opens in the working folder, the
// program's own.
QString startInMadeFolder(const QString& start);

// True when the name is a full path (it starts with a separator).
bool isFullMacroPath(const QString& name);

// The full path a macro name from a line stands for: a relative name inside
// the program's macro folder, a full path cleaned. Empty when a relative name
// would leave the folder.
QString macroPathFromLine(const QString& name);

// Records that the person chose this file, so it may be read wherever it
// lies. The extension ".zmc" or ".txt" does not matter.
void allowMacroFile(const QString& path);

// True when the file may be read as a macro, list or button file.
bool macroFileAllowed(const QString& fullPath);

// The file as it is on disk: when the exact name is missing but the folder
// holds one that differs only in letter case, that one (macros are written
// for a file system that ignores case).
QString existingFile(const QString& path);

// The whole text of a file, or nothing when it cannot be read.
std::optional<QString> readTextFile(const QString& path);
