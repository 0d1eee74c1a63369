// The editor's controls: where each stands (in twips, as the window was
// designed) and what it is called.
#include "object_editor/frmObjSet.h"
#include "commands/FormParts.h"
#include "objects_runtime/FocusFrame.h"
#include "shared/Units.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <limits>

namespace {

// The constructor builds the window's final size from these twips, plus the pixels that
// widenForTabs adds for the tabs.
constexpr double kWidth = 8490, kHeight = 8025; // the window as designed
// page() puts every page at this corner. The pages therefore overlap each other, and each one
// starts hidden.
constexpr double kPageLeft = 3240, kPageTop = 5100;
// kBoxHeight is the usual height of a one-line box. kGap is the space that placeCaption leaves
// before the next control in a row.
constexpr double kBoxHeight = 285, kGap = 60;

using formparts::codeBox;
using formparts::named;

// Each of the four twips values goes through twipsToPixels on its own.
void place(QWidget* w, double x, double y, double width, double height) {
    w->setGeometry(twipsToPixels(x), twipsToPixels(y), twipsToPixels(width), twipsToPixels(height));
}

// A caption's control at its place, widened to what its caption needs in the
// font in use. Returns where the next control of its row may start (twips).
double placeCaption(QWidget* w, double x, double y, double width, double height = kBoxHeight) {
    // The design size is applied first. After that the widget only grows to its sizeHint and never
    // shrinks below the design size.
    place(w, x, y, width, height);
    const QSize need = w->sizeHint();
    w->resize(std::max(w->width(), need.width()), std::max(w->height(), need.height()));
    // The return value is measured from the width after growing, converted back to twips. For
    // example, a widget at x = 120 that ends up 1000 twips wide gives 120 + 1000 + 60 = 1180.
    return x + pixelsToTwips(w->width()) + kGap;
}

// A captioned group box at the shared page corner. It starts hidden, so some other code has to
// show it.
QGroupBox* page(QWidget* parent, const char* name, const QString& caption, double width, double height) {
    auto* frame = named(new QGroupBox(caption, parent), name);
    place(frame, kPageLeft, kPageTop, width, height);
    frame->hide();
    return frame;
}

// A page made of a labelled code box and, below it, a check box.
QPlainTextEdit* codePage(QGroupBox* frame, const char* boxName, const char* label) {
    // The label goes at y = 300 and the code box at y = 600. The box is kWidth − 4500 = 3990 twips
    // wide and kHeight − 7300 = 725 tall, so it ends at 1325.
    auto* caption = new QLabel(QString::fromLatin1(label), frame);
    placeCaption(caption, 120, 300, 2400, 255);
    QPlainTextEdit* box = codeBox(frame, boxName);
    place(box, 120, 600, kWidth - 4500, kHeight - 7300);
    return box;
}

// The box sits at y = 1440, just below a codePage box that ends at 1325.
QCheckBox* pageCheck(QGroupBox* frame, const char* name, const char* caption) {
    auto* box = named(new QCheckBox(QString::fromLatin1(caption), frame), name);
    placeCaption(box, 120, 1440, 3800, 300);
    return box;
}

// A box shows whatever it is given whole: one that cut a long name, value
// or tip would hand back less than the object holds the moment the person
// edits anything in it.
QLineEdit* entry(QWidget* parent, const char* name, const QString& text = {}) {
    auto* box = named(new QLineEdit(parent), name);
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setText(text);
    return box;
}

} // namespace

// The build order matters. widenForTabs must run after every direct child of surface exists,
// because it moves only the children present at that moment. connectControls needs every widget
// already built. The final resize uses tabRoom_, which widenForTabs sets.
frmObjSet::frmObjSet(QWidget* parent) : QMainWindow(parent, Qt::Tool) {
    setObjectName("frmObjSet");
    setWindowTitle("Plot Object Configuration Editor");
    auto* surface = named(new QWidget(this), "frmObjSetSurface");
    setCentralWidget(surface);

    SSTab1 = named(new QTabWidget(surface), "SSTab1");
    // The left column. Its right edge is the line that widenForTabs uses to decide which controls
    // move.
    place(SSTab1, 60, 120, 3180, 7140);
    auto* config = named(new QWidget, "tabConfig");
    SSTab1->addTab(config, "Config");
    auto* media = named(new QWidget, "tabMedia");
    SSTab1->addTab(media, "Media/Color");
    auto* controls1 = named(new QWidget, "tabControls1");
    SSTab1->addTab(controls1, "Controls 1");
    auto* controls2 = named(new QWidget, "tabControls2");
    SSTab1->addTab(controls2, "Controls 2");
    buildConfigTab(config);
    buildMediaBrowser(media);
    buildSwatches(media, 300);
    buildPalette(controls1, 1);
    buildPalette(controls2, 2);
    chkUnlock = named(new QCheckBox("Unlock Plot Objects", surface), "chkUnlock");
    chkUnlock->setToolTip("Allows repositioning of objects");
    // At x = 120 this box sits inside the left column, so widenForTabs leaves it where it is.
    placeCaption(chkUnlock, 120, 7320, 3000, 300);

    buildRightColumn(surface);
    buildPages(surface);
    buildObjectPage(surface);
    widenForTabs(surface);

    mnuMacro = menuBar()->addMenu("&Macro");
    mnuMacro->setObjectName("mnuMacro");
    mnuSave = mnuMacro->addAction("&Save Macro");
    mnuSave->setObjectName("mnuSave");
    mnuSaveAs = mnuMacro->addAction("Save Macro &As");
    mnuSaveAs->setObjectName("mnuSaveAs");
    mnuOpenBuilder = mnuMacro->addAction("&Open Macro Builder for more options");
    mnuOpenBuilder->setObjectName("mnuOpenBuilder");

    connectControls();
    // The width adds tabRoom_ in pixels to the design width, so the controls moved right still fit
    // in the window.
    resize(twipsToPixels(kWidth) + tabRoom_, twipsToPixels(kHeight));
    Form_Resize(); // a hidden window gets no resize event until it is shown
}

void frmObjSet::buildConfigTab(QWidget* tab) {
    cmdnewplotClearObj = named(new QPushButton("New Plot/Clear Objects", tab), "cmdnewplotClearObj");
    placeCaption(cmdnewplotClearObj, 120, 240, 2800, 375);
    cmdDelPOBJ = named(new QPushButton("Clear plot objects only", tab), "cmdDelPOBJ");
    placeCaption(cmdDelPOBJ, 120, 720, 2800, 375);
    lblPPER = named(new QLabel("Plot Percent:", tab), "lblPPER");
    // "boxes" is where the X and Y boxes start, just right of the label's real width. The "X Y"
    // heading above them is shifted 150 twips further right.
    const double boxes = placeCaption(lblPPER, 120, 1560, 1100, 255);
    lblPPERXY = named(new QLabel("X        Y", tab), "lblPPERXY");
    placeCaption(lblPPERXY, boxes + 150, 1260, 1200, 255);
    txtPPERX = entry(tab, "txtPPERX", "50");
    place(txtPPERX, boxes, 1530, 600, kBoxHeight);
    txtPPERY = entry(tab, "txtPPERY", "50");
    // The Y box starts 660 twips after the X box: its 600 width plus a 60 gap.
    place(txtPPERY, boxes + 660, 1530, 600, kBoxHeight);
    cmdPPER = named(new QPushButton("Set", tab), "cmdPPER");
    // The Set button is 1260 wide, so it spans both boxes below them (600 + 60 + 600).
    placeCaption(cmdPPER, boxes, 1920, 1260, 345);
    cmdSave = named(new QPushButton("Build Macro", tab), "cmdSave");
    placeCaption(cmdSave, 120, 2640, 2800, 375);
}

void frmObjSet::buildRightColumn(QWidget* surface) {
    drpObjects = named(new QComboBox(surface), "drpObjects");
    drpObjects->setEditable(false);
    place(drpObjects, kPageLeft, 45, kWidth - 3600, 315);

    Label3 = named(new QLabel("Name:", surface), "Label3");
    txtObjName = entry(surface, "txtObjName");
    // The name box stands at a fixed x = 3960. The label's widened width does not move it.
    place(txtObjName, 3960, 450, 3000, kBoxHeight);
    placeCaption(Label3, kPageLeft, 480, 700, 255);
    static const char* const kGeometry[] = {"Left:", "Top:", "Width:", "Height:"};
    // Lays out a 2 × 2 grid. i = 0 (Left) sits at (3240, 840), i = 1 (Top) at (5040, 840), i = 2
    // (Width) at (3240, 1200) and i = 3 (Height) at (5040, 1200). Each box is 720 twips right of
    // its label, and each label is 30 lower so its text lines up with the box.
    for (int i = 0; i < 4; ++i) {
        const double x = i % 2 == 0 ? kPageLeft : 5040;
        const double y = i < 2 ? 840 : 1200;
        lblObj[std::size_t(i)] = new QLabel(QString::fromLatin1(kGeometry[i]), surface);
        lblObj[std::size_t(i)]->setObjectName(QStringLiteral("lblObj_%1").arg(i));
        txtObj[std::size_t(i)] = entry(surface, "txtObj");
        // entry() first sets the shared name "txtObj". That name is replaced here with "txtObj_0"
        // to "txtObj_3", so each box can be found on its own.
        txtObj[std::size_t(i)]->setObjectName(QStringLiteral("txtObj_%1").arg(i));
        place(txtObj[std::size_t(i)], x + 720, y, 900, kBoxHeight);
        placeCaption(lblObj[std::size_t(i)], x, y + 30, 660, 255);
    }

    FrmObjOCX = named(new QGroupBox("Properties/Functions/Values", surface), "FrmObjOCX");
    // F = 8490 − 3300 = 5190 twips, the width of the frame.
    const double F = kWidth - 3300;
    place(FrmObjOCX, kPageLeft, 1560, F, 3420);
    drpProps = named(new FocusFramed<QListWidget>(FrmObjOCX), "drpProps");
    place(drpProps, 120, 300, F - 150, 1200);
    chkObjCheck = named(new QCheckBox(FrmObjOCX), "chkObjCheck");
    // All the value editors below share the row at y = 1590, one over another. All start hidden,
    // and they are meant to be shown one at a time.
    place(chkObjCheck, 120, 1590, F - 300, 300);
    txtObjText = entry(FrmObjOCX, "txtObjText");
    place(txtObjText, 120, 1590, F - 300, kBoxHeight);
    cboObjList = named(new QComboBox(FrmObjOCX), "cboObjList");
    cboObjList->setEditable(true);
    place(cboObjList, 120, 1590, F - 300, 315);
    cboObjListOnly = named(new QComboBox(FrmObjOCX), "cboObjListOnly");
    place(cboObjListOnly, 120, 1590, F - 300, 315);
    txtSpecialObj = entry(FrmObjOCX, "txtSpecialObj");
    // This box is F − 1200 = 3990 wide. That leaves room for the "..." button at F − 1020 = 4170
    // and for the picture at F − 540 = 4650.
    place(txtSpecialObj, 120, 1590, F - 1200, kBoxHeight);
    cmdCallSpecial = named(new QPushButton("...", FrmObjOCX), "cmdCallSpecial");
    placeCaption(cmdCallSpecial, F - 1020, 1575, 420, 315);
    picObj = named(new QLabel(FrmObjOCX), "picObj");
    // picObj and imgObj share one 315-twip square.
    place(picObj, F - 540, 1575, 315, 315);
    imgObj = named(new QLabel(FrmObjOCX), "imgObj");
    place(imgObj, F - 540, 1575, 315, 315);
    for (QWidget* editor : std::initializer_list<QWidget*>{chkObjCheck, txtObjText, cboObjList, cboObjListOnly,
                                                           txtSpecialObj, cmdCallSpecial, picObj, imgObj})
        editor->hide();
    txtobjectTip = named(new QPlainTextEdit(FrmObjOCX), "txtobjectTip");
    txtobjectTip->setReadOnly(true);
    // The help box hands a focus it gets to the property list: as a Tab
    // stop it would send Tab back there, and the controls after it could
    // be reached only backwards.
    txtobjectTip->setFocusPolicy(Qt::ClickFocus);
    place(txtobjectTip, 120, 2010, F - 150, 1290);
    FrmObjOCX->hide();

    picControl = named(new QLabel(surface), "picControl");
    // picControl covers the same corner as FrmObjOCX but is 5490 twips wide against 5190. Both
    // start hidden.
    place(picControl, kPageLeft, 1560, kWidth - 3000, 3420);
    picControl->hide();

    // The font sample that objects made from the palette receive.
    txtFont = entry(surface, "txtFont");
    // The sample is Arial at 8.25 pt. The box itself stays hidden, so it only carries the font.
    QFont sample(QStringLiteral("Arial"));
    sample.setPointSizeF(8.25);
    txtFont->setFont(sample);
    txtFont->hide();
    chkAutoSet = named(new QCheckBox("Auto Set", surface), "chkAutoSet");
    chkAutoSet->hide();
}

void frmObjSet::buildPages(QWidget* surface) {
    // This page is larger than the others: 8190 × 7565 twips.
    frmoBack = page(surface, "frmoBack", "oTimer", kWidth - 300, kHeight - 460);
    // Each timer gets a caption, then an interval box starting just right of the caption's real
    // width, then a code box 330 twips lower. The interval box and the code box come back as a
    // pair.
    auto timer = [&](const char* label, const char* intervalName, const char* codeName, double y) {
        auto* caption = new QLabel(QString::fromLatin1(label), frmoBack);
        const double x = placeCaption(caption, 120, y + 30, 2000, 255);
        QLineEdit* interval = entry(frmoBack, intervalName, "0");
        place(interval, x, y, 700, kBoxHeight);
        QPlainTextEdit* code = codeBox(frmoBack, codeName);
        place(code, 120, y + 330, kWidth - 4500, 540);
        return std::pair(interval, code);
    };
    // std::tie assigns the returned pair to the two members. At y = 270 the code box ends at 600 +
    // 540 = 1140, before Timer1's caption at 1200.
    std::tie(txtTimer0T, txtTimer0) = timer("Timer0 Interval (0-60):", "txtTimer0T", "txtTimer0", 270);
    std::tie(txtTimer1T, txtTimer1) = timer("Timer1 Interval (0-60):", "txtTimer1T", "txtTimer1", 1170);

    // W = 4490 and H = 2025 twips, shared by the six event pages below.
    const double W = kWidth - 4000, H = kHeight - 6000;
    frmBack = page(surface, "frmBack", "oBack", W, H);
    txtBackCode = codePage(frmBack, "txtBackCode", "Back Click Code:");
    auto* colour = new QLabel("Back Color or Image:", frmBack);
    const double x = placeCaption(colour, 120, 1440, 1800, 255);
    // The colour box starts right of the label's real width and begins holding "7".
    txtBackColor = entry(frmBack, "txtBackColor", "7");
    place(txtBackColor, x, 1410, 1800, kBoxHeight);

    frmOAnalog = page(surface, "frmOAnalog", "oAnalog", W, H);
    txtoAnalogCode = codePage(frmOAnalog, "txtoAnalogCode", "Analog Arrival Code:");
    chkUSEA = pageCheck(frmOAnalog, "chkUSEA", "Use Analog data for macro only");
    frmoDigital = page(surface, "frmoDigital", "oDigital", W, H);
    txtDigitalCode = codePage(frmoDigital, "txtDigitalCode", "Digital Arrival Code:");
    chkShowDig = pageCheck(frmoDigital, "chkShowDig", "View digital plot");
    frmoMessage = page(surface, "frmoMessage", "oMessage", W, H);
    txtoMessageCode = codePage(frmoMessage, "txtoMessageCode", "Message Arrival Code:");
    chkUseMsg = pageCheck(frmoMessage, "chkUseMsg", "Use Message for Macro Only");
    frmReset = page(surface, "frmReset", "oReset", W, H);
    // This page has no label, so its box starts at y = 300 instead of codePage's 600.
    txtReset = codeBox(frmReset, "txtReset");
    place(txtReset, 120, 300, kWidth - 4500, kHeight - 7300);
    frmoDblClick = page(surface, "frmoDblClick", "oDblClick", W, H);
    txtoDblClickCode = codePage(frmoDblClick, "txtoDblClickCode", "Plot Double-Click Code:");
}

void frmObjSet::buildObjectPage(QWidget* surface) {
    // This page has no caption and is 5490 × 2025 twips.
    frmCode = page(surface, "frmCode", QString(), kWidth - 3000, kHeight - 6000);
    cmdDup = named(new QPushButton("Duplicate", frmCode), "cmdDup");
    // Each button starts where placeCaption says the one before it ended. "Visible" adds 60 more,
    // for a gap of 120 after Delete.
    double x = placeCaption(cmdDup, 120, 240, 1000, 345);
    cmdDel = named(new QPushButton("Delete", frmCode), "cmdDel");
    x = placeCaption(cmdDel, x, 240, 1000, 345);
    chkVisible = named(new QCheckBox("Visible", frmCode), "chkVisible");
    placeCaption(chkVisible, x + 60, 255, 1000, 300);
    // kBoxes is the column where all the boxes start. Each label is 180 narrower, so from x = 120
    // it ends at 1440, 60 before the boxes.
    constexpr double kBoxes = 1500;
    lblTT = named(new QLabel("Text Tip:", frmCode), "lblTT");
    placeCaption(lblTT, 120, 690, kBoxes - 180, 255);
    txtTT = entry(frmCode, "txtTT");
    place(txtTT, kBoxes, 660, kWidth - 4700, kBoxHeight);
    lblUpdate = named(new QLabel("Update Value:", frmCode), "lblUpdate");
    placeCaption(lblUpdate, 120, 990, kBoxes - 180, 255);
    txtObjUpdate = entry(frmCode, "txtObjUpdate");
    place(txtObjUpdate, kBoxes, 960, kWidth - 5100, kBoxHeight);
    Label1 = named(new QLabel("Event Code:", frmCode), "Label1");
    placeCaption(Label1, 120, 1290, kBoxes - 180, 255);
    txtObjCode = codeBox(frmCode, "txtObjCode");
    place(txtObjCode, kBoxes, 1260, kWidth - 4700, kHeight - 7300);
    // The name and geometry fields sit on the surface, not on this page. They start hidden here.
    hideObjectFields();
}

// The four tabs' captions in the font in use may need more than the left
// column's design width: the column then takes what they need, and the
// controls right of it move over, so that no tab hides behind scroll arrows.
void frmObjSet::widenForTabs(QWidget* surface) {
    // For example, a tab bar hint of 3000 px on a control 2900 px wide gives 3000 + 8 − 2900 = 108
    // px lacking.
    constexpr int kEdges = 8; // the tab control's own border either side of its tabs
    const int lack = SSTab1->tabBar()->sizeHint().width() + kEdges - SSTab1->width();
    if (lack <= 0) return;
    tabRoom_ = lack;
    const int columnRight = SSTab1->geometry().right();
    // Only direct children of surface that lie wholly right of the column's right edge move; their
    // own children move with them. Controls inside the column, such as chkUnlock, stay put. The
    // menu bar is not under surface, so it does not move.
    for (QWidget* w : surface->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->x() > columnRight) w->move(w->x() + lack, w->y());
    // The column grows last. Growing it first would move its right edge before the test above.
    SSTab1->resize(SSTab1->width() + lack, SSTab1->height());
}

QList<QGroupBox*> frmObjSet::editorPages() const {
    // Lists all eight group boxes made by page(), ending with the object page.
    return {frmoBack, frmBack, frmOAnalog, frmoDigital, frmoMessage, frmReset, frmoDblClick, frmCode};
}

// Ten widgets: the name label and box, then the label and box for Left, Top, Width and Height, in
// that order.
QList<QWidget*> frmObjSet::objectFields() const {
    QList<QWidget*> fields{Label3, txtObjName};
    for (std::size_t i = 0; i < 4; ++i) fields << lblObj[i] << txtObj[i];
    return fields;
}

void frmObjSet::hideObjectFields() {
    for (QWidget* w : objectFields()) w->hide();
}
