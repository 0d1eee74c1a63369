// The object area's pages (its six event codes, its back colour or picture
// and the two object timers) and the "Config" tab's buttons. Codes are
// written straight into their texts; everything else goes to the plot as a
// line in front of the input queue, which the interpreter checks.
#include "core/FileGuard.h"
#include "core/Globals.h"
#include "core/MediaFiles.h"
#include "core/ObjectTable.h"
#include "object_editor/EditorText.h"
#include "object_editor/frmObjSet.h"
#include "objects_runtime/ShownText.h"
#include "objects_runtime/ObjectDrag.h"
#include "platform/Prompts.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include "shared/Colors.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// A picture from the media folder shows by its name below that folder.
QString withoutMediaFolder(QString path) { return path.remove(mediaFolder(), Qt::CaseSensitive); }

void selectWholeText(QLineEdit* box) {
    // After the click that brought the focus, which would place the caret.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

// The focus left for another control of the program: not for a context
// menu of the box itself. Another window becoming active leaves the box only
// when the person typed into it: what they typed would otherwise be lost to
// the next refill of the pages, while an untouched box would only restart
// the timers or reload the area's picture at every change of window.
bool leftForAnotherControl(const QObject* box, const QEvent* event) {
    const Qt::FocusReason why = static_cast<const QFocusEvent*>(event)->reason();
    return why != Qt::PopupFocusReason && (why != Qt::ActiveWindowFocusReason || typedSinceApplied(box));
}

} // namespace

void frmObjSet::connectControls() {
    connect(drpObjects, &QComboBox::currentIndexChanged, this, [this] { editorStep([&] { drpObjects_Click(); }); });
    // Choosing the row that is already shown picks it again.
    connect(drpObjects, &QComboBox::activated, this, [this](int row) {
        if (row == rowBeforeChoice_) editorStep([&] { drpObjects_Click(); });
    });
    drpObjects->installEventFilter(this);
    connect(drpProps, &QListWidget::currentRowChanged, this, [this] { editorStep([&] { drpProps_Click(); }); });

    for (QWidget* box : std::initializer_list<QWidget*>{txtTimer0, txtTimer1, txtTimer0T, txtTimer1T, txtBackCode,
                                                        txtoAnalogCode, txtDigitalCode, txtoMessageCode, txtReset,
                                                        txtoDblClickCode, txtBackColor, txtPPERX, txtPPERY})
        box->installEventFilter(this);
    for (QLineEdit* interval : {txtTimer0T, txtTimer1T}) {
        connect(interval, &QLineEdit::returnPressed, this, [this, interval] {
            editorStep([&] { applyTimers(); });
            interval->selectAll();
        });
    }
    // The person's clicks (a check box's "clicked" follows the pointer and
    // keys only): what they queue is the person's own, also while a plot
    // file's work holds the program.
    auto asPersons = [](void (frmObjSet::*click)(), frmObjSet* form) {
        return [click, form] {
            const WorkOriginScope theirs(nullptr);
            editorStep([&] { (form->*click)(); });
        };
    };
    connect(cmdPPER, &QPushButton::clicked, this, asPersons(&frmObjSet::cmdPPER_Click, this));
    connect(chkUnlock, &QCheckBox::clicked, this, asPersons(&frmObjSet::chkUnlock_Click, this));
    connect(cmdDelPOBJ, &QPushButton::clicked, this, asPersons(&frmObjSet::cmdDelPOBJ_Click, this));
    connect(cmdnewplotClearObj, &QPushButton::clicked, this, asPersons(&frmObjSet::cmdnewplotClearObj_Click, this));
    connectValueEditors();
    connectCommonFields();
}

bool frmObjSet::eventFilter(QObject* watched, QEvent* event) {
    if (valueEditorEvent(watched, event) || commonFieldEvent(watched, event) || swatchEvent(watched, event) ||
        dragSourceEvent(watched, event))
        return true;
    const QEvent::Type type = event->type();
    if (watched == drpObjects) {
        if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Wheel)
            rowBeforeChoice_ = drpObjects->currentIndex();
        return QMainWindow::eventFilter(watched, event);
    }
    if (watched == txtBackColor &&
        ownDrop(event, [&](const QString& key, const QString& tag) { txtBackColor_DragDrop(key, tag); }))
        return true;
    auto* line = qobject_cast<QLineEdit*>(watched);
    const bool interval = watched == txtTimer0T || watched == txtTimer1T;
    if (type == QEvent::FocusIn && line) {
        selectWholeText(line);
        if (interval) editPending = kFalse;
    } else if (type == QEvent::FocusOut) {
        if (auto* code = qobject_cast<QPlainTextEdit*>(watched); code && code != txtTimer0 && code != txtTimer1) {
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                editorStep([&] { codeBoxLeft(code); });
        } else if (leftForAnotherControl(watched, event)) {
            if (interval || watched == txtTimer0 || watched == txtTimer1) editorStep([&] { applyTimers(); });
            else if (watched == txtBackColor) editorStep([&] { txtBackColor_LostFocus(); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- refill at every pick

void frmObjSet::showTimers() {
    const Globals& g = G();
    showKept(txtTimer0, g.PTimerTag[0], codeShown);
    showKept(txtTimer1, g.PTimerTag[1], codeShown);
    showInterval(0);
    showInterval(1);
}

void frmObjSet::showInterval(int i) {
    showWithOrigin(i == 0 ? txtTimer0T : txtTimer1T,
                   OriginText::programMade(numberText(PTimer(i).interval() / 1000.0)));
}

std::array<std::pair<QPlainTextEdit*, KeptText*>, 6> frmObjSet::areaCodes() const {
    Globals& g = G();
    return {{{txtReset, &g.oResetCode},
             {txtBackCode, &g.oBackCode},
             {txtoAnalogCode, &g.oAnalogCode},
             {txtDigitalCode, &g.oDigitalCode},
             {txtoMessageCode, &g.oMessageCode},
             {txtoDblClickCode, &g.oDblClickCode}}};
}

void frmObjSet::showUntouchedBoxes() {
    auto show = [](QPlainTextEdit* box, const KeptText& code) {
        if (leftAsShown(box, box->toPlainText())) showKept(box, code, codeShown);
    };
    show(txtTimer0, G().PTimerTag[0]);
    show(txtTimer1, G().PTimerTag[1]);
    for (const auto& [box, code] : areaCodes()) show(box, *code);
    if (leftAsShown(txtTimer0T, txtTimer0T->text())) showInterval(0);
    if (leftAsShown(txtTimer1T, txtTimer1T->text())) showInterval(1);
}

void frmObjSet::refillPages(const QString& row) {
    showTimers();
    for (const auto& [box, code] : areaCodes()) showKept(box, *code, codeShown);
    const Settings& s = settings();
    if (row == QLatin1String("oBack")) fillBackColor();
    else if (row == QLatin1String("oAnalog")) chkUSEA->setChecked(s.mnuUseA());
    else if (row == QLatin1String("oDigital")) chkShowDig->setChecked(s.mnuDigital());
    else if (row == QLatin1String("oMessage")) chkUseMsg->setChecked(s.mnuUseMsgs());
}

void frmObjSet::fillBackColor() {
    const QString& image = G().backImage.withOrigin().value;
    if (!image.isEmpty()) {
        txtBackColor->setText(withoutMediaFolder(image));
        return;
    }
    const Page* area = pages().PicBack;
    if (!area) return;
    // The main window's own colour is the button face; an area of palette
    // grey on a main window of that same grey leaves the box as it was.
    const ColorValue colour = fromQColor(area->BackColor());
    const ColorValue face = fromQColor(toQColor(kButtonFaceColor));
    if (colour != kPalette[7] || colour != face)
        txtBackColor->setText(colour == face ? QStringLiteral("7") : ColorToText(colour).toText());
}

// ---------------------------------------------------------------- edits

void frmObjSet::codeBoxLeft(QPlainTextEdit* box) {
    // One left as it was shown is not written back: a line may have given
    // the code another text since, which the one shown would undo.
    for (const auto& [shown, code] : areaCodes())
        if (shown == box) writeBackKept(box, *code, codeStored);
    if (box == txtReset) editPending = kFalse;
}

// Only the person's keys and leaving a timer box apply the timers: their
// lines are the person's own, also while a plot file's work holds the program.
// A timer whose code and interval boxes are left as they were shown is not
// touched: it runs on as a line set it since, at its interval. The code of
// one the person changed goes back as every code box's does
// (writeBackKept), and its interval starts it again.
void frmObjSet::applyTimers() {
    const WorkOriginScope persons(nullptr);
    // Each line goes in front of the one written before it, so the
    // interpreter runs timer 1's interval, then timer 0's.
    Session& s = session();
    auto write = [&](int i, QPlainTextEdit* code, QLineEdit* interval) {
        const bool codeWritten = writeBackKept(code, G().PTimerTag[std::size_t(i)], codeStored);
        if (!codeWritten && leftAsShown(interval, interval->text())) return;
        PTimer(i).stop();
        const QString timer = QStringLiteral("!POBJ oTimer") + QString::number(i);
        s.QueueFrontFramed(endingItsLine(timer + u'=' + codeStored(interval->text())));
        noteWritten(interval, interval->text(), nullptr);
    };
    write(0, txtTimer0, txtTimer0T);
    write(1, txtTimer1, txtTimer1T);
    for (QObject* box : std::initializer_list<QObject*>{txtTimer0, txtTimer1, txtTimer0T, txtTimer1T})
        markApplied(box);
}

void frmObjSet::txtBackColor_LostFocus() {
    session().addRaw(QStringLiteral("!POBJ oBack=") + txtBackColor->text(), kFalse);
    markApplied(txtBackColor);
}

void frmObjSet::txtBackColor_DragDrop(const QString& key, const QString& tag) {
    const bool file = key == QLatin1String("File1") || key == QLatin1String("PicImage");
    if (file && refusedFileName(tag)) return;
    // A file dragged from the media browser is the person's own choice, in
    // whatever folder the browser stands.
    if (file) allowChosenFile(tag);
    txtBackColor->setText(file ? withoutMediaFolder(tag) : tag);
    txtBackColor_LostFocus();
}

// ---------------------------------------------------------------- the "Config" tab

void frmObjSet::cmdPPER_Click() {
    session().QueueFrontFramed(endingItsLine(QStringLiteral("!PPER ") + txtPPERX->text() + u',' + txtPPERY->text()));
}

void frmObjSet::chkUnlock_Click() {
    session().QueueFrontFramed(chkUnlock->isChecked() ? QStringLiteral("!POBJ unlock") : QStringLiteral("!POBJ lock"));
}

void frmObjSet::cmdDelPOBJ_Click() {
    clearAll(QStringLiteral("Clear all Plot Objects and Controls?"), QStringLiteral("!POBJ Clear"));
}

void frmObjSet::cmdnewplotClearObj_Click() {
    clearAll(QStringLiteral("Start a new plot and clear all\r\n Plot Objects and Controls?"),
             QStringLiteral("!NEWP(CR)!POBJ Clear"));
}

void frmObjSet::clearAll(const QString& question, const QString& text) {
    if (prompts().msgBox(question, Prompts::YesNo, QCoreApplication::applicationName()) != Prompts::Yes) return;
    Session& s = session();
    s.addRaw(text, kFalse);
    // The macro of the plot now cleared has no file of its own any more.
    const QString untitled = G().MacroPath + QStringLiteral("Untitled.zmc");
    s.CommonDialog2.FileName = untitled;
    s.cdlMacro.FileName = untitled;
    s.MacUntitled = kTrue;
}
