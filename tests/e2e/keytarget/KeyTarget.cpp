// A window to type into: one line edit that holds the focus. Each Enter
// appends the edit's text and a line end to the file named first and empties
// the edit; the file named second is made once the window is on the screen.
// It ends with its display, or after a minute should its test have gone.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>

namespace {

void append(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write((text + '\n').toUtf8());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) return 2;
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("Key target"));
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] {
        append(args[1], edit.text());
        edit.clear();
    });
    edit.show();
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, [&] {
        if (!edit.windowHandle() || !edit.windowHandle()->isExposed()) return;
        shown.stop();
        append(args[2], QStringLiteral("shown"));
    });
    shown.start(20);
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return QApplication::exec();
}
