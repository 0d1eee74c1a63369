/*
 * Copies the object selected in the editor as a new control plus a new table record. Duplicate
 * checks the object and plug-in limits, builds the control through copyBuiltIn or
 * copyPlugInControl, then appends a record copied from the source, renames it, and for plug-ins
 * copies the tip and properties. Each helper unloads its half-built control when a step throws,
 * and Duplicate restores the counters and table entry it changed, so a failed copy leaves the
 * table as it was. The editor updates run only after that, and each one reports its own failure.
 */
#include "objects/Duplicate.h"
#include "shared/Steps.h"
#include "core/ErrorLog.h"
#include "core/ObjectTable.h"
#include "objects/ObjectEditorService.h"
#include "objects/PageControls.h"
#include "objects/PlotObj.h"
#include "objects_runtime/ControlCopy.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectFaces.h"
#include "objects_runtime/POCXControl.h"
#include "objects_runtime/PlugInControls.h"
#include "plot/Page.h"
#include "shared/MacroText.h"
#include "state/Session.h"
#include <QPointer>
#include <QWidget>
#include <optional>

namespace {

struct KindRow {
    const char* type;
    ControlKind kind;
};

// These types are copied by loading a fresh control of the same kind, and a type found neither
// here nor in kPageTypes cannot be copied.
const KindRow kKinds[] = {
    {"POBJ:OLABEL", ControlKind::Label},         {"POBJ:OTEXT", ControlKind::TextBox},
    {"POBJ:OSTEXT", ControlKind::StaticText},    {"POBJ:OCHECK", ControlKind::CheckBox},
    {"POBJ:OLIST", ControlKind::List},           {"POBJ:ODROP", ControlKind::DropDown},
    {"POBJ:OBUTTON", ControlKind::Button},       {"POBJ:OIMGBUT", ControlKind::ImageButton},
    {"POBJ:OIMAGE", ControlKind::Image},         {"POBJ:OHBAR", ControlKind::HBar},
    {"POBJ:OVBAR", ControlKind::VBar},           {"POBJ:OHSLIDER", ControlKind::HSlider},
    {"POBJ:OVSLIDER", ControlKind::VSlider},
};

// Kinds drawn on a page: copied as a new page with the source's look.
const char* const kPageTypes[] = {"POBJ:OBANNER", "POBJ:OPLOT", "POBJ:OMETER", "POBJ:OGAUGE"};

// The match is exact and case-sensitive on the whole type name.
std::optional<ControlKind> controlKindOf(const QString& type) {
    for (const KindRow& row : kKinds)
        if (type == QLatin1String(row.type)) return row.kind;
    return std::nullopt;
}

bool isPageType(const QString& type) {
    for (const char* t : kPageTypes)
        if (type == QLatin1String(t)) return true;
    return false;
}

void report(const QString& text) {
    session().ErrText = text;
    ErrLog();
}

// Makes a new page and carries over the source's fill, pen, font, background and scale-following
// settings. The guard lets the page be unloaded if any setter throws.
Page* copyPage(QObject* from) {
    auto* src = qobject_cast<Page*>(from);
    if (!src) throw RuntimeError("Object required");
    Page* page = loadPageControl();
    QPointer<Page> guard(page);
    try {
        copyControlLook(src, page);
        page->setFillStyle(src->FillStyle());
        page->setFillColor(src->FillColor());
        page->setForeColor(src->ForeColor());
        page->setDrawMode(src->DrawMode());
        page->setDrawWidth(src->DrawWidth());
        page->setFontName(src->Font().family());
        page->setFontBold(src->Font().bold());
        page->setFontSize(src->FontSize());
        // Only the background picture goes over, not what was drawn.
        page->setBackColor(src->BackColor());
        page->setPicture(src->Picture());
        if (followsViewFont(src)) pageFollowsViewFont(page);
    } catch (...) {
        unloadControl(guard);
        throw;
    }
    return page;
}

// The copy's control for a built-in kind, placed and shown.
QObject* copyBuiltIn(const ObjRec& source) {
    // copy stays null until a control has loaded, so the catch has nothing to unload when loading
    // itself fails.
    QPointer<QObject> copy;
    const std::optional<ControlKind> kind = controlKindOf(source.OType);
    try {
        if (kind) {
            copy = loadControl(*kind);
            copyControlLook(source.Ctl, copy);
            if (*kind == ControlKind::Button) setDefaultButton(copy);
        } else if (isPageType(source.OType)) {
            copy = copyPage(source.Ctl);
        } else {
            throw RuntimeError("Object type cannot be copied");
        }
        // The copy sits one unit below and right of the source, so a source at Top 10, Left 20
        // gives 11, 21.
        setControlTop(copy, source.Top + 1);
        setControlLeft(copy, source.Left + 1);
        setControlWidth(copy, source.Width);
        // A drop-down keeps the height its control gives it.
        if (kind != ControlKind::DropDown) setControlHeight(copy, source.Height);
        if (auto* page = qobject_cast<Page*>(copy.data()); page && qobject_cast<Page*>(source.Ctl.data())) {
            const auto* src = qobject_cast<Page*>(source.Ctl.data());
            // The source's coordinate system is copied only when it set one, and otherwise the new
            // page keeps its default scale.
            if (src->hasUserScale()) {
                page->setScaleLeft(src->ScaleLeft());
                page->setScaleTop(src->ScaleTop());
                page->setScaleWidth(src->ScaleWidth());
                page->setScaleHeight(src->ScaleHeight());
            }
        }
        bringToFront(copy);
        setControlVisible(copy, true);
    } catch (...) {
        unloadControl(copy);
        throw;
    }
    return copy;
}

// The class a plug-in object's type names: POCX:ABC_OBJ gives ABC.ABC_obj.
// The keyword a plug-in record's type names: "POCX:KNOB_OBJ" is KNOB.
QString plugInKeyword(const QString& type) {
    // Upper-casing first lets the removals also match type names written in lower case.
    QString base = type.toUpper();
    base.remove(QStringLiteral("_OBJ")).remove(QStringLiteral("POCX:"));
    return macrotext::trimBlanks(base);
}

// The control is named objc plus the number Duplicate passes, the plug-in count plus one, so it
// becomes objc4 when three exist.
QObject* copyPlugInControl(const ObjRec& source, int number) {
    // Only the keywords of the program's own plug-ins make one.
    QPointer<QObject> copy(loadPlugInControl(plugInKeyword(source.OType), QStringLiteral("objc") + QString::number(number)));
    try {
        setControlTop(copy, source.Top + 1);
        setControlLeft(copy, source.Left + 1);
        setControlHeight(copy, source.Height);
        setControlWidth(copy, source.Width);
        setControlVisible(copy, true);
        bringToFront(copy);
    } catch (...) {
        unloadControl(copy);
        throw;
    }
    return copy;
}

} // namespace

void Duplicate() {
    ObjectTableState& t = objectTable();
    // The limit is checked before anything is made.
    if (t.ObjCount >= kMaxObjects) {
        report(QStringLiteral("Maximum number of objects defined-512"));
        return;
    }
    const int index = objectEditor().selectedObject();
    // The selection must be an existing entry, counted from 1, whose control is still loaded.
    if (index < 1 || index > t.ObjCount || !objectAt(index).Ctl) {
        report(QStringLiteral("Duplicate: no object to copy"));
        return;
    }
    t.ObjIndex = index;
    // The record is taken by value, so the new record starts from the source as it stood before
    // any change below.
    const ObjRec source = objectAt(index);
    // Plug-in types end in OBJ, as in POCX:KNOB_OBJ.
    const bool plugIn = source.OType.endsWith(QLatin1String("OBJ"));
    if (plugIn && t.UserCtlCount >= kMaxPlugIns) {
        report(QStringLiteral("Maximum number of plug-in controls defined-100"));
        return;
    }

    // These are saved so that the catch can put both counters back.
    const int userCount = t.UserCtlCount;
    const int number = t.objNumber;
    QPointer<QObject> copy;
    int entry = 0;
    try {
        if (plugIn) copy = copyPlugInControl(source, userCount + 1);
        else copy = copyBuiltIn(source);
        // The plug-in is counted only once its control exists.
        if (plugIn) t.UserCtlCount = userCount + 1;
        // entry stays 0 until the record is appended, which tells the catch whether there is a
        // record to remove.
        entry = ++t.ObjCount;
        ObjRec& r = objectAt(entry);
        r = source;
        r.Ctl = copy;
        // A name another object bears is never given again: lines meant for
        // that object would act on the copy as well.
        const Tagged<QString>::Read sourceName = source.Name.withOrigin();
        // The new record is already counted in the table, so a match count above 1 means another
        // object bears the name. For a source named Pump with objNumber 3 while Pump_4 exists,
        // Pump_4 matches twice and Pump_5 is taken.
        do {
            r.Name.assign(sourceName.value + u'_' + QString::number(++t.objNumber), joinedOrigin(sourceName.origin));
        } while (selectObjects(r.Name.withOrigin().value, false).size() > 1);
        // A source named as long as a name may be gives a copy's name longer
        // than that, which the lines could not name and a saved plot not
        // make again: the copy is refused as such a creation is.
        if (const QString why = unreachableName(r.Name.withOrigin().value); !why.isEmpty()) throw RuntimeError(why);
        r.Top = source.Top + 1;
        r.Left = source.Left + 1;
        if (plugIn) {
            // Extra holds the plug-in count just raised.
            r.Extra = QString::number(t.UserCtlCount);
            POCXControl* from = plugInOf(source.Ctl);
            POCXControl* to = plugInOf(copy);
            if (!from || !to) throw RuntimeError("Object required");
            // The copied control is told its own table entry.
            to->setcontrolnum(std::int16_t(entry));
            to->setcontroltip(from->getcontroltip());
            const int last = from->GetControlPropNumber();
            // Properties are numbered from 0 to last inclusive, and each one is copied by its
            // name.
            for (int k = 0; k <= last; ++k) {
                const QString name = from->GetControlPropName(std::int16_t(k));
                to->setcontrolprop(name, from->getcontrolprop(name));
            }
        }
        // A copy is dragged like every object made while unlocked.
        if (!t.objLock) setControlDragMode(copy, 1);
        // Meters and gauges are drawn again from the new record.
        if (source.OType == QLatin1String("POBJ:OMETER")) meterUpdate(entry);
        else if (source.OType == QLatin1String("POBJ:OGAUGE")) gaugeUpdate(entry);
    } catch (const std::exception& e) {
        // The record is cleared only while it is still the last entry, and objNumber goes back so
        // the names tried are used again.
        if (entry > 0 && entry == t.ObjCount) {
            objectAt(entry) = ObjRec{};
            --t.ObjCount;
            t.objNumber = number;
        }
        t.UserCtlCount = userCount;
        unloadControl(copy);
        report(QStringLiteral("Duplicate failed: ") + QString::fromUtf8(e.what()));
        return;
    }

    // The copy is whole; what the editor does with it can no longer undo it.
    const auto editorStep = [](const std::function<void()>& step) {
        // A failing editor step is reported and the next one still runs, while the copy stays in
        // the table.
        tryStep(step, [](const std::exception& e) { report(QString::fromUtf8(e.what())); });
    };
    editorStep([] { objectEditor().load_names(); });
    editorStep([&] { objectEditor().selectObject(entry); });
    session().addRaw(QStringLiteral("!REFR"), kFalse);
    editorStep([] { objectEditor().focusNameBox(); });
}
