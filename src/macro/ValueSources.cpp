#include "macro/ValueSources.h"
#include "state/Session.h"
#include "state/Settings.h"

// The plot objects are not built yet: until they are, their values read as
// the state of a program that has none.
namespace valuesource {

QString currentObjectName() { return {}; }
QString snapshotFile() { return session().snapFile; }
QString snapshotName() { return session().snapName; }
QString userStatusText() { return settings().txtUserStatus(); }

ProgramVersion programVersion() { return {3, 0, 0}; }

} // namespace valuesource
