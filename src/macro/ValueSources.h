#pragma once
// Values the named values read from rooms that do not keep them yet. Each is
// one small function, so that the room that comes to own the value changes
// one body here and nothing else.
#include "shared/Origin.h"
#include <QString>

namespace valuesource {

// The name of the object whose action text is running.
OriginText currentObjectName();
// Path and file name of the last snapshot.
OriginText snapshotFile();
OriginText snapshotName();
// The text of the main window's user status box.
OriginText userStatusText();
// Sets it as the work running now: every writer goes through here.
void setUserStatusText(const QString& text);

struct ProgramVersion {
    int major = 0, minor = 0, revision = 0;
};
ProgramVersion programVersion();

} // namespace valuesource
