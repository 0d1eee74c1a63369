#include "documents/ObjectBlock.h"
#include "documents/OriginWriter.h"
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
    const StoredForm form = storedFormFor(given, Stored::Splits);
    const QString text = storedText(given, Stored::Splits, form);
    if (form == StoredForm::Escaped || workedOutWhenRun(text)) return keptAsWritten(wholeText(text), form);
    return text.contains(',') || needsWholeText(text) ? wholeText(text) : text;
}

// A line that sets one member to fields, stored as fields of a line are,
// kept as written where it has to be.
QString keptFieldLine(const QString& head, const QString& field, const QString& after = QString()) {
    const StoredForm form = storedFormFor(field, Stored::Field);
    return keptAsWritten(head + storedText(field, Stored::Field, form) + after, form);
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

// The arguments after the geometry, each with its leading ",". The object's
// texts are its work's (text()), its value keeps its own origin. A field
// the line carries as it is, whatever it holds (raw(): a small plot's
// channel and flags, a banner's speed, a picture's name), is stored in
// form; a caption, text or item that a line would not give back goes on a
// line of its own. Says whether such a field comes back as itself only
// escaped.
bool arguments(OriginWriter& out, const QString& type, const ObjectBlockObject& o, const QString& staticText,
               bool itemsInline, StoredForm form) {
    const auto text = [&o](const QString& t) { return KeptText{t, o.origin}; };
    const auto field = [&out](const KeptText& piece) { out << ',' << piece; };
    bool escapedOnly = false;
    const auto raw = [&](const KeptText& piece) {
        escapedOnly = escapedOnly || storedFormFor(piece.text, Stored::Field) == StoredForm::Escaped;
        out << ',' << withText(piece, storedText(piece.text, Stored::Field, form));
    };
    const auto number = [&out](const QString& figure) { out.literal(',' + figure); };
    const QString size = QString::number(o.FontSize);
    const auto colours = [&] {
        number(colourText(o.BackColor));
        number(colourText(o.ForeColor));
    };
    if (type == "OBUTTON") {
        field(text(o.Caption));
        number(size);
    } else if (type == "OTEXT" || type == "OSTEXT") {
        field(type == "OTEXT" ? o.Value : text(staticText));
        colours();
        number(size);
    } else if (type == "OLABEL") {
        field(o.Value);
        colours();
        number(size);
        number(QString::number(o.BorderStyle));
    } else if (type == "OBANNER") {
        field(o.Value);
        colours();
        number(size);
        raw(text(plainText(o.Parm2)));
    } else if (type == "OPLOT") {
        for (float limit : {o.Lim2, o.Lim4, o.Lim1, o.Lim3}) number(plotLimit(limit));
        for (const QString& t : {o.Extra, plainText(o.Parm2), plainText(o.Parm3)}) raw(text(t));
        for (const QString& t : {plainText(o.Parm5), plainText(o.Parm6)}) field(text(t));
    } else if (type == "OCHECK") {
        field(text(o.Caption));
        number(plainText(o.ControlValue));
        colours();
        number(size);
    } else if (type == "OLIST" || type == "ODROP") {
        number(size);
        if (itemsInline) {
            for (const QString& item : o.Items) field(text(item));
            if (type == "OLIST" || o.Items.isEmpty()) out << ',';
        }
    } else if (type == "OHSLIDER" || type == "OVSLIDER") {
        for (const ::Value* v : {&o.Min, &o.Max, &o.ControlValue}) number(plainText(*v));
    } else if (type == "OHBAR" || type == "OVBAR") {
        for (const ::Value* v : {&o.Max, &o.ControlValue}) number(plainText(*v));
    } else if (type == "OIMGBUT") {
        raw(text(o.ImagePath));
        number(QString::number(o.BorderStyle));
        raw(text(o.Extra));
        raw(o.Value);
    } else if (type == "OIMAGE") {
        raw(text(o.ImagePath));
        number(QString::number(o.BorderStyle));
    } else { // meter and gauge
        for (float limit : {o.Lim1, o.Lim2, o.Lim4, o.Lim3}) number(single(limit));
    }
    return escapedOnly;
}

// The lines that build the object again: its texts are its work's (text()),
// its value, action and update text add their own origins.
void appendObject(OriginWriter& block, const ObjectBlockObject& o, bool saving) {
    OriginWriter out;
    const auto text = [&o](const QString& t) { return KeptText{t, o.origin}; };
    QString shownType = o.OType;
    shownType.remove(QStringLiteral("POBJ:"));
    out << "\r\n'   " << text(o.Name + " -- " + shownType) << " *****\r\n";
    QString name = o.Name;
    name.remove(QStringLiteral("POBJ:"));
    const KeptText member = text("!POBJ " + name);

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
        KeptText textApartLine;
        // A caption of several lines would break the creation line: it goes
        // on a line of its own too, with "\n" for its line ends, as the
        // caption's own line gives them.
        const QString caption = escapedLineEnds(o.Caption);
        // So does one holding what running the line would work out.
        if ((keyword == "OBUTTON" || keyword == "OCHECK") && (caption != o.Caption || apart(o.Caption))) {
            textApartLine = text(caption);
            shown.Caption.clear();
        } else if ((keyword == "OTEXT" || keyword == "OLABEL" || keyword == "OBANNER") && apart(o.Value.text)) {
            textApartLine = o.Value;
            shown.Value.text.clear();
        }
        // A creation line gives an empty text or caption its default, the
        // name: a line of its own empties it again, so the reopened object
        // shows what this one does.
        const bool emptyText =
            ((keyword == "OTEXT" || keyword == "OLABEL" || keyword == "OBANNER") && o.Value.text.isEmpty()) ||
            ((keyword == "OBUTTON" || keyword == "OCHECK") && o.Caption.isEmpty());
        const QString staticText = escapedLineEnds(o.Text);
        const bool textApart = keyword == "OSTEXT" && apart(staticText);
        // A field the creation line carries as written that running the line
        // would work out keeps the whole line as written; the object lines
        // take the mark off again. One field that comes back as itself only
        // escaped has them all escaped.
        bool escapedOnly = false;
        const auto creationLine = [&](StoredForm form) {
            OriginWriter creation;
            creation << text(QLatin1String(type->prefix) + name + '=');
            creation.literal(geometry(shown));
            escapedOnly = arguments(creation, keyword, shown, textApart ? QString() : staticText, itemsInline, form);
            return withText(creation.result(), keptAsWritten(creation.text(), form));
        };
        KeptText creation = creationLine(StoredForm::AsBefore);
        if (escapedOnly) creation = creationLine(StoredForm::Escaped);
        out << creation << "\r\n";
        if (isList && !itemsInline)
            for (const QString& item : o.Items)
                out << text("!POBJ " + name.trimmed() + ".Add=" + keptStored(item, Stored::Separators)) << "\r\n";
        if (type->font) {
            const QString rest = ',' + QString::number(o.FontSize) + ',' + (o.FontBold ? "1" : "0") + ',' +
                                 (o.FontItalic ? "1" : "0") + ',' + QString::number(o.Charset);
            out << text(keptFieldLine("!POBJ " + name + ".F=", o.FontName, rest)) << "\r\n";
        }
        // An axis label left empty would come back as the configuration's,
        // one with commas or with what running the line works out as
        // another: a line of its own keeps it as it is.
        if (keyword == "OPLOT") {
            const std::pair<const char*, QString> labels[] = {{".XLABEL=", plainText(o.Parm5)},
                                                              {".YLABEL=", plainText(o.Parm6)}};
            for (const auto& [label, value] : labels) {
                if (value.trimmed().isEmpty() || oneFieldText(value) != value)
                    out << member << text(QLatin1String(label) + oneFieldText(value)) << "\r\n";
            }
        }
        // A creation line takes a banner's speed as its number, and makes a
        // speed of 0, of no number or of nothing 4: a speed it would not give
        // back as it is (a banner stopped so, or one holding more than its
        // number) keeps it on a line of its own.
        const QString speed = plainText(o.Parm2);
        const double speedNumber = textValue(speed);
        if (keyword == "OBANNER" && (speedNumber == 0 || numberText(speedNumber) != speed))
            out << text(keptFieldLine("!POBJ " + name + ".SPEED=", speed)) << "\r\n";
        textApartLine = withText(textApartLine, oneFieldText(textApartLine.text));
        if (!textApartLine.isEmpty() || emptyText) out << member << ".Text=" << textApartLine << "\r\n";
        if (keyword == "OSTEXT") {
            out << "\r\n";
            if (textApart)
                out << member << ".Clear\r\n"
                    << member << ".ADD=" << text(keptStored(staticText, Stored::Separators)) << "\r\n";
            else if (staticText.isEmpty()) out << member << ".Clear\r\n";
        }
    } else if (o.OType.contains(QLatin1String("OCX"))) {
        QString keyword = o.OType;
        keyword.remove(QStringLiteral("POCX:"));
        // A plug-in's answers may hold line breaks and TABs, which would end
        // their lines, and what running a line works out: they are written
        // with the stored line break and the stored TAB and kept as written,
        // which the program undoes before it hands them to the plug-in.
        const auto answer = [&](const QString& t) { return text(keptStored(t, Stored::LineEndsAndSplits)); };
        out << text("!POBJ " + keyword + '.' + name + '=');
        out.literal(geometry(o));
        out << ',' << answer(o.InitString) << "\r\n";
        for (const auto& [prop, value] : o.Properties)
            out << member << '.' << text(prop) << '=' << answer(value) << "\r\n";
        if (saving && !o.SaveData.isEmpty()) out << text("!O " + name + ".Load=") << answer(o.SaveData) << "\r\n";
    }

    if (!o.UpdateText.isEmpty()) out << member << ".U=" << o.UpdateText << "\r\n";
    if (!o.Visible) out << member << ".V=0\r\n";
    // A tip's line breaks would end its line, and the rest would run as a
    // line of its own: they are written as the stored line break and the tip
    // kept as written, which its member undoes.
    if (!o.ToolTip.isEmpty() && !o.ToolTip.contains(QLatin1String("POBJ:")))
        out << member << ".tip=" << text(keptStored(o.ToolTip, Stored::LineEndsAndSeparators)) << "\r\n";
    if (!o.Code.isEmpty()) out << "'-- Event Code\r\n" << member << ".C=" << o.Code << "\r\n\r\n";
    block << out;
}
} // namespace

OriginText BuildObj(const ObjectBlockInput& in, bool saving) {
    OriginWriter out;
    out << "!POBJ Clear\r\n";
    out.literal("!PPER " + plainText(in.PPerX) + ',' + plainText(in.PPerY) + "\r\n");
    if (in.setApplicationSize)
        out.literal("!APER " + percentOf(in.window.width(), in.screen.width()) + ',' +
                percentOf(in.window.height(), in.screen.height()) + "\r\n");

    const char* const backComment = "\r\n' Set Back Color ******** \r\n!POBJ oBack=";
    if (!in.backImage.isEmpty()) {
        out.literal(backComment) << withText(in.backImage, oneFieldText(in.backImage.text)) << "\r\n";
    } else if (in.areaColour != kPalette[7] || in.areaColour != in.windowColour) {
        const QString colour =
            in.areaColour == in.templateButtonColour ? QStringLiteral("7") : colourText(in.areaColour);
        out.literal(backComment + colour + "\r\n");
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
        if (!in.areaCodes[k].text.trimmed().isEmpty())
            out.literal(QString("\r\n") + kAreaCodes[k][0] + "\r\n" + kAreaCodes[k][1]) << in.areaCodes[k] << "\r\n";

    if (!in.savingPlot) {
        static const char* const kTimers[2][3] = {
            {"' Timer 0 code and interval ********", "!POBJ oTimer0.C=", "!POBJ oTImer0= "},
            {"' Timer 1 code and interval ********", "!POBJ oTimer1.C=", "!POBJ oTImer1="},
        };
        for (int k = 0; k < 2; ++k) {
            if (in.timerCode[k].isEmpty()) continue;
            out.literal(QString("\r\n") + kTimers[k][0] + "\r\n" + kTimers[k][1]) << in.timerCode[k] << "\r\n";
            out.literal(kTimers[k][2] + numberText(in.timerInterval[k] / 1000.0) + "\r\n");
        }
    }
    for (const ObjectBlockObject& o : in.objects) appendObject(out, o, saving);
    // A tab ends a line where the block is read back: a blank in its place
    // keeps the rest of a text, item or action text on the line it belongs to.
    OriginText block = out.result();
    block.text.replace(u'\t', u' ');
    return block;
}
