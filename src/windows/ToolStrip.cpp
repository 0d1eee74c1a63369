// The tool strip under the tool bar: the port and baud boxes, the span
// presets, the user status line and the box of data value 0, then the link
// lamps and the points and queue bars.
#include "core/ErrorLog.h"
#include "core/DataValues.h"
#include "links/SerialLink.h"
#include "objects_runtime/ShownText.h"
#include "plot/Page.h"
#include "plot/PlotEngine.h"
#include "plot/ReadOuts.h"
#include "shared/Units.h"
#include "state/Session.h"
#include "windows/frmMain.h"
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <functional>

namespace {

// Runs a function on each event of the control it watches; the function
// returns true for an event it has consumed.
class EventHook : public QObject {
public:
    EventHook(QObject* watched, std::function<bool(QEvent*)> onEvent) : QObject(watched), onEvent_(std::move(onEvent)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override { return onEvent_(event); }

private:
    std::function<bool(QEvent*)> onEvent_;
};

// The focus goes to another control; not another window or a popup taking
// it for a while.
bool leaves(QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
    return why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason;
}

bool isEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void paintBack(QLineEdit* box, const QColor& colour) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colour);
    box->setPalette(pal);
}

const QColor kDataBack(0, 192, 0);

// Left and width in twips, as the strip has always laid them out, but for
// the status box: it ends where the data box begins, as the data box would
// cover the rest of it and with it the middle of a centred text.
constexpr int kPortLeft = 360, kPortWidth = 735, kStatusLeft = 3720, kDataLeft = 6240, kStripWidth = 9495;

// The width the port box takes to show its names whole: its own width when
// they fit, else as wide as the longest one listed or shown needs.
int portBoxWidth(const QComboBox* box) {
    const QFontMetrics metrics(box->font());
    int text = metrics.horizontalAdvance(box->currentText());
    for (int i = 0; i < box->count(); ++i) text = std::max(text, metrics.horizontalAdvance(box->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    // The edit keeps a margin on either side of its text and room for the
    // cursor after it.
    const int margins = 2 * metrics.averageCharWidth();
    const QSize needed =
        box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text + margins, metrics.height()), box);
    return std::max(twipsToPixels(kPortWidth), needed.width());
}

// A span box applies its text when a preset is picked, on Enter and when the
// box is left. A span the axis cannot take is reported and the axis kept.
void applyOnChoice(QComboBox* box, void (*command)(const QString&)) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr); // what is typed is what applies
    const auto apply = [box, command] { runStep([&] { command(box->currentText()); }, true); };
    QObject::connect(box, &QComboBox::activated, box, apply);
    new EventHook(box->lineEdit(), [apply](QEvent* event) {
        if (isEnter(event)) {
            apply();
            return true;
        }
        if (leaves(event)) apply();
        return false;
    });
}

} // namespace

void frmMain::buildToolStrip() {
    addToolBarBreak();
    frmT = addToolBar(QStringLiteral("Status"));
    frmT->setObjectName(QStringLiteral("frmT"));
    frmT->setMovable(false);
    auto* strip = new QWidget(frmT);
    strip->setObjectName(QStringLiteral("frmTBoxes"));

    cmdcommselect = new QPushButton(QStringLiteral("?"), strip);
    cmdcommselect->setObjectName("cmdcommselect");
    cmdcommselect->setToolTip("Find COM Ports");
    connect(cmdcommselect, &QPushButton::clicked, this, [] { cmdCommLoad_Click(); });
    cboCom = new QComboBox(strip);
    cboCom->setObjectName("cboCom");
    cboCom->setEditable(true);
    cboCom->setCompleter(nullptr);
    cboCom->setToolTip("Com Port");
    cboBaud = new QComboBox(strip);
    cboBaud->setObjectName("cboBaud");
    cboBaud->setEditable(true);
    cboBaud->setCompleter(nullptr);
    cboBaud->setToolTip("Select Baud rate");
    cboASpans = new QComboBox(strip);
    cboASpans->setObjectName("cboASpans");
    cboASpans->setToolTip("Selects preset Y-axis min and max range values");
    applyOnChoice(cboASpans, cboASpans_click);
    // Display only, and plain text: the controller's text is shown as written.
    txtUserStatus = new QLineEdit(QStringLiteral("User Status"), strip);
    txtUserStatus->setObjectName("txtUserStatus");
    txtUserStatus->setToolTip("Displays User Status Messages");
    txtUserStatus->setReadOnly(true);
    txtUserStatus->setAlignment(Qt::AlignCenter);
    paintBack(txtUserStatus, Qt::white);
    txtGetD = new QLineEdit(QStringLiteral("0"), strip);
    txtGetD->setObjectName("txtGetD");
    txtGetD->setToolTip("Data Val for reading from micro");
    txtGetD->setAlignment(Qt::AlignCenter);
    paintBack(txtGetD, kDataBack);
    cboTSpans = new QComboBox(strip);
    cboTSpans->setObjectName("cboTSpans");
    cboTSpans->setToolTip("Selects preset X-axis min and max range values");
    applyOnChoice(cboTSpans, cbotSpans_click);
    for (QLineEdit* box : {txtUserStatus, txtGetD}) {
        QFont bold = box->font();
        bold.setBold(true);
        box->setFont(bold);
    }
    // The data box: red while it is being typed into; leaving it stores its
    // text, empty included, as data value 0; Enter moves on to the time span.
    new EventHook(txtGetD, [this](QEvent* event) {
        if (event->type() == QEvent::FocusIn) {
            paintBack(txtGetD, Qt::red);
        } else if (leaves(event)) {
            paintBack(txtGetD, kDataBack);
            setDataValue(0, textWithOrigin(txtGetD));
        } else if (isEnter(event)) {
            cboTSpans->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    });

    placeToolStrip();
    // A longer name shown or listed widens the port box.
    connect(cboCom, &QComboBox::currentTextChanged, this, [this] { placeToolStrip(); });
    strip->setMinimumWidth(0);
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    frmT->addWidget(strip);

    auto lamp = [&](QLabel*& label, const char* caption, const char* tip, Qt::GlobalColor colour) {
        label = new QLabel(QString::fromLatin1(caption), this);
        label->setObjectName(QString::fromLatin1(caption));
        label->setToolTip(QString::fromLatin1(tip));
        label->setAlignment(Qt::AlignCenter);
        label->setFixedWidth(16);
        setLamp(label, colour);
        frmT->addWidget(label);
    };
    lamp(lblconnected, "C", "Indicates serial/TCP Connection", Qt::red);
    lamp(lblRX, "R", "Receiving", Qt::green);
    lamp(lblTX, "T", "Transmitting", Qt::green);
    auto bar = [&](QProgressBar*& b, const char* name, const char* tip) {
        b = new QProgressBar(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(tip));
        b->setTextVisible(false);
        b->setFixedWidth(40);
        frmT->addWidget(b);
    };
    bar(PbarPoints, "PbarPoints", "Displays amount of data points used");
    bar(PbarQue, "PbarQue", "Displays amount of data in queue");
}

void frmMain::placeToolStrip() {
    // The boxes after the port box move right by what it grows.
    const int portWidth = portBoxWidth(cboCom);
    const int grown = portWidth - twipsToPixels(kPortWidth);
    const std::pair<QWidget*, std::pair<int, int>> places[] = {
        {cboBaud, {1080, 1095}},     {cboASpans, {2400, 1320}},
        {txtUserStatus, {kStatusLeft, kDataLeft - kStatusLeft}},
        {txtGetD, {kDataLeft, 735}}, {cboTSpans, {7980, 1425}},
    };
    const int height = std::max(twipsToPixels(345), cboCom->sizeHint().height());
    cmdcommselect->setGeometry(0, 0, twipsToPixels(375), height);
    cboCom->setGeometry(twipsToPixels(kPortLeft), 0, portWidth, height);
    for (const auto& [control, place] : places)
        control->setGeometry(twipsToPixels(place.first) + grown, 0, twipsToPixels(place.second), height);
    // The boxes keep their places; a window narrower than the strip cuts it
    // off on the right rather than growing to hold it.
    QWidget* strip = cboCom->parentWidget();
    strip->setFixedHeight(height);
    strip->setMaximumWidth(twipsToPixels(kStripWidth) + grown);
}

void frmMain::connectReadOuts() {
    for (Page* page : {pages().PicData, pages().PicData2}) {
        if (!page) continue;
        connect(page, &Page::MouseDown, this, &PicData_MouseDown);
        connect(page, &Page::MouseMove, this, &PicData_MouseMove);
        connect(page, &Page::MouseUp, this, &PicData_MouseUp);
    }
}
