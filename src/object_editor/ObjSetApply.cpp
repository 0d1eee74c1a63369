// Applying edits: the object's own boxes (place, size, tip, visibility,
// code, update value and name) and a waiting property value reach the
// object; the arrow keys in the geometry boxes; delete and duplicate.
#include "core/ErrorLog.h"
#include "core/ObjectTable.h"
#include "object_editor/EditorText.h"
#include "object_editor/frmObjSet.h"
#include "objects/Duplicate.h"
#include "objects/ObjectEdits.h"
#include "objects/PlotObj.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/POCXControl.h"
#include "platform/Prompts.h"
#include "shared/Value.h"
#include "objects_runtime/ShownText.h"
#include "state/WorkOrigin.h"
#include "platform/LineEnds.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

double boxNumber(const QLineEdit* box) {
    if (!isNumericText(box->text())) throw RuntimeError(QStringLiteral("Type mismatch"));
    return textValue(box->text());
}

// Blanks at either end go; line breaks there stay.
QString withoutOuterSpaces(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == u' ') ++first;
    while (last > first && text[last - 1] == u' ') --last;
    return text.mid(first, last - first);
}

} // namespace

void frmObjSet::connectCommonFields() {
    txtObj[0]->setToolTip("Use direction arrow keys to position object. Hold SHIFT for small change");
    txtObj[1]->setToolTip("Use direction arrow keys to position object. Hold SHIFT for small change");
    txtObj[2]->setToolTip("Use direction arrow keys to resize object. Hold SHIFT for small change");
    txtObj[3]->setToolTip("Use direction arrow keys to resize object. Hold SHIFT for small change");
    txtObjUpdate->setToolTip("Update value for object");
    for (QLineEdit* box : txtObj) box->installEventFilter(this);
    for (QWidget* box : std::initializer_list<QWidget*>{txtObjName, txtObjUpdate, txtTT, txtObjCode, txtobjectTip})
        box->installEventFilter(this);
    connect(chkVisible, &QCheckBox::released, this, [this] {
        valueEdited = kTrue;
        if (chkAutoSet->isChecked()) OK_Click();
    });
    connect(cmdDel, &QPushButton::clicked, this, [this] {
        const WorkOriginScope persons(nullptr); // the person's click, whatever holds the program
        editorStep([&] { cmdDel_Click(); });
    });
    connect(cmdDup, &QPushButton::clicked, this, [] {
        const WorkOriginScope persons(nullptr);
        editorStep([] { Duplicate(); });
    });
    chkAutoSet->setChecked(true);
    commitValue = kNoCommit;
}

// What the editor applies is the person's edit, also while a plot file's
// work holds the program: the lines it queues are not that file's work.
void frmObjSet::OK_Click() {
    if (editorLoading != kFalse || valueEdited == kFalse) return;
    const WorkOriginScope persons(nullptr);
    paintBox(txtSpecialObj, Qt::white);
    try {
        applyEdits();
    } catch (const std::exception&) {
        prompts().msgBox(QStringLiteral("An error occurred. Please check setting"), Prompts::OkOnly,
                         QCoreApplication::applicationName());
    }
}

void frmObjSet::applyEdits() {
    ObjectTableState& t = objectTable();
    t.ObjIndex = drpObjects->currentIndex() - kRowOffset;
    if (t.ObjIndex == 0) return;
    // A line may have removed objects since the boxes were filled, before
    // the selector is rebuilt: the boxes still belong to the object they
    // were filled from, wherever it stands now, and to no other.
    if (boxesShowControl_ && t.ObjIndex >= 1 &&
        (t.ObjIndex > t.ObjCount || t.ObjIndex > kMaxObjects || objectAt(t.ObjIndex).Ctl != shownControl_)) {
        t.ObjIndex = 0;
        for (int i = 1; shownControl_ && i <= t.ObjCount && i <= kMaxObjects; ++i)
            if (objectAt(i).Ctl == shownControl_) t.ObjIndex = i;
        if (t.ObjIndex == 0) return;
    }
    const int index = t.ObjIndex;
    if (index < 1 || index > t.ObjCount || index > kMaxObjects)
        throw RuntimeError(QStringLiteral("Subscript out of range"));
    ObjRec& r = objectAt(index);
    if (!r.Ctl) throw RuntimeError(QStringLiteral("Object variable not set"));
    // Only a box the person changed since it was filled is written back:
    // the place and size boxes show one decimal of the object's own number,
    // the code and update boxes the macro folder for "(PATH)", and a line
    // may have moved, hidden or re-tipped the object since. What is written
    // is what the box shows of the object from then on.
    auto edited = [](const QLineEdit* box) { return !leftAsShown(box, box->text()); };
    auto box = [&](std::size_t i) {
        return edited(txtObj[i]) ? std::optional(boxNumber(txtObj[i])) : std::nullopt;
    };
    const bool drop = r.OType == QLatin1String("POBJ:ODROP");
    placeObject(index, {box(0), box(1), box(2), drop ? std::nullopt : box(3)}, true);
    for (std::size_t i = 0; i < txtObj.size(); ++i)
        if (!drop || i != 3) noteShown(txtObj[i], txtObj[i]->text(), nullptr);
    // A pasted line break or TAB would end the line that carries the tip or
    // the update value into a saved macro, and run the rest as a line: the
    // tip takes a blank in its place, the update value the line break "(ER)"
    // that it acts as there.
    const bool tipEdited = edited(txtTT);
    const QString tip = lineEndsAs(txtTT->text(), QStringLiteral(" ")).replace(u'\t', u' ');
    if (tipEdited) setControlTip(r.Ctl, tip);
    if (!visibleLeftAsShown()) setControlVisible(r.Ctl, chkVisible->isChecked());
    showVisible(chkVisible->isChecked());
    // What the person typed here is their own; a text left as it was shown
    // keeps the origin of the work that gave it.
    writeBackKept(txtObjCode, r.Code, [](const QString& code) { return codeStored(withoutOuterSpaces(code)); });
    if (edited(txtObjUpdate)) {
        const OriginText update = textWithOrigin(txtObjUpdate);
        writeBack(r.UpdateText, {codeStored(update.text), update.origin});
        noteShown(txtObjUpdate, update.text, r.UpdateText.origin);
    }
    const bool plugIn = r.OType.contains(QLatin1String("OCX"));
    if (plugIn) {
        POCXControl* p = plugInOf(r.Ctl.data());
        if (!p) throw RuntimeError(QStringLiteral("Object doesn't support this property or method"));
        if (tipEdited) p->setcontroltip(tip);
    }
    if (tipEdited) noteShown(txtTT, txtTT->text(), nullptr);
    const QString property = drpProps->currentItem() ? drpProps->currentItem()->text() : QString();
    // A name the person did not change is never given again, whatever the
    // object is called meanwhile; one they typed is theirs.
    if (edited(txtObjName)) {
        // The reload picks the first property afresh; a value committed with
        // the new name still in the box is for the property picked now.
        const QString waiting = commitValue;
        const OriginRef waitingOrigin = commitOrigin;
        const QString refusal = renameObject(index, textWithOrigin(txtObjName));
        // The box shows the object's name again, the new or the kept one: the
        // apply that the reload below runs first must not give it again.
        showWithOrigin(txtObjName, r.Name.text());
        if (!refusal.isEmpty()) {
            prompts().msgBox(refusal, Prompts::OkOnly, QCoreApplication::applicationName());
            return;
        }
        load_names();
        t.ObjIndex = index;
        Load_object(index);
        // The click that ended the name (on the property's check box or
        // "...") reaches its control after this reload: the property it was
        // shown for is picked again, or it would act on the first property.
        const auto same = drpProps->findItems(property, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!same.isEmpty() && drpProps->currentItem() != same.first()) {
            drpProps->setCurrentItem(same.first());
            txtObj[0]->setFocus();
        }
        if (waiting == kNoCommit) return;
        commitValue = waiting;
        commitOrigin = waitingOrigin;
    }
    if (commitValue == kNoCommit) return;
    // The value is spent whether or not the object takes it: a refusal is
    // shown once, not again at every later apply.
    const QString value = commitValue;
    valueEdited = kFalse;
    commitValue = kNoCommit;
    // A value shown and left as it was goes back as the text it came from.
    const WorkOriginScope as(commitOrigin);
    // A "(;)" at the value's end asks for the line break it gives where it
    // ends a line; anywhere else in the value it is the value's own.
    if (!plugIn && !setMeterLimit(index, property, value)) setObjectMember(index, property, endingItsLine(value));
}

void frmObjSet::showVisible(bool visible) {
    chkVisible->setChecked(visible);
    noteShown(chkVisible, visible ? QStringLiteral("1") : QStringLiteral("0"), nullptr);
}

bool frmObjSet::visibleLeftAsShown() const {
    return leftAsShown(chkVisible, chkVisible->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmObjSet::stepGeometry(int box, int key, Qt::KeyboardModifiers modifiers) {
    const double step = modifiers == Qt::ShiftModifier ? 0.1 : 1;
    const bool place = box < 2;
    QLineEdit* target = nullptr;
    double sign = 1;
    switch (key) {
    case Qt::Key_Left: target = txtObj[place ? 0 : 2]; sign = -1; break;
    case Qt::Key_Right: target = txtObj[place ? 0 : 2]; break;
    case Qt::Key_Up: target = txtObj[place ? 1 : 3]; sign = place ? 1 : -1; break;
    case Qt::Key_Down: target = txtObj[place ? 1 : 3]; sign = place ? -1 : 1; break;
    default: return;
    }
    const bool size = !place;
    if (isNumericText(target->text())) {
        const double v = textValue(target->text()) + sign * step;
        target->setText(size && sign < 0 && v <= 0 ? QStringLiteral("0.1") : numberText(v));
    } else if (size && sign < 0) {
        target->setText(QStringLiteral("0.1"));
    }
    OK_Click();
}

bool frmObjSet::commonFieldEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == txtobjectTip && type == QEvent::FocusIn) {
        drpProps->setFocus();
        return false;
    }
    int box = -1;
    for (int i = 0; i < 4; ++i)
        if (watched == txtObj[std::size_t(i)]) box = i;
    const bool named = watched == txtObjName, update = watched == txtObjUpdate, tip = watched == txtTT,
               code = watched == txtObjCode;
    if (box < 0 && !named && !update && !tip && !code) return false;
    const bool autoSet = chkAutoSet->isChecked();
    if (type == QEvent::FocusIn) {
        if (box >= 0) initialValue = txtSpecialObj->text();
        if (auto* line = qobject_cast<QLineEdit*>(watched)) line->selectAll();
        return false;
    }
    if (type == QEvent::FocusOut) {
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
        if (box >= 0 || named || tip || code) valueEdited = kTrue;
        if (box >= 0 && objectTable().ObjIndex == -1) return false;
        if (named || autoSet) editorStep([&] { OK_Click(); });
        return false;
    }
    if (type != QEvent::KeyPress) return false;
    auto* keys = static_cast<QKeyEvent*>(event);
    const int key = keys->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (box >= 0) {
        valueEdited = kTrue;
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
            if (objectTable().ObjIndex != -1) editorStep([&] { stepGeometry(box, key, keys->modifiers()); });
            return true;
        }
    }
    if (keys->text().isEmpty() && !enter) return false;
    editPending = kTrue;
    if (code) return false;
    if (box >= 0 && objectTable().ObjIndex == -1) return false;
    if (!named) valueEdited = kTrue;
    if (!enter) return false;
    if (named) valueEdited = kTrue;
    editorStep([&] { OK_Click(); });
    if (auto* line = qobject_cast<QLineEdit*>(watched)) line->selectAll();
    if (box >= 0) initialValue = txtSpecialObj->text();
    return true;
}

void frmObjSet::cmdDel_Click() {
    if (prompts().msgBox(QStringLiteral("Delete listed object?"), Prompts::YesNo,
                         QCoreApplication::applicationName()) != Prompts::Yes)
        return;
    ObjectTableState& t = objectTable();
    if (t.ObjCount == 0) return;
    // The object listed is the one asked about: a Shift+right-click while the
    // interface was locked may have made another current without showing it.
    if (drpObjects->currentIndex() > kRowOffset) t.ObjIndex = drpObjects->currentIndex() - kRowOffset;
    const int index = t.ObjIndex;
    if (index >= 1 && index <= t.ObjCount) editorStep([&] { removeObjectEntry(index); });
    t.ObjIndex = index;
    load_names();
    QCoreApplication::processEvents();
    if (drpObjects->count() > kFixedRows) selectRow(index + 6);
    else selectRow(0);
    editorStep([&] { Load_object(0); });
}
