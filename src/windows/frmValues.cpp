#include "windows/frmValues.h"
#include "commands/FormParts.h"
#include "plot/Page.h"
#include "plot/PageView.h"
#include "plot/PlotEngine.h"
#include "windows/Placement.h"
#include "windows/Forms.h"
#include "core/Globals.h"
#include "core/DataValues.h"
#include "objects_runtime/ShownText.h"
#include "windows/frmMain.h"
#include "documents/DataLog.h"
#include "core/LineTime.h"
#include "platform/SettingsStore.h"
#include "plot/Conversions.h"
#include "core/PlotState.h"
#include "shared/Units.h"
#include "shared/Value.h"
#include <QCloseEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {
const QString kSection = QStringLiteral("Values");

// A statistic through the display mask: numbers, and texts that are one,
// formatted; any other text ("?") unchanged; nothing stays nothing.
QString maskedText(const Value& v) {
    const QString& mask = session().analogMask.withOrigin().value;
    if (v.isEmpty()) return QString();
    if (v.isNumber()) return formatNumber(v.toNumber(), mask);
    const QString text = v.toText();
    return isNumericText(text) ? formatNumber(textValue(text), mask) : text;
}

// A plot time as a number; nothing for a text that is none ("?").
std::optional<double> timeNumber(const Value& t) {
    if (t.isText() && !isNumericText(t.toText())) return std::nullopt;
    return t.toNumber();
}

// A plot time in the axis unit, "0.00".
std::optional<QString> unitTimeText(const Value& t) {
    const std::optional<double> seconds = timeNumber(t);
    const double div = Plot().TDiv;
    if (!seconds || div == 0) return std::nullopt;
    return formatNumber(*seconds / div, QStringLiteral("0.00"));
}

// The clock time of a stamp, "hh:mm:ss"; a text that is no date shows as it is.
QString clockTimeText(const Value& stamp) {
    const QString text = stamp.toText();
    QDateTime when;
    if (dateTimeFromText(text, when)) return formatDateTime(when, QStringLiteral("hh:mm:ss"));
    when = readLogStamp(text);
    return when.isValid() ? formatDateTime(when, QStringLiteral("hh:mm:ss")) : text;
}

// The time of an extreme: its clock time while "Real Time" is on, else its plot time.
std::optional<QString> extremeTimeText(const Value& plotTime, const Value& clockStamp) {
    if (Plot().realTime) return clockTimeText(clockStamp);
    return unitTimeText(plotTime);
}

void paintBase(QLineEdit* box, const QColor& colour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, colour);
    box->setPalette(p);
}

const QColor kEditing(Qt::red);
const QColor kValueBack(0, 192, 0);
const QColor kLabelBack(Qt::white);

// Going to another window or a pop-up menu leaves the focus in the box, so
// the typing is not over yet.
bool movesToAnotherWindow(QEvent* event) {
    const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
    return why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason;
}

void setIf(QLineEdit* box, const std::optional<QString>& text) {
    if (text) formparts::showText(box, *text);
}

QLineEdit* readOutBox(QWidget* parent, const char* name, const char* tip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignCenter);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    if (*tip) box->setToolTip(QString::fromLatin1(tip));
    return box;
}
} // namespace

frmValues::frmValues(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("frmValues");
    setWindowTitle("Values");
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(SSTab1);

    auto* chan = new QWidget(SSTab1);
    auto* grid = new QGridLayout(chan);
    grid->addWidget(new QLabel("Select Channel:", chan), 0, 0);
    drpDataCh = new QComboBox(chan);
    drpDataCh->setObjectName("drpDataCh");
    drpDataCh->setEditable(true);
    // A typed channel is chosen, not added: the list holds channels 0 to 9.
    drpDataCh->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(drpDataCh, 0, 1);

    int row = 1;
    auto pair = [&](const char* heading, QLineEdit*& time, const char* timeName, const char* timeTip,
                    QLineEdit*& value, const char* valueName, const char* valueTip) {
        grid->addWidget(new QLabel(QString::fromLatin1(heading), chan), row++, 0, 1, 2, Qt::AlignCenter);
        grid->addWidget(new QLabel("Time", chan), row, 0, Qt::AlignCenter);
        grid->addWidget(new QLabel("Value", chan), row++, 1, Qt::AlignCenter);
        time = readOutBox(chan, timeName, timeTip);
        value = readOutBox(chan, valueName, valueTip);
        grid->addWidget(time, row, 0);
        grid->addWidget(value, row++, 1);
    };
    pair("Last Analog Data", txttime, "txttime", "Displays the time of the last analog value", txtDataVal,
         "txtDataVal", "Displays value of the last analog data");
    pair("Plot Pointer", txtPlotTime, "txtPlotTime", "Displays the time defined by the mouse pointer on the plot",
         txtPlotVal, "txtPlotVal", "Defines the value defined by the mouse pointer on the plot");
    pair("Maximum", txtMaxTime, "txtMaxTime", "Display the time of the maximum value since last reset", txtMaxVal,
         "txtMaxVal", "Displays the maximum value since last reset");
    pair("Minimum", txtMinTime, "txtMinTime", "Display the time of the mimimum value since last reset", txtMinVal,
         "txtMinVal", "Displays the minimum value since last reset");
    grid->addWidget(new QLabel("Average", chan), row++, 0, 1, 2, Qt::AlignCenter);
    txtAverage = readOutBox(chan, "txtAverage", "");
    grid->addWidget(txtAverage, row++, 0, 1, 2);
    cmdClearMM = new QPushButton("Clear Min/Max/Ave", chan);
    cmdClearMM->setObjectName("cmdClearMM");
    cmdClearMM->setToolTip("Clears the Min and Max values and times");
    grid->addWidget(cmdClearMM, row++, 0, 1, 2);
    chkRstMMClear = new QCheckBox("Clear min/max on reset", chan);
    chkRstMMClear->setObjectName("chkRstMMClear");
    chkRstMMClear->setToolTip("Enables clear of min/max on a reset");
    grid->addWidget(chkRstMMClear, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    SSTab1->addTab(chan, "Chan");

    buildDataTab();
    buildPointerTab();

    connect(drpDataCh, &QComboBox::editTextChanged, this, [this] { drpDataCh_Change(); });
    // A channel picked from the list is shown afresh even when it was shown
    // already, so picking it brings the boxes up to date.
    connect(drpDataCh, &QComboBox::activated, this, [this] { drpDataCh_Change(); });
    connect(cmdClearMM, &QPushButton::clicked, this, &frmValues::cmdClearMM_Click);
    connect(chkBakcGrid, &QCheckBox::toggled, this, &frmValues::chkBakcGrid_Click);
    setFixedSize(fittingSize(twipsToPixels(2475), twipsToPixels(5535)));
}

QSize frmValues::fittingSize(int width, int height) const {
    return QSize(width, height).expandedTo(minimumSizeHint());
}

void frmValues::buildDataTab() {
    auto* data = new QWidget(SSTab1);
    auto* grid = new QGridLayout(data);
    for (int i = 0; i < 10; ++i) {
        const auto n = static_cast<std::size_t>(i);
        auto* label = new QLineEdit(QStringLiteral("DATAVAL%1").arg(i), data);
        label->setObjectName(QStringLiteral("lblData%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        paintBase(label, kLabelBack);
        auto* value = readOutBox(data, "", "");
        value->setObjectName(QStringLiteral("txtGetD%1").arg(i));
        formparts::showText(value, QStringLiteral("0"));
        QPalette p = value->palette();
        p.setColor(QPalette::Text, Qt::black);
        value->setPalette(p);
        paintBase(value, kValueBack);
        for (QLineEdit* box : {label, value}) box->installEventFilter(this);
        grid->addWidget(label, i, 0);
        grid->addWidget(value, i, 1);
        lblData[n] = label;
        txtGetD[n] = value;
        connect(label, &QLineEdit::returnPressed, this, [this] { Command1->setFocus(); });
        connect(value, &QLineEdit::returnPressed, this, [this, value] {
            Command1->setFocus();
            commitDataBox(value);
        });
    }
    Command1 = new QPushButton(QStringLiteral("Command1"), data);
    Command1->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(Command1, 10, 1);
    grid->setRowStretch(11, 1);
    SSTab1->addTab(data, "Data");
}

void frmValues::buildPointerTab() {
    auto* pntr = new QWidget(SSTab1);
    auto* grid = new QGridLayout(pntr);
    int row = 0;
    auto pair = [&](const char* caption, QLineEdit*& x, const char* xName, QLineEdit*& y, const char* yName,
                    bool shown) {
        auto* heading = new QLabel(QString::fromLatin1(caption), pntr);
        auto* xLabel = new QLabel("X", pntr);
        auto* yLabel = new QLabel("Y", pntr);
        x = readOutBox(pntr, xName, "");
        y = readOutBox(pntr, yName, "");
        grid->addWidget(heading, row++, 0, 1, 2, Qt::AlignCenter);
        grid->addWidget(xLabel, row, 0, Qt::AlignCenter);
        grid->addWidget(yLabel, row++, 1, Qt::AlignCenter);
        grid->addWidget(x, row, 0);
        grid->addWidget(y, row++, 1);
        // The offset and percent read-outs are kept up to date but not shown.
        if (!shown)
            for (QWidget* w : std::initializer_list<QWidget*>{heading, xLabel, yLabel, x, y}) w->hide();
    };
    pair("Relative", txtXR, "txtXR", txtYR, "txtYR", true);
    pair("Absolute (a)", txtXA, "txtXA", txtYA, "txtYA", true);
    pair("Offset (f) ", txtXO, "txtXO", txtYO, "txtYO", false);
    pair("Percent (p)", txtXP, "txtXP", txtYP, "txtYP", false);
    pair("Object Background", txtBackX, "txtBackX", txtBackY, "txtBackY", true);
    chkBakcGrid = new QCheckBox("Show Grid", pntr);
    chkBakcGrid->setObjectName("chkBakcGrid");
    grid->addWidget(chkBakcGrid, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    SSTab1->addTab(pntr, "Pntr");
}

void frmValues::showClearedData() {
    for (std::size_t i = 0; i < txtGetD.size(); ++i) {
        formparts::showText(txtGetD[i], OriginText::programMade(QStringLiteral("0")));
        formparts::showText(lblData[i], OriginText::programMade(QStringLiteral("Data ") + QString::number(i)));
    }
}

void frmValues::commitDataBox(QLineEdit* box) {
    for (std::size_t i = 0; i < txtGetD.size(); ++i) {
        if (box == txtGetD[i]) setDataValue(i, textWithOrigin(box));
        if (box == lblData[i]) {
            const OriginText label = textWithOrigin(box);
            G().DataLabel[i].assign(label.text, label.origin);
            // Shown as stored, as a stored value is: it takes the place of
            // a label the controller sent while the person typed this one.
            formparts::showText(box, G().DataLabel[i].text());
        }
    }
}

bool frmValues::eventFilter(QObject* watched, QEvent* event) {
    if (auto* box = qobject_cast<QLineEdit*>(watched)) {
        const bool isValue = std::find(txtGetD.begin(), txtGetD.end(), box) != txtGetD.end();
        if (event->type() == QEvent::FocusIn) {
            paintBase(box, kEditing);
        } else if (event->type() == QEvent::FocusOut && !movesToAnotherWindow(event)) {
            paintBase(box, isValue ? kValueBack : kLabelBack);
            commitDataBox(box);
        }
    } else if (event->type() == QEvent::Paint && chkBakcGrid->isChecked() && !areaPainting_) {
        // The area paints its page first; the grid lies over it.
        auto* area = static_cast<QWidget*>(watched);
        areaPainting_ = true;
        QCoreApplication::sendEvent(area, event);
        areaPainting_ = false;
        paintGrid(area);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmValues::chkBakcGrid_Click() {
    QWidget* area = MainForm().PicBackView;
    if (!area) return;
    if (!gridWatching_) {
        area->installEventFilter(this);
        gridWatching_ = true;
    }
    // Unchecked, the area is cleared, of the grid and of what else was drawn
    // there: its kept lines draw that again at the next redraw.
    if (!chkBakcGrid->isChecked())
        if (Page* page = pages().PicBack) page->Cls();
    area->update();
}

void frmValues::paintGrid(QWidget* area) {
    QPainter painter(area);
    painter.setPen(QPen(Qt::black, 0));
    const int w = area->width(), h = area->height();
    for (int pct = 0; pct <= 100; pct += 10) {
        const int x = std::min(w - 1, w * pct / 100);
        const int y = std::min(h - 1, h * pct / 100);
        painter.drawLine(x, 0, x, h - 1);
        painter.drawLine(0, y, w - 1, y);
    }
}

void frmValues::Form_Load() {
    const StoredPlacement p = readPlacement(kSection, {840, 1545, 2640, 6045});
    move(twipsToPixels(p.left), twipsToPixels(p.top));
    // A fixed border: the size is the program's to set, not the user's.
    if (p.width > 0 && p.height > 0) setFixedSize(fittingSize(storedSize(p).width(), storedSize(p).height()));
    // Saved on a screen that is gone, left of or above this one.
    move(reachablePlace(QRect(pos(), size())));
    placeFirstTime(*this, kSection);
    drpDataCh->clear();
    for (int i = 0; i <= 9; ++i) drpDataCh->addItem(QString::number(i));
    drpDataCh->setEditText("0");
    drpDataCh_Change();
}

void frmValues::Form_Unload() {
    if (isMinimized()) return;
    savePlacement(*this, kSection);
}

void frmValues::drpDataCh_Change() {
    const QString text = drpDataCh->currentText();
    shownNumber_ = textValue(text);
    readOutDue_ = false;
    for (QLineEdit* box : {txtAverage, txtDataVal, txtMaxTime, txtMaxVal, txtMinTime, txtMinVal, txttime})
        formparts::showText(box, QString());
    const std::int64_t ch = roundHalfEven(shownNumber_);
    if (ch < 0 || ch >= ChannelTables::kChannels) return;
    const auto i = static_cast<size_t>(ch);
    const ChannelTables& t = G().chan;
    if (Plot().realTime) {
        if (const std::optional<double> at = timeNumber(t.AinPTime[i])) formparts::showText(txttime, CRealT(*at));
    } else {
        setIf(txttime, unitTimeText(t.AinPTime[i]));
    }
    writeStatistics(i);
}

void frmValues::cmdClearMM_Click() {
    showStatisticsCleared();
    CMM();
}

void frmValues::showStatisticsCleared() {
    catchUp();
    for (QLineEdit* box : {txtMinTime, txtMaxTime, txtMinVal, txtMaxVal, txtAverage})
        formparts::showText(box, QString());
}

void frmValues::showShownArrival(int ch) {
    const double lineTime = session().lineTime;
    if (!isVisible()) {
        readOutDue_ = true;
        dueChannel_ = ch;
        dueTime_ = lineTime;
        return;
    }
    writeReadOut(ch, lineTime);
}

void frmValues::writeReadOut(int ch, double lineTime) {
    if (ch < 0 || ch >= ChannelTables::kChannels) return;
    if (Plot().realTime) formparts::showText(txttime, CRealT(lineTime));
    else setIf(txttime, unitTimeText(lineTime));
    writeStatistics(static_cast<size_t>(ch));
}

void frmValues::writeStatistics(size_t i) {
    const ChannelTables& t = G().chan;
    formparts::showText(txtDataVal, maskedText(t.AinVal[i]));
    formparts::showText(txtAverage, maskedText(t.AinAve[i]));
    formparts::showText(txtMaxVal, maskedText(t.AinMax[i]));
    setIf(txtMaxTime, extremeTimeText(t.AinPTimeMax[i], t.AinTimeMax[i]));
    formparts::showText(txtMinVal, maskedText(t.AinMin[i]));
    setIf(txtMinTime, extremeTimeText(t.AinPTimeMin[i], t.AinTimeMin[i]));
}

void frmValues::catchUp() {
    if (readOutDue_ && showsChannel(dueChannel_)) writeReadOut(dueChannel_, dueTime_);
    readOutDue_ = false;
}

void frmValues::showEvent(QShowEvent* event) {
    catchUp();
    QWidget::showEvent(event);
}

void frmValues::closeEvent(QCloseEvent* event) {
    // The user's close only hides the window; the program unloads it at its end.
    event->ignore();
    hide();
}

