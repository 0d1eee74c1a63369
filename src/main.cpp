#include "windows/Forms.h"
#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[]) {
    // Every wall-clock read would otherwise make the C library look at the
    // zone file again; naming it once keeps the same zone without that cost.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists("/etc/localtime")) qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Halvento Vivi Zaze");
    QStringList args = QApplication::arguments();
    args.removeFirst();
    CommandLine() = args.join(' ');
    Main();
    const int status = QApplication::exec();
    // The windows hold widgets and timers that must go while the application
    // they belong to is still there, not from the exit handlers after it.
    unloadAllForms();
    return status;
}
