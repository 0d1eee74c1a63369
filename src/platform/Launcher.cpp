#include "platform/Launcher.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {
Launcher* g_installed = nullptr;
}

QUrl documentUrl(const QString& pathOrUrl) {
    const QString text = pathOrUrl.trimmed();
    if (text.isEmpty()) return QUrl();
    if (text.startsWith("www.", Qt::CaseInsensitive)) return QUrl("http://" + text, QUrl::TolerantMode);
    // Only these schemes: a handler registered for some other scheme could do
    // anything with what a line hands it.
    static const QStringList webSchemes{"http", "https", "ftp", "mailto"};
    const QUrl url(text, QUrl::TolerantMode);
    if (url.isValid() && webSchemes.contains(url.scheme().toLower())) return url;
    const QFileInfo file(url.isLocalFile() ? url.toLocalFile() : text);
    if (!file.exists()) return QUrl();
    return QUrl::fromLocalFile(file.absoluteFilePath());
}

bool desktopWouldRun(const QString& path) {
    const QFileInfo file(path);
    if (path.trimmed().endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)) return true;
    return file.isFile() && file.isExecutable();
}

bool DesktopLauncher::openDocument(const QString& pathOrUrl) {
    const QUrl url = documentUrl(pathOrUrl);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool DesktopLauncher::startProgram(const QString& program, const QStringList& args, qint64* pid) {
    if (program.trimmed().isEmpty()) return false;
    return QProcess::startDetached(program, args, QString(), pid);
}

bool RecordingLauncher::openDocument(const QString& pathOrUrl) {
    calls_.append({Kind::OpenDocument, pathOrUrl, {}});
    return result_;
}

bool RecordingLauncher::startProgram(const QString& program, const QStringList& args, qint64* pid) {
    if (pid) *pid = 1000 + calls_.size();
    calls_.append({Kind::StartProgram, program, args});
    return result_;
}

Launcher& launcher() {
    static DesktopLauncher real;
    return g_installed ? *g_installed : real;
}

void setLauncher(Launcher* l) { g_installed = l; }
