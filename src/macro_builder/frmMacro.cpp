// The builder's controls: where each stands (in twips, as the window was
// designed) and what it is called; its layout, caption and tool bar.
#include "macro_builder/frmMacro.h"
#include "commands/FormParts.h"
#include "commands/ImmediateLine.h"
#include "commands/ToolBar.h"
#include "core/Globals.h"
#include "objects_runtime/ShownText.h"
#include "shared/MacroText.h"
#include "shared/Units.h"
#include "state/Session.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace {
// The designed places count from the window's top, but the widgets stand on the central surface
// below the fixed-height tool bar, so place() takes this off every designed y: Label4, designed at
// 480, lands 60 twips down the surface.
constexpr double kBarHeight = 420; // the designed places count from the window's top, above the tool bar
// Every section frame stands at this top and height, so the ten frames cover one another and only
// the one shown is seen.
constexpr double kFrameTop = 1680, kFrameHeight = 4815;
constexpr double kBoxLeft = 60, kBoxTop = 240;
// One option row; the boxes above the options are shortened by a number of rows, so the options
// fit under them.
constexpr double kRow = 270; // one option box
// Room kept under each page's box for the update and test buttons; pageButton puts their tops at
// kFrameHeight - kButtonRow - 30.
constexpr double kButtonRow = 375, kButtonHeight = 330; // the update and test buttons under the options

using formparts::codeBox;
using formparts::named;

// For widgets on the surface: designed window twips become surface pixels, with the tool bar's
// height taken off y.
void place(QWidget* w, double x, double y, double width, double height) {
    w->setGeometry(twipsToPixels(x), twipsToPixels(y - kBarHeight), twipsToPixels(width), twipsToPixels(height));
}
// For widgets inside a frame: a group box's children count from its own corner, so no tool bar
// offset applies.
void placeInside(QWidget* w, double x, double y, double width, double height) {
    w->setGeometry(twipsToPixels(x), twipsToPixels(y), twipsToPixels(width), twipsToPixels(height));
}
// A width below zero, as a narrow window could give, is clamped to zero; the height is kept.
void setWidth(QWidget* w, double twips) { w->resize(twipsToPixels(std::max(0.0, twips)), w->height()); }

// The part of a file name the captions show, after their "Macro Editor - ".
QString captionTail(const QString& file) {
    using macrotext::replaceAllNoCase;
    // The program's path is tried first, so a file under both paths shows as "Programs:". An empty
    // path is skipped, since every string contains the empty string.
    const QString program = session().AppPath;
    // Every occurrence of the path is removed, in any letter case.
    if (!program.isEmpty() && file.contains(program, Qt::CaseInsensitive))
        return QStringLiteral("Programs:  ") + replaceAllNoCase(file, program, QString());
    const QString docs = G().DocPath;
    if (!docs.isEmpty() && file.contains(docs, Qt::CaseInsensitive))
        return QStringLiteral("Docs: ") + replaceAllNoCase(file, docs, QString());
    return file;
}
} // namespace

const QString frmMacro::kOpenFilter = QStringLiteral("Macros (*.zmc)|*.zmc|*.txt|*.txt|All Files (*.*)|*.*");
const QString frmMacro::kSaveAsFilter =
    QStringLiteral("Macros (*.zmc)|*.zmc|Pre 3.0 Macros (*.txt)|*.txt|All Files (*.*)|*.*");

// Order matters: the page buttons need the frames and the interval box, and showAllSections must
// come after every surface widget is placed, since it moves them.
frmMacro::frmMacro(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMacro");
    setWindowTitle("Macro Editor - ");
    auto* surface = named(new QWidget(this), "frmMacroSurface");
    setCentralWidget(surface);
    buildToolBar();

    Label4 = named(new QLabel("Code Section:", surface), "Label4");
    place(Label4, 60, 480, 1215, 255);
    Label4->adjustSize();
    lstSections = named(new QListWidget(surface), "lstSections");
    lstSections->setToolTip("Select a code section to edit");
    place(lstSections, 60, 720, 1695, 840);
    Label1 = named(new QLabel("Code Header:", surface), "Label1");
    place(Label1, 1860, 480, 1635, 195);
    Label1->adjustSize();
    txtHeader = codeBox(surface, "txtHeader");
    txtHeader->setToolTip("Header information for macro - creator, etc");
    place(txtHeader, 1800, 720, 2445, 795);

    // Fills frames_; showFrame, frmMac and Form_Resize rely on all ten slots being set.
    buildFrames(surface);
    buildPageButtons();

    lblLastErr = named(new QLabel("Last Log Entry", surface), "lblLastErr");
    lblLastErr->setTextFormat(Qt::PlainText); // log entries carry controller text: shown, never interpreted
    lblLastErr->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblLastErr->setLineWidth(1);
    lblLastErr->setAutoFillBackground(true);
    QPalette cyan = lblLastErr->palette();
    cyan.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
    lblLastErr->setPalette(cyan);
    place(lblLastErr, 120, 6480, 3375, 255);
    txtImmediate = named(new ImmediateLine(surface), "txtImmediate");
    txtImmediate->setToolTip("Immediate text entry");
    place(txtImmediate, 120, 6780, 3435, 600);

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &frmMacro::Timer1_Timer);
    connect(lstSections, &QListWidget::currentRowChanged, this, &frmMacro::lstSections_Click);
    // Started here, so the captions keep up also while the builder is hidden.
    Timer1.start();

    setMinimumWidth(twipsToPixels(kNarrowest));
    // The height grows by the pixels the section list grew by, so what moved down still fits.
    resize(twipsToPixels(kWidth), twipsToPixels(kHeight) + showAllSections(surface));
    // Hides every frame but INIT's.
    showFrame(0);
    Form_Resize(); // a hidden window gets no resize event until it is shown
}

frmMacro::~frmMacro() = default;

// The list is filled only to measure its entries in the font in use, then emptied again; Form_Load
// fills it for good.
int frmMacro::showAllSections(QWidget* surface) {
    // The entries in the font in use: the list is filled when the window loads.
    for (const char* entry : kSectionEntries) lstSections->addItem(QString::fromLatin1(entry));
    // Width is the widest entry plus the frame on both sides; height is the five entries' rows
    // plus the frame.
    const QSize need(lstSections->sizeHintForColumn(0) + 2 * lstSections->frameWidth(),
                     int(kSectionEntries.size()) * lstSections->sizeHintForRow(0) + 2 * lstSections->frameWidth());
    lstSections->clear();
    const QRect list = lstSections->geometry();
    // The list only grows: a need smaller than its designed size gives zero.
    const int wider = std::max(0, need.width() - list.width()), taller = std::max(0, need.height() - list.height());
    // What stands right of the list moves over, and what stands below it
    // moves down, as far as the list grows.
    for (QWidget* w : surface->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Below is checked first, so a widget both below and right of the list moves down only;
        // with a designed list right edge of 1755 twips, Label1 (x 1860, y 480) and txtHeader move
        // right.
        if (w->y() > list.bottom()) w->move(w->x(), w->y() + taller);
        else if (w->x() > list.right()) w->move(w->x() + wider, w->y());
    }
    lstSections->resize(list.width() + wider, list.height() + taller);
    // In pixels, for the constructor's resize.
    return taller;
}

void frmMacro::buildToolBar() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    // Fixed to kBarHeight, so the offset place() takes off matches the bar's true height.
    Toolbar1->setFixedHeight(twipsToPixels(kBarHeight));
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    struct Button {
        const char* key;
        const char* picture;
        const char* tip;
    };
    // The key is both the action's text and its object name, and what Toolbar1_ButtonClick
    // receives; the picture names the icon for toolBarPicture.
    static const Button kButtons[] = {{"New", "New", "New Macro"},
                                      {"Open", "Open", "Open Macro"},
                                      {"Save", "Save", "Save Macro"},
                                      {"Run", "Player", "Run current Macro--Be sure to save first!"},
                                      {"Build", "build", "Build all from current plot"}};
    for (const Button& b : kButtons) {
        QAction* action = Toolbar1->addAction(toolBarPicture(QString::fromLatin1(b.picture)), QString::fromLatin1(b.key));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tip));
        const QString key = QString::fromLatin1(b.key);
        // The key is captured by value: the loop's string is gone by the time a button is clicked.
        connect(action, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        // Only Save gets a menu: its main part saves, its arrow offers "Save As".
        if (key == QLatin1String("Save")) {
            auto* menu = new QMenu(this);
            QAction* saveAs = menu->addAction("Save As");
            saveAs->setObjectName("SaveAs");
            connect(saveAs, &QAction::triggered, this, &frmMacro::Toolbar1_ButtonMenuClick);
            action->setMenu(menu);
            // The tool button exists only once the action is on the bar, which addAction above has
            // done.
            if (auto* button = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(action)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
}

// slot (0-9) indexes both frames_ and kFrameIndexes; slot 5, for example, gives the object name
// frmMac_20.
QPlainTextEdit* frmMacro::frame(QWidget* surface, int slot, const QString& caption, const char* boxName,
                                const QString& tip, double boxHeight) {
    auto* f = new QGroupBox(caption, surface);
    f->setObjectName(QStringLiteral("frmMac_%1").arg(kFrameIndexes[std::size_t(slot)]));
    // Every frame gets the same place; Form_Resize later fits the width to the window.
    place(f, 0, kFrameTop, kWidth - 300, kFrameHeight);
    frames_[std::size_t(slot)] = f;
    QPlainTextEdit* box = codeBox(f, boxName);
    if (!tip.isEmpty()) box->setToolTip(tip);
    // The box stands 60 twips in and 240 down, under the group box's caption.
    placeInside(box, kBoxLeft, kBoxTop, kWidth - 600, boxHeight);
    return box;
}

// Options are placed inside their frame, 120 twips in, one row high.
QCheckBox* frmMacro::option(QGroupBox* page, const char* name, const QString& caption, bool ticked, double top) {
    auto* box = named(new QCheckBox(caption, page), name);
    box->setChecked(ticked);
    placeInside(box, 120, top, kWidth - 900, 255);
    // A caption wider than the designed width widens the box; it never narrows.
    box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    return box;
}

void frmMacro::buildFrames(QWidget* surface) {
    // The height left for a box with no options: 4815 - 240 - 120 - 375 = 4080 twips.
    const double full = kFrameHeight - kBoxTop - 120 - kButtonRow;
    auto optionsTop = [](double boxHeight) { return kBoxTop + boxHeight + 60; };

    // INIT: seven option boxes shown under the box, and the paging box, which is never shown.
    const double init = full - 7 * kRow;
    txtInit = frame(surface, 0, "INIT:", "txtInit", {}, init);
    QGroupBox* page = frames_[0];
    double y = optionsTop(init);
    chkComments = option(page, "chkComments", "Generate Comments Code", true, y);
    chkNEWP = option(page, "chkNEWP", "Start New Plot on Initialization", true, y += kRow);
    chkSaveDat = option(page, "chkSaveDat", "Save Data Values (labels always save)", false, y += kRow);
    chkButtons = option(page, "chkButtons", "Save User Menu", false, y += kRow);
    chkSaveCustomColor = option(page, "chkSaveCustomColor", "Save Object Editor Custom Colors", false, y += kRow);
    chkConnect = option(page, "chkConnect", "Connect and Plot on Initialization", false, y += kRow);
    chkPort = option(page, "chkPort", "Save Port Configuration", false, y += kRow);
    // y is not advanced: this box takes chkPort's row, which is harmless only because it is
    // hidden.
    chkPaging = option(page, "chkPaging", "Use Page Switching", false, y);
    chkPaging->hide();

    txtObjects = frame(surface, 1, "OBJECTS:", "txtObjects", {}, full);
    chkAPER = option(frames_[1], "chkAPER", "Set application size percent", false, optionsTop(full - kRow));
    chkAPER->hide();
    txtUser = frame(surface, 2, "User Defined:", "txtUser", "Manually add macro names and ENDMACs", full);
    const double oneOption = full - kRow;
    txtConstDraw = frame(surface, 3, "Drawing Constants (DCONST):", "txtConstDraw", "Add and test constant drawings here.",
                         oneOption);
    chkCLRC = option(frames_[3], "chkCLRC", "Clear all constant drawings first", true, optionsTop(oneOption));
    txtButtons = frame(surface, 4, "Menu Buttons:", "txtButtons", {}, full);

    // 4080 - 540 = 3540 twips, leaving room for the timer's option and its interval row.
    const double twoRows = full - 2 * kRow;
    txtTimer = frame(surface, 5, "TIMER:", "txtTimer", {}, twoRows);
    chkTmrEnable = option(frames_[5], "chkTmrEnable", "Enable Timer", false, optionsTop(twoRows));
    lblTmrInterval = named(new QLabel("Timer Interval: 0-60 sec", frames_[5]), "lblTmrInterval");
    placeInside(lblTmrInterval, 120, optionsTop(twoRows) + kRow + 30, 2000, 255);
    lblTmrInterval->adjustSize();
    txtTmrInterval = named(new QLineEdit("10", frames_[5]), "txtTmrInterval");
    // The interval box starts 120 twips right of the label's measured width, so it clears the
    // label in any font.
    placeInside(txtTmrInterval, 120 + pixelsToTwips(lblTmrInterval->width()) + 120, optionsTop(twoRows) + kRow, 600,
                285);
    txtVariables = frame(surface, 6, "VARIABLES:", "txtVariables", "Define variables to use: !MVAR varname=value",
                         oneOption);
    chkClearVar =
        option(frames_[6], "chkClearVar", "Clear variables from memory before initializing", true, optionsTop(oneOption));
    txtReset = frame(surface, 7, "RESET:", "txtReset",
                     "Code is ran on plot reset. Be sure to update INIT after adding.", full);
    txtdblClick = frame(surface, 8, "DBLCLICK:", "txtdblClick", {}, full);
    txtDef = frame(surface, 9, "DEFAULT:", "txtDef", {}, twoRows);
    chkUseA = option(frames_[9], "chkUseA", "Use analog data for macro only", false, optionsTop(twoRows));
    chkUseM = option(frames_[9], "chkUseM", "Use messages for macro", false, optionsTop(twoRows) + kRow);
}

// Column 0 is a 2400-twip button at 120; column 1 a 1200-twip button at 2640 or further right.
// buildPageButtons makes every column-0 button first, so the page's only push button is then the
// first one.
QPushButton* frmMacro::pageButton(int slot, const char* name, const QString& caption, int column) {
    QGroupBox* page = frames_[std::size_t(slot)];
    // The second button stands clear of the first, which may have grown.
    double left = column == 0 ? 120 : 2640;
    if (column == 1)
        for (const QPushButton* first : page->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
            left = std::max(left, pixelsToTwips(first->geometry().right() + 1) + 120);
    auto* b = named(new QPushButton(caption, page), name);
    // 4815 - 375 - 30 = 4410 twips, inside the room kept under the box.
    placeInside(b, left, kFrameHeight - kButtonRow - 30, column == 0 ? 2400 : 1200, kButtonHeight);
    // A caption wider than its designed button in the font in use widens it.
    b->resize(std::max(b->width(), b->sizeHint().width()), b->height());
    return b;
}

// A linear search: index 20 gives slot 5, and an index not listed, such as 5 or -1, gives nullptr.
QGroupBox* frmMacro::frmMac(int index) const {
    const auto* at = std::find(kFrameIndexes.begin(), kFrameIndexes.end(), index);
    return at == kFrameIndexes.end() ? nullptr : frames_[std::size_t(at - kFrameIndexes.begin())];
}

// Every section below kSections has a box here: document() and showDocument() call boxText and
// setPlainText on each result. The user-defined box is not a section; it travels as the document's
// user text.
QPlainTextEdit* frmMacro::sectionBox(MacroDocument::Section section) const {
    switch (section) {
    case MacroDocument::Init: return txtInit;
    case MacroDocument::Objects: return txtObjects;
    case MacroDocument::DConst: return txtConstDraw;
    case MacroDocument::Variables: return txtVariables;
    case MacroDocument::Default: return txtDef;
    case MacroDocument::Timer: return txtTimer;
    case MacroDocument::Reset: return txtReset;
    case MacroDocument::DblClick: return txtdblClick;
    case MacroDocument::Menu: return txtButtons;
    case MacroDocument::kSections: break;
    }
    return nullptr;
}

// findChild searches the whole tree, so option boxes inside the frames are found.
bool frmMacro::optionTicked(const QString& name) const {
    const auto* box = findChild<QCheckBox*>(name);
    return box && box->isChecked();
}

QString frmMacro::boxText(const QPlainTextEdit* box) {
    // toRawText keeps a no-break space as itself, and blocks are joined by the Unicode paragraph
    // separator, turned into a line feed here.
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    // Shift+Enter breaks the line with a separator of its own: a line the
    // person sees is a line of the file.
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

// The header, the sections in enum order and the user text are read from the boxes; the label and
// end rests come from the last shown document.
MacroDocument frmMacro::document() const {
    MacroDocument doc;
    doc.header = boxText(txtHeader);
    for (int s = 0; s < MacroDocument::kSections; ++s)
        doc.sections[std::size_t(s)] = boxText(sectionBox(MacroDocument::Section(s)));
    // Only a box still empty keeps the file's empty section.
    for (int s = 0; s < MacroDocument::kSections; ++s)
        doc.held[std::size_t(s)] = held_[std::size_t(s)] && doc.sections[std::size_t(s)].isEmpty();
    doc.labelRest = labelRest_;
    doc.endRest = endRest_;
    doc.user = boxText(txtUser);
    return doc;
}

// saved_ is not touched here: edited() compares against what the caller sets.
void frmMacro::showDocument(const MacroDocument& doc) {
    txtHeader->setPlainText(doc.header);
    // A macro file's text is the person's: what a box showed before, a
    // plot file's text among it, is gone with it.
    for (int s = 0; s < MacroDocument::kSections; ++s) {
        QPlainTextEdit* box = sectionBox(MacroDocument::Section(s));
        box->setPlainText(doc.sections[std::size_t(s)]);
        // A null origin marks the shown text as the person's own.
        noteShown(box, boxText(box), nullptr);
    }
    txtUser->setPlainText(doc.user);
    held_ = doc.held;
    labelRest_ = doc.labelRest;
    endRest_ = doc.endRest;
}

// Compares the whole document, held flags and rests included.
bool frmMacro::edited() const { return document() != saved_; }

void frmMacro::Form_Load() {
    // The list is empty here: showAllSections cleared it after measuring.
    for (const char* entry : kSectionEntries) lstSections->addItem(QString::fromLatin1(entry));
    // A builder just loaded has no file name yet, so saving asks for one.
    session().MacUntitled = kTrue;
    macNeedsName = kTrue;
}

void frmMacro::showFrame(int index) {
    QGroupBox* shown = frmMac(index);
    // An index not in kFrameIndexes leaves the shown frame as it is.
    if (!shown) return;
    for (QGroupBox* f : frames_) f->setVisible(f == shown);
    shown->raise();
}

// The first five frame indexes are 0-4, so entry i is index i; a cleared list gives -1, which
// shows nothing new.
void frmMacro::lstSections_Click() { showFrame(lstSections->currentRow()); }

void frmMacro::Form_Resize() {
    double width = pixelsToTwips(this->width());
    // Kept even with the minimum width set in the constructor, as a second guard for a window
    // resized before that limit applies.
    if (width < kNarrowest) {
        resize(twipsToPixels(kNarrowest), height());
        width = pixelsToTwips(this->width());
    }
    // With a 5505-twip window the frames get 5205 twips and their boxes 4905.
    for (QGroupBox* f : frames_) {
        setWidth(f, width - 300);
        if (auto* box = f->findChild<QPlainTextEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The box is put back at its designed corner before it is widened.
            box->move(twipsToPixels(kBoxLeft), twipsToPixels(kBoxTop));
            setWidth(box, width - 600);
        }
    }
    // 5505 - 2200 = 3305 twips for the header, the room right of the section list.
    setWidth(txtHeader, width - 2200);
    setWidth(txtImmediate, width - 500);
    setWidth(lblLastErr, width - 500);
}

void frmMacro::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMacro::Timer1_Timer() {
    // Read every second, so a name changed by any road shows within a second.
    const QString tail = captionTail(session().cdlMacro.FileName.read());
    setWindowTitle(QStringLiteral("Macro Editor - ") + tail);
    // The object editor's caption is updated only once a window has installed the callback.
    if (showEditorCaption) showEditorCaption(QStringLiteral("Object Editor - ") + tail);
}

void frmMacro::closeEvent(QCloseEvent* event) {
    // Closing only hides the builder; the program unloads it at its end.
    event->ignore();
    hide();
}

bool frmMacro::event(QEvent* event) {
    // While the interface is locked, the builder hides itself as soon as it is activated; the
    // event still reaches QMainWindow.
    if (event->type() == QEvent::WindowActivate && G().UILock) hide();
    return QMainWindow::event(event);
}
