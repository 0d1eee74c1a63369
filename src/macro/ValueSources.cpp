#include "macro/ValueSources.h"
#include "state/Session.h"
#include "state/Settings.h"

// Values kept elsewhere, each read through one small function.
namespace valuesource {

OriginText currentObjectName() { return session().CurObjName.text(); }
OriginText snapshotFile() { return session().snapFile.text(); }
OriginText snapshotName() { return session().snapName.text(); }
OriginText userStatusText() { return settings().txtUserStatus.text(); }
void setUserStatusText(const QString& text) { settings().txtUserStatus.set(text); }

ProgramVersion programVersion() { return {3, 0, 0}; }

} // namespace valuesource
