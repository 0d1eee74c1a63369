// The editor window's life and its object selector: the load, activation,
// resize and close, the rows, and what a pick shows.
#include "commands/BringUp.h"
#include "core/Globals.h"
#include "core/MediaFiles.h"
#include "core/ObjectTable.h"
#include "object_editor/EditorText.h"
#include "object_editor/frmObjSet.h"
#include "shared/Units.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>

namespace {

const QStringList& fixedRows() {
    static const QStringList rows = {"oTimers",  "oBack",  "oAnalog",   "oDigital",
                                     "oMessage", "oReset", "oDblClick", "--------------"};
    return rows;
}

// Object k's row: its name without any "POBJ:  ", then its type keyword.
QString objectRow(const ObjRec& r) {
    QString name = r.Name.withOrigin().value;
    name.remove(QStringLiteral("POBJ:  "));
    QString type = r.OType;
    type.remove(QStringLiteral("POBJ:"));
    type.remove(QStringLiteral("POCX:"));
    return name + QStringLiteral("--") + type;
}

} // namespace

frmObjSet::~frmObjSet() {
    // The children go after this part of the window: nothing they do on the
    // way may reach it any more.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        child->disconnect(this);
    }
    if (&objectEditor() == static_cast<ObjectEditorService*>(this)) setObjectEditor(nullptr);
}

void frmObjSet::Form_Load() {
    commitValue = kNoCommit;
    editorStep([&] {
        editorLoading = kTrue;
        drpObjects->addItems(fixedRows());
        editorLoading = kFalse;
    });
    editorStep([&] { selectRow(0); });
    editorStep([&] { drpObjects->setCurrentIndex(0); });
    editorStep([&] { Load_object(0); });
    editorStep([&] { showFolder(mediaFolder()); });
}

void frmObjSet::Form_Activate() {
    if (G().UILock != kFalse) hide();
    ObjectTableState& t = objectTable();
    if (t.ObjIndex > 0) return;
    // The object whose name stands in the name box becomes current again;
    // the last of equal names wins.
    const QString name = txtObjName->text();
    for (int i = 0; i <= t.ObjCount && i <= kMaxObjects; ++i)
        if (t.ObjTable[std::size_t(i)].Name.withOrigin().value == name) t.ObjIndex = i;
}

void frmObjSet::Form_Resize() {
    // Measured as if the left column had its design width: what it was
    // widened by for its tabs is no room for the controls right of it.
    const double W = pixelsToTwips(frameGeometry().width() - tabRoom_);
    const double H = pixelsToTwips(frameGeometry().height());
    // Each edge on its own: a size that would be negative is refused by its
    // control, which keeps the size it had, and the layout goes on.
    auto width = [](QWidget* w, double twips) {
        if (twips >= 0) w->resize(twipsToPixels(twips), w->height());
    };
    auto height = [](QWidget* w, double twips) {
        if (twips >= 0) w->resize(w->width(), twipsToPixels(twips));
    };
    auto size = [&](QWidget* w, double wide, double high) {
        width(w, wide);
        height(w, high);
    };
    size(frmCode, W - 3000, H - 6000);
    size(frmoBack, W - 300, H - 460);
    width(picControl, W - 3000);
    size(frmBack, W - 4000, H - 6000);
    size(txtBackCode, W - 4500, H - 7300);
    width(FrmObjOCX, W - 3300);
    const double F = pixelsToTwips(FrmObjOCX->width());
    width(drpProps, F - 150);
    width(txtObjText, F - 300);
    width(txtSpecialObj, F - 1200);
    width(txtobjectTip, F - 150);
    width(drpObjects, F - 300);
    const std::pair<QGroupBox*, QPlainTextEdit*> codePages[] = {{frmOAnalog, txtoAnalogCode},
                                                                 {frmoDblClick, txtoDblClickCode},
                                                                 {frmoDigital, txtDigitalCode},
                                                                 {frmoMessage, txtoMessageCode},
                                                                 {frmReset, txtReset}};
    for (const auto& [frame, box] : codePages) {
        size(frame, W - 4000, H - 6000);
        size(box, W - 4500, H - 7300);
    }
    width(txtTimer0, W - 4500);
    width(txtTimer1, W - 4500);
    width(txtTT, W - 4700);
    width(txtObjUpdate, W - 5100);
    size(txtObjCode, pixelsToTwips(txtTT->width()), H - 7300);
    // The object's page is laid out for a window wider than its client area:
    // it and its boxes end inside what the window shows, or the right edge
    // of the Text Tip, Update Value and Event Code boxes is cut.
    constexpr int kInside = 4;
    const int pageRight = frmCode->parentWidget()->width() - kInside;
    if (frmCode->geometry().right() > pageRight && pageRight > frmCode->x())
        frmCode->resize(pageRight - frmCode->x(), frmCode->height());
    for (QWidget* box : {static_cast<QWidget*>(txtTT), static_cast<QWidget*>(txtObjUpdate),
                         static_cast<QWidget*>(txtObjCode)}) {
        const int boxRight = frmCode->width() - 2 * kInside;
        if (box->geometry().right() > boxRight && boxRight > box->x()) box->resize(boxRight - box->x(), box->height());
    }
}

bool frmObjSet::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) editorStep([&] { Form_Activate(); });
    // Opened again, the window shows the codes and intervals as they are
    // now: lines may have changed them while it was closed. What the person
    // typed stays as it is.
    if (event->type() == QEvent::Show) editorStep([&] { showUntouchedBoxes(); });
    return QMainWindow::event(event);
}

void frmObjSet::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    editorStep([&] { Form_Resize(); });
}

void frmObjSet::closeEvent(QCloseEvent* event) {
    // Closing only hides the window: its rows, page and boxes stay as they are.
    event->ignore();
    hide();
}

// ---------------------------------------------------------------- the selector

void frmObjSet::load_names() {
    editPending = kFalse;
    hideObjectFields();
    frmoBack->show();
    for (QWidget* w : {frmReset, frmCode, frmBack}) w->hide();
    editorLoading = kTrue;
    drpObjects->clear();
    drpObjects->addItems(fixedRows());
    const ObjectTableState& t = objectTable();
    for (int k = 1; k <= t.ObjCount && k <= kMaxObjects; ++k) drpObjects->addItem(objectRow(t.ObjTable[std::size_t(k)]));
    editorLoading = kFalse;
    selectRow(0);
}

void frmObjSet::selectRow(int row) {
    if (row < 0 || row >= drpObjects->count()) return;
    if (drpObjects->currentIndex() == row) drpObjects_Click();
    else drpObjects->setCurrentIndex(row); // the change runs the pick
}

void frmObjSet::drpObjects_Click() {
    FrmObjOCX->hide();
    editPending = kFalse;
    if (editorLoading != kFalse) return;
    const int row = drpObjects->currentIndex();
    objectTable().ObjIndex = row - kRowOffset;
    for (QGroupBox* page : editorPages()) page->hide();
    hideObjectFields();
    const QString text = drpObjects->currentText();
    editorStep([&] { refillPages(text); });
    editorStep([&] { showPageOf(text); });
    if (row > kRowOffset) editorStep([&] { Load_object(0); });
}

void frmObjSet::showPageOf(const QString& row) {
    static const QStringList pseudo = fixedRows().mid(0, kRowOffset);
    const qsizetype which = pseudo.indexOf(row);
    if (row.isEmpty() || row == fixedRows().last()) return;
    for (QGroupBox* page : editorPages()) page->hide();
    if (which >= 0) {
        // The pages stand in the order of the rows that show them.
        editorPages().at(which)->show();
        if (row == QLatin1String("oBack")) fillBackColor();
        return;
    }
    frmCode->show();
    for (QWidget* w : objectFields()) w->show();
}

// ---------------------------------------------------------------- what the engine calls

void frmObjSet::Show() { bringUp(*this); }

void frmObjSet::showNormal() { QMainWindow::showNormal(); }

void frmObjSet::focusNameBox() {
    if (txtObjName->isVisible()) txtObjName->setFocus();
}

void frmObjSet::clearAutoSet() { chkAutoSet->setChecked(false); }

int frmObjSet::selectedObject() const { return drpObjects->currentIndex() - kRowOffset; }

void frmObjSet::selectObject(int entry) { selectRow(entry + kRowOffset); }

QFont frmObjSet::fontSample() const { return txtFont->font(); }
