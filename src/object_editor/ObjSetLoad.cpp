// Loading an object into the editor: the selector moves to its row, the
// object-independent boxes are refreshed, and the object's position, size,
// visibility, texts and property list are shown.
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "macro/MacroValues.h"
#include "object_editor/EditorText.h"
#include "object_editor/frmObjSet.h"
#include "objects_runtime/ShownText.h"
#include "objects_runtime/ControlReadBack.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/POCXControl.h"
#include "core/ErrorLog.h"
#include "state/Session.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QColor kBuiltInColour(255, 255, 0); // the property list of a built-in type
const QColor kPlugInColour(0, 255, 0);    // that of a control plug-in

// The properties the list offers for each built-in type, in their order.
const QStringList& propertyNames(const QString& type) {
    static const QStringList meter{"Scale Min.", "Scale Max.", "Alarm Min.", "Alarm Max."};
    static const QStringList text{"Text", "Font", "Text Color", "Back Color"};
    static const QStringList slider{"Min", "Max", "Value"};
    static const QStringList bar{"Max", "Value"};
    static const QHash<QString, QStringList> table{
        {"POBJ:OMETER", meter},
        {"POBJ:OGAUGE", meter},
        {"POBJ:OPLOT", {"YMin", "YMax", "XMin", "XMax", "YLabel", "XLabel", "Channel", "Redraw", "Grid"}},
        {"POBJ:OTEXT", text},
        {"POBJ:OSTEXT", text + QStringList{"Add", "Clear"}},
        {"POBJ:OLABEL", text + QStringList{"Border"}},
        {"POBJ:OBANNER", text + QStringList{"Speed"}},
        {"POBJ:OBUTTON", {"Text", "Font"}},
        // "Text " is a property of its own, beside the "Text" of the others.
        {"POBJ:OCHECK", {"Value", "Text ", "Font", "Text Color", "Back Color"}},
        {"POBJ:OLIST", {"Add", "Font", "Remove", "Clear", "Index", "Count"}},
        {"POBJ:ODROP", {"Add", "Font", "Clear"}},
        {"POBJ:OHSLIDER", slider},
        {"POBJ:OVSLIDER", slider},
        {"POBJ:OHBAR", bar},
        {"POBJ:OVBAR", bar},
        {"POBJ:OIMAGE", {"Image", "Border", "Clear"}},
        {"POBJ:OIMGBUT", {"Image0", "Image1", "Value", "Border", "Clear"}},
    };
    static const QStringList none;
    const auto found = table.constFind(type);
    return found == table.constEnd() ? none : *found;
}

void paintBase(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

// The object's control; a record that never got one fails the step that needs it.
QObject* liveControl(const ObjRec& r) {
    if (!r.Ctl) throw RuntimeError(QStringLiteral("Object variable not set"));
    return r.Ctl.data();
}

// A kept text as its box shows it: the macro folder in place of "(PATH)",
// which is then the folder's text as much as the kept one's.
OriginText withMacroFolder(QString text, const OriginRef& origin) {
    if (!text.contains(QLatin1String("(PATH)"))) return {std::move(text), origin};
    QString name = QStringLiteral("PATH");
    const OriginText folder = namedValue(name);
    return {text.replace(QStringLiteral("(PATH)"), folder.text), weakerOrigin(origin, folder.origin)};
}

void letEventsRun() { QCoreApplication::processEvents(); }

} // namespace

void frmObjSet::Load_object(int indexnum) {
    ObjectTableState& t = objectTable();
    FrmObjOCX->hide();
    if (indexnum != 0) t.ObjIndex = indexnum;
    // An edit still waiting goes to the object that was being edited first.
    const int index = t.ObjIndex;
    if (editPending != kFalse) editorStep([&] { OK_Click(); });
    editPending = kFalse;
    t.ObjIndex = index;

    for (QWidget* editor : std::initializer_list<QWidget*>{chkObjCheck, txtObjText, cboObjList, cboObjListOnly,
                                                           txtSpecialObj, cmdCallSpecial, picObj, imgObj})
        editor->hide();
    // The selector moves without a pick of its own.
    editorLoading = kTrue;
    letEventsRun();
    const int row = t.ObjIndex + kRowOffset;
    if (drpObjects->count() > kFixedRows && row >= 0 && row < drpObjects->count()) drpObjects->setCurrentIndex(row);
    editorLoading = kFalse;
    letEventsRun();

    const Globals& g = G();
    const std::pair<QPlainTextEdit*, const KeptText*> codes[] = {{txtBackCode, &g.oBackCode},
                                                                 {txtoAnalogCode, &g.oAnalogCode},
                                                                 {txtDigitalCode, &g.oDigitalCode},
                                                                 {txtoDblClickCode, &g.oDblClickCode},
                                                                 {txtoMessageCode, &g.oMessageCode}};
    for (const auto& [box, code] : codes) showKept(box, *code, codeShown);
    setListColour(kBuiltInColour);
    editorStep([&] { showPageOf(drpObjects->currentText()); });
    const Session& s = session();
    txtPPERX->setText(numberText(s.PPerX));
    txtPPERY->setText(numberText(s.PPerY));
    showTimers();

    // Only an entry that holds an object is read; any other index ends here.
    const int entry = t.ObjIndex;
    if (entry < 1 || entry > t.ObjCount || entry > kMaxObjects) return;
    loadObjectFields(entry);
    loadPropertyList(entry);

    editorLoading = kFalse;
    if (drpProps->count() > 0) {
        if (drpProps->currentRow() == 0) editorStep([&] { drpProps_Click(); });
        else drpProps->setCurrentRow(0);
    }
    letEventsRun();
    txtObj[0]->setFocus();
}

void frmObjSet::loadObjectFields(int index) {
    ObjRec& r = objectAt(index);
    // The live control's place, as the program keeps it: the control's
    // pixels are laid out from these numbers, and would give them back rounded.
    shownControl_ = r.Ctl;
    boxesShowControl_ = !r.Ctl.isNull();
    // Each box notes what it was filled with: an apply writes back only the
    // boxes the person changed since (applyEdits).
    auto number = [](QLineEdit* box, double n) {
        showWithOrigin(box, OriginText::programMade(formatNumber(n, QStringLiteral("0.0"))));
    };
    editorStep([&] {
        liveControl(r);
        number(txtObj[0], r.Left);
        number(txtObj[1], 100 - r.Top);
    });
    number(txtObj[2], r.Width);
    number(txtObj[3], r.Height);
    editorStep([&] { showVisible(controlVisible(liveControl(r))); });
    editorStep([&] { showWithOrigin(txtObjUpdate, withMacroFolder(r.UpdateText.text, r.UpdateText.origin)); });
    editorStep([&] { showWithOrigin(txtObjCode, withMacroFolder(codeShown(r.Code.text), r.Code.origin)); });
    showWithOrigin(txtObjName, r.Name.text());
    // A tip is shown on the object, never run: it carries no origin.
    editorStep([&] { showWithOrigin(txtTT, {readControl(liveControl(r)).toolTip, nullptr}); });
    txtObjCode->show();
    Label1->show();
}

void frmObjSet::loadPropertyList(int index) {
    ObjRec& r = objectAt(index);
    const QString& type = r.OType;
    // A button's value becomes its caption, as the work that gave the
    // caption wrote it.
    if (type == QLatin1String("POBJ:OBUTTON"))
        editorStep([&] {
            QObject* button = liveControl(r);
            r.Value.assign(::Value(readControl(button).caption), shownControlText(button).origin);
        });
    if (type == QLatin1String("POBJ:OLIST") || type == QLatin1String("POBJ:ODROP"))
        editorStep([&] { setControlEnabled(liveControl(r), true); });
    FrmObjOCX->show();
    drpProps->clear();
    drpProps->addItems(propertyNames(type));
    if (type.endsWith(QLatin1String("OBJ"))) {
        setListColour(kPlugInColour);
        editorStep([&] { loadPlugInNames(liveControl(r)); });
    }
}

void frmObjSet::loadPlugInNames(QObject* ctl) {
    POCXControl* plugIn = plugInOf(ctl);
    if (!plugIn) throw RuntimeError(QStringLiteral("Object doesn't support this property or method"));
    // A name the plug-in leaves empty is no property; the names gathered
    // before a call that fails stay listed.
    const std::int16_t last = plugIn->GetControlPropNumber();
    for (std::int16_t i = 0; i <= last; ++i) {
        const QString name = plugIn->GetControlPropName(i);
        if (!name.isEmpty()) drpProps->addItem(name);
        if (i == INT16_MAX) break;
    }
}

void frmObjSet::setListColour(const QColor& colour) {
    paintBase(drpProps, colour);
    paintBase(txtobjectTip, colour);
}
