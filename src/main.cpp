#include "platform/Prompts.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A request to end the program from outside ends it as its close does, logs
// written and settings saved, but without "Exit Program?": at the session's
// end or from a service manager no one is there to answer, and the request
// would wait until the program is killed. Ctrl+C in the terminal it was
// started from is the person's own wish to end it; an interrupt from
// elsewhere is a close like any other and asks. The signal only writes its
// number; the end runs on the event loop. The signals are caught from the
// first moment on, but the number is read only once the program has started:
// an end in the middle of the windows' loading would save settings not yet
// read and end nothing, since no event loop runs yet to end.
int g_closeRequests[2] = {-1, -1};

extern "C" void requestClose(int sig) {
    const char byte = char(sig);
    [[maybe_unused]] const ssize_t written = ::write(g_closeRequests[0], &byte, 1);
}

void catchCloseSignals() {
    // Not handed on to the programs "!APPE" starts: they could ask this one to close.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_closeRequests) != 0) return;
    struct sigaction action = {};
    action.sa_handler = requestClose;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

std::unique_ptr<QSocketNotifier> takeCloseRequests() {
    if (g_closeRequests[1] < 0) return nullptr;
    auto notifier = std::make_unique<QSocketNotifier>(g_closeRequests[1], QSocketNotifier::Read);
    const bool fromTerminal = ::isatty(STDIN_FILENO) == 1;
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [fromTerminal] {
        char byte = 0;
        if (::read(g_closeRequests[1], &byte, 1) != 1 || !isMainFormLoaded()) return;
        const int sig = byte;
        if (sig == SIGTERM || sig == SIGHUP || (sig == SIGINT && fromTerminal)) MainForm().endUnasked();
        else MainForm().close();
    });
    return notifier;
}

// Answers given in advance, for running the program unattended (the
// end-to-end tests): VZ_SCRIPTED_ANSWERS lists the buttons of the message
// boxes to come, as "Yes,No,Ok"; once they are used up a box takes its
// default button, and input boxes and file dialogs are cancelled.
// VZ_SCRIPTED_BOX_FILE names a file that each message box makes, holding
// its text, when it comes up; the box stays up, its own event loop running,
// until the file is removed, as a person's box stays up until they answer
// it: whoever drives the program knows which box is up and answers it when
// they choose.
std::unique_ptr<ScriptedPrompts> scriptedAnswers() {
    if (!qEnvironmentVariableIsSet("VZ_SCRIPTED_ANSWERS")) return nullptr;
    const QStringList names{"Ok", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No", "YesTrust"};
    auto scripted = std::make_unique<ScriptedPrompts>();
    for (const QString& name : qEnvironmentVariable("VZ_SCRIPTED_ANSWERS").split(',', Qt::SkipEmptyParts)) {
        const qsizetype at = names.indexOf(name.trimmed(), 0);
        if (at >= 0) scripted->answerMsg(int(at) + Prompts::Ok);
    }
    if (const QString mark = qEnvironmentVariable("VZ_SCRIPTED_BOX_FILE"); !mark.isEmpty()) {
        const ScriptedPrompts* shown = scripted.get();
        scripted->whileMessageBoxUp([mark, shown] {
            // Whole when it appears: its text is in it from the start.
            QSaveFile file(mark);
            if (!file.open(QIODevice::WriteOnly)) return;
            file.write(shown->asked().constLast().text.toUtf8());
            if (!file.commit()) return;
            QEventLoop up;
            QTimer answered;
            QObject::connect(&answered, &QTimer::timeout, &up, [&] {
                if (!QFileInfo::exists(mark)) up.quit();
            });
            answered.start(5);
            up.exec();
        });
    }
    setPrompts(scripted.get());
    return scripted;
}

} // namespace

int main(int argc, char* argv[]) {
    // Every wall-clock read would otherwise make the C library look at the
    // zone file again; naming it once keeps the same zone without that cost.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists("/etc/localtime")) qputenv("TZ", ":/etc/localtime");
    catchCloseSignals();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Halvento Vivi Zaze");
    QApplication::setApplicationVersion(QStringLiteral(VZ_VERSION));
    // The program ends only through the main window's own end ("Exit
    // Program?", then saving): a box or window that closes while "!HIDE"
    // keeps the main window hidden is no reason to end it.
    QApplication::setQuitOnLastWindowClosed(false);
    const std::unique_ptr<ScriptedPrompts> answers = scriptedAnswers();
    QStringList args = QApplication::arguments();
    args.removeFirst();
    CommandLine() = args.join(' ');
    Main();
    const std::unique_ptr<QSocketNotifier> closeRequests = takeCloseRequests();
    const int status = QApplication::exec();
    // The windows hold widgets and timers that must go while the application
    // they belong to is still there, not from the exit handlers after it.
    unloadAllForms();
    setPrompts(nullptr);
    return status;
}
