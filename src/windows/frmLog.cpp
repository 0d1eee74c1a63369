#include "windows/frmLog.h"
#include "core/ErrorLog.h"
#include "interpreter/MacroInstructions.h"
#include "interpreter/ProcessData.h"
#include "links/Output.h"
#include "shared/Units.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/Placement.h"
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("Settings");
const PlacementKeys kKeys{"LogLeft", "LogTop", "LogWidth", "LogHeight"};
constexpr int kScrollInterval = 100; // ms
const QString kLineBreak = QStringLiteral("(CR)");

// The immediate line hands its keys to the window first; what the window
// leaves goes on to the text box as usual.
class ImmediateLine : public QPlainTextEdit {
public:
    ImmediateLine(frmLog* owner, QWidget* parent) : QPlainTextEdit(parent), owner_(owner) {}
    void typeKey(QKeyEvent* event) { QPlainTextEdit::keyPressEvent(event); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!owner_->txtImmediate_KeyDown(event)) typeKey(event);
    }

private:
    frmLog* owner_;
};

// A text as one logical line: each CR stands as "(CR)", line feeds go.
QString oneLine(QString text) {
    text.replace(QChar(u'\r'), kLineBreak);
    text.remove(QChar(u'\n'));
    return text;
}

// A line break typed or pasted into the box ends up as a break of the
// box's document, which gives it back as a line feed: each stands as "(CR)".
QString typedBreaksMarked(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    text.replace(QChar(u'\n'), kLineBreak);
    return text;
}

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
    txtImmediate = named(new ImmediateLine(this, fraLogs), "txtImmediate");
    txtImmediate->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtImmediate->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtImmediate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtImmediate->setTabChangesFocus(true);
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
    connect(txtImmediate, &QPlainTextEdit::textChanged, this, &frmLog::txtImmediate_Change);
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
    resize(twipsToPixels(p.width), twipsToPixels(p.height));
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
    showInLine(text);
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

bool frmLog::txtImmediate_KeyDown(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods == Qt::ShiftModifier) {
            // The key's own line break lands in the box, where it becomes "(CR)".
            static_cast<ImmediateLine*>(txtImmediate)->typeKey(event);
            QCoreApplication::processEvents();
            txtImmediate->moveCursor(QTextCursor::End);
        } else {
            submitLine();
        }
        return true;
    case Qt::Key_Up:
        showInLine(history_[std::size_t(historyIndex_)]);
        historyIndex_ = (historyIndex_ + 1) % kHistoryEntries;
        return true;
    case Qt::Key_Down:
        historyIndex_ = (historyIndex_ + kHistoryEntries - 1) % kHistoryEntries;
        showInLine(history_[std::size_t(historyIndex_)]);
        return true;
    case Qt::Key_Escape:
        txtImmediate->clear();
        return true;
    default:
        return false;
    }
}

void frmLog::submitLine() {
    const QString text = txtImmediate->toPlainText();
    std::move_backward(history_.begin(), history_.end() - 1, history_.end());
    history_[0] = text;
    historyIndex_ = 0;
    if (settings().optmicro()) {
        // Only what the user typed goes out, and only while connected.
        runStep([&] { sendTypedLine(text); });
    } else {
        Session& s = session();
        s.QueueFrontFramed(text);
        // Anything else waiting, or a pass already running, leaves the line to the pump.
        if (!interpreterRunning() && s.rawdatain == text + QChar(u'\r')) runStep(ProcessData);
    }
    txtImmediate->clear();
}

void frmLog::showInLine(const QString& text) {
    txtImmediate->setPlainText(oneLine(text));
    txtImmediate->moveCursor(QTextCursor::End);
}

void frmLog::txtImmediate_Change() {
    const QString text = txtImmediate->toPlainText();
    const QString marked = typedBreaksMarked(text);
    if (marked == text) return;
    // The caret stays where it was, behind the markers put before it.
    const int caret = int(typedBreaksMarked(text.left(txtImmediate->textCursor().position())).size());
    txtImmediate->setPlainText(marked);
    QTextCursor c = txtImmediate->textCursor();
    c.setPosition(std::min(caret, int(marked.size())));
    txtImmediate->setTextCursor(c);
}

void frmLog::modeChosen(bool terminal) {
    const QColor colour = terminal ? QColor(Qt::yellow) : QColor(Qt::white);
    paint(txtImmediate, colour);
    paint(lstLog, colour);
    if (terminal) settings().chkRaw = false;
    // What came in while in Terminal Mode and was not yet taken is dropped.
    else session().rawdatain.clear();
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
    // The press before a double-click has already selected the entry under the pointer.
    if (watched == lstLog->viewport() && event->type() == QEvent::MouseButtonDblClick) lstLog_DblClick();
    return QWidget::eventFilter(watched, event);
}
