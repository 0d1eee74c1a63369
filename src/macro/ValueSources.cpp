#include "macro/ValueSources.h"
#include "core/Forms.h"
#include "core/frmMain.h"

// The plot objects and the status box are not built yet: until
// they are, each of these reads as the state of a program that has none.
namespace valuesource {

QString currentObjectName() { return {}; }
QString snapshotFile() { return MainForm().snapFile; }
QString snapshotName() { return MainForm().snapName; }
QString userStatusText() { return {}; }

ProgramVersion programVersion() { return {3, 0, 0}; }

} // namespace valuesource
