#pragma once
// The file-access guard: the one yes-or-no test asked before a file whose
// name comes from a line, a macro or the controller is created, changed, cut
// down or deleted. Names are read as Linux paths: a full path starts with
// "/"; anything else is relative to the caller's folder and may not climb out
// of it (no "..", no symbolic link pointing elsewhere). Backslashes, as older
// macros write them, count as separators.
#include <QString>

// True when the named file may be used; shows its own message boxes. Refuses
// restricted file types and wildcards ("Access denied"), relative names that
// leave folder and the program's own settings (isProgramSettings); a full
// path outside folder needs the user's Yes while "Security Request" is
// checked.
bool CheckKill(const QString& killstr, const QString& folder);
// The same against the documents folder's Data folder, where the logs live.
bool CheckKill(const QString& killstr);

// The full path a name stands for: a relative name inside folder, a full path
// as it stands (cleaned). Empty for an empty name, for a relative name that
// would leave folder and for the program's own settings.
QString pathInFolder(const QString& folder, const QString& name);

// Whether path is one of the program's settings files or lies in the folder
// it keeps beside them (the record of the person's own plots and its key),
// once symbolic links are resolved. No name from a line, a macro, the
// controller or a plot file reaches them, whatever the person answers: a
// file let write them once could make itself trusted for good.
bool isProgramSettings(const QString& path);

// True when path lies strictly inside folder once symbolic links are resolved
// (the parts of path that do not exist yet are taken as written).
bool isInsideFolder(const QString& folder, const QString& path);

// True when the name's extension is one of the program types the guard never
// lets a line touch, or the name holds a wildcard.
bool isRestrictedName(const QString& name);

// True when the name is a full path (it starts with "/" or a backslash).
bool isFullPath(const QString& name);

// Where the name's last folder separator stands, "/" or the backslash older
// macros write; -1 when it has none.
qsizetype lastSeparator(const QString& name);

// Records that the person chose this file (a dialog, the command line), so
// that lines and plot files may name it wherever it lies.
void allowChosenFile(const QString& path);

// The file a picture or sound name from a line, a macro or a plot file
// stands for: a relative name inside folder (empty when it would leave it);
// a full path only when it lies inside the program's folder or the documents
// folder or the person chose it (empty otherwise).
QString pathFromLine(const QString& folder, const QString& name);
// The same for a name that carries the date and time to keep every file:
// when that file stands already (written within the same second), the name
// takes "_2", "_3", ... before its extension.
QString datedPathFromLine(const QString& folder, const QString& name, const QString& extension);
