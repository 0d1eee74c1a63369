#pragma once
// The entries of the configuration window's fixed link lists, in the order
// the boxes list them: a list setting holds a position in one of these.
#include <QString>
#include <QStringList>

inline const QStringList& cboBitsEntries() {
    static const QStringList entries = {"4", "5", "6", "7", "8"};
    return entries;
}
inline const QStringList& cboParityEntries() {
    static const QStringList entries = {"N", "E", "O"};
    return entries;
}
inline const QStringList& cboStopBitsEntries() {
    static const QStringList entries = {"1", "1.5", "2"};
    return entries;
}
