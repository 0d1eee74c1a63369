#include "macro/ValueSources.h"
#include "state/Session.h"
#include "state/Settings.h"

// Values kept elsewhere, each read through one small function.
namespace valuesource {

OriginText currentObjectName() { return session().CurObjName.text(); }
QString snapshotFile() { return session().snapFile; }
QString snapshotName() { return session().snapName; }
OriginText userStatusText() { return {settings().txtUserStatus(), session().userStatusOrigin}; }
void setUserStatusText(const QString& text) {
    settings().txtUserStatus.set(text);
    session().userStatusOrigin = workOrigin();
}

ProgramVersion programVersion() { return {3, 0, 0}; }

} // namespace valuesource
