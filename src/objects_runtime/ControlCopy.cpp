/*
 * Copies what one object control shows onto another. Both controls are turned into widgets first,
 * and a missing widget throws "Object required" before anything changes. The two widgets must be
 * of exactly the same class. Palette, tip, font and dynamic properties then pass across, and the
 * source's widget class decides whether text, picture, check state, range or level follows.
 */
#include "objects_runtime/ControlCopy.h"
#include "core/ErrorLog.h"
#include "objects_runtime/LevelBar.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ShownText.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>

namespace {

QWidget* widgetOf(QObject* ctl) {
    QWidget* w = controlWidget(ctl);
    if (!w) throw RuntimeError("Object required");
    return w;
}

} // namespace

void copyControlLook(QObject* from, QObject* to) {
    QWidget* s = widgetOf(from);
    QWidget* d = widgetOf(to);
    // The class must match exactly, so a subclass counts as a mismatch; this is what lets every
    // cast of d below stand unchecked once the cast of s succeeds.
    if (s->metaObject() != d->metaObject()) throw RuntimeError("Type mismatch");
    d->setPalette(s->palette());
    d->setAutoFillBackground(s->autoFillBackground());
    d->setToolTip(s->toolTip());
    // Face, bold, italic and size; underline and strike-through stay off.
    QFont font = d->font();
    font.setFamily(s->font().family());
    font.setBold(s->font().bold());
    font.setItalic(s->font().italic());
    // A font sized in pixels reports a point size of -1, so in that case the destination keeps its
    // own size.
    if (s->font().pointSizeF() > 0) font.setPointSizeF(s->font().pointSizeF());
    d->setFont(font);
    // The look the controls keep as properties (back colour and style, the
    // size at 800 pixels); never the drag mode or a page's view.
    for (const QByteArray& name : s->dynamicPropertyNames()) {
        if (name == "DragMode" || name == "ControlView") continue;
        d->setProperty(name.constData(), s->property(name.constData()));
    }
    if (auto* sf = qobject_cast<QFrame*>(s)) qobject_cast<QFrame*>(d)->setFrameStyle(sf->frameStyle());
    if (auto* sl = qobject_cast<QLabel*>(s)) {
        auto* dl = qobject_cast<QLabel*>(d);
        dl->setAlignment(sl->alignment());
        dl->setWordWrap(sl->wordWrap());
        dl->setScaledContents(sl->hasScaledContents());
        // A label that shows a picture takes the picture alone; its text is copied only when it
        // has none.
        const QPixmap picture = sl->pixmap();
        if (!picture.isNull()) dl->setPixmap(picture);
        else dl->setText(sl->text());
    } else if (auto* sb = qobject_cast<QAbstractButton*>(s)) {
        auto* db = qobject_cast<QAbstractButton*>(d);
        db->setText(sb->text());
        if (qobject_cast<QCheckBox*>(s)) setControlChecked(d, controlCheckValue(s));
    } else if (auto* se = qobject_cast<QLineEdit*>(s)) {
        qobject_cast<QLineEdit*>(d)->setAlignment(se->alignment());
        qobject_cast<QLineEdit*>(d)->setText(se->text());
    } else if (auto* sp = qobject_cast<QPlainTextEdit*>(s)) {
        qobject_cast<QPlainTextEdit*>(d)->setPlainText(sp->toPlainText());
    } else if (auto* ss = qobject_cast<QSlider*>(s)) {
        auto* ds = qobject_cast<QSlider*>(d);
        ds->setRange(ss->minimum(), ss->maximum());
        ds->setValue(ss->value());
        ds->setTickInterval(ss->tickInterval());
    } else if (auto* sbar = qobject_cast<LevelBar*>(s)) {
        auto* dbar = qobject_cast<LevelBar*>(d);
        // The range moves in the order the bar accepts.
        if (sbar->Min() < dbar->Max()) {
            dbar->setMin(sbar->Min());
            dbar->setMax(sbar->Max());
        } else {
            dbar->setMax(sbar->Max());
            dbar->setMin(sbar->Min());
        }
        // The level is set after the range, so it is held against the new bounds.
        dbar->setLevel(sbar->level());
    }
    // The copy holds its text with the origin its source holds it with.
    if (const OriginText shown = shownControlText(s); shown.origin) noteShown(d, controlShownText(d), shown.origin);
}
