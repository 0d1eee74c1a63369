// Creation of plug-in objects. The line's object part names a keyword that
// only a plug-in of the program's own "Controls" folder can answer. Every
// step that can fail comes before the entry is counted, so a failed creation
// leaves neither a control nor part of an entry; its number stays used.
#include "objects/PlugInCreation.h"
#include "core/ErrorLog.h"
#include "objects/ObjectCreation.h"
#include "objects/ObjectEditorService.h"
#include "objects/PlugInHost.h"
#include "objects_runtime/PlugInControls.h"
#include "objects_runtime/POCXControl.h"
#include "shared/MacroText.h"
#include "documents/PlotFileText.h"

using macrotext::trimBlanks;

namespace {

// The object part upper-cased, every "_OBJ" taken out, blanks trimmed; empty
// when what is left is no keyword.
QString keywordOf(const QString& left) {
    const QString keyword = trimBlanks(left.toUpper().remove(QStringLiteral("_OBJ")));
    return validPlugInKeyword(keyword) ? keyword : QString();
}

// A size the line gives, or the plug-in's own when the field is empty; it
// must be a number.
double sizeOf(const QString& field, const std::function<QString()>& fallback) {
    const QString text = field.isEmpty() ? fallback() : field;
    if (!isNumericText(text)) throw RuntimeError("Type mismatch");
    return textValue(text);
}

// Takes a control back out unless the creation got to its end.
class ControlGuard {
public:
    explicit ControlGuard(QObject* ctl) : ctl_(ctl) {}
    ~ControlGuard() {
        if (!kept_) unloadControl(ctl_);
    }
    ControlGuard(const ControlGuard&) = delete;
    ControlGuard& operator=(const ControlGuard&) = delete;
    QObject* get() const { return ctl_; }
    void keep() { kept_ = true; }

private:
    QPointer<QObject> ctl_;
    bool kept_ = false;
};

} // namespace

bool isPlugInLine(const QString& left) {
    const QString upper = left.toUpper();
    return upper.contains(QLatin1String("_OBJ")) || trimBlanks(upper) == QLatin1String("OCX");
}

void createPlugIn(ObjectLine& l) {
    ObjectTableState& t = objectTable();
    PlugInState& s = plugInState();
    const int n = ++t.UserCtlCount;
    if (tableFull()) return;
    if (n > kMaxPlugIns) throw RuntimeError("Subscript out of range");

    setPlugInHost(&plugInHost());
    ControlGuard ctl(loadPlugInControl(keywordOf(l.left), QStringLiteral("objc") + QString::number(n)));
    POCXControl* plugIn = plugInOf(ctl.get());
    s.UserCtl[std::size_t(n)] = ctl.get();
    s.UserCtlLoaded = true;
    setControlVisible(ctl.get(), false);
    placeControl(l, ctl.get());
    bringToFront(ctl.get());
    const double width = sizeOf(l.field(3), [&] { return plugIn->defaultWidth(); });
    const double height = sizeOf(l.field(4), [&] { return plugIn->defaultHeight(); });
    setControlWidth(ctl.get(), width);
    setControlHeight(ctl.get(), height);

    const int i = ++t.ObjCount;
    ++t.objNumber;
    ObjRec& r = t.ObjTable[std::size_t(i)];
    r = ObjRec{};
    r.Ctl = ctl.get();
    r.Name = l.member;
    r.Top = lineTop(l);
    r.Left = lineLeft(l);
    r.Width = float(width);
    r.Extra = QString::number(n);
    r.Height = float(height);
    r.OType = QStringLiteral("POCX:") + l.left.toUpper();
    ctl.keep();
    if (!t.objLock) setControlDragMode(ctl.get(), 1);
    t.ObjIndex = i;
    plugIn->init(std::int16_t(i), plugInTextFromStored(l.params));
    objectEditor().load_names();
    bringToFront(ctl.get());
    setControlVisible(ctl.get(), true);
}
