#pragma once
// The controller's prompt windows: the value request whose answer goes back
// to the controller, the macro value request whose answer is stored, and the
// controller's message. Each takes what the session holds for it when it
// loads, beeps, counts the seconds down and closes itself at its time-out
// (at most 60 seconds; none when 0 or less). They close only through their
// button or the time-out. Controller text shows as plain text only.
#include "platform/Prompts.h"
#include <QDialog>
#include <QTimer>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What the three windows share: the text box, the count-down and the time-out.
class PromptWindow : public QDialog {
    Q_OBJECT
public:
    QPlainTextEdit* textBox = nullptr; // lblCtlReqDat, lblMsg
    QLabel* lblSeconds = nullptr;
    QTimer Timer1;                     // every second: the count-down
    QTimer tmrReq;                     // the time-out

    void Timer1_Timer();
    // The time-out: the window unloads; nothing is sent or stored.
    void tmrReq_Timer() { unload(); }

protected:
    PromptWindow(const QString& caption, const QString& buttonCaption);
    // The load steps the three share; timeout and text are the session's
    // variables, which get the capped time-out and the converted text back.
    void loadTimeoutAndText(double& timeout, QString& text);
    // The default selected in the answer box, which has the focus.
    static void takeAnswer(QLineEdit* answerBox);
    void reject() override {} // no Escape, no close box: the button or the time-out
    virtual void unload() = 0;
    // While it is up it asks the person something: long work's progress
    // box keeps out of its way.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    QPushButton* button_ = nullptr;
    int ticks_ = 0;
    std::optional<AskingPerson> asking_;
};

class frmGetVal : public PromptWindow {
    Q_OBJECT
public:
    frmGetVal();
    QLineEdit* txtReqVal = nullptr;
    QPushButton* cmdSend = nullptr; // "Send"

    void Form_Load();
    // Sends the answer box's text to the controller and unloads.
    void cmdSend_Click();

protected:
    void unload() override;
};

class frmMGetVal : public PromptWindow {
    Q_OBJECT
public:
    frmMGetVal();
    QLineEdit* txtReqVal = nullptr;
    QPushButton* cmdSend = nullptr; // "OK"

    void Form_Load();
    // Stores the answer in the math variable and the channel value.
    void cmdSend_Click();

protected:
    void unload() override { done(0); }
};

class frmCtlMsg : public PromptWindow {
    Q_OBJECT
public:
    frmCtlMsg();
    QPushButton* Command1 = nullptr; // "OK"

    void Form_Load();
    void Command1_Click() { unload(); }

protected:
    void unload() override;
};

// The value request: loaded and shown, or, when open, brought forward as it is.
void showValueRequest();
// The macro value request, shown modally; returns once it is closed.
void runMacroValueRequest();
// The controller's message in a new window; an open one is unloaded first.
void showControllerMessage();
// The open windows, or null.
frmGetVal* valueRequestWindow();
frmCtlMsg* controllerMessageWindow();
frmMGetVal* macroValueRequestWindow();
// Unloads the value request and the message window (the main window's unload).
void unloadPromptWindows();
