#pragma once
// The items of a list or drop-down, changed together with their origin
// (ObjRec::ItemsOrigin): every line, creation and command that gives or takes
// items goes through here, so the items never change without it.
#include "shared/ObjRec.h"
#include <QString>
#include <QStringList>

// Adds item after the last one; insertItem puts it before position at
// (counted from 0).
void addItem(ObjRec& r, const QString& item);
void insertItem(ObjRec& r, int at, const QString& item);
// The items held replaced by items; also for a control whose record is
// still being made.
void replaceItems(ObjRec& r, const QStringList& items);
void replaceItems(QObject* ctl, ItemsOrigin& origin, const QStringList& items);
// No item left.
void clearItems(ObjRec& r);
