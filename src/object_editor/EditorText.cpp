#include "object_editor/EditorText.h"
#include "core/ErrorLog.h"
#include "objects/ObjectEdits.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

bool typedSinceApplied(const QObject* box) {
    if (auto* code = qobject_cast<const QPlainTextEdit*>(box)) return code->document()->isModified();
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->isModified();
    return false;
}

void markApplied(QObject* box) {
    if (auto* code = qobject_cast<QPlainTextEdit*>(box)) code->document()->setModified(false);
    else if (auto* line = qobject_cast<QLineEdit*>(box)) line->setModified(false);
}

QString codeShown(const QString& stored) { return lineEndsFromStored(stored); }

QString codeStored(const QString& shown) {
    // A TAB (pasted with indented lines) ends its line when the code runs,
    // and would end the line that carries the code into a saved macro: it
    // is kept as the line break it stands for.
    return storedLineEnds(shown).replace(QChar(u'\t'), QStringLiteral("(ER)"));
}

QString endingItsLine(QString line) {
    if (line.endsWith(QLatin1String("(;)"))) line.replace(line.size() - 3, 3, QStringLiteral("(ER)"));
    return line;
}

bool refusedFileName(const QString& name) {
    // The rest of such a name would run as lines of its own; after a comma,
    // which ends the value, it would be cut off and another file named.
    if (!splitsLine(name) && !name.contains(u',')) return false;
    session().ErrText = QStringLiteral("File name not usable: ") + name;
    ErrLog();
    return true;
}

bool editorStep(const std::function<void()>& step) {
    try {
        return runStep(step);
    } catch (...) {
        // A plug-in may fail in ways of its own; the step is skipped all the same.
        ErrTrap(QString());
        return false;
    }
}
