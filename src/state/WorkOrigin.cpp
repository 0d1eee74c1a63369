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

// Characters a text layout draws as nothing though they are no format
// character: the fillers and selectors that only change their neighbour, and
// the object mark that stands for a picture the box does not have.
bool drawnAsNothing(char32_t c) {
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x034F, 0x034F}, {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F}, {0xFFA0, 0xFFA0}, {0xFFFC, 0xFFFC}, {0xE0100, 0xE01EF}};
    for (const auto& [first, last] : kRanges)
        if (c >= first && c <= last) return true;
    return false;
}

// One character of a text from the file as the question shows it. Controls,
// format characters (direction overrides among them), line or paragraph
// separators and characters Unicode leaves unassigned (the noncharacters,
// which the box's layout takes as the start or end of a block, among them)
// would break the box's text into lines, turn it about or vanish from it, so
// that the file could write what seems the program's own or hide what it
// runs: each is shown as its code instead, and so is every other character
// a layout draws as nothing.
QString shownChar(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        break;
    default:
        if (!QChar::isNonCharacter(c) && !drawnAsNothing(c)) return QString::fromUcs4(&c, 1);
    }
    return c > 0xFFFF ? QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'))
                      : QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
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

// What each code that reaches outside does, in the question's words: one
// table for every family whose codes carry the flag (state/WorkOrigin.h).
struct OutsideWords {
    const char* code;
    const char* words;
};
constexpr OutsideWords kOutsideWords[] = {
    {"APPA", "open a document or web address with another program"},
    {"APPE", "start another program"},
    {"APPS", "type keys into another program"},
    {"APRN", "print the plot each time it is full"},
    {"ASAV", "save the plot to a file each time it is full"},
    {"ASNP", "save a picture of the plot each time it is full"},
    {"BSND", "send bytes to the controller"},
    {"CONN", "connect or disconnect the link to the controller"},
    {"DELD", "delete the data log file"},
    {"DELM", "delete the message log file"},
    {"EZMT", "switch off the check on which files may be changed"},
    {"GETD", "send values of the plot to the controller"},
    {"GETT", "send values of the plot to the controller"},
    {"GETX", "send values of the plot to the controller"},
    {"GETY", "send values of the plot to the controller"},
    {"IWAV", "play a sound file"},
    {"LIMD", "change how large the data log file may grow"},
    {"LIMM", "change how large the message log file may grow"},
    {"LOGD", "write into the data log file"},
    {"LOGR", "write into the data log file"},
    {"NAMA", "choose the file plots are saved to"},
    {"NAMD", "choose the data log file"},
    {"NAMM", "choose the message log file"},
    {"NAMS", "choose the file pictures of the plot are saved to"},
    {"OPND", "open the data log file in another program"},
    {"OPNM", "open the message log file in another program"},
    {"PORT", "change the port the link uses"},
    {"PRNT", "print the plot"},
    {"POBJ OTIMER", "start a timer of the object area that runs its text on its own"},
    {"POBJ SNAP", "save a picture of a plot object to a file"},
    {"PWAV", "play a sound file"},
    {"READ", "send values of the program to the controller"},
    {"SAVD", "switch the data log file on or off"},
    {"SAVM", "switch the message log file on or off"},
    {"SAVP", "save the plot to a file"},
    {"SDTR", "change a signal line of the serial port"},
    {"SEND", "send text to the controller"},
    {"SNAP", "save a picture of the plot to a file"},
    {"SRAW", "send text to the controller"},
    {"SREG", "keep a value in your stored settings"},
    {"SRTS", "change a signal line of the serial port"},
    {"SSET", "keep values in your stored settings"},
    {"TMPL", "write a file from a template"},
    {"USET", "start a timer that runs a macro on its own"},
};

// The most codes the question lists with their words, one a line; the rest
// share one line.
constexpr qsizetype kWordedCodes = 12;
// The most characters a code of that list shows ("POBJ OTIMER").
constexpr qsizetype kShownCode = 16;

// The codes the question names: those the file holds, and the one that asks
// when the file made it up as it ran.
QStringList codesShown(const WorkOrigin& origin, const QString& asking) {
    QStringList codes = origin.outsideCodes;
    if (!asking.isEmpty() && !codes.contains(asking)) codes << asking;
    return codes;
}

// The code that asks: the one given, else the line's own.
QString askingCode(const QString& line, QStringView code) {
    if (!code.isEmpty()) return code.toString();
    const bool coded = line.startsWith(u'!') || line.startsWith(u'@') || line.startsWith(u'^') || line.startsWith(u'~');
    return coded ? line.mid(1, 4).toUpper() : QString();
}

// Each code on a line of its own, with what it does where the table knows.
QString codeLines(const QStringList& codes) {
    QStringList lines;
    for (qsizetype i = 0; i < codes.size() && i < kWordedCodes; ++i) {
        const QString code = plainLine(codes[i], kShownCode, false);
        const QString words = outsideWords(codes[i]);
        lines << (words.isEmpty() ? code : code + QStringLiteral(": ") + words);
    }
    if (codes.size() > kWordedCodes)
        lines << QStringLiteral("and also ") + plainLine(codes.mid(kWordedCodes).join(QLatin1String(", ")), kShownLine, false);
    return lines.join(QLatin1String("\r\n"));
}

// A text of the file's own as the question shows it: on one line and as the
// file wrote it, between typographic quotes, each the last thing on its line
// (questionText). The program's own words never follow it there, so all from
// the opening quote to the line's end is the file's: a closing quote of its
// own cannot end the quote early and go on in what would read as the
// question's words, nor can a line break (plainLine shows it as its code).
// Where the text holds a mark of those quotes itself, it is quoted with the
// first pair it holds neither mark of, so that it cannot read as two quotes.
QString quotedLine(QStringView text, qsizetype most) {
    const QString shown = plainLine(text, most, false);
    static constexpr std::pair<char16_t, char16_t> kQuotes[] = {
        {u'\u201C', u'\u201D'}, {u'\u00AB', u'\u00BB'}, {u'\u2039', u'\u203A'}, {u'\u300C', u'\u300D'}};
    for (const auto& [open, close] : kQuotes)
        if (!shown.contains(QChar(open)) && !shown.contains(QChar(close))) return QChar(open) + shown + QChar(close);
    return QChar(kQuotes[0].first) + shown + QChar(kQuotes[0].second);
}

// The file's name as a box's first line or title shows it.
QString shownFileName(const WorkOrigin& origin) { return plainLine(QFileInfo(origin.plotFile).fileName(), kShownName, true); }

// The question's text: the program's warning first, then the file, what set
// its work off, what the file's outside instructions do in words and the
// line that asks, in words and quoted, each on one line of its own however
// the file wrote them, and what the answers cover. A text of the file's own
// ends the line it stands on (quotedLine).
QString questionText(const WorkOrigin& origin, const QString& line, const QString& code, bool mayTrust) {
    const QString trigger = origin.trigger.isEmpty()
                                ? QStringLiteral("the plot file's own work")
                                : plainLine(origin.trigger, kShownLine, false) +
                                      (origin.triggerName.isEmpty() ? QString() : u' ' + quotedLine(origin.triggerName, kShownLine));
    const QString doing = outsideWords(code);
    return QStringLiteral("A plot file wants to do things that reach outside this program: the link, the "
                          "controller, other programs, your stored settings or files.\r\n"
                          "If you are not sure where the file came from, click No.\r\n\r\nPlot file: ") +
           shownPlotFilePath(origin) + QStringLiteral("\r\nSet off by: ") + trigger +
           QStringLiteral("\r\nWhat the file's instructions would do:\r\n") + codeLines(codesShown(origin, code)) +
           QStringLiteral("\r\nAsking now: ") + (doing.isEmpty() ? QString() : doing + QStringLiteral(", with the line ")) +
           quotedLine(line.trimmed(), kShownLine) +
           QStringLiteral("\r\n\r\nYour answer holds for everything this plot file does until another plot is "
                          "opened or a new plot is started: Yes lets it reach outside, No stops all of it that would.") +
           (mayTrust ? QStringLiteral("\r\n\"") + buttonText(Prompts::YesTrust) +
                           QStringLiteral("\" also lets this file open with no question from now on, for as long as "
                                          "its bytes stay as they are now.")
                     : QString());
}

// The person's No, said once for each file in the status bar: the log
// window lists each line it refuses.
void tellStatusOnce(WorkOrigin& origin) {
    if (origin.refusalShown) return;
    origin.refusalShown = true;
    const QString note = QStringLiteral("Not run: the plot file ") + shownFileName(origin) +
                         QStringLiteral(" may not reach outside the program, as you answered No "
                                        "(the log window lists what it asked)");
    // Too long for the status line of a narrow window: the log keeps it whole.
    engineView().logEntry(note);
    engineView().statusMessage(note);
}
} // namespace

QString outsideWords(const QString& code) {
    for (const OutsideWords& w : kOutsideWords)
        if (code == QLatin1String(w.code)) return QLatin1String(w.words);
    return {};
}

QString plotFileQuestionTitle() { return QStringLiteral("Plot File"); }

QString shownPlotFilePath(const WorkOrigin& origin) { return plainLine(origin.plotFile, kShownName, true); }

QString quotedFileText(QStringView text) { return quotedLine(text, kShownLine); }

bool mayReach(Reach reach, const QString& line, QStringView code) {
    const OriginRef origin = workOrigin();
    if (reach == Reach::Inside || !origin) return true;
    const QString shown = maskedSecrets(line);
    if (origin->answer == WorkOrigin::Answer::NotAsked) {
        // The question is the program's own box, not one the file's work
        // raises; what the person clicks while it is up is their own work.
        WorkOriginScope theirs(nullptr);
        // A file opened in this run may be kept as the person's own, as the
        // bytes opened.
        const bool mayTrust = g_recordOwnPlot && !origin->openedDigest.isEmpty();
        const int answer = prompts().msgBox(
            questionText(*origin, shown, askingCode(shown, code), mayTrust),
            mayTrust ? Prompts::YesTrustNo | Prompts::Question | Prompts::DefaultButton3
                     : Prompts::YesNo | Prompts::Question | Prompts::DefaultButton2,
            plotFileQuestionTitle());
        const bool yes = answer == Prompts::Yes || (mayTrust && answer == Prompts::YesTrust);
        origin->answer = yes ? WorkOrigin::Answer::Allowed : WorkOrigin::Answer::Refused;
        if (mayTrust && answer == Prompts::YesTrust)
            origin->ownPlot = g_recordOwnPlot(origin->plotFile, origin->openedDigest);
    }
    if (origin->answer == WorkOrigin::Answer::Allowed) return true;
    refusedWork(QStringLiteral("may not reach outside the program"), shown);
    tellStatusOnce(*origin);
    return false;
}

void endPlotFileAnswers() {
    const OriginRef& starting = workOrigin();
    for (const std::weak_ptr<WorkOrigin>& held : std::as_const(fileOrigins())) {
        const OriginRef origin = held.lock();
        if (!origin || origin->ownPlot || origin == starting) continue;
        origin->answer = WorkOrigin::Answer::NotAsked;
        origin->refusalShown = false;
    }
}

void noteTrigger(const OriginRef& origin, QStringView what, QStringView name) {
    if (!origin) return;
    // Kept texts that data lines fire note the same trigger line after line.
    if (origin->trigger == what && origin->triggerName == name) return;
    origin->trigger = what.toString();
    origin->triggerName = name.toString();
}

void refusedWork(const QString& why, const QString& line) {
    const OriginRef& origin = workOrigin();
    if (!origin) return;
    engineView().logEntry(QStringLiteral("Not run, the plot file ") + shownPlotFilePath(*origin) +
                          u' ' + why + QStringLiteral(": ") + maskedSecrets(line));
}

QString workTitle(const QString& title) {
    const OriginRef& origin = workOrigin();
    if (!origin) return title;
    const QString named = QStringLiteral("Shown by the plot file ") + shownFileName(*origin);
    return title.isEmpty() ? named : named + QStringLiteral(": ") + title;
}

QString workText(const QString& text) {
    const OriginRef& origin = workOrigin();
    if (!origin) return text;
    return QStringLiteral("The plot file ") + shownFileName(*origin) + QStringLiteral(" shows:\r\n") + text;
}

namespace {
class WorkPrompts final : public Prompts {
public:
    int msgBox(const QString& text, int buttons, const QString& title) override {
        const QString shownText = workText(text), shownTitle = workTitle(title);
        const WorkOriginScope theirs(nullptr);
        return installedPrompts().msgBox(shownText, buttons, shownTitle);
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled) override {
        const QString shownPrompt = workText(prompt), shownTitle = workTitle(title);
        const WorkOriginScope theirs(nullptr);
        return installedPrompts().inputBox(shownPrompt, shownTitle, defaultText, cancelled);
    }
    QString openFileName(const QString& title, const QString& startPath, const QString& filter) override {
        const QString shownTitle = workTitle(title);
        const WorkOriginScope theirs(nullptr);
        return installedPrompts().openFileName(shownTitle, startPath, filter);
    }
    QString saveFileName(const QString& title, const QString& startPath, const QString& filter) override {
        const QString shownTitle = workTitle(title);
        const WorkOriginScope theirs(nullptr);
        return installedPrompts().saveFileName(shownTitle, startPath, filter);
    }
    QString openOrNewFileName(const QString& title, const QString& startPath, const QString& filter) override {
        const QString shownTitle = workTitle(title);
        const WorkOriginScope theirs(nullptr);
        return installedPrompts().openOrNewFileName(shownTitle, startPath, filter);
    }
    QString openFileNameWithPlaces(const QString& title, const QString& startPath, const QString& filter,
                                   const QStringList& places) override {
        const QString shownTitle = workTitle(title);
        const WorkOriginScope theirs(nullptr);
        return installedPrompts().openFileNameWithPlaces(shownTitle, startPath, filter, places);
    }
    QColor colorDialog(const QColor& initial) override {
        const WorkOriginScope theirs(nullptr);
        return installedPrompts().colorDialog(initial);
    }
    bool fontDialog(QFont& font) override {
        const WorkOriginScope theirs(nullptr);
        return installedPrompts().fontDialog(font);
    }
};
} // namespace

Prompts& workPrompts() {
    static WorkPrompts front;
    return front;
}

void plugOutsideReach(bool (*reachesOutside)(const QString& code)) { g_reachesOutside = reachesOutside; }

void plugOwnPlotRecord(bool (*record)(const QString& plotFile, const QByteArray& opened)) {
    g_recordOwnPlot = record;
}

QStringList outsideCodesIn(QStringView text) {
    QStringList codes;
    if (!g_reachesOutside) return codes;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c != u'!' && c != u'~' && c != u'@' && c != u'^') continue;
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

