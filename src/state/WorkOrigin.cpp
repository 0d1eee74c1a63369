#include "state/WorkOrigin.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "state/EngineView.h"
#include "state/Secrets.h"
#include <QFileInfo>
#include <QHash>
#include <utility>

namespace {
bool (*g_reachesOutside)(const QString&) = nullptr;
bool (*g_recordOwnPlot)(const QString&, const QByteArray&) = nullptr;

// The origin each plot file's work has now, held by whatever keeps it.
QHash<QString, std::weak_ptr<WorkOrigin>>& fileOrigins() {
    static QHash<QString, std::weak_ptr<WorkOrigin>> origins;
    return origins;
}

// The most characters the question shows of the file's name and of the line.
constexpr qsizetype kShownName = 160;
constexpr qsizetype kShownLine = 120;

// One character of a text from the file as the question shows it. Controls,
// format characters (direction overrides among them) and line or paragraph
// separators would break the box's text into lines or turn it about, so
// that the file could write what seems the program's own: each is shown as
// its code instead.
QString shownChar(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return c > 0xFFFF ? QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'))
                          : QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    default:
        return QString::fromUcs4(&c, 1);
    }
}

// The character that starts at `at`, and where the next one starts.
char32_t charAt(QStringView text, qsizetype& at) {
    const QChar c = text[at++];
    if (c.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[at++]);
    return c.unicode();
}

// The character that ends before `at`, and where it starts.
char32_t charBefore(QStringView text, qsizetype& at) {
    const QChar c = text[--at];
    if (c.isLowSurrogate() && at > 0 && text[at - 1].isHighSurrogate())
        return QChar::surrogateToUcs4(text[--at], c);
    return c.unicode();
}

// A text from the file on one line of at most `most` characters; one too
// long loses its end, or its middle when its end tells most (a file's name),
// an ellipsis marking where.
QString plainLine(QStringView text, qsizetype most, bool keepEnd) {
    QString whole;
    for (qsizetype at = 0; at < text.size() && whole.size() <= most;) whole += shownChar(charAt(text, at));
    if (whole.size() <= most) return whole;
    const qsizetype headRoom = keepEnd ? (most - 1) / 2 : most - 1;
    QString head;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype next = at;
        const QString shown = shownChar(charAt(text, next));
        if (head.size() + shown.size() > headRoom) break;
        head += shown;
        at = next;
    }
    QString tail;
    for (qsizetype end = text.size(); keepEnd && end > at;) {
        qsizetype start = end;
        const QString shown = shownChar(charBefore(text, start));
        if (head.size() + tail.size() + shown.size() > most - 1) break;
        tail.prepend(shown);
        end = start;
    }
    return head + QChar(0x2026) + tail;
}

// The codes the question names: those the file holds, and the one that asks
// when the file made it up as it ran.
QString codesShown(const WorkOrigin& origin, const QString& line) {
    QStringList codes = origin.outsideCodes;
    const bool coded = line.startsWith(u'!') || line.startsWith(u'@') || line.startsWith(u'^') || line.startsWith(u'~');
    if (const QString code = line.mid(1, 4).toUpper(); coded && !codes.contains(code)) codes << code;
    return plainLine(codes.join(QLatin1String(", ")), kShownLine, false);
}
} // namespace

bool mayReachOutside(const QString& line) {
    const OriginRef origin = workOrigin();
    if (!origin) return true;
    const QString shown = maskedSecrets(line);
    if (origin->answer == WorkOrigin::Answer::NotAsked) {
        // What the person clicks while the question is up is their own work.
        WorkOriginScope theirs(nullptr);
        const QString text =
            QStringLiteral("A plot file wants to run instructions that reach outside the program (the link, the "
                           "controller, programs, settings or files).\r\nALLOW WHAT THIS PLOT FILE RUNS?\r\n"
                           "Click NO if unsure of the source\r\n\r\nPlot file: ") +
            plainLine(origin->plotFile, kShownName, true) + QStringLiteral("\r\nInstructions reaching outside: ") +
            codesShown(*origin, shown) + QStringLiteral("\r\nAsking now: ") + plainLine(shown.trimmed(), kShownLine, false);
        // A file opened in this run may be kept as the person's own, as the
        // bytes opened.
        const bool mayTrust = g_recordOwnPlot && !origin->openedDigest.isEmpty();
        const int answer = prompts().msgBox(
            text,
            mayTrust ? Prompts::YesTrustNo | Prompts::Question | Prompts::DefaultButton3
                     : Prompts::YesNo | Prompts::Question | Prompts::DefaultButton2,
            QStringLiteral("Plot File"));
        const bool yes = answer == Prompts::Yes || (mayTrust && answer == Prompts::YesTrust);
        origin->answer = yes ? WorkOrigin::Answer::Allowed : WorkOrigin::Answer::Refused;
        if (mayTrust && answer == Prompts::YesTrust)
            origin->ownPlot = g_recordOwnPlot(origin->plotFile, origin->openedDigest);
    }
    if (origin->answer == WorkOrigin::Answer::Allowed) return true;
    engineView().logEntry(QStringLiteral("Not run, the plot file ") + origin->plotFile +
                          QStringLiteral(" may not reach outside the program: ") + shown);
    return false;
}

QString workTitle(const QString& title) {
    const OriginRef& origin = workOrigin();
    if (!origin) return title;
    const QString named = QStringLiteral("Plot file ") + plainLine(QFileInfo(origin->plotFile).fileName(), kShownName, true);
    return title.isEmpty() ? named : named + QStringLiteral(": ") + title;
}

void plugOutsideReach(bool (*reachesOutside)(const QString& code)) { g_reachesOutside = reachesOutside; }

void plugOwnPlotRecord(bool (*record)(const QString& plotFile, const QByteArray& opened)) {
    g_recordOwnPlot = record;
}

QStringList outsideCodesIn(QStringView text) {
    QStringList codes;
    if (!g_reachesOutside) return codes;
    for (qsizetype at = text.indexOf(u'!'); at >= 0; at = text.indexOf(u'!', at + 1)) {
        const QString code = text.mid(at + 1, 4).toString().toUpper();
        if (code.size() == 4 && !codes.contains(code) && g_reachesOutside(code)) codes << code;
    }
    return codes;
}

void holdFileOrigin(const OriginRef& origin) {
    if (!origin) return;
    using Origins = QHash<QString, std::weak_ptr<WorkOrigin>>;
    Origins& origins = fileOrigins();
    origins.removeIf([](Origins::iterator entry) { return entry.value().expired(); });
    origins.insert(origin->plotFile, origin);
}

OriginRef originOfFile(const QString& plotFile, QStringView text) {
    OriginRef origin = fileOrigins().value(plotFile).lock();
    // A text stored under the name of a plot the person took as their own
    // may be a stranger's that stood at that name: it is asked about.
    if (!origin || origin->ownPlot) {
        origin = std::make_shared<WorkOrigin>(plotFile);
        holdFileOrigin(origin);
    }
    // The question names all that the file's texts would run.
    for (const QString& code : outsideCodesIn(text))
        if (!origin->outsideCodes.contains(code)) origin->outsideCodes << code;
    return origin;
}

void storeOriginMark(SettingsFile& file, const QString& section, const QString& markKey, const OriginRef& origin) {
    if (origin && !origin->ownPlot) file.setValue(section, markKey, origin->plotFile);
    else if (!file.value(section, markKey).isEmpty()) file.setValue(section, markKey, QString());
}

OriginRef storedOrigin(const SettingsFile& file, const QString& section, const QString& markKey, QStringView text) {
    const QString plotFile = file.value(section, markKey);
    return plotFile.isEmpty() ? nullptr : originOfFile(plotFile, text);
}

