/*
 * Changes the items of a list control and records in ItemsOrigin how they changed. Adding and
 * inserting mark an addition, replacing tells whether the new items differ, and clearing marks the
 * list emptied.
 */
#include "objects/ListItems.h"
#include "objects_runtime/ObjectControls.h"

namespace {
QStringList itemsOf(QObject* ctl) {
    QStringList items;
    const int count = controlItemCount(ctl);
    for (int i = 0; i < count; ++i) items << controlItemText(ctl, i);
    return items;
}
} // namespace

void addItem(ObjRec& r, const QString& item) {
    addControlItem(r.Ctl, item);
    r.ItemsOrigin.added();
}

void insertItem(ObjRec& r, int at, const QString& item) {
    insertControlItem(r.Ctl, at, item);
    r.ItemsOrigin.added();
}

void replaceItems(ObjRec& r, const QStringList& items) { replaceItems(r.Ctl, r.ItemsOrigin, items); }

void replaceItems(QObject* ctl, ItemsOrigin& origin, const QStringList& items) {
    // The items are compared before clearing, so replacing them with the same list is reported as
    // no change.
    const bool changed = itemsOf(ctl) != items;
    clearControlItems(ctl);
    for (const QString& item : items) addControlItem(ctl, item);
    origin.replaced(changed);
}

void clearItems(ObjRec& r) {
    clearControlItems(r.Ctl);
    r.ItemsOrigin.emptied();
}
