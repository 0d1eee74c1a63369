#include "windows/frmLog.h"
#include "commands/ImmediateLine.h"
#include "core/ErrorLog.h"
#include "interpreter/MacroInstructions.h"
#include "links/LinkIntake.h"
#include "links/Output.h"
#include "shared/Units.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/Placement.h"
#include <QCloseEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("Settings");
const PlacementKeys kKeys{"LogLeft", "LogTop", "LogWidth", "LogHeight"};
constexpr int kScrollInterval = 100; // ms
void paint(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}
} // namespace

frmLog::frmLog(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmLog");
    setWindowTitle("Logs (Debug/Immediate)");
    lstLog = new QListWidget(this);
    lstLog->setObjectName("lstLog");
    lstLog->setGeometry(twipsToPixels(120), twipsToPixels(120), twipsToPixels(7425), twipsToPixels(1200));
    // Every entry is one line of plain text: the list need not measure each one.
    lstLog->setUniformItemSizes(true);
    lstLog->viewport()->installEventFilter(this);

    fraLogs = new QGroupBox("Log Control", this);
    fraLogs->setObjectName("fraLogs");
    auto named = [](auto* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        return control;
    };
    cmdClearMsgs = named(new QPushButton("Clear Log", fraLogs), "cmdClearMsgs");
    cmdClearMsgs->setToolTip("Clears messages in listbox");
    auto box = [&](const char* name, const char* caption) {
        return named(new QCheckBox(QString::fromLatin1(caption), fraLogs), name);
    };
    chkAnalog = box("chkAnalog", "Anlg");
    chkDigital = box("chkDigital", "Dig");
    ChkControl = box("ChkControl", "Cntl");
    chkPOBJ = box("chkPOBJ", "POBJ");
    chkDraw = box("chkDraw", "Draw");
    chkComments = box("chkComments", "Cmnts");
    chkRaw = box("chkRaw", "Raw");
    chkScroll = box("chkScroll", "Scroll");
    QFont bold = chkScroll->font();
    bold.setBold(true);
    chkScroll->setFont(bold);
    cmdVarDump = named(new QPushButton("Dump Data/Obj", fraLogs), "cmdVarDump");
    lblImmediate = new QLabel("Immediate (CLI):", fraLogs);
    lblImmediate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    optPlot = named(new QRadioButton("Plot Mode", fraLogs), "optPlot");
    optmicro = named(new QRadioButton("Terminal Mode", fraLogs), "optmicro");
    txtImmediate = named(new ImmediateLine(fraLogs, true), "txtImmediate");
    txtImmediate->send = [](const QString& text) {
        // Only what the user typed goes out, and only while connected.
        if (settings().optmicro()) runStep([&] { sendTypedLine(text); });
        else ImmediateLine::runTypedLine(text);
    };
    txtImmediate->setFixedSize(twipsToPixels(7035), twipsToPixels(600));

    // Three rows, close together, so that the frame fits the window's
    // default size below the list.
    auto* rows = new QVBoxLayout(fraLogs);
    rows->setContentsMargins(4, 2, 4, 4);
    rows->setSpacing(2);
    auto* traces = new QHBoxLayout;
    traces->setSpacing(3);
    for (QWidget* w : {chkAnalog, chkDigital, ChkControl, chkPOBJ, chkDraw, chkComments, chkRaw, chkScroll})
        traces->addWidget(w);
    traces->addStretch();
    auto* immediate = new QHBoxLayout;
    immediate->setSpacing(3);
    immediate->addWidget(cmdClearMsgs);
    immediate->addWidget(cmdVarDump);
    immediate->addWidget(lblImmediate, 1);
    immediate->addWidget(optPlot);
    immediate->addWidget(optmicro);
    rows->addLayout(traces);
    rows->addLayout(immediate);
    rows->addWidget(txtImmediate);
    // The frame keeps its size whatever the window does; it is as large as
    // its captions need, and no narrower than the list it stands under.
    const QSize need = fraLogs->sizeHint();
    fraLogs->setGeometry(twipsToPixels(120), 0, std::max(need.width(), twipsToPixels(7425)), need.height());

    // Entries added before the list is emptied go with it.
    connect(lstLog->model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { pending_.clear(); });
    pendingShown_.setSingleShot(true);
    pendingShown_.setInterval(0);
    connect(&pendingShown_, &QTimer::timeout, this, &frmLog::showPendingEntries);
    connect(cmdClearMsgs, &QPushButton::clicked, this, &frmLog::cmdClearMsgs_Click);
    connect(cmdVarDump, &QPushButton::clicked, this, &frmLog::cmdVarDump_Click);
    connect(&settings(), &Settings::changed, this, [this](const SettingBase* f) {
        if (f == &settings().optmicro) modeChosen(settings().optmicro());
    });
    Timer1.setInterval(kScrollInterval);
    connect(&Timer1, &QTimer::timeout, this, &frmLog::Timer1_Timer);
    resize(twipsToPixels(7965), twipsToPixels(3075));
}

frmLog::~frmLog() {
    // The list empties itself as it goes, after the entries waiting for it are gone.
    disconnect(lstLog->model(), nullptr, this, nullptr);
}

void frmLog::Form_Load() {
    const StoredPlacement p = readPlacement(kSection, {840, 1545, 7965, 3075}, kKeys);
    move(twipsToPixels(p.left), twipsToPixels(p.top));
    resize(storedSize(p));
    // Saved on a screen that is gone, left of or above this one.
    move(reachablePlace(QRect(pos(), size())));
    layoutControls(); // a hidden window gets no resize event until it is shown
    Timer1.start();
}

void frmLog::Form_Unload() {
    if (!isMinimized()) savePlacement(*this, kSection, kKeys);
}

void frmLog::addEntry(const QString& text) {
    // The limit holds after every entry, however many one pass of the
    // interpreter traces.
    pending_.append(text);
    if (pending_.size() > kMaxEntries) pending_.removeFirst();
    if (!pendingShown_.isActive()) pendingShown_.start();
}

void frmLog::showPendingEntries() {
    if (pending_.isEmpty()) return;
    const int excess = int(lstLog->count() + pending_.size()) - kMaxEntries;
    if (excess > 0) lstLog->model()->removeRows(0, std::min(excess, lstLog->count()));
    // QListWidgetItem shows its text as plain text, never as markup.
    lstLog->addItems(pending_);
    pending_.clear();
}

QStringList frmLog::entries() {
    showPendingEntries();
    QStringList out;
    out.reserve(lstLog->count());
    for (int i = 0; i < lstLog->count(); ++i) out << lstLog->item(i)->text();
    return out;
}

void frmLog::cmdClearMsgs_Click() { lstLog->clear(); }

void frmLog::cmdVarDump_Click() { runStep(dumpVariables, true); }

void frmLog::lstLog_DblClick() {
    const QList<QListWidgetItem*> selected = lstLog->selectedItems();
    if (selected.isEmpty()) {
        txtImmediate->clear();
        return;
    }
    QString text = selected.first()->text();
    if (text.endsWith(QChar(u'\r'))) text.chop(1);
    txtImmediate->showInLine(text);
    txtImmediate->repaint();
    QTextCursor all = txtImmediate->textCursor();
    all.setPosition(0);
    all.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    txtImmediate->setTextCursor(all);
}

void frmLog::Timer1_Timer() {
    if (!settings().chkScroll()) return;
    showPendingEntries();
    const int last = lstLog->count() - 1;
    if (last >= 0 && lstLog->currentRow() != last) {
        lstLog->setCurrentRow(last);
        lstLog->scrollToItem(lstLog->item(last));
    }
    if (showLastEntry) showLastEntry(last >= 0 ? lstLog->item(last)->text() : QString());
}

void frmLog::modeChosen(bool terminal) {
    const QColor colour = terminal ? QColor(Qt::yellow) : QColor(Qt::white);
    paint(txtImmediate, colour);
    paint(lstLog, colour);
    if (terminal) {
        settings().chkRaw = false;
        return;
    }
    // What came in while in Terminal Mode and was not yet taken is dropped;
    // so is the rest of a line cut off there, which alone would read as a line.
    session().discardQueue(QStringLiteral("Plot Mode"));
    dropRestOfLinkLine();
}

void frmLog::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void frmLog::layoutControls() {
    // A window too small for the list leaves it as it was; the frame is placed all the same.
    if (!isMinimized()) fitListAbove(*this, lstLog, fraLogs, 400, 2000);
}

void frmLog::closeEvent(QCloseEvent* event) {
    // The user's close only hides the window; the program unloads it at its end.
    event->ignore();
    hide();
}

bool frmLog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) txtImmediate->setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(event);
}

bool frmLog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstLog->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // "Scroll" may have selected the last entry since the first click:
        // the entry double-clicked is the one taken.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (QListWidgetItem* item = lstLog->itemAt(at)) lstLog->setCurrentItem(item);
        lstLog_DblClick();
    }
    return QWidget::eventFilter(watched, event);
}
