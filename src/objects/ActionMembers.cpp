// Action texts and update texts of objects, running them, the focus,
// removing objects and JPEG pictures of single objects.
#include "objects/ActionMembers.h"
#include "core/ErrorLog.h"
#include "core/FileGuard.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "documents/Snapshot.h"
#include "objects/ObjectCreation.h"
#include "objects/ObjectEdits.h"
#include "objects/ObjectEditorService.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectEvents.h"
#include "platform/Clock.h"
#include "plot/SmallPlotGrid.h"
#include "shared/MacroText.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"

namespace {

void reportNoObject(const ObjectLine& l) {
    session().ErrText = QStringLiteral(" Plot Object ") + l.left + QStringLiteral(" not defined");
    ErrLog();
}

// What CODE, UPDATE and TIP store: the parameter text as written, so a text
// that itself holds a "!POBJ" line for the same object keeps it whole.
QString valueText(const QString& data) {
    const qsizetype eq = data.indexOf(u'=');
    return eq < 0 ? QString() : data.mid(eq + 1);
}

// Where a pseudo-object keeps its action text; none for any other name.
KeptText* pseudoObjectCode(const QString& left) {
    Globals& g = G();
    const QString key = left.toUpper();
    if (key == QLatin1String("OTIMER1")) return &g.PTimerTag[1];
    if (key == QLatin1String("OTIMER0")) return &g.PTimerTag[0];
    if (key == QLatin1String("OBACK")) return &g.oBackCode;
    if (key == QLatin1String("OANALOG")) return &g.oAnalogCode;
    if (key == QLatin1String("ODIGITAL")) return &g.oDigitalCode;
    if (key == QLatin1String("OMESSAGE")) return &g.oMessageCode;
    if (key == QLatin1String("ODBLCLICK")) return &g.oDblClickCode;
    if (key == QLatin1String("ORESET")) return &g.oResetCode;
    return nullptr;
}

void code(ObjectLine& l) {
    const QString text = valueText(QString(l.Data).replace(QStringLiteral("(;)"), QStringLiteral("(ER)")));
    // Kept with the origin of the work that gives it, so whatever fires it
    // later runs it as that work.
    if (KeptText* pseudo = pseudoObjectCode(l.left)) {
        *pseudo = keptAsWork(text);
        l.handled = true;
    }
    for (int i : selectObjects(l.left, true)) {
        objectAt(i).Code = keptAsWork(text);
        l.handled = true;
    }
}

void update(ObjectLine& l) {
    const QString text = valueText(l.Data);
    for (int i : selectObjects(l.left, true)) {
        objectAt(i).UpdateText = keptAsWork(text);
        l.handled = true;
    }
}

// Each text goes in front of the one queued before it, so the last object
// selected runs first.
void run(ObjectLine& l) {
    const std::vector<int> chosen = selectObjects(l.left, true);
    for (int i : chosen) {
        const ObjRec& r = objectAt(i);
        const QString text = macrotext::replaceAllNoCase(r.Code.text, QStringLiteral("(ER)"), QStringLiteral("\r"));
        const KeptText code = withMeAs({text, r.Code.origin}, r.Name.text(), Qt::CaseInsensitive);
        noteObjectTrigger(r, SetOff::Line);
        session().addRaw(code.text, kFalse, code.origin);
        l.handled = true;
    }
    if (chosen.empty()) reportNoObject(l);
}

void setFocus(ObjectLine& l) {
    for (int i : selectObjects(l.left, false)) {
        setControlFocus(objectAt(i).Ctl);
        l.handled = true;
    }
}

void deleteObjects(ObjectLine& l) {
    const std::vector<int> chosen = selectObjects(l.left, true);
    int removed = 0;
    for (int i : chosen) {
        removeObjectEntry(i - removed);
        ++removed;
        l.handled = true;
    }
    if (removed > 0) l.step([] { objectEditor().load_names(); });
}

QString snapSuffix() {
    if (!settings().chkAppendDT()) return QStringLiteral(".jpg");
    const QDateTime now = appClock().now();
    return formatDateTime(now, QStringLiteral("mm-dd")) + QStringLiteral("_at_") +
           formatDateTime(now, QStringLiteral("hh-nn-ss")) + QStringLiteral(".jpg");
}

// The picture of the first object selected, as a JPEG file in the Snapshots
// folder (or at a full path the person chose). snapFile and the panel change
// only when the file was written.
void snap(ObjectLine& l) {
    const std::vector<int> chosen = selectObjects(l.left, true);
    if (chosen.empty()) return;
    const ObjRec& r = objectAt(chosen.front());
    Session& s = session();
    s.ErrText = QStringLiteral("Object Snapshot error occured");
    const QString tail = snapSuffix();
    const QImage picture = controlImage(r.Ctl);
    // Named by the line, or after the object, with the origin of either.
    const OriginText base = l.field(1).isEmpty() ? r.Name.text() : OriginText{l.field(1), workOrigin()};
    // Pictures with the date and time taken within one second each keep
    // their own file.
    const QString path = settings().chkAppendDT()
                             ? datedPathFromLine(G().SnapPath, base.text + tail.chopped(4), tail.right(4))
                             : pathFromLine(G().SnapPath, base.text + tail);
    if (path.isEmpty()) {
        s.ErrText = QStringLiteral("Snapshot name not allowed: ") + base.text + tail;
        throw RuntimeError(s.ErrText);
    }
    bool written = false;
    try {
        written = writeSnapshotJpeg(picture, path);
    } catch (const RuntimeError&) {
        written = false;
    }
    l.handled = true;
    if (!written) {
        s.ErrText = QStringLiteral("Failed to save the picture to the file: '") + path + QStringLiteral("'");
        ErrLog();
        return;
    }
    QString folder = G().SnapPath;
    if (!folder.endsWith(u'/')) folder += u'/';
    s.snapFile.assign(path.startsWith(folder) ? path.mid(folder.size()) : path, joinedOrigin(base.origin));
    s.objPicName = path.mid(path.lastIndexOf(u'/') + 1);
    // A long path shows cut in the status line: the log window keeps it whole.
    engineView().logEntry(path);
    engineView().statusMessage(path);
}

} // namespace

void registerActionMembers() {
    registerObjectMember(QStringLiteral("CODE"), code);
    registerObjectMember(QStringLiteral("UPDATE"), update);
    registerObjectMember(QStringLiteral("RUN"), run);
    registerObjectMember(QStringLiteral("SF"), setFocus);
    registerObjectMember(QStringLiteral("DELETE"), deleteObjects);
    registerObjectMember(QStringLiteral("SNAP"), snap, Reach::Outside);
}
