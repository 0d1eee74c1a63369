#include "core/FileGuard.h"
#include "core/Globals.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <algorithm>

namespace {
const QStringList kRestricted = {"EXE", "DLL", "OCX", "COM", "SYS", "VBS"};

QString asLinuxPath(const QString& name) {
    QString n = name.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return n;
}

// The real place of a path whose tail may not exist yet: the deepest existing
// part is resolved through its links, the rest is added as written. Empty
// when a part of it is a link that leads nowhere (where a file would land
// cannot be told).
QString resolvedPath(const QString& path) {
    QString head = QDir::cleanPath(path);
    QStringList tail;
    while (!head.isEmpty()) {
        const QFileInfo info(head);
        if (info.exists()) {
            QString real = info.canonicalFilePath();
            for (auto it = tail.crbegin(); it != tail.crend(); ++it) real += QLatin1Char('/') + *it;
            return QDir::cleanPath(real);
        }
        if (info.isSymLink()) return {};
        const qsizetype cut = head.lastIndexOf(QLatin1Char('/'));
        if (cut < 0) return {};
        tail << head.mid(cut + 1);
        head = cut == 0 ? QStringLiteral("/") : head.left(cut);
    }
    return {};
}

void denied(const QString& name) {
    prompts().msgBox("A restricted file type has attempted to be accessed.\r\n" + name + "\r\nAccess denied",
                     Prompts::OkOnly + Prompts::Critical, kAppTitle);
}

void settingsDenied(const QString& name) {
    prompts().msgBox("The program's own settings cannot be changed from a line.\r\n" + name + "\r\nAccess denied",
                     Prompts::OkOnly + Prompts::Critical, kAppTitle);
}

bool userAllows(const QString& name) {
    return prompts().msgBox("A file outside the macro directory is being access for change.\r\n" + name +
                                "\r\nAllow access?",
                            Prompts::YesNo, kAppTitle) == Prompts::Yes;
}
} // namespace

bool isFullPath(const QString& name) { return asLinuxPath(name).startsWith(QLatin1Char('/')); }

qsizetype lastSeparator(const QString& name) { return std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')); }

namespace {
bool hasRestrictedType(const QString& n) {
    // The extension follows the first "." among the last five characters.
    const qsizetype from = std::max<qsizetype>(0, n.size() - 5);
    const qsizetype dot = n.indexOf(QLatin1Char('.'), from);
    if (dot <= 0) return false;
    return kRestricted.contains(n.mid(dot + 1).toUpper());
}
} // namespace

bool isRestrictedName(const QString& name) {
    const QString n = name.trimmed();
    if (n.contains(QLatin1Char('*')) || n.contains(QLatin1Char('?'))) return true;
    if (hasRestrictedType(n)) return true;
    // A trailing separator or "." names the same file ("tool.exe/" opens
    // tool.exe), so the type is read from the name the file gets.
    const QString cleaned = QDir::cleanPath(asLinuxPath(n));
    return cleaned != n && hasRestrictedType(cleaned);
}

namespace {
// Both already resolved: real lies below root.
bool liesBelow(const QString& root, const QString& real) {
    if (root.isEmpty() || real.isEmpty()) return false;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return real.startsWith(prefix) && real.size() > prefix.size();
}
} // namespace

bool isInsideFolder(const QString& folder, const QString& path) {
    return liesBelow(resolvedPath(folder), resolvedPath(path));
}

bool isProgramSettings(const QString& path) {
    const QString real = resolvedPath(path);
    if (real.isEmpty()) return false;
    const QString folder = resolvedPath(programSettingsFolder());
    if (!folder.isEmpty() && (real == folder || liesBelow(folder, real))) return true;
    for (const QString& file : {settingsFilePath(appSettingsName()), settingsFilePath(exeSettingsName())})
        if (real == resolvedPath(file)) return true;
    return false;
}

QString pathInFolder(const QString& folder, const QString& name) {
    const QString n = asLinuxPath(name);
    if (n.isEmpty()) return {};
    const QString path = n.startsWith(QLatin1Char('/')) ? QDir::cleanPath(n) : QDir::cleanPath(folder + QLatin1Char('/') + n);
    if (isProgramSettings(path)) return {};
    return n.startsWith(QLatin1Char('/')) || isInsideFolder(folder, path) ? path : QString();
}

bool CheckKill(const QString& killstr, const QString& folder) {
    if (isRestrictedName(killstr)) {
        denied(killstr);
        return false;
    }
    // An empty name touches nothing; opening it simply fails later.
    if (asLinuxPath(killstr).isEmpty()) return true;
    // A link is written through: the file it leads to must pass the type test too.
    const QString target = resolvedPath(isFullPath(killstr) ? asLinuxPath(killstr)
                                                            : folder + QLatin1Char('/') + asLinuxPath(killstr));
    if (!target.isEmpty() && hasRestrictedType(QFileInfo(target).fileName())) {
        denied(killstr);
        return false;
    }
    if (isProgramSettings(target)) {
        settingsDenied(killstr);
        return false;
    }
    if (!isFullPath(killstr)) {
        if (!pathInFolder(folder, killstr).isEmpty()) return true;
        denied(killstr);
        return false;
    }
    if (isInsideFolder(folder, pathInFolder(folder, killstr))) return true;
    if (!settings().mnuReqApp()) return true;
    return userAllows(killstr);
}

bool CheckKill(const QString& killstr) { return CheckKill(killstr, G().DataPath); }

namespace {
QSet<QString>& chosenFiles() {
    static QSet<QString> files;
    return files;
}
} // namespace

void allowChosenFile(const QString& path) {
    if (isFullPath(path)) chosenFiles().insert(QDir::cleanPath(asLinuxPath(path)));
}

QString pathFromLine(const QString& folder, const QString& name) {
    const QString path = pathInFolder(folder, name);
    if (path.isEmpty() || !isFullPath(name)) return path;
    const QString program = session().AppPath;
    if (!program.isEmpty() && isInsideFolder(program, path)) return path;
    if (!G().DocPath.isEmpty() && isInsideFolder(G().DocPath, path)) return path;
    return chosenFiles().contains(path) ? path : QString();
}

QString datedPathFromLine(const QString& folder, const QString& name, const QString& extension) {
    // A fast stream asks for the same name hundreds of times in its second:
    // the search goes on from the number it found last.
    static QString lastName;
    static int lastNumber = 1;
    const QString wanted = folder + u'\n' + name + extension;
    int n = wanted == lastName ? lastNumber : 1;
    QString path = pathFromLine(folder, n == 1 ? name + extension : name + u'_' + QString::number(n) + extension);
    while (!path.isEmpty() && QFileInfo::exists(path))
        path = pathFromLine(folder, name + u'_' + QString::number(++n) + extension);
    lastName = wanted;
    lastNumber = n;
    return path;
}
