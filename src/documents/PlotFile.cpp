#include "documents/PlotFile.h"
#include "documents/OriginWriter.h"
#include "documents/PlotFileText.h"
#include "state/InputQueue.h"
#include "state/QueueText.h"
#include "state/Secrets.h"
#include <QRegularExpression>
#include <cmath>

namespace {
const QString kEnd = QStringLiteral("\r\n");
void reportAt(const PlotFileProgress& progress, int done, int total) {
    if (progress && done % kRecordsPerPiece == 0) progress(done, total);
}

// A line of the text section without its quotes: a doubled quote inside a
// quoted item is one quote; inQuote carries over lines, as a block spans many.
QString unquoted(QStringView line, bool& inQuote) {
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('"')) {
            out += line[i];
        } else if (inQuote && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
            out += QLatin1Char('"');
            ++i;
        } else {
            inQuote = !inQuote;
        }
    }
    return out;
}

// The next line of text at pos, without its line end; pos moves past it.
QStringView nextLine(QStringView text, qsizetype& pos) {
    const qsizetype start = pos;
    while (pos < text.size() && text[pos] != QLatin1Char('\r') && text[pos] != QLatin1Char('\n')) ++pos;
    const QStringView line = text.mid(start, pos - start);
    if (pos < text.size() && text[pos] == QLatin1Char('\r')) ++pos;
    if (pos < text.size() && text[pos] == QLatin1Char('\n')) ++pos;
    return line;
}

// A line that makes or changes an object; only a plot saved with the whole
// window holds them.
bool isObjectLine(QStringView line) {
    const QStringView text = line.trimmed();
    return text.startsWith(QLatin1String("!O "), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("!POBJ"), Qt::CaseInsensitive);
}

qsizetype linesLeft(QStringView text, qsizetype pos) {
    if (pos >= text.size()) return 0;
    qsizetype n = 1;
    for (qsizetype i = pos; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\n')) ++n;
    if (text.endsWith(QLatin1Char('\n'))) --n;
    return n;
}
} // namespace

OriginText plotFileText(const PlotFileContent& content, const PointStore& store, const OriginRef& pointsOrigin,
                        const PlotFileProgress& progress) {
    // The blocks, the drawings and the messages may all hold instruction
    // lines, an object's action text among them: no password they carry is
    // written into the file.
    OriginWriter out;
    const auto textItem = [&out](const KeptText& text) {
        out << withText(text, quotedItem(maskedSecretsInFile(text.text))) << "\r\n";
    };
    out << "\"Ver 1.0\"\r\n";
    textItem(content.configBlock);
    if (content.withObjects) textItem(content.objectBlock);
    for (const KeptText& entry : content.drawList) textItem(entry);
    out << "\r\n";
    for (const KeptText& message : content.messages) textItem(withText(message, "MSG:" + message.text));
    out << "STARTDATA:\r\n";
    out.literal(numberText(content.startDate) + kEnd);
    const int n = store.DatPointer;
    out.literal(QString::number(n) + kEnd);
    for (int i = 0; i <= n; ++i) {
        reportAt(progress, i, n + 1);
        out.add(recordLine(i < store.size() ? store.at(i) : PointRecord{}), pointsOrigin) << "\r\n";
    }
    return out.result();
}

bool readPlotFile(const QString& text, PlotFileRead& out, QString& error, const PlotFileProgress& progress) {
    out = PlotFileRead{};
    const QStringView all(text);
    qsizetype pos = 0;
    nextLine(all, pos); // the version
    bool inQuote = false;
    bool hasData = false;
    while (pos < all.size()) {
        const bool quoteOpen = inQuote;
        const QStringView raw = nextLine(all, pos);
        QString line = unquoted(raw, inQuote);
        // A kept drawing is written as the list keeps it, ended by a blank,
        // and runs again with a line end of its own: that blank would stay in
        // its last argument, a picture's name or a text, one more at every
        // reopening.
        if (!quoteOpen && !inQuote && raw.startsWith(QLatin1String("\"@")) && raw.endsWith(QLatin1String(" \"")))
            line.chop(1);
        if (line == QLatin1String("STARTDATA:")) {
            hasData = true;
            break;
        }
        if (line.startsWith(QLatin1String("MSG:"))) out.messages << line.mid(4);
        else {
            out.withObjects = out.withObjects || isObjectLine(line);
            out.queued += line + QLatin1Char('\r');
        }
    }
    // Every plot file the program writes has its data section, so a file
    // that ends before its count was cut short on its way.
    const QString cutShort = QStringLiteral("The plot file is cut short and was not opened");
    if (!hasData) {
        error = cutShort;
        return false;
    }
    out.startDate = nextLine(all, pos).trimmed().toDouble();
    if (pos >= all.size()) {
        error = cutShort;
        return false;
    }
    const QString countText = nextLine(all, pos).trimmed().toString();
    bool ok = true;
    const double count = countText.isEmpty() ? 0 : countText.toDouble(&ok);
    if (!ok || count < 0 || count > kMaxPlotFileRecords || count != std::floor(count)) {
        // A damaged file may hold anything there, megabytes long: enough of
        // it to recognise is shown.
        constexpr qsizetype kShown = 20;
        error = "The plot file's point count is not usable: " + countText.left(kShown) +
                (countText.size() > kShown ? QStringLiteral("...") : QString());
        return false;
    }
    out.count = static_cast<int>(count);
    if (!countText.isEmpty() && linesLeft(all, pos) < out.count + 1) {
        error = cutShort;
        return false;
    }
    out.records.reserve(static_cast<size_t>(out.count) + 1);
    for (int i = 0; i <= out.count; ++i) {
        reportAt(progress, i, out.count + 1);
        PointRecord record;
        if (!readRecord(all, pos, record)) break;
        out.records.push_back(record);
    }
    return true;
}

void disarmDefaults(QString& queue) {
    static const QRegularExpression defaults(QStringLiteral("(!DEF[MS])"), QRegularExpression::CaseInsensitiveOption);
    queue.replace(defaults, QStringLiteral("'\\1"));
}

namespace {
// The line without the blanks the interpreter takes off its front; any other
// white space stays, and is then the character the line is classed by.
QStringView withoutLeadingBlanks(QStringView line) {
    qsizetype from = 0;
    while (from < line.size() && line[from] == u' ') ++from;
    return line.mid(from);
}

} // namespace

// The settings a saved plot's configuration block holds, and the lines of
// its object block; the object timers' texts and intervals too, which a
// timer keeps without starting unless the person agrees.
bool runsFromPlotFile(QStringView line) {
    static const QStringList kCodes = {
        "DEFM", "SPAN", "TMAX", "TMIN", "XLBL", "TDIV", "YLBL", "AMUL", "PNTS", "MAXS", "MAXT", "MAXP",
        "SQRD", "AMSK", "CMMR", "SHFT", "FLSH", "FAMT", "SAMT", "PAMT", "RTIM", "GRID", "LOGY", "PMOD",
        "RGAP", "TGAP", "PIMG", "DISP", "LBLD", "SETD", "AWTH", "ACLR", "CCLR", "AMTH", "ASHW", "PPER",
        "APER",
    };
    const QStringView text = withoutLeadingBlanks(line);
    if (text.isEmpty() || text.startsWith(u'\'') || text.startsWith(u'@')) return true;
    if (!text.startsWith(u'!')) return false;
    if (text.startsWith(u"!O ", Qt::CaseInsensitive) || text.startsWith(u"!POBJ", Qt::CaseInsensitive)) return true;
    const QStringView code = text.mid(1, 4);
    return code.size() == 4 && kCodes.contains(code.toString().toUpper());
}

namespace {

// Hands take() each line the interpreter will take from text, in turn, as
// its intake takes them from the queue: the front made uniform by the
// queue's own rule, then the line up to its CR without the blanks in front.
// The text ends its last line, as the opened file's text does in the queue.
template <class Take> void forEachQueuedLine(const QString& text, Take&& take) {
    InputQueue queue;
    queue.append(text);
    queue.append(u"\r");
    while (!queue.isEmpty()) {
        normaliseQueueFront(queue);
        const QStringView all = queue.view();
        qsizetype end = all.indexOf(u'\r');
        if (end < 0) end = all.size();
        if (const QStringView line = withoutLeadingBlanks(all.left(end)); !line.isEmpty()) take(line);
        queue.dropFront(end + 1);
    }
}
} // namespace

int disarmForeignLines(QString& queued, QString& firstRefused) {
    int refused = 0;
    QString out;
    out.reserve(queued.size() + 64);
    forEachQueuedLine(queued, [&](QStringView line) {
        if (!runsFromPlotFile(line)) {
            if (refused++ == 0) firstRefused = line.toString();
            out += u'\'';
        }
        out += line;
        out += u'\r';
        // An object's action text that ends in "(;)" would take the next
        // line into itself once queued again: an empty line keeps them apart.
        if (line.endsWith(u"(;)")) out += u'\r';
    });
    queued = std::move(out);
    return refused;
}

QString notRunReport(int refused, const QString& firstRefused) {
    return QString::number(refused) + " line(s) of the plot file are no plot settings and were not run, the first: " +
           maskedSecrets(firstRefused);
}
