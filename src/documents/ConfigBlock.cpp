#include "documents/ConfigBlock.h"
#include "documents/OriginWriter.h"
#include "documents/PlotFileText.h"
#include "shared/MacroText.h"
#include <algorithm>

namespace {
const QString kEnd = QStringLiteral("\r\n");

// The palette index of a colour, or "&H" and its last six hexadecimal digits.
QString colourCode(ColorValue c, bool signedIndex) {
    const auto it = std::find(kPalette.begin(), kPalette.end(), c);
    if (it != kPalette.end()) {
        const int index = int(it - kPalette.begin());
        return signedIndex ? signedText(index) : QString::number(index);
    }
    return "&H" + ("000000" + QString::number(c, 16).toUpper()).right(6);
}

bool isZeroValue(const QString& v) { return v.isEmpty() || (isNumericText(v) && textValue(v) == 0); }

// The block's text, through the one writer: the lines and comments given as
// plain texts are the program's own, a store's text comes as a KeptText.
class Block {
public:
    explicit Block(bool comments) : comments_(comments) { text_ << "'Set as default macro\r\n!DEFM (ME)"; }
    // A line of the program's own with its comment, each after a line break.
    void line(const QString& text, const QString& comment = {}) {
        lineStart(comment);
        text_.literal(text);
    }
    // A line of the program's keyword and a store's text.
    void line(const QString& keyword, const KeptText& value, const QString& comment = {}) {
        lineStart(comment);
        text_.literal(keyword) << value;
    }
    void raw(const QString& text) { text_.literal(text); }
    void raw(const QString& keyword, const KeptText& value) { text_.literal(keyword) << value; }
    void comment(const QString& text) {
        if (comments_) text_.literal(text);
    }
    OriginText result() const { return text_.result(); }

private:
    void lineStart(const QString& comment) {
        if (comments_ && !comment.isEmpty()) text_.literal(kEnd + comment);
        text_.literal(kEnd);
    }
    OriginWriter text_;
    bool comments_;
};

KeptText trimmed(const KeptText& piece) { return withText(piece, piece.text.trimmed()); }
// A text a line may have written, that holds what running the line would
// work out or splits ("(;)", a TAB), kept as written, "(;)" and TABs stored.
KeptText kept(const KeptText& piece) { return withText(piece, keptStored(piece.text, Stored::Splits)); }

void optionsGroup(Block& b, ConfigBlockInput& in) {
    // A new plot takes the port's stored settings back: it comes first, so
    // that the port line after it holds.
    if (in.newPlot) b.line("!NEWP", "' Start a new plot");
    if (in.savePort) {
        if (in.serial) {
            OriginWriter port;
            port << in.com << ',' << in.baud << ',' << in.bits << ',' << in.parity << ',' << in.stopBits << ','
                 << in.queueSize;
            port.literal(',' + signedText(in.dtr) + ',' + signedText(in.rts) + ',' + signedText(in.rtsOn));
            b.line("!PORT ", port.result(), "' Port configuration");
        } else {
            OriginWriter tcp;
            tcp << in.host << ',' << in.port << ',';
            b.line("!PORT TCP,", tcp.result(), "' Port configuration");
        }
        if (in.microEcho) b.line("!ECHO ON", "' Micro echos data");
        else b.line("!ECHO OFF", "' Micro does not echo data");
    }
    // A title may hold brackets that running the line would work out.
    b.line("!TITL ", kept(trimmed(in.title)), "' Title plot");
    if (in.uiLock) b.line("!LOCK ON", "' Lock macro from easy editing");
    if (!in.objectsSection.trimmed().isEmpty()) b.line("!MACR .OBJECTS");
    if (in.saveMenu) {
        b.comment(kEnd + "'Call buttons/Menu routine" + kEnd);
        b.line("!MACR .Menu");
    }
    if (in.paging) {
        b.line("@VPG1", "' View Page 1 for page switching");
        if (!in.defSection.contains(QLatin1String("CPY0"))) in.defSection += kEnd + "~CPY0" + kEnd;
    }
    if (in.form) b.line("!FORM ON", "' Use entire form for saves/printing");
    const bool anySection = !in.defSection.trimmed().isEmpty() || !in.resetSection.trimmed().isEmpty() ||
                            !in.timerSection.trimmed().isEmpty() || !in.dblClickSection.trimmed().isEmpty();
    if (anySection) b.line("!DEFM (ME)", "' Set as default macro");
    if (in.printSizePct != 100) b.line("!PSIZ " + numberText(in.printSizePct), "' Set size of printed plots");
    if (in.multiPrint) b.line("!MPRN ON", "' Print multiple plots per page");
    if (!in.defSection.trimmed().isEmpty()) b.line("!USED ON", "' Use default macro");
    if (in.useA) b.line("!USEA ON", "' Use analog data for macro");
    if (in.useMsgs) b.line("!USEM ON", "' Use messages for macro");
    if (in.specialParse) {
        b.line("!PARS ON", "' Use Special data parsing");
        // The instruction trims its delimiter and takes nothing for a blank:
        // an empty one, or one with blanks around it, is kept in quotes.
        const QString& delimiter = in.parseChar.text;
        const bool quoted = delimiter != QLatin1String(" ") &&
                            (macrotext::trimBlanks(delimiter) != delimiter || delimiter.isEmpty() || needsWholeText(delimiter));
        b.line("!PCHR ", quoted ? withText(in.parseChar, wholeText(delimiter)) : in.parseChar);
    }
    if (in.errTrap) b.line("!ERRT ON", "' Disable ASCII err trapping");
    if (in.macInterval != 10000) b.line("!INTT " + signedText(in.macInterval / 1000.0), "' Set timer interval (seconds)");
    if (!in.timerSection.trimmed().isEmpty()) b.line("!USET ON", "' Use TIMER macro routine");
    if (!in.resetSection.trimmed().isEmpty()) b.line("!USER ON", "' Use RESET Macro routine");
    if (!in.dblClickSection.trimmed().isEmpty()) b.line("!USEC ON", "' Use DLBCLICK Routine");
    if (!in.timeStamp) b.line("!TSMP OFF", "' Disable time stamping");
    if (in.msgFile.text != "SMsg.txt") b.line("!NAMM ", in.msgFile, "' Message file name");
    if (in.datFile.text != "SDat.txt") b.line("!NAMD ", in.datFile, "' Data File name");
    if (in.autoSaveName.text != "ASave") b.line("!NAMA ", in.autoSaveName, "' Autosave plot name");
    if (in.autoSnapName.text != "ASave") b.line("!NAMS ", in.autoSnapName, "' Autosave snapshot name");
    if (in.jpegQ.text != "100") b.line("!JPGQ ", in.jpegQ, "' JPEG Quality");
    if (!in.appendDT) b.line("!APDT OFF", "' Append date/time off");
    if (in.saveDat) b.line("!SAVD ON", "' Save data to file");
    if (in.saveMsgs) b.line("!SAVM ON", "' Save messages to file");
    if (in.autoSave) b.line("!ASAV ON", "' Auto save plots");
    if (in.autoSnap) b.line("!ASNP ON", "' Take auto-snapshots");
    if (in.autoPrint) b.line("!APRN ON", "' Auto print plot");
    if (in.autoTime) b.line("!AUTT", "' Auto based on time");
    if (in.autoPoints) b.line("!AUTP", "' Auto based on time");
    if (in.useBinary) b.line("!USEB ON", "' Use Binary data");
    if (in.useBinary && in.lenBinary != 1) b.line("!NUMB " + signedText(in.lenBinary), "' Set number of bytes");
    if (in.useBinary && in.useChecksum) b.line("!CSUM ON", "' Use binary checksum");
    if (in.queueSize.text != "3000") b.line("!QSIZ ", trimmed(in.queueSize), "' Set Queue size");
}

void plotGroup(Block& b, const ConfigBlockInput& in) {
    // A macro that starts a new plot gets that plot's stored point limit, not
    // this one, so it sets this one whatever it is.
    const bool startsNewPlot = in.newPlot && !in.savingPlot;
    const bool pointsLine = in.MaxPoints != 500 || startsNewPlot;
    const QString points = "!PNTS " + signedText(in.MaxPoints).trimmed();
    // Setting the point limit resets the plot, which moves the time axis back
    // to 0: a running macro sets it before the axes.
    if (pointsLine && !in.savingPlot) b.line(points, "' Set number of samples");
    const QString span = "!SPAN " + signedText(in.AMin) + ',' + signedText(in.AMax);
    b.line(span, "' Set analog span");
    b.line("!TMAX " + numberText(in.TMax.toNumber()), "' Set max time");
    // A plot's time axis may have been moved off 0 by a shift or a zoom
    // rather than set: the saved plot opens on the axis it was saved with.
    const bool movedTime = in.savingPlot && in.TMin.toNumber() != 0;
    if (in.tMinSet || movedTime) b.line("!TMIN " + numberText(in.TMin.toNumber()), "' Set min time");
    // With clock times on, the label to set is the one they keep aside; the
    // one they show follows them.
    const KeptText& xLabel = in.realTime ? in.savedXLabel : in.Tunits;
    // A label typed in the configuration window may hold brackets that
    // running the line would work out: it is kept as written.
    if (xLabel.text != "Seconds") b.line("!XLBL ", kept(trimmed(xLabel)), "' Set X label");
    if (in.TDiv.toNumber() != 1) b.line("!TDIV " + signedText(in.TDiv), "' Set time Divisor");
    if (!in.Aunits.isEmpty()) b.line("!YLBL ", kept(trimmed(in.Aunits)), "' Set Y Label");
    if (in.AMul.toNumber() != 1) b.line("!AMUL " + signedText(in.AMul), "' Set Analog multiplier");
    if (pointsLine && in.savingPlot) b.line(points, "' Set number of samples");
    if (in.resetStop) b.line("!MAXS", "' Stop at Max points");
    if (in.maxTimeReset) b.line("!MAXT", "' Stop at max time");
    if (in.resetPntsMax) b.line("!MAXP", "' Stop at max time");
    if (!in.squareDig) b.line("!SQRD OFF", "' Don't square digital lines");
    if (in.analogMask.text != "0.0") b.line("!AMSK ", kept(in.analogMask), "' Set analog mask");
    if (in.clearMinMaxOnReset) b.line("!CMMR ON", "' Clear min/max on reset");
    if (in.shiftLeft) b.line("!SHFT ON", "' Shift left at max");
    if (in.flush) b.line("!FLSH ON", "' Flush old data");
    if (in.flushPct != 25) b.line("!FAMT " + signedText(in.flushPct), "' Set flush amount");
    if (in.autoShiftPct != 50) b.line("!SAMT " + signedText(in.autoShiftPct), "' Set max shift amount");
    if (in.manualShiftPct != 20) b.line("!PAMT " + signedText(in.manualShiftPct), "' Set plot shift amount ");
    if (in.realTime) {
        b.line("!RTIM ON", "' Show real time");
        if (in.Tunits.text != "Time") b.line("!XLBL ", kept(trimmed(in.Tunits)));
    }
    if (in.TLines != 10 || in.ALines != 10)
        b.line("!GRID " + signedText(in.TLines) + ',' + signedText(in.ALines), "' Set number of grid lines X and Y");
    if (in.logY) {
        b.line("!LOGY ON", "' Log Y Scale");
        // Switching the scale on puts the logarithmic span in place of the
        // one set before it: the span is set again for the scale it belongs to.
        b.line(span);
    }
    if (in.plotMode != 0) b.line("!PMOD " + signedText(in.plotMode), "' Plot mode 2 (0-255)");
    if (in.rightGap) b.line("!RGAP ON", "' Right graphics gap");
    if (in.topGap) b.line("!TGAP ON", "' Top graphics gap");
    const KeptText picture = withText(in.BIMG, macrotext::withoutLeadingSpace(in.BIMG.text));
    // A picture's name holding brackets would be worked out when the line runs.
    if (!picture.isEmpty()) b.line("!PIMG ", kept(picture), "' Set background image");
    if (in.drpCommExists) {
        b.raw(kEnd + "' Populate drpComm with port numbers");
        b.line("!POBJ drpComm.clear");
        b.line("!POBJ drpComm.List=(PORTS)");
    }

    QString disp = "!DISP ";
    if (in.showDigital) disp += "D" + colourCode(in.digitalColour, false);
    if (in.showGrid) disp += " G" + colourCode(in.gridColour, false);
    if (in.showAnalog) disp += " A" + colourCode(in.analogColour, false);
    if (in.showScales) disp += " S" + colourCode(in.textColour, false);
    disp += " B" + colourCode(in.backColour, false);
    if (in.showDrawing) disp += " R";
    b.line(disp, "' Set display information");
    b.raw(kEnd);
}

void tables(Block& b, const ConfigBlockInput& in) {
    b.comment("' Save data values (if not default)");
    for (int n = 0; n < 100; ++n) {
        // Typed in the values window, a value or label may hold what running
        // the line would work out: it is kept as written.
        if (!in.DataLabel[n].isEmpty()) b.raw(kEnd + "!LBLD" + signedText(n) + ',', kept(in.DataLabel[n]));
        if (!isZeroValue(in.DataVal[n].text)) b.raw(kEnd + "!SETD" + signedText(n) + ',', kept(in.DataVal[n]));
    }
    b.raw(kEnd);

    if (in.AnalogWidth != 2) {
        b.comment(kEnd + "' Set analog width");
        b.raw(kEnd + "!AWTH " + signedText(in.AnalogWidth) + kEnd);
    }

    b.comment(kEnd + "' Set individual channel colors" + kEnd);
    for (int n = 0; n < 10; ++n)
        if (in.ChanColor[n] != kPalette[n])
            b.raw("!ACLR " + signedText(n) + ',' + colourCode(in.ChanColor[n], true) + kEnd);
    b.raw(kEnd);

    if (in.saveCustomColours) {
        b.comment("' Save custom colors in object editor" + kEnd);
        for (int n = 0; n < 16; ++n)
            b.raw("!CCLR " + signedText(n) + ',' + colourCode(in.customColours[n], true) + kEnd);
        b.raw(kEnd);
    }

    b.comment("' Scale and offset individual channels" + kEnd);
    for (int n = 0; n < 100; ++n) {
        const Value span = in.ChanSpan[n].isEmpty() ? Value(1) : in.ChanSpan[n];
        const Value offset = in.ChanOffset[n].isEmpty() ? Value(0) : in.ChanOffset[n];
        // The numbers the channel is scaled by, as the program writes them:
        // a text typed in a channel's box is not written as it stands.
        if (span.toNumber() != 1 || offset.toNumber() != 0)
            b.raw("!AMTH " + signedText(n) + ',' + numberText(span.toNumber()) + ',' + numberText(offset.toNumber()) +
                  kEnd);
    }
    b.raw(kEnd);

    b.comment("' Set inactive analog channels channels" + kEnd);
    for (int n = 0; n < 10; ++n)
        if (!in.showChannel[n]) b.raw("!ASHW " + signedText(n) + ",0" + kEnd);
    b.raw(kEnd);
}

void startGroup(Block& b, const ConfigBlockInput& in) {
    if (!in.variablesSection.trimmed().isEmpty()) b.line("!MACR .VARIABLES");
    if (!in.constDrawSection.trimmed().isEmpty()) b.line("!MACR .DCONST");
    if (!in.connect) return;
    b.line("!RSET", "' Reset the plot");
    if (in.TMin.toNumber() != 0) b.line("!TMIN " + signedText(in.TMin));
    b.line("!PLOT ON", "' Enable plotting");
    b.line("!CONN ON", "' Connect on port, also !CONN causes data queue to empty");
}
} // namespace

OriginText BuildData(ConfigBlockInput& in) {
    Block b(in.comments);
    if (!in.savingPlot) optionsGroup(b, in);
    plotGroup(b, in);
    tables(b, in);
    if (!in.savingPlot) startGroup(b, in);
    return b.result();
}
