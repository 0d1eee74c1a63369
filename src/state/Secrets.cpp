#include "state/Secrets.h"
#include <QLatin1StringView>

namespace {

struct SecretField {
    QLatin1StringView code;  // the four letters after "!"
    int field;               // the password's field in the parameter text, from 0
    QLatin1StringView when;  // the keyword field 0 must hold, or empty for always
};

// "!PORT TCP,host,port,password" and "!FTPC server,port,folder,proxy,user,password".
constexpr SecretField kSecretFields[] = {
    {QLatin1StringView("PORT"), 3, QLatin1StringView("TCP")},
    {QLatin1StringView("FTPC"), 5, QLatin1StringView()},
};

const SecretField* secretFieldOf(QStringView code) {
    for (const SecretField& s : kSecretFields)
        if (code.compare(s.code, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

// Where field n of the parameter text param begins, or -1 when it has fewer fields.
qsizetype fieldStart(QStringView param, int n) {
    qsizetype at = 0;
    for (int k = 0; k < n; ++k) {
        const qsizetype comma = param.indexOf(u',', at);
        if (comma < 0) return -1;
        at = comma + 1;
    }
    return at;
}

} // namespace

QString secretMask() { return QStringLiteral("********"); }

qsizetype secretFieldStart(QStringView text, qsizetype bang) {
    if (bang < 0 || bang + 5 > text.size() || text[bang] != u'!') return -1;
    const SecretField* secret = secretFieldOf(text.mid(bang + 1, 4));
    if (!secret) return -1;
    const qsizetype paramAt = bang + 5;
    qsizetype end = text.indexOf(u'\r', paramAt);
    if (end < 0) end = text.size();
    const QStringView param = text.mid(paramAt, end - paramAt);
    if (!secret->when.isEmpty()) {
        const qsizetype comma = param.indexOf(u',');
        if (param.left(comma < 0 ? param.size() : comma).trimmed().compare(secret->when, Qt::CaseInsensitive) != 0)
            return -1;
    }
    const qsizetype start = fieldStart(param, secret->field);
    // No password given: nothing to hide, and a mask would claim there was one.
    if (start < 0 || param.mid(start).trimmed().isEmpty()) return -1;
    return paramAt + start;
}

namespace {
// The text with each password masked up to where lineEnd(text, bang) says the
// line of the instruction at bang ends.
template <class LineEnd> QString masked(const QString& text, LineEnd lineEnd) {
    QString out = text;
    for (qsizetype bang = out.indexOf(u'!'); bang >= 0; bang = out.indexOf(u'!', bang + 1)) {
        // Only the codes that take a password are worth looking along the line for.
        if (!secretFieldOf(QStringView(out).mid(bang + 1, 4))) continue;
        const qsizetype end = lineEnd(QStringView(out), bang);
        const qsizetype start = secretFieldStart(QStringView(out).left(end), bang);
        if (start >= 0) out.replace(start, end - start, secretMask());
    }
    return out;
}

qsizetype queuedLineEnd(QStringView text, qsizetype from) {
    const qsizetype end = text.indexOf(u'\r', from);
    return end < 0 ? text.size() : end;
}

// In a file's text a line also ends at a line feed, a "(;)" or a stored line
// break "(ER)" in any letter case.
qsizetype writtenLineEnd(QStringView text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') return i;
        if (c == u'(' && (text.mid(i, 3) == u"(;)" || text.mid(i, 4).compare(u"(ER)", Qt::CaseInsensitive) == 0))
            return i;
    }
    return text.size();
}
} // namespace

QString maskedSecrets(const QString& text) { return masked(text, queuedLineEnd); }

QString maskedSecretsInFile(const QString& text) { return masked(text, writtenLineEnd); }
