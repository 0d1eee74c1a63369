#include "macro/ListFile.h"
#include "macro/MacroFiles.h"
#include "shared/MacroText.h"
#include "state/Session.h"
#include <QRegularExpression>

using macrotext::trimBlanks;

QString listFilePath() {
    // Only the lower-case extension is dropped: "m.ZMC" has the list "m.ZMC.ZMT".
    const QString name = macrotext::replaceAll(session().StartUpMac.read(), QStringLiteral(".zmc"), QString()) +
                         QStringLiteral(".ZMT");
    const QString path = macroPathFromLine(name);
    if (path.isEmpty() || !macroFileAllowed(path)) return {};
    return existingFile(path);
}

std::optional<QString> listLookup(const QString& token) {
    const qsizetype cut = token.indexOf(QStringLiteral("::"));
    if (cut < 0) return std::nullopt;
    QString listName = token.left(cut);
    while (listName.startsWith(u' ')) listName.remove(0, 1);
    const QString key = token.mid(cut + 2);
    if (trimBlanks(key).isEmpty()) return std::nullopt;
    const std::optional<QString> text = readTextFile(listFilePath());
    if (!text) return std::nullopt;

    const QString header = listName + u':';
    const QString byKey = trimBlanks(key).toUpper();
    const QString byValue = key.toUpper();
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    std::optional<QString> found;
    bool inSection = false;
    for (const QString& line : text->split(lineEnd)) {
        if (!inSection) {
            inSection = line.compare(header, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (line.compare(QStringLiteral("ENDLIST"), Qt::CaseInsensitive) == 0) {
            inSection = false;
            continue;
        }
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0) continue;  // no key column: matches nothing
        const QString keyColumn = trimBlanks(line.left(tab));
        const QString valueColumn = trimBlanks(QString(line.mid(tab + 1)).remove(u'\t'));
        if (keyColumn.toUpper() == byKey) found = valueColumn;
        else if (valueColumn.toUpper() == byValue) found = keyColumn;
        else continue;
        inSection = false;
    }
    return found;
}
