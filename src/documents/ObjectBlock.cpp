#include "documents/ObjectBlock.h"
#include "documents/PlotFileText.h"
#include "state/QueueText.h"
#include <algorithm>
#include <cmath>

namespace {
const QString kEnd = QStringLiteral("\r\n");

// Lists longer than this, or with empty items or items that running the
// creation line would work out, go one item a line: the creation line is
// read back only up to its 45th item and skips empty ones.
constexpr int kInlineItems = 45;

QString colourText(ColorValue c) { return ColorToText(c).toText(); }

// Whether a text would not come back the same from a field of a creation
// line: it holds a comma, or what running the line works out or splits.
bool apart(const QString& text) {
    return text.contains(',') || text.contains(u'\t') || workedOutWhenRun(text);
}

// A text for a member that takes its first field: given whole, in quotes,
// where it holds commas, and kept as written where it has to be, with its
// TABs and "(;)" stored.
QString oneFieldText(const QString& given) {
    const QString text = storedSplits(given);
    if (workedOutWhenRun(text)) return keptAsWritten(wholeText(text));
    return text.contains(',') || needsWholeText(text) ? wholeText(text) : text;
}

QString percentOf(int part, int whole) {
    if (whole <= 0) return signedText(100);
    const double pct = std::floor(double(part) / whole * 100);
    return signedText(std::min(pct, 100.0));
}

struct TypeLine {
    const char* otype;
    const char* prefix;
    bool font;
};
const TypeLine kTypes[] = {
    {"POBJ:OBUTTON", "!POBJ oButton.", true},   {"POBJ:OTEXT", "!POBJ oText.", true},
    {"POBJ:OSTEXT", "!POBJ oSText.", true},     {"POBJ:OLABEL", "!POBJ oLabel.", true},
    {"POBJ:OBANNER", "!POBJ oBanner.", true},   {"POBJ:OPLOT", "!POBJ oPlot.", false},
    {"POBJ:OCHECK", "!POBJ oCheck.", true},     {"POBJ:OLIST", "!POBJ oList.", true},
    {"POBJ:ODROP", "!POBJ oDrop.", true},       {"POBJ:OHSLIDER", "!POBJ oHSlider.", false},
    {"POBJ:OVSLIDER", "!POBJ oVSlider.", false}, {"POBJ:OHBAR", "!POBJ oHBar.", false},
    {"POBJ:OVBAR", "!POBJ oVBar.", false},      {"POBJ:OIMGBUT", "!POBJ oImgBut.", false},
    {"POBJ:OIMAGE", "!POBJ oImage.", false},    {"POBJ:OMETER", "!POBJ oMeter.", false},
    {"POBJ:OGAUGE", "!POBJ oGauge.", false},
};

QString geometry(const ObjectBlockObject& o) {
    return geometryText(o.Left) + ',' + geometryText(100 - o.Top) + ',' + geometryText(o.Width) + ',' +
           geometryText(o.Height);
}

QString single(float v) { return singleText(v); }

// A small plot's limit: "A" when it is the automatic one.
QString plotLimit(float v) {
    const QString text = single(v);
    return text == QLatin1String("-123456") ? QStringLiteral("A") : text;
}

// The arguments after the geometry, each with its leading ",".
QString arguments(const QString& type, const ObjectBlockObject& o, const QString& staticText, bool itemsInline) {
    const QString size = QString::number(o.FontSize);
    auto join = [](const QStringList& parts) { return parts.isEmpty() ? QString() : ',' + parts.join(','); };
    if (type == "OBUTTON") return join({o.Caption, size});
    if (type == "OTEXT") return join({plainText(o.Value), colourText(o.BackColor), colourText(o.ForeColor), size});
    if (type == "OSTEXT") return join({staticText, colourText(o.BackColor), colourText(o.ForeColor), size});
    if (type == "OLABEL")
        return join({plainText(o.Value), colourText(o.BackColor), colourText(o.ForeColor), size,
                     QString::number(o.BorderStyle)});
    if (type == "OBANNER")
        return join({plainText(o.Value), colourText(o.BackColor), colourText(o.ForeColor), size, plainText(o.Parm2)});
    if (type == "OPLOT")
        return join({plotLimit(o.Lim2), plotLimit(o.Lim4), plotLimit(o.Lim1), plotLimit(o.Lim3), o.Extra,
                     plainText(o.Parm2), plainText(o.Parm3), plainText(o.Parm5), plainText(o.Parm6)});
    if (type == "OCHECK")
        return join({o.Caption, plainText(o.ControlValue), colourText(o.BackColor), colourText(o.ForeColor), size});
    if (type == "OLIST" || type == "ODROP") {
        QString line = ',' + size;
        if (itemsInline) {
            for (const QString& item : o.Items) line += ',' + item;
            if (type == "OLIST" || o.Items.isEmpty()) line += ',';
        }
        return line;
    }
    if (type == "OHSLIDER" || type == "OVSLIDER")
        return join({plainText(o.Min), plainText(o.Max), plainText(o.ControlValue)});
    if (type == "OHBAR" || type == "OVBAR") return join({plainText(o.Max), plainText(o.ControlValue)});
    if (type == "OIMGBUT") return join({o.ImagePath, QString::number(o.BorderStyle), o.Extra, plainText(o.Value)});
    if (type == "OIMAGE") return join({o.ImagePath, QString::number(o.BorderStyle)});
    // meter and gauge
    return join({single(o.Lim1), single(o.Lim2), single(o.Lim4), single(o.Lim3)});
}

void appendObject(QString& out, const ObjectBlockObject& o, bool saving) {
    QString shownType = o.OType;
    shownType.remove(QStringLiteral("POBJ:"));
    out += kEnd + "'   " + o.Name + " -- " + shownType + " *****" + kEnd;
    QString name = o.Name;
    name.remove(QStringLiteral("POBJ:"));

    const TypeLine* type = nullptr;
    for (const TypeLine& t : kTypes)
        if (o.OType == QLatin1String(t.otype)) type = &t;
    if (type) {
        const QString keyword = o.OType.mid(5);
        const bool isList = keyword == "OLIST" || keyword == "ODROP";
        const bool itemsInline =
            o.Items.size() <= kInlineItems &&
            std::none_of(o.Items.begin(), o.Items.end(), [](const QString& s) {
                return s.isEmpty() || s.contains(',') || workedOutWhenRun(s);
            });
        // A caption or value holding a comma would shift the fields after it:
        // the creation line leaves it empty and a line of its own sets it.
        ObjectBlockObject shown = o;
        // Making a list adds 1 to the height it is given: the line gives the
        // height it was made with, so a list reopened again and again keeps
        // its size.
        if (keyword == "OLIST") shown.Height -= 1;
        if (keyword == "OPLOT") {
            // A label with commas or what the line would work out goes on a
            // line of its own (below).
            for (::Value ObjectBlockObject::*label : {&ObjectBlockObject::Parm5, &ObjectBlockObject::Parm6})
                if (apart(plainText(o.*label))) shown.*label = QString();
        }
        QString textApartLine;
        // A caption of several lines would break the creation line: it goes
        // on a line of its own too, with "\n" for its line ends, as the
        // caption's own line gives them.
        const QString caption = escapedLineEnds(o.Caption);
        // So does one holding what running the line would work out.
        if ((keyword == "OBUTTON" || keyword == "OCHECK") && (caption != o.Caption || apart(o.Caption))) {
            textApartLine = caption;
            shown.Caption.clear();
        } else if ((keyword == "OTEXT" || keyword == "OLABEL" || keyword == "OBANNER") && apart(plainText(o.Value))) {
            textApartLine = plainText(o.Value);
            shown.Value = QString();
        }
        // A creation line gives an empty text or caption its default, the
        // name: a line of its own empties it again, so the reopened object
        // shows what this one does.
        const bool emptyText = ((keyword == "OTEXT" || keyword == "OLABEL" || keyword == "OBANNER") &&
                                plainText(o.Value).isEmpty()) ||
                               ((keyword == "OBUTTON" || keyword == "OCHECK") && o.Caption.isEmpty());
        const QString staticText = escapedLineEnds(o.Text);
        const bool textApart = keyword == "OSTEXT" && apart(staticText);
        QString line = QLatin1String(type->prefix) + name + '=' + geometry(shown) +
                       arguments(keyword, shown, textApart ? QString() : staticText, itemsInline);
        out += line + kEnd;
        if (isList && !itemsInline)
            for (const QString& item : o.Items)
                out += "!POBJ " + name.trimmed() + ".Add=" + keptAsWritten(storedSeparators(item)) + kEnd;
        if (type->font)
            out += "!POBJ " + name + ".F=" + o.FontName + ',' + QString::number(o.FontSize) + ',' +
                   (o.FontBold ? "1" : "0") + ',' + (o.FontItalic ? "1" : "0") + ',' + QString::number(o.Charset) +
                   kEnd;
        // An axis label left empty would come back as the configuration's,
        // one with commas or with what running the line works out as
        // another: a line of its own keeps it as it is.
        if (keyword == "OPLOT") {
            const std::pair<const char*, QString> labels[] = {{".XLABEL=", plainText(o.Parm5)},
                                                              {".YLABEL=", plainText(o.Parm6)}};
            for (const auto& [member, label] : labels) {
                if (label.trimmed().isEmpty() || oneFieldText(label) != label)
                    out += "!POBJ " + name + member + oneFieldText(label) + kEnd;
            }
        }
        // A creation line makes a banner speed of 0, of no number or of
        // nothing 4: a banner stopped so keeps its speed on a line of its own.
        const QString speed = plainText(o.Parm2);
        if (keyword == "OBANNER" && textValue(speed) == 0)
            out += "!POBJ " + name + ".SPEED=" + speed + kEnd;
        textApartLine = oneFieldText(textApartLine);
        if (!textApartLine.isEmpty() || emptyText) out += "!POBJ " + name + ".Text=" + textApartLine + kEnd;
        if (keyword == "OSTEXT") {
            out += kEnd;
            if (textApart)
                out += "!POBJ " + name + ".Clear" + kEnd + "!POBJ " + name +
                       ".ADD=" + keptAsWritten(storedSeparators(staticText)) + kEnd;
            else if (staticText.isEmpty()) out += "!POBJ " + name + ".Clear" + kEnd;
        }
    } else if (o.OType.contains(QLatin1String("OCX"))) {
        QString keyword = o.OType;
        keyword.remove(QStringLiteral("POCX:"));
        // A plug-in's answers may hold line breaks and TABs, which would end
        // their lines, and what running a line works out: they are written
        // with the stored line break and the stored TAB and kept as written,
        // which the program undoes before it hands them to the plug-in.
        auto answer = [](const QString& text) { return keptAsWritten(storedPlugInText(text)); };
        out += "!POBJ " + keyword + '.' + name + '=' + geometry(o) + ',' + answer(o.InitString) + kEnd;
        for (const auto& [prop, value] : o.Properties) out += "!POBJ " + name + '.' + prop + '=' + answer(value) + kEnd;
        if (saving && !o.SaveData.isEmpty()) out += "!O " + name + ".Load=" + answer(o.SaveData) + kEnd;
    }

    if (!o.UpdateText.isEmpty()) out += "!POBJ " + name + ".U=" + o.UpdateText + kEnd;
    if (!o.Visible) out += "!POBJ " + name + ".V=0" + kEnd;
    // A tip's line breaks would end its line, and the rest would run as a
    // line of its own: they are written as the stored line break and the tip
    // kept as written, which its member undoes.
    if (!o.ToolTip.isEmpty() && !o.ToolTip.contains(QLatin1String("POBJ:")))
        out += "!POBJ " + name + ".tip=" + keptAsWritten(storedSeparators(storedLineEnds(o.ToolTip))) + kEnd;
    if (!o.Code.isEmpty()) out += "'-- Event Code" + kEnd + "!POBJ " + name + ".C=" + o.Code + kEnd + kEnd;
}
} // namespace

QString BuildObj(const ObjectBlockInput& in, bool saving) {
    QString out = "!POBJ Clear" + kEnd;
    out += "!PPER " + plainText(in.PPerX) + ',' + plainText(in.PPerY) + kEnd;
    if (in.setApplicationSize)
        out += "!APER " + percentOf(in.window.width(), in.screen.width()) + ',' +
               percentOf(in.window.height(), in.screen.height()) + kEnd;

    const QString backComment = "' Set Back Color ******** ";
    if (!in.backImage.isEmpty()) {
        out += kEnd + backComment + kEnd + "!POBJ oBack=" + oneFieldText(in.backImage) + kEnd;
    } else if (in.areaColour != kPalette[7] || in.areaColour != in.windowColour) {
        const QString colour =
            in.areaColour == in.templateButtonColour ? QStringLiteral("7") : colourText(in.areaColour);
        out += kEnd + backComment + kEnd + "!POBJ oBack=" + colour + kEnd;
    }

    static const char* const kAreaCodes[6][2] = {
        {"' Back-click code ********", "!POBJ oBack.C="},
        {"' Analog Arrival Code *******", "!POBJ oAnalog.C="},
        {"' Digital Arrival Code *******", "!POBJ oDigital.C="},
        {"' Message Arrival Code *******", "!POBJ oMessage.C="},
        {"' Plot Double-Click Code *******", "!POBJ oDblClick.C="},
        {"' Reset Code ********", "!POBJ oReset.C="},
    };
    for (int k = 0; k < 6; ++k)
        if (!in.areaCodes[k].trimmed().isEmpty())
            out += kEnd + kAreaCodes[k][0] + kEnd + kAreaCodes[k][1] + in.areaCodes[k] + kEnd;

    if (!in.savingPlot) {
        static const char* const kTimers[2][3] = {
            {"' Timer 0 code and interval ********", "!POBJ oTimer0.C=", "!POBJ oTImer0= "},
            {"' Timer 1 code and interval ********", "!POBJ oTimer1.C=", "!POBJ oTImer1="},
        };
        for (int k = 0; k < 2; ++k)
            if (!in.timerCode[k].isEmpty())
                out += kEnd + kTimers[k][0] + kEnd + kTimers[k][1] + in.timerCode[k] + kEnd + kTimers[k][2] +
                       numberText(in.timerInterval[k] / 1000.0) + kEnd;
    }

    for (const ObjectBlockObject& o : in.objects) appendObject(out, o, saving);
    // A tab ends a line where the block is read back: a blank in its place
    // keeps the rest of a text, item or action text on the line it belongs to.
    out.replace(u'\t', u' ');
    return out;
}
