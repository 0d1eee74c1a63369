#pragma once
// One plot object: its control and what the object instructions, the object
// events and the saved plot keep of it. Positions are percent of the object
// area (Top from the top), kept as numbers: the control's pixels follow them
// at every layout, never the other way round.
#include "shared/Origin.h"
#include "shared/Value.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

// The origin of the items a list or drop-down holds: the items themselves
// are its control's, and change only together with this (objects/ListItems.h),
// each change by the rule of every store. An item the person picks is that
// work's text as much as the person's.
class ItemsOrigin {
public:
    operator const OriginRef&() const { return origin_; }
    // Items added to those held, by the work running now: the list holds
    // the texts of both.
    void added() { origin_ = weakerOrigin(origin_, workOrigin()); }
    // The items held replaced by the work running now; changed: they are
    // not the items held before.
    void replaced(bool changed) { keepWrittenOrigin(origin_, workOrigin(), changed); }
    // No item is left.
    void emptied() { origin_.reset(); }

private:
    OriginRef origin_;
};

struct ObjRec {
    QPointer<QObject> Ctl;  // the control on the object area; null for none
    KeptText Code;          // action text: "(ER)" separates lines, "(ME)" stands for Name
    // Put into lines by "(ME)" and "(OBJ)": it keeps the origin of the work
    // that named the object.
    Tagged<QString> Name;
    float Lim1 = 0, Lim2 = 0, Lim3 = 0, Lim4 = 0;
    QString Extra;
    QString ImagePath;
    std::int16_t FontSize = 0; // the size at a main window 800 pixels wide
    QString CurImage;
    // What a line reads back as "(Name)", with the origin of the work that
    // wrote it last: a click or a typed value is the person's own.
    Tagged<::Value> Value;
    ::Value Parm2, Parm3, Parm4, Parm5, Parm6;
    float Top = 0, Width = 0, Left = 0, Height = 0;
    QString OType;          // "POBJ:" and the type keyword, or "POCX:" and a plug-in's keyword
    KeptText UpdateText;    // what UPDATE applies to the object
    // The weakest work that made the object or changed it by a member: what
    // its control shows (caption, text, font, tip) and the record's plain
    // texts (pictures, a small plot's channel, flags and labels) have no
    // store of their own, and one control shows what several writes gave
    // it, so they are all that work's. Set where creations and member lines
    // are applied (objects/PlotObj.cpp); a copy keeps it.
    OriginRef TextOrigin;
    ::ItemsOrigin ItemsOrigin;
    // The value becomes the item a line or the person chose from the items:
    // it is the chooser's and the items' text, the weaker of the two origins.
    void takeItem(const QString& item) { Value.assign(::Value(item), weakerOrigin(workOrigin(), ItemsOrigin)); }
};
