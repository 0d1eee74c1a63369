#include "macro/MacroFiles.h"
#include "core/Globals.h"
#include "core/FileGuard.h"
#include "platform/FileText.h"
#include "state/Session.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {
QSet<QString>& chosenFiles() {
    static QSet<QString> files;
    return files;
}

QString asLinuxPath(QString name) {
    name = name.trimmed();
    name.replace(u'\\', u'/');
    return name;
}

// A chosen macro is the same choice with or without its extension, and its
// companion list file beside it goes with it.
QString choiceKey(const QString& path) {
    QString key = QDir::cleanPath(asLinuxPath(path));
    for (bool chopped = true; chopped;) {
        chopped = false;
        for (const char* ext : {".zmc", ".txt", ".zmt"}) {
            if (key.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) {
                key.chop(4);
                chopped = true;
            }
        }
    }
    return key;
}
} // namespace

QString programMacroFolder() { return session().AppPath + QStringLiteral("/Macro/"); }

QString startInMadeFolder(const QString& start) {
    if (!G().MacroPath.isEmpty() && start.startsWith(G().MacroPath)) QDir().mkpath(G().MacroPath);
    return start;
}

bool isFullMacroPath(const QString& name) { return asLinuxPath(name).startsWith(u'/'); }

QString macroPathFromLine(const QString& name) {
    const QString n = asLinuxPath(name);
    if (n.startsWith(u'/')) return QDir::cleanPath(n);
    return pathInFolder(programMacroFolder(), n);
}

void allowMacroFile(const QString& path) {
    if (isFullMacroPath(path)) chosenFiles().insert(choiceKey(path));
}

bool macroFileAllowed(const QString& fullPath) {
    if (fullPath.isEmpty()) return false;
    if (isInsideFolder(programMacroFolder(), fullPath)) return true;
    if (!G().DocPath.isEmpty() && isInsideFolder(G().DocPath, fullPath)) return true;
    return chosenFiles().contains(choiceKey(fullPath));
}

QString existingFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists()) return path;
    const QDir folder = info.dir();
    if (!folder.exists()) return path;
    const QString wanted = info.fileName();
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
    return path;
}

std::optional<QString> readTextFile(const QString& path) {
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return decodedFileText(file.readAll());
}
