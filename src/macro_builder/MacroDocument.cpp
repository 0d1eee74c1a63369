#include "macro_builder/MacroDocument.h"
#include "shared/Value.h"
#include <QStringList>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kEnd = QStringLiteral("ENDMAC");

constexpr const char* kLabels[MacroDocument::kSections] = {"INIT:",  "OBJECTS:", "DCONST:",   "VARIABLES:", "DEFAULT:",
                                                           "TIMER:", "RESET:",   "DBLCLICK:", "MENU:"};
const QString kButtons = QStringLiteral("BUTTONS:");

// Every line break a box may hold, as CR LF.
QString withCrLf(QString text) {
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), kCrLf);
    return text;
}

bool startsNoCase(const QString& line, const QString& what) { return line.startsWith(what, Qt::CaseInsensitive); }

// The section whose label starts the line, or -1; `length` is the label's.
// Whether a line is a label depends on that line alone.
int labelOf(const QString& line, qsizetype& length) {
    for (int s = 0; s < MacroDocument::kSections; ++s) {
        const QLatin1String label(kLabels[s]);
        if (startsNoCase(line, label)) {
            length = label.size();
            return s;
        }
    }
    if (startsNoCase(line, kButtons)) {
        length = kButtons.size();
        return MacroDocument::Menu;
    }
    return -1;
}

bool holds(const QString& text, const char* marker) { return text.contains(QLatin1String(marker), Qt::CaseInsensitive); }
} // namespace

QString sectionLabel(MacroDocument::Section section) { return QString::fromLatin1(kLabels[section]); }

QString writeMacroText(const MacroDocument& doc, bool saveMenu) {
    QString out = withCrLf(doc.header) + kCrLf;
    for (int s = 0; s < MacroDocument::kSections; ++s) {
        const QString& text = doc.sections[std::size_t(s)];
        if ((text.isEmpty() && !doc.held[std::size_t(s)]) || (s == MacroDocument::Menu && !saveMenu)) continue;
        const std::size_t n = std::size_t(s);
        out += QString::fromLatin1(kLabels[s]) + doc.labelRest[n] + kCrLf;
        if (!text.isEmpty()) out += withCrLf(text) + kCrLf;
        out += kEnd + doc.endRest[n] + kCrLf + kCrLf;
    }
    out += withCrLf(doc.user) + kCrLf + kCrLf;
    return out;
}

QByteArray macroFileBytes(const MacroDocument& doc, bool saveMenu) { return writeMacroText(doc, saveMenu).toUtf8(); }

MacroDocument readMacroText(const QString& text) {
    QString t = text;
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    // The last line end closes the last line; it opens no further one.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    MacroDocument doc;
    qsizetype labelLength = 0;
    qsizetype first = 0;
    while (first < lines.size() && labelOf(lines[first], labelLength) < 0) ++first;
    qsizetype i = 0;
    if (first < lines.size()) {
        // The header is written first, so what stood above the sections stays
        // on top: without a start section that is what the runner runs.
        doc.header = lines.mid(0, first).join(u'\n');
        i = first;
    } else if (!lines.isEmpty() && lines.first().isEmpty()) {
        // A file of the user's text alone: an empty first line is the writer's empty header.
        i = 1;
    }

    std::array<bool, MacroDocument::kSections> taken{};
    QStringList rest;
    while (i < lines.size()) {
        const int s = labelOf(lines[i], labelLength);
        // A section met again, under either of the menu's labels too, is the
        // user's: the writer puts every section above the user's text, so the
        // first of a label is the one it wrote.
        if (s < 0 || taken[std::size_t(s)]) {
            rest << lines[i++];
            continue;
        }
        taken[std::size_t(s)] = true;
        qsizetype end = i + 1;
        while (end < lines.size() && !startsNoCase(lines[end], kEnd)) ++end;
        doc.sections[std::size_t(s)] = lines.mid(i + 1, end - i - 1).join(u'\n');
        doc.held[std::size_t(s)] = doc.sections[std::size_t(s)].isEmpty();
        doc.labelRest[std::size_t(s)] = lines[i].mid(labelLength);
        if (end < lines.size()) doc.endRest[std::size_t(s)] = lines[end].mid(kEnd.size());
        i = end + 1;
        // The empty line the writer puts after each section belongs to it.
        if (end < lines.size() && i < lines.size() && lines[i].isEmpty()) ++i;
    }
    // So does the empty line after the user's text.
    if (!rest.isEmpty() && rest.last().isEmpty()) rest.removeLast();
    doc.user = rest.join(u'\n');
    return doc;
}

std::vector<std::pair<QString, bool>> markerTicks(const MacroDocument& doc) {
    const QString& init = doc[MacroDocument::Init];
    return {
        {QStringLiteral("chkUseA"), holds(init, "!USEA")},
        {QStringLiteral("chkUseM"), holds(init, "!USEM")},
        {QStringLiteral("chkConnect"), holds(init, "!PLOT")},
        {QStringLiteral("chkSaveDat"), holds(init, "!SETD")},
        {QStringLiteral("chkSaveCustomColor"), holds(init, "!CCLR")},
        {QStringLiteral("chkNEWP"), holds(init, "!NEWP")},
        {QStringLiteral("chkPaging"), holds(init, "@VPG1")},
        {QStringLiteral("chkPort"), holds(init, "!PORT")},
        // A menu section is written only while the box is ticked: a file that
        // holds one keeps it when saved again.
        {QStringLiteral("chkButtons"), holds(init, "!MACR .MENU") || !doc[MacroDocument::Menu].isEmpty() ||
                                             doc.held[MacroDocument::Menu]},
        {QStringLiteral("chkTmrEnable"), holds(init, "!USET")},
        {QStringLiteral("chkAPER"), holds(doc[MacroDocument::Objects], "!APER")},
    };
}

QString timerIntervalText(const MacroDocument& doc) {
    const QString& init = doc[MacroDocument::Init];
    const qsizetype at = init.indexOf(QLatin1String("!INTT"), 0, Qt::CaseInsensitive);
    if (at < 0) return QStringLiteral("10");
    qsizetype i = at + 5;
    while (i < init.size() && (init[i] == u' ' || init[i] == u'\t')) ++i;
    qsizetype end = i;
    if (end < init.size() && (init[end] == u'-' || init[end] == u'+')) ++end;
    bool point = false;
    while (end < init.size() && (init[end].isDigit() || (init[end] == u'.' && !point))) {
        point = point || init[end] == u'.';
        ++end;
    }
    return numberText(textValue(init.mid(i, end - i)));
}
