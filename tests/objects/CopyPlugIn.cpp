/*
 * Records each property set as a call and answers -1 every time.
 */
#include "CopyPlugIn.h"

std::int16_t CopyPlugIn::setcontrolprop(const QString& n, const QString& v) {
    calls << "prop " + n + "=" + v;
    return -1;
}
