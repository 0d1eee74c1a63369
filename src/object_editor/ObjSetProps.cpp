// The property list: a pick shows the picked property's value editor with the
// property's current value, and its tip.
#include "core/FieldSplit.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "macro/MacroValues.h"
#include "object_editor/EditorText.h"
#include "object_editor/frmObjSet.h"
#include "objects_runtime/ControlReadBack.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/POCXControl.h"
#include "shared/Colors.h"
#include "core/ErrorLog.h"
#include "state/Session.h"
#include "state/QueueText.h"
#include "objects_runtime/ShownText.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Throws instead of returning null, so the step that needed the control stops at this point.
QObject* controlOf(const ObjRec& r) {
    if (!r.Ctl) throw RuntimeError(QStringLiteral("Object variable not set"));
    return r.Ctl.data();
}

// Throws when the control is not a plug-in.
POCXControl* plugInControl(const ObjRec& r) {
    POCXControl* plugIn = plugInOf(controlOf(r));
    if (!plugIn) throw RuntimeError(QStringLiteral("Object doesn't support this property or method"));
    return plugIn;
}

// Object types whose properties go through the text branch of showBuiltInProperty, which reads
// font, caption and colours from the control itself.
const QStringList& textFamily() {
    static const QStringList types{"POBJ:OTEXT",   "POBJ:OSTEXT", "POBJ:OLABEL", "POBJ:OBUTTON",
                                   "POBJ:OBANNER", "POBJ:OCHECK", "POBJ:OLIST",  "POBJ:ODROP"};
    return types;
}

const QStringList& sliderFamily() {
    static const QStringList types{"POBJ:OHSLIDER", "POBJ:OVSLIDER", "POBJ:OHBAR", "POBJ:OVBAR"};
    return types;
}

QString onOff(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// Every occurrence of the program's media folder, case ignored.
QString withoutMediaFolderAnyCase(QString path) {
    // macValues takes the name by reference, so it is held in a variable. Every occurrence of that
    // value followed by "Media/" is removed, regardless of case.
    QString name = QStringLiteral("APATH");
    return path.remove(macValues(name) + QStringLiteral("Media/"), Qt::CaseInsensitive);
}

} // namespace

QString frmObjSet::selectorTypePart() const {
    const QString row = drpObjects->currentText();
    // The type keyword holds no "--"; the name before it may.
    const int dashes = row.lastIndexOf(QLatin1String("--"));
    // "Gauge -- OGAUGE" gives "OGAUGE", and "a--b -- OMETER" still gives "OMETER" because the last
    // "--" is used. A row with no "--" gives an empty string, which matches no type branch.
    return dashes < 0 ? QString() : row.mid(dashes + 2).trimmed();
}

// Decided from the selector's text; drpProps_Click instead decides from the record's OType.
bool frmObjSet::plugInRow() const { return drpObjects->currentText().endsWith(QLatin1String("OBJ")); }

void frmObjSet::paintBox(QWidget* box, const QColor& colour) {
    QPalette p = box->palette();
    // For line edits the Base role is the background behind the text.
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

// Clears the editing state left by the previous property, hides every editor, and then lets the
// built-in and plug-in passes each show the one editor their property needs.
void frmObjSet::drpProps_Click() {
    paintBox(txtSpecialObj, Qt::white);
    initialValue.clear();
    chkAutoSet->setChecked(true);
    valueEdited = kFalse;
    // A value that could not be applied belonged to the property picked
    // before: the next apply must not send it as this one's.
    commitValue = kNoCommit;
    // Both boxes go back to Arial here; txtSpecialObj then gets a 10-point Arial below, which the
    // Font property replaces with the control's own font.
    for (QLineEdit* box : {txtObjText, txtSpecialObj}) {
        QFont f = box->font();
        f.setFamily(QStringLiteral("Arial"));
        box->setFont(f);
        // What the box showed for the property before is not this one's.
        noteShown(box, QString(), nullptr);
    }
    // A new pick takes its own initial value at the next focus.
    lastFocusKeyText_.clear();
    lastFocusKeySpecial_.clear();
    editorStep([&] { session().CurObjName = QString::number(objectTable().ObjIndex); });
    editorStep([&] { pickedProperty = drpProps->currentItem() ? drpProps->currentItem()->text() : QString(); });
    for (QWidget* editor : std::initializer_list<QWidget*>{chkObjCheck, txtObjText, cboObjList, cboObjListOnly,
                                                           txtSpecialObj, cmdCallSpecial, picObj, imgObj})
        editor->hide();
    QFont special(QStringLiteral("Arial"));
    special.setPointSizeF(10);
    txtSpecialObj->setFont(special);

    editorStep([&] { showBuiltInProperty(); });
    editorStep([&] {
        const ObjectTableState& t = objectTable();
        // objectAt is only reached for an index from 1 to kMaxObjects.
        if (t.ObjIndex < 1 || t.ObjIndex > kMaxObjects) return;
        if (objectAt(t.ObjIndex).OType.right(3) == QLatin1String("OBJ")) showPlugInProperty();
    });
    // Cleared again after the editors are filled, because filling them is not an edit the person
    // made.
    valueEdited = kFalse;
}

void frmObjSet::setTip(const QString& tip) { txtobjectTip->setPlainText(tip); }

void frmObjSet::showTextBox(const QString& value, const QString& tip, const OriginRef& origin) {
    txtObjText->show();
    showWithOrigin(txtObjText, {value, origin});
    setTip(tip);
    // Processing events lets the show take effect before the visibility check and the focus
    // request.
    QCoreApplication::processEvents();
    // A box that is not visible, for example on a tab that is not shown, gets no focus.
    if (!txtObjText->isVisible() && !txtObjText->isVisibleTo(this)) return;
    txtObjText->setFocus();
    // When the focus does not arrive, for example in an inactive window, the focus handler runs
    // directly so the box still takes its initial value.
    if (!txtObjText->hasFocus()) txtObjText_GotFocus();
}

void frmObjSet::showSpecialBox(const QString& value, const QString& tip, const OriginRef& origin) {
    txtSpecialObj->show();
    cmdCallSpecial->show();
    showWithOrigin(txtSpecialObj, {value, origin});
    setTip(tip);
    QCoreApplication::processEvents();
    if (!txtSpecialObj->isVisibleTo(this)) return;
    txtSpecialObj->setFocus();
    if (!txtSpecialObj->hasFocus()) txtSpecialObj_GotFocus();
}

void frmObjSet::showCheckBox(const QString& caption, bool ticked, const QString& tip, bool focus) {
    chkObjCheck->setText(caption);
    chkObjCheck->show();
    chkObjCheck->setChecked(ticked);
    setTip(tip);
    if (focus) chkObjCheck->setFocus();
}

void frmObjSet::showBuiltInProperty() {
    const int index = objectTable().ObjIndex;
    if (index < 1 || index > kMaxObjects) return;
    ObjRec& r = objectAt(index);
    const QString& type = r.OType;
    const QString& name = pickedProperty;
    const QString typePart = selectorTypePart();

    // Meters and gauges are recognised by the selector's type text, not by OType. Alarm Min. reads
    // Lim4 and Alarm Max. reads Lim3.
    if (typePart == QLatin1String("OMETER") || typePart == QLatin1String("OGAUGE")) {
        if (name == QLatin1String("Scale Min.")) showTextBox(singleText(r.Lim1), "Sets the minimum range value");
        else if (name == QLatin1String("Scale Max.")) showTextBox(singleText(r.Lim2), "Sets the maximum range value");
        else if (name == QLatin1String("Alarm Min."))
            showTextBox(singleText(r.Lim4), "Sets the low value alarm setpoint. An alarm triggers the object code.");
        else if (name == QLatin1String("Alarm Max."))
            showTextBox(singleText(r.Lim3), "Sets the high value alarm setpoint. An alarm triggers the object code.");
        return;
    }
    if (textFamily().contains(type)) {
        if (name == QLatin1String("Text")) {
            editorStep([&] {
                QFont f = txtObjText->font();
                f.setFamily(readControl(controlOf(r)).fontName);
                txtObjText->setFont(f);
            });
            // The value comes paired with its origin, which showWithOrigin keeps with the box.
            const Tagged<Value>::Read value = r.Value.withOrigin();
            showTextBox(escapedLineEnds(value.value.toText()),
                        "Sets the text of the control. Labels, checkboxes, and scrolling texts may use \\n for "
                        "a new line in the text.",
                        value.origin);
        } else if (name == QLatin1String("Text ")) {
            const ControlReading c = readControl(controlOf(r));
            QFont f = txtObjText->font();
            f.setFamily(c.fontName);
            txtObjText->setFont(f);
            // A line break would cut the "!POBJ" line that commits the caption
            // in two; "\n" is how that line writes one.
            showTextBox(escapedLineEnds(c.caption), "Sets the text of the control.",
                        shownControlText(controlOf(r)).origin);
        } else if (name == QLatin1String("Font")) {
            const ControlReading c = readControl(controlOf(r));
            const QString value = c.fontName + ',' + QString::number(r.FontSize) + ',' + onOff(c.bold) + ',' +
                                  onOff(c.italic);
            QFont own(c.fontName);
            own.setPointSizeF(10);
            own.setBold(c.bold);
            own.setItalic(c.italic);
            txtSpecialObj->setFont(own);
            QFont sample = txtFont->font();
            // A font size of zero or less keeps the sample's current size.
            sample.setPointSizeF(r.FontSize > 0 ? r.FontSize : sample.pointSizeF());
            txtFont->setFont(sample);
            showSpecialBox(value, "Sets the font of the control as: Name,size,bold,italic.");
        } else if (name == QLatin1String("Back Color")) {
            showSpecialBox(ColorToText(readControl(controlOf(r)).backColor).toText(),
                           "Sets the back color of the control. Click button or drag-drop from col/val tab. With "
                           "oLabels, use 7 for transparent.");
        } else if (name == QLatin1String("Text Color")) {
            showSpecialBox(ColorToText(readControl(controlOf(r)).foreColor).toText(),
                           "Sets the text color of the control. Click button or drag-drop from col/val tab. Use a "
                           "space for no-text.");
        } else if (name == QLatin1String("Border")) {
            showCheckBox("Show Border", controlBorderStyle(controlOf(r)) == 1, "Enable a border around the object.");
        } else if (name == QLatin1String("Speed")) {
            // Speed fills the box with a plain setText, with no origin and no tip.
            txtObjText->show();
            txtObjText->setText(r.Parm2.toText());
            QCoreApplication::processEvents();
            txtObjText->setFocus();
        } else if (name == QLatin1String("Value")) {
            // Ticked only when the value is exactly 1.
            showCheckBox("Value", r.Value.read().toNumber() == 1, "Sets the current state of the control.");
        } else if (name == QLatin1String("Add")) {
            txtObjText->clear();
            setTip("Adds a new value to the control. For scrolling text boxes (oSText), use \\n for new line.");
            txtObjText->show();
        } else if (name == QLatin1String("Clear")) {
            // The false argument leaves the focus where it is for Clear.
            showCheckBox("Clear List", false, "Clears the list.", false);
        } else if (name == QLatin1String("Index")) {
            // Index, Count and Remove only show a tip; no editor is shown for them.
            setTip("Use in code as a value to index number of the selected item - (objName.Index)");
        } else if (name == QLatin1String("Count")) {
            setTip("Use in code as a value to index number of items in the list - (objName.Count).");
        } else if (name == QLatin1String("Remove")) {
            setTip("Use in code to remove the numbered item in the list. objName.Remove=3");
        }
        return;
    }
    if (sliderFamily().contains(type)) {
        // A bar holds its numbers in single precision: they read as such, not
        // with the digits their widening to double makes up.
        const ControlReading c = readControl(controlOf(r));
        if (name == QLatin1String("Min")) showTextBox(c.minimum.toText(), "Sets the minimum value of the control.");
        else if (name == QLatin1String("Max")) showTextBox(c.maximum.toText(), "Sets the maximum value of the control.");
        else if (name == QLatin1String("Value")) showTextBox(c.value.toText(), "Sets the current value of the control.");
        return;
    }
    if (type == QLatin1String("POBJ:OIMAGE")) {
        if (name == QLatin1String("Image")) {
            QString path = r.ImagePath;
            // A path with no colon and no leading slash is taken as relative to the media folder:
            // "cat.gif" shows as AppPath + "/Media/cat.gif".
            if (!path.isEmpty() && !path.contains(u':') && !path.startsWith(u'/'))
                path = session().AppPath + QStringLiteral("/Media/") + path;
            showSpecialBox(path, "Sets the current image of the control. Use button or drag/drop from Media tab.");
        } else if (name == QLatin1String("Clear")) {
            showCheckBox("Clear Image", false, "Clears the images");
        } else if (name == QLatin1String("Border")) {
            showCheckBox("Show Border", controlBorderStyle(controlOf(r)) == 1, "Enables a border around the control.");
        }
        return;
    }
    if (type == QLatin1String("POBJ:OIMGBUT")) {
        // Image buttons show both of their images without the media folder, regardless of case.
        if (name == QLatin1String("Image0"))
            showSpecialBox(withoutMediaFolderAnyCase(r.ImagePath),
                           "Sets the current image of the control for 0 state. Use button or drag/drop from Media tab.");
        else if (name == QLatin1String("Image1"))
            showSpecialBox(withoutMediaFolderAnyCase(r.Extra),
                           "Sets the current image of the control for 1 state. Use button or drag/drop from Media tab.");
        else if (name == QLatin1String("Clear"))
            showCheckBox("Clear Images", false, "Clears both images from control.");
        else if (name == QLatin1String("Border"))
            showCheckBox("Show Border", controlBorderStyle(controlOf(r)) == 1, "Enables a border around control.");
        else if (name == QLatin1String("Value")) {
            if (!r.Value.read().isNumeric()) return; // the check box keeps its state
            showCheckBox("Value/State", r.Value.read().toWhole() == 1, "Sets the current state of the image button (0/1).");
        }
        return;
    }
    if (type == QLatin1String("POBJ:OPLOT")) {
        auto axis = [&](float limit, const char* tip) {
            QString shown = singleText(limit);
            // A limit that reads as -123456 shows as "A", the autoscale that the tips describe.
            if (Value(shown).toNumber() == -123456) shown = QStringLiteral("A");
            showTextBox(shown, QString::fromLatin1(tip));
        };
        // The Y limits live in Lim2 and Lim4 and the X limits in Lim1 and Lim3.
        if (name == QLatin1String("YMin")) axis(r.Lim2, "Sets the minimum Y-axis value. A is autoscale to main plot.");
        else if (name == QLatin1String("YMax")) axis(r.Lim4, "Sets the maximum Y-axis value. A is auto scale to main plot.");
        else if (name == QLatin1String("XMin")) axis(r.Lim1, "Sets the minimum X-axis value. A is auto scale to main plot.");
        else if (name == QLatin1String("XMax")) axis(r.Lim3, "Sets the maximum X-axis value. A is auto scale to main plot.");
        else if (name == QLatin1String("Channel"))
            showTextBox(r.Extra, "Sets the analog channel to be used in plotting data. Ensure this channel is not "
                                 "used in other controls or for main plot.");
        else if (name == QLatin1String("YLabel")) showTextBox(r.Parm6.toText(), "Labels the Y-Axis ");
        else if (name == QLatin1String("XLabel")) showTextBox(r.Parm5.toText(), "Labels the X-Axis ");
        else if (name == QLatin1String("Redraw"))
            showCheckBox("Redraws - Yes", r.Parm3.toNumber() == 1,
                         "Enables redraws when the main plot refreshes/redraws (shifts, etc).");
        else if (name == QLatin1String("Grid"))
            showCheckBox("Show Grid - Yes", r.Parm2.toNumber() == 1, "Shows the grid on the plot.");
    }
}

void frmObjSet::showPlugInProperty() {
    ObjRec& r = objectAt(objectTable().ObjIndex);
    POCXControl* plugIn = plugInControl(r);
    const QString name = drpProps->currentItem() ? drpProps->currentItem()->text() : QString();
    // GetType picks the editor: 1 a text box, 2 a check box, 3 an editable list, 4 a fixed list, 5
    // the special box with its button.
    int kind = 0; // a plug-in that does not answer offers no editor
    editorStep([&] { kind = plugIn->GetType(name); });
    switch (kind) {
    case 0:
        editorStep([&] { load_tips(); });
        break;
    case 1:
        txtObjText->show();
        editorStep([&] { txtObjText->setText(plugIn->getcontrolprop(name)); });
        editorStep([&] { load_tips(); });
        // Moving the focus away first makes the next setFocus a fresh focus-in, even if the text
        // box already had the focus.
        drpProps->setFocus();
        QCoreApplication::processEvents();
        if (txtObjText->isVisibleTo(this)) {
            txtObjText->setFocus();
            if (!txtObjText->hasFocus()) txtObjText_GotFocus();
            txtObjText->selectAll();
        }
        break;
    case 2:
        chkObjCheck->show();
        editorStep([&] {
            const Value v(plugIn->getcontrolprop(name));
            if (!v.isNumeric()) throw RuntimeError(QStringLiteral("Type mismatch"));
            // The value is floored, so 1.7 counts as 1. A state of 2 turns on the third state and
            // shows as partly checked; any other number shows as unchecked.
            const int state = int(std::floor(v.toNumber()));
            chkObjCheck->setTristate(state == 2);
            chkObjCheck->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        });
        chkObjCheck->setText(name);
        editorStep([&] { load_tips(); });
        chkObjCheck->setFocus();
        break;
    case 3:
    case 4: {
        QComboBox* list = kind == 3 ? cboObjList : cboObjListOnly;
        // Showing the current value is no pick of it: nothing goes back.
        const QSignalBlocker quiet(list);
        list->show();
        list->clear();
        editorStep([&] {
            const QString answer = plugIn->GetPropList(name);
            parseData(answer);
            const QStringList& fields = G().ParsedFields;
            // At most fields 0 to 50 are read, and empty fields are skipped.
            for (int i = 0; i <= 50 && i < fields.size(); ++i)
                if (!fields[i].isEmpty()) list->addItem(fields[i]);
        });
        editorStep([&] {
            const QString current = plugIn->getcontrolprop(name);
            // An editable list takes any text; a fixed list selects the matching item, or no item
            // when findText returns -1.
            if (list->isEditable()) list->setCurrentText(current);
            else list->setCurrentIndex(list->findText(current));
        });
        break;
    }
    case 5:
        txtSpecialObj->show();
        cmdCallSpecial->show();
        editorStep([&] { txtSpecialObj->setText(plugIn->getcontrolprop(name)); });
        editorStep([&] { load_tips(); });
        QCoreApplication::processEvents();
        // The focus handler runs directly here, without a setFocus first.
        editorStep([&] { txtSpecialObj_GotFocus(); });
        break;
    default:
        break;
    }
}

void frmObjSet::load_tips() {
    // A step that fails ends it: the caller runs it as one step.
    const ObjRec& r = objectAt(objectTable().ObjIndex);
    const bool plugIn = plugInRow();
    const QString name = drpProps->currentItem() ? drpProps->currentItem()->text() : QString();
    // For a plug-in row its own tip replaces the current tip; any row left with an empty tip shows
    // "No Tip Available".
    if (plugIn) setTip(plugInControl(r)->GetControlPropTip(name));
    if (txtobjectTip->toPlainText().isEmpty()) setTip(QStringLiteral("No Tip Available"));
    if (plugIn) lblUpdate->setText(plugInControl(r)->GetSetString());
    // The plug-in's own tip, shown as the load shows a tip: only a change the
    // person makes to it is applied.
    if (plugIn) showWithOrigin(txtTT, {plugInControl(r)->getcontroltip(), nullptr});
}
