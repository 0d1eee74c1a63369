// The value editors: typing, Enter, Esc, the arrows, the check box and the
// plug-in lists, the special box's previews, and committing a value.
#include "core/ErrorLog.h"
#include "core/FileGuard.h"
#include "core/Globals.h"
#include "core/MediaFiles.h"
#include "core/ObjectTable.h"
#include "macro/MacroValues.h"
#include "object_editor/EditorText.h"
#include "object_editor/frmObjSet.h"
#include "objects_runtime/ControlReadBack.h"
#include "objects_runtime/ObjectDrag.h"
#include "objects_runtime/POCXControl.h"
#include "platform/Prompts.h"
#include "platform/Sound.h"
#include "shared/Colors.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include "objects_runtime/ShownText.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {

// Shown on both value boxes; it describes the Enter, Esc and arrow handling in valueEditorEvent.
const QString kValueTip =
    QStringLiteral("Hit ENTER to lock in value, ESC to recall initial value, up/down arrows to scroll.");

// The box turns this colour on a typing key; Enter, arrows and leaving the special box paint it
// white again.
const QColor kTypingColour(0, 255, 0);

// Decides whether showPreview shows a colour or a picture. It accepts "&H" followed by hex digits,
// such as "&HFF" for 255, or any non-empty trimmed text that Value calls numeric.
bool numericText(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        bool ok = false;
        t.mid(2).toLongLong(&ok, 16);
        return ok;
    }
    return !t.isEmpty() && Value(t).isNumeric();
}

} // namespace

// Routes both value boxes, the check box, the editable list and the previews through this window's
// event filter. Any text change marks the value edited, including changes made by code, unless
// signals are blocked.
void frmObjSet::connectValueEditors() {
    for (QLineEdit* box : {txtObjText, txtSpecialObj}) {
        box->setToolTip(kValueTip);
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] { valueEdited = kTrue; });
    }
    // The press alone toggles the box: it takes no click of its own.
    chkObjCheck->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    chkObjCheck->installEventFilter(this);
    // activated fires only on a pick by the person, and the pick goes straight to the plug-in
    // under the selected property row. drpProps must have a current item at that moment.
    connect(cboObjList, &QComboBox::activated, this, [this] {
        editorStep([&] { listPicked(cboObjList->currentText(), drpProps->currentItem()->text()); });
    });
    connect(cboObjListOnly, &QComboBox::activated, this, [this] {
        editorStep([&] { listPicked(cboObjListOnly->currentText(), drpProps->currentItem()->text()); });
    });
    cboObjList->installEventFilter(this);
    // Both previews take drops, the same as the boxes.
    for (QLabel* preview : {picObj, imgObj}) {
        preview->setAcceptDrops(true);
        preview->installEventFilter(this);
    }
    connect(cmdCallSpecial, &QPushButton::clicked, this, [this] { cmdCallSpecial_Click(); });
}

// Throws RuntimeError when ObjIndex is outside 1..kMaxObjects or the object's control is no
// plug-in. Callers can therefore use the result without a null check.
POCXControl* frmObjSet::editedPlugIn() const {
    const int index = objectTable().ObjIndex;
    if (index < 1 || index > kMaxObjects) throw RuntimeError(QStringLiteral("Subscript out of range"));
    POCXControl* plugIn = plugInOf(objectAt(index).Ctl.data());
    if (!plugIn) throw RuntimeError(QStringLiteral("Object doesn't support this property or method"));
    return plugIn;
}

// The picked value goes straight to the plug-in; nothing passes through OK_Click.
void frmObjSet::listPicked(const QString& value, const QString& property) {
    editedPlugIn()->setcontrolprop(property, value);
}

// A plug-in row gets the raw text under pickedProperty. A built-in object gets the text and its
// origin through commitValue and OK_Click.
void frmObjSet::commitEditorValue(const OriginText& value) {
    if (plugInRow()) {
        editedPlugIn()->setcontrolprop(pickedProperty, value.text);
        return;
    }
    // The value goes out as one line: a line break pasted into it would end
    // that line and send the rest as data. It stands as the "\n" a text
    // takes for one, a TAB as a blank.
    commitValue = escapedLineEnds(value.text).replace(u'\t', u' ');
    commitOrigin = value.origin;
    OK_Click();
}

// Pairs the object row with the property name. The focus handlers record initialValue only when
// this pair changes.
QString frmObjSet::focusKey() const {
    return drpObjects->currentText() + (drpProps->currentItem() ? drpProps->currentItem()->text() : QString());
}

// Because the key is unchanged when Enter runs this again, Esc still restores the value the box
// had when this object and property were first focused.
void frmObjSet::txtObjText_GotFocus() {
    QCoreApplication::processEvents();
    const QString key = focusKey();
    if (key != lastFocusKeyText_) initialValue = txtObjText->text();
    lastFocusKeyText_ = key;
    txtObjText->selectAll();
}

// Keeps its own last key, separate from the text box's, so each box has its own initial-value
// rule.
void frmObjSet::txtSpecialObj_GotFocus() {
    const QString key = focusKey();
    if (key != lastFocusKeySpecial_) initialValue = txtSpecialObj->text();
    lastFocusKeySpecial_ = key;
    txtSpecialObj->selectAll();

    const QString text = txtSpecialObj->text();
    const QString property = drpProps->currentItem() ? drpProps->currentItem()->text().toUpper() : QString();
    // The upper-cased property name decides: IMAGE or COLOR in it shows a preview.
    if (property.contains(QLatin1String("IMAGE")) || property.contains(QLatin1String("COLOR")))
        editorStep([&] { showPreview(text); });
    if (text.endsWith(QLatin1String("WAV"), Qt::CaseInsensitive)) editorStep([&] { playNamedSound(text); });

    QString apath = QStringLiteral("APATH");
    QString shown = txtSpecialObj->text();
    const QString media = macValues(apath) + QStringLiteral("Media/");
    // A path inside the Media folder under APATH is shown without that prefix.
    if (shown.contains(media)) {
        const QSignalBlocker quiet(txtSpecialObj); // showing a shorter name is no edit
        txtSpecialObj->setText(shown.remove(media));
    }
    txtSpecialObj->selectAll();
    // Focus is set only when the box would be visible in this window.
    if (txtSpecialObj->isVisibleTo(this)) txtSpecialObj->setFocus();
}

// Numeric text is a colour that fills picObj, with imgObj hidden. Other text names a picture.
// imgObj first shows unknown.jpg, which the named picture replaces only if it resolves and reads.
// Empty text clears the image.
void frmObjSet::showPreview(const QString& text) {
    if (numericText(text)) {
        QPalette p = picObj->palette();
        p.setColor(QPalette::Window, toQColor(textColor(Value(text))));
        picObj->setAutoFillBackground(true);
        picObj->setPalette(p);
        picObj->show();
        imgObj->hide();
        return;
    }
    imgObj->show();
    picObj->hide();
    imgObj->setScaledContents(true);
    if (text.isEmpty()) {
        imgObj->clear();
        return;
    }
    QImage picture;
    if (readPicture(mediaFolder() + QStringLiteral("unknown.jpg"), picture)) imgObj->setPixmap(QPixmap::fromImage(picture));
    const QString path = pathFromLine(mediaFolder(), text);
    QImage named;
    if (!path.isEmpty() && readPicture(path, named)) imgObj->setPixmap(QPixmap::fromImage(named));
}

// A name with no full path and no "sounds" in it is looked up under sounds/, so "ding.wav" plays
// sounds/ding.wav from the media folder. A path that does not resolve plays nothing.
void frmObjSet::playNamedSound(const QString& text) {
    QString name = text;
    if (!isFullPath(name) && !name.contains(QLatin1String("sounds"), Qt::CaseInsensitive))
        name = QStringLiteral("sounds/") + name;
    const QString path = pathFromLine(mediaFolder(), name);
    if (!path.isEmpty()) sound().play(path, true);
}

// Returns false for anything but drag enter, move and drop, so other events go on. Drags with no
// source widget, or without palette data, are ignored but still consumed. An accepted drag calls
// dropped only on the final Drop, with the key and tag read from its data.
bool frmObjSet::ownDrop(QEvent* event, const std::function<void(const QString&, const QString&)>& dropped) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    // Only the program's own drags, which name their source; other text is
    // not taken, nor the format from another program, whose file would
    // count as the person's own choice.
    auto* drop = static_cast<QDropEvent*>(event);
    QString key, tag;
    if (!drop->source() || !readPaletteItem(*drop->mimeData(), key, tag)) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) editorStep([&] { dropped(key, tag); });
    return true;
}

// Event filter for the value editors; true swallows the event. Drops on the four targets are
// handled first, then the check box, Enter in the list, and the two line boxes' focus and keys.
bool frmObjSet::valueEditorEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool dropTarget = watched == txtObjText || watched == txtSpecialObj || watched == picObj || watched == imgObj;
    if (dropTarget && ownDrop(event, [&](const QString& key, const QString& tag) {
            valueEditor_DragDrop(static_cast<QWidget*>(watched), key, tag);
        }))
        return true;
    // Only chkObjCheck_MouseDown toggles the box, on the press. Release and double click are
    // swallowed so Qt's own toggle never runs on top of it.
    if (watched == chkObjCheck) {
        if (type == QEvent::MouseButtonPress) {
            editorStep([&] { chkObjCheck_MouseDown(); });
            return true;
        }
        // Nor does a key toggle it: the box would show a state the object never got.
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key == Qt::Key_Space || key == Qt::Key_Select;
        }
        return type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    }
    // Enter commits the list's text under pickedProperty, and the key still reaches the combo box.
    if (watched == cboObjList && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            editorStep([&] { listPicked(cboObjList->currentText(), pickedProperty); });
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != txtObjText && box != txtSpecialObj) return false;
    const bool special = box == txtSpecialObj;
    if (type == QEvent::FocusIn) {
        editorStep([&] { special ? txtSpecialObj_GotFocus() : txtObjText_GotFocus(); });
        return false;
    }
    if (type == QEvent::FocusOut) {
        if (special) paintBox(txtSpecialObj, Qt::white);
        return false;
    }
    if (type != QEvent::KeyPress) return false;
    auto* keys = static_cast<QKeyEvent*>(event);
    const int key = keys->key();
    // Up and Down move the property list one row and stop at either end, instead of moving the
    // cursor in the box.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (special) paintBox(txtSpecialObj, Qt::white);
        const int row = drpProps->currentRow() + (key == Qt::Key_Down ? 1 : -1);
        if (row >= 0 && row < drpProps->count()) drpProps->setCurrentRow(row);
        return true;
    }
    // Keys that type nothing, such as Shift, pass through without the typing colour.
    if (keys->text().isEmpty() && key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
        return false;
    paintBox(box, kTypingColour);
    // On Enter the box goes back to white, its shown text is committed, and the focus handler runs
    // again to reselect the text.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        paintBox(box, Qt::white);
        if (!special && !plugInRow()) valueEdited = kTrue;
        editorStep([&] { commitEditorValue(shownText(box, box->text())); });
        editorStep([&] { special ? txtSpecialObj_GotFocus() : txtObjText_GotFocus(); });
        return true;
    }
    // setText fires textChanged, so restoring initialValue also marks the value edited.
    if (key == Qt::Key_Escape) {
        box->setText(initialValue);
        if (special) editorStep([&] { txtSpecialObj_GotFocus(); });
        return true;
    }
    return false;
}

// A checked or partly checked box becomes unchecked; an unchecked one becomes checked. The new
// state is sent as "1" or "0", straight to a plug-in or through OK_Click with no origin. Focus
// then returns to the property list.
void frmObjSet::chkObjCheck_MouseDown() {
    chkObjCheck->setCheckState(chkObjCheck->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
    valueEdited = kTrue;
    const QString state = chkObjCheck->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (plugInRow())
        editorStep([&] { editedPlugIn()->setcontrolprop(drpProps->currentItem()->text(), state); });
    else
        editorStep([&] {
            commitValue = state;
            commitOrigin = nullptr;
            OK_Click();
        });
    drpProps->setFocus();
}

// For the listed built-in types, a font, colour or file dialog fills the special box, and a cancel
// returns without committing. Plug-in objects then run their own EditSpecial. Any error thrown on
// either path becomes a message box.
void frmObjSet::cmdCallSpecial_Click() {
    static const QStringList dialogTypes{"POBJ:OSTEXT",  "POBJ:OTEXT",   "POBJ:OLIST",  "POBJ:ODROP",  "POBJ:OLABEL",
                                         "POBJ:OBUTTON", "POBJ:OBANNER", "POBJ:OCHECK", "POBJ:OIMAGE", "POBJ:OIMGBUT"};
    try {
        const int index = objectTable().ObjIndex;
        if (index < 1 || index > kMaxObjects) throw RuntimeError(QStringLiteral("Subscript out of range"));
        ObjRec& r = objectAt(index);
        const QString property = drpProps->currentItem() ? drpProps->currentItem()->text() : QString();
        if (dialogTypes.contains(r.OType)) {
            if (property == QLatin1String("Font")) {
                QFont font = txtSpecialObj->font();
                font.setPointSizeF(txtFont->font().pointSizeF());
                if (!prompts().fontDialog(font)) return;
                QLocale c = QLocale::c();
                // Written as family,size,bold,italic in the C locale, for example "Arial,12,1,0"
                // for bold 12-point Arial. The 'g' format with 15 digits keeps 10.5 as "10.5".
                txtSpecialObj->setText(font.family() + u',' + c.toString(font.pointSizeF(), 'g', 15) + u',' +
                                       (font.bold() ? u'1' : u'0') + u',' + (font.italic() ? u'1' : u'0'));
                // The box takes the family and style but keeps its own size; the size goes to the
                // txtFont sample instead.
                QFont own = txtSpecialObj->font();
                own.setFamily(font.family());
                own.setBold(font.bold());
                own.setItalic(font.italic());
                txtSpecialObj->setFont(own);
                QFont sample = txtFont->font();
                sample.setPointSizeF(font.pointSizeF());
                txtFont->setFont(sample);
            } else if (property.contains(QLatin1String("Back Color")) || property.contains(QLatin1String("Text Color"))) {
                // The dialog opens on the colour the control reports now.
                const ControlReading now = readControl(r.Ctl.data());
                const bool back = property.contains(QLatin1String("Back Color"));
                const QColor chosen = prompts().colorDialog(toQColor(back ? now.backColor : now.foreColor));
                if (!chosen.isValid()) return;
                txtSpecialObj->setText(ColorToText(fromQColor(chosen)).toText());
            } else if (property.contains(QLatin1String("Image"))) {
                FileDialogState& d = session().CommonDialog3;
                const QString chosen = prompts().openFileName(QString(), d.FileName.read(), d.Filter);
                // Its path goes into the value's line, which must stay one line.
                if (chosen.isEmpty() || refusedFileName(chosen)) return;
                // The person chose it: lines and plot files may name it.
                allowChosenFile(chosen);
                d.FileName = chosen;
                txtSpecialObj->setText(chosen);
            }
        }
        // Types ending in OBJ go to the plug-in. The property is set to the box text even when
        // EditSpecial returns nothing.
        if (r.OType.right(3) == QLatin1String("OBJ")) {
            POCXControl* plugIn = editedPlugIn();
            const QPointer<QObject> control = r.Ctl;
            const QString answer = plugIn->EditSpecial(property);
            // The plug-in's own editor lets lines run meanwhile; one of them may
            // have taken the object away.
            if (!control) throw RuntimeError(QStringLiteral("Object required"));
            if (!answer.isEmpty()) txtSpecialObj->setText(answer);
            plugIn->setcontrolprop(property, txtSpecialObj->text());
        } else {
            // A built-in object commits whatever the special box now shows, including a value
            // filled in by a dialog above.
            valueEdited = kTrue;
            commitEditorValue(shownText(txtSpecialObj, txtSpecialObj->text()));
        }
        editorStep([&] { txtSpecialObj_GotFocus(); });
    } catch (const std::exception& e) {
        prompts().msgBox(QStringLiteral("An error occured - ") + QString::fromUtf8(e.what()), Prompts::OkOnly,
                         QCoreApplication::applicationName());
    }
}

// A drop on the text box only fills it, or for a plug-in also sets the property, and commit waits
// for Enter. A drop on the special box or either preview commits at once.
void frmObjSet::valueEditor_DragDrop(QWidget* target, const QString& key, const QString& tag) {
    const bool file = key == QLatin1String("File1") || key == QLatin1String("PicImage");
    // A built-in object's value goes into a line, at once or on Enter; a
    // plug-in takes it as it is.
    if (file && !plugInRow() && refusedFileName(tag)) return;
    // A file dragged from the media browser is the person's own choice.
    if (file) allowChosenFile(tag);
    if (target == txtObjText) {
        if (plugInRow()) editedPlugIn()->setcontrolprop(pickedProperty, tag);
        txtObjText->setText(tag);
        return;
    }
    paintBox(txtSpecialObj, Qt::white);
    valueEdited = kTrue;
    txtSpecialObj->setText(tag);
    editorStep([&] { commitEditorValue(shownText(txtSpecialObj, tag)); });
    editorStep([&] { txtSpecialObj_GotFocus(); });
}
