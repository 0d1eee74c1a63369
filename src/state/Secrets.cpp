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

QString maskedSecrets(const QString& text) {
    QString out = text;
    for (qsizetype bang = out.indexOf(u'!'); bang >= 0; bang = out.indexOf(u'!', bang + 1)) {
        const qsizetype start = secretFieldStart(out, bang);
        if (start < 0) continue;
        qsizetype end = out.indexOf(u'\r', start);
        if (end < 0) end = out.size();
        out.replace(start, end - start, secretMask());
    }
    return out;
}
