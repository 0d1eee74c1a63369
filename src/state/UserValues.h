#pragma once
// User values kept between runs ("!SREG", read back by "!GREG" and the
// "GREG;" named value). Each is stored with the mark of the plot file whose
// work stored it, as button codes and saved set-ups are (state/WorkOrigin.h):
// after a restart it comes back as that file's work.
#include "shared/Origin.h"
#include <QString>

// Stores value under key as the work running now; false when the settings
// file could not be written.
bool storeUserValue(const QString& key, const QString& value);
// The value stored under key (defaultValue where there is none), with the
// origin its mark gives.
OriginText storedUserValue(const QString& key, const QString& defaultValue);
