#include "macro/ValueSources.h"
#include "state/Session.h"
#include "state/Settings.h"

// Values kept elsewhere, each read through one small function.
namespace valuesource {

QString currentObjectName() { return session().CurObjName; }
QString snapshotFile() { return session().snapFile; }
QString snapshotName() { return session().snapName; }
QString userStatusText() { return settings().txtUserStatus(); }

ProgramVersion programVersion() { return {3, 0, 0}; }

} // namespace valuesource
