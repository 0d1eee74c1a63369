#include "windows/PromptWindows.h"
#include "core/ErrorLog.h"
#include "links/Output.h"
#include "interpreter/PromptAnswers.h"
#include "shared/Value.h"
#include "state/Session.h"
#include "state/QueueText.h"
#include "state/WorkOrigin.h"
#include "platform/LineEnds.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <memory>

namespace {

constexpr double kLongestTimeout = 60000;

std::unique_ptr<frmGetVal> g_getVal;
std::unique_ptr<frmCtlMsg> g_ctlMsg;
frmMGetVal* g_mGetVal = nullptr;

// A window that unloads itself from its own button or timer goes once that
// handler has returned.
template <typename Form> void unloadLater(std::unique_ptr<Form>& slot, Form* form) {
    form->Timer1.stop();
    form->tmrReq.stop();
    form->hide();
    if (slot.get() == form) slot.release()->deleteLater();
}

} // namespace

PromptWindow::PromptWindow(const QString& caption, const QString& buttonCaption)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(workTitle(caption));
    auto* layout = new QVBoxLayout(this);
    textBox = new QPlainTextEdit(this);
    textBox->setReadOnly(true);
    textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont bold = textBox->font();
    bold.setBold(true);
    textBox->setFont(bold);
    layout->addWidget(textBox);
    button_ = new QPushButton(buttonCaption, this);
    button_->setDefault(true); // Enter presses it
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Seconds Remaining:"), this));
    lblSeconds = new QLabel(this);
    lblSeconds->setTextFormat(Qt::PlainText);
    row->addWidget(lblSeconds);
    row->addStretch();
    row->addWidget(button_);
    layout->addLayout(row);
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &PromptWindow::Timer1_Timer);
    tmrReq.setSingleShot(true);
    connect(&tmrReq, &QTimer::timeout, this, &PromptWindow::tmrReq_Timer);
    resize(360, 200);
}

void PromptWindow::showEvent(QShowEvent* event) {
    if (!asking_) asking_.emplace();
    QDialog::showEvent(event);
}

void PromptWindow::hideEvent(QHideEvent* event) {
    asking_.reset();
    QDialog::hideEvent(event);
}

void PromptWindow::loadTimeoutAndText(double& timeout, QString& text) {
    tmrReq.stop();
    QApplication::beep();
    // No window waits longer than a minute; a negative time-out is none.
    timeout = std::clamp(timeout, 0.0, kLongestTimeout);
    tmrReq.setInterval(int(timeout));
    if (timeout > 0) tmrReq.start();
    text = lineEndsFromMarkers(text).replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    textBox->setPlainText(shownLineEnds(workText(text)));
    lblSeconds->setText(numberText(timeout / 1000 - 1));
    ticks_ = 0;
    Timer1.start();
}

void PromptWindow::takeAnswer(QLineEdit* answerBox) {
    answerBox->selectAll();
    // What the user types goes over the default, not to the prompt above it.
    answerBox->setFocus();
}

void PromptWindow::Timer1_Timer() {
    lblSeconds->setText(numberText(tmrReq.interval() / 1000.0 - ticks_ - 1));
    ++ticks_;
}

frmGetVal::frmGetVal() : PromptWindow(QStringLiteral("Value Request"), QStringLiteral("Send")) {
    txtReqVal = new QLineEdit(QStringLiteral("0"), this);
    txtReqVal->setMaxLength(std::numeric_limits<int>::max()); // an answer or default is never cut
    txtReqVal->setAlignment(Qt::AlignCenter);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, txtReqVal);
    cmdSend = button_;
    connect(cmdSend, &QPushButton::clicked, this, &frmGetVal::cmdSend_Click);
}

void frmGetVal::Form_Load() {
    Session& s = session();
    loadTimeoutAndText(s.ReqTimeout, s.ReqPrompt);
    txtReqVal->setText(shortText(s.ReqDefault.toNumber()));
    takeAnswer(txtReqVal);
}

void frmGetVal::cmdSend_Click() {
    const QString answer = txtReqVal->text();
    // Gone before the answer goes out: a second press waiting among the
    // events finds no window to send from, and a request that the
    // interpreter meets meanwhile opens a window of its own rather than
    // this closing one. Nothing here touches the window after that.
    unload();
    runStep([&] { sendata(answer); }, true);
    QCoreApplication::processEvents();
}

void frmGetVal::unload() { unloadLater(g_getVal, this); }

frmMGetVal::frmMGetVal() : PromptWindow(QStringLiteral("Value Request"), QStringLiteral("OK")) {
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
    txtReqVal = new QLineEdit(QStringLiteral("0"), this);
    txtReqVal->setMaxLength(std::numeric_limits<int>::max()); // an answer or default is never cut
    txtReqVal->setAlignment(Qt::AlignCenter);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, txtReqVal);
    cmdSend = button_;
    connect(cmdSend, &QPushButton::clicked, this, &frmMGetVal::cmdSend_Click);
}

void frmMGetVal::Form_Load() {
    Session& s = session();
    loadTimeoutAndText(s.ReqTimeout, s.ReqPrompt);
    txtReqVal->setText(s.ReqDefault.toText());
    takeAnswer(txtReqVal);
}

void frmMGetVal::cmdSend_Click() {
    storeMacroAnswer(txtReqVal->text());
    unload();
}

frmCtlMsg::frmCtlMsg() : PromptWindow(QStringLiteral("Micro Message"), QStringLiteral("OK")) {
    Command1 = button_;
    connect(Command1, &QPushButton::clicked, this, &frmCtlMsg::Command1_Click);
}

void frmCtlMsg::Form_Load() {
    Session& s = session();
    loadTimeoutAndText(s.MsgTimeout, s.MsgText);
    // The program may end among these events, unloading this window with
    // the others; nothing of it is left to show then.
    const QPointer<frmCtlMsg> self(this);
    QCoreApplication::processEvents();
    if (!self) return;
    show();
    Command1->setFocus();
}

void frmCtlMsg::unload() { unloadLater(g_ctlMsg, this); }

void showValueRequest() {
    if (!g_getVal) {
        g_getVal = std::make_unique<frmGetVal>();
        g_getVal->Form_Load();
    }
    g_getVal->show();
    g_getVal->raise();
}

void runMacroValueRequest() {
    frmMGetVal form;
    g_mGetVal = &form;
    form.Form_Load();
    form.exec();
    g_mGetVal = nullptr;
}

void showControllerMessage() {
    g_ctlMsg.reset();
    g_ctlMsg = std::make_unique<frmCtlMsg>();
    g_ctlMsg->Form_Load();
}

frmGetVal* valueRequestWindow() { return g_getVal.get(); }
frmCtlMsg* controllerMessageWindow() { return g_ctlMsg.get(); }
frmMGetVal* macroValueRequestWindow() { return g_mGetVal; }

void unloadPromptWindows() {
    g_getVal.reset();
    g_ctlMsg.reset();
}
