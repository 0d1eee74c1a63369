/*
 * Records each offered property and answers -1 for a known name, in any case, else 0.
 */
#include "FakePlugIn.h"

std::int16_t FakePlugIn::setcontrolprop(const QString& name, const QString& value) {
    offered.emplace_back(name, value);
    return known_.contains(name, Qt::CaseInsensitive) ? -1 : 0;
}
