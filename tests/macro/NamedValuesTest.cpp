/*
 * Tests macValues, which turns a token into the text of a named value: channel readings, fixed
 * names such as clock fields, serial line states, colours, folders, plot marks and the plot title.
 * A row's given callback sets the program state, then the token is passed by reference, because
 * macValues may rewrite it (trimming it, or replacing "&" with the counter), and both the result
 * and the rewritten token are checked. Failure rows expect a RuntimeError and an ErrText that
 * names the token as given. Fixture tests cover folders, random numbers, closing the data log,
 * listing serial ports, and the extra lookups installed through setTokenLookups.
 */
#include "PtyPair.h"
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/ErrorLog.h"
#include "state/DocumentsService.h"
#include "macro/MacroValues.h"
#include "platform/SerialControl.h"
#include "plot/Page.h"
#include "core/PlotState.h"
#include "windows/frmOptions.h"
#include <QSet>
#include <functional>

namespace {

class NamedValues : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        // The clock is fixed before start(), so each clock-based row (RTIME, DATE, YY, MO, MM, SS,
        // PTIME, PRDT) has one known answer.
        clock_.set(QDateTime(QDate(2024, 6, 30), QTime(14, 5, 9)));
        start();
        holdTimers();
    }
    // Takes a copy, so callers can pass literals; tests that check the rewritten token call
    // macValues on a local variable instead.
    QString value(QString token) { return macValues(token); }
};

struct Row {
    const char* id;
    std::function<void()> given;
    QString token;
    QString expected;
    // A null QString means the token is not checked afterwards; an empty but non-null string would
    // be checked.
    QString tokenAfter = QString();  // the caller's token afterwards, when it matters
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.id; }

void noSetup() {}
// Stores a raw double in the channel array, so the printed form comes from macValues: 0.5 from
// AMAX prints ".5", while AIN0 prints "0.5".
void setChannel(int n, double v) { G().chan.AinVal[std::size_t(n)] = v; }

const std::vector<Row>& rows() {
    // Built once and returned by reference. Fractional channel indices round half to even:
    // "AIN2.5" reads channel 2 and "AIN3.5" reads channel 4. "AIN&" with the counter at 12 reads
    // channel 12 and rewrites the caller's token to "AIN12".
    static const std::vector<Row> table = {
        // entry and final step
        {"UnknownNameIsItself", noSetup, "FOO", "FOO", "FOO"},
        {"BlanksAroundUnknownKept", noSetup, " FOO ", " FOO ", "FOO"},
        {"NumberLosesBlanks", noSetup, " 5 ", "5"},
        {"CommaDecimalBecomesPoint", noSetup, "1,5", "1.5"},
        {"BlanksMakeNoFixedName", [] { Plot().AMax = 0.5; }, " AMAX", " AMAX"},
        // channel values
        {"AmaxShortForm", [] { Plot().AMax = 0.5; }, "AMAX", ".5"},
        {"AmaxAnyCase", [] { Plot().AMax = 0.5; }, "AMax", ".5"},
        {"YmaxLowerCase", [] { Plot().AMax = 0.5; }, "ymax", ".5"},
        {"ChannelFullForm", [] { setChannel(0, 0.5); }, "AIN0", "0.5"},
        {"ChannelLowerCase", [] { setChannel(3, -12.25); }, "ain3", "-12.25"},
        {"AinvalSameChannel", [] { setChannel(3, -12.25); }, "AINVAL3", "-12.25"},
        {"ChannelTrimmed", [] { setChannel(3, 7); }, "AIN3 ", "7", "AIN3"},
        {"IndexCounterChannel", [] { session().pntrVal = 12; setChannel(12, 42); }, "AIN&", "42", "AIN12"},
        {"HalfRoundsToEvenDown", [] { setChannel(2, 2); setChannel(3, 3); }, "AIN2.5", "2"},
        {"HalfRoundsToEvenUp", [] { setChannel(3, 3); setChannel(4, 4); }, "AIN3.5", "4"},
        // the channel's statistic (nothing recorded yet), not its value
        {"StatisticNotAChannel", [] { setChannel(3, 3); }, "AINMAX3", "?"},
        // fixed names
        {"TimeDivisor", noSetup, "TDIV", "1"},
        {"Grab", noSetup, "GRAB", "?"},
        {"CarrierOn", [] { links().SerialComm->setModemLinesOverride(SerialControl::ModemLines{true, false, true}); }, "CD", "-1"},
        {"DsrOff", [] { links().SerialComm->setModemLinesOverride(SerialControl::ModemLines{true, false, true}); }, "DSR", "0"},
        {"CtsOn", [] { links().SerialComm->setModemLinesOverride(SerialControl::ModemLines{true, false, true}); }, "cts", "-1"},
        {"RtsEnabled", [] { links().SerialComm->setRTSEnable(true); }, "RTS", "1"},
        {"DtrDisabled", [] { links().SerialComm->setDTREnable(false); }, "DTR", "0"},
        {"Message", [] { session().lastMessage = "hello there"; }, "MESSAGE", "hello there"},
        {"PointerShortForm", [] { session().pntrVal = 0.5; }, "PNTR", ".5"},
        {"ColourName", noSetup, "red", "12"},
        {"ColourOldSpelling", noSetup, "D_VOLIET", "5"},
        {"ColourSecondName", noSetup, "OLIVE", "6"},
        {"DataLogName", [] { OptionsForm().txtDatFileName->setText(" run1.txt "); }, "DATALOG", "run1.txt"},
        {"MessageLogNameKeepsBlanks", [] { OptionsForm().txtMsgFileName->setText(" m.txt"); }, "MSGLOG", " m.txt"},
        {"Version", noSetup, "VER", "3.00"},
        {"Multiplier", [] { Plot().AMul = 0.5; }, "AMUL", ".5"},
        {"DigitalLosesLineEnd", [] { session().lastDigital = "%1010\r"; }, "DIN", "%1010"},
        {"ReferencePoints", noSetup, "COOR", "0,0,20,20"},
        {"ReferencePointMissing", [] { Plot().coorX2 = ""; }, "COOR", "0,0,20"},
        {"Pi", noSetup, "PI", "3.14159265358979"},
        {"MacroFromMacroFolder", [] { session().CommonDialog2.FileName = session().AppPath + "/Macro/sub/a.zmc"; }, "ME", "sub/a.zmc"},
        {"MacroFolder", [] { session().CommonDialog2.FileName = "/d/macros/test.zmc"; }, "PATH", "/d/macros/"},
        {"MacroFolderNamedLikeFile", [] { session().CommonDialog2.FileName = "/home/m/mm/m"; }, "PATH", "/home/m/mm/"},
        {"BareMacroHasNoFolder", [] { session().CommonDialog2.FileName = "test.zmc"; }, "PATH", ""},
        {"DefaultMacroFolder", [] { session().StartUpMac = "/x/plots/p.zmc"; }, "FPATH", "/x/plots/"},
        {"LineBreak", noSetup, "CR", "\r"},
        {"FramedLineBreak", [] { session().bracecheck = kTrue; }, "CR", "}\r{"},
        {"TimeMinimum", [] { Plot().TMin = -3; }, "XMIN", "-3"},
        {"ClockTime", noSetup, "RTIME", "14:05:09"},
        {"PlotTime", [] { Plot().plotStartTimer = 50705.75; }, "PTIME", "3.25"},
        {"PlotClockTime",
         [] {
             // PTIME is the clock's seconds since midnight minus plotStartTimer: 14:05:09 is 50709
             // s, and 50709 - 50705.75 = 3.25. PRDT adds that 3.25 s to plotStartDate, so
             // 14:05:05.750 becomes 14:05:09.
             Plot().plotStartTimer = 50705.75;
             Plot().plotStartDate = QDateTime(QDate(2024, 6, 30), QTime(14, 5, 5, 750));
         },
         "PRDT", "06/30/24 14:05:09"},
        {"Date", noSetup, "DATE", "06/30/24"},
        {"Year", noSetup, "YY", "24"},
        {"MonthTwoDigits", noSetup, "MO", "06"},
        {"Minute", noSetup, "MM", "05"},
        {"Second", noSetup, "SS", "09"},
        {"QueueLength", [] { session().rawdatain.setText("1,2\r"); }, "QUEUE", "4"},
        {"StoredPoints", [] { session().points.DatPointer = 7; }, "DPOINT", "7"},
        {"MarkRaw", [] { session().markX = 25.25; }, "XR", "25.3"},
        {"MarkAreaX",
         [] {
             // With the time axis running from 0 to 100, a mark at 25 gives 25 percent of the
             // span, printed with one decimal as "25.0"; the ZeroTimeSpan failure row shows that
             // an equal TMin and TMax throws.
             Plot().TMin = 0;
             Plot().TMax = 100;
             session().markX = 25;
         },
         "XA", "25.0"},
        {"MarkFromReference",
         [] {
             // XF measures from the first reference point, coorX1: 25 - 10 = 15.
             Plot().TMin = 0;
             Plot().TMax = 100;
             session().markX = 25;
             Plot().coorX1 = "10";
         },
         "XF", "15"},
        {"MarkAreaY",
         [] {
             // The expected 25.0 equals AMax minus markY, 100 - 75, on an axis whose span is 100.
             Plot().AMin = 0;
             Plot().AMax = 100;
             session().markY = 75;
         },
         "YA", "25.0"},
        {"MarkPlotY",
         [] {
             Plot().AMin = 0;
             Plot().AMax = 100;
             session().markY = 75;
         },
         "YR", "25.0"},
        {"MarkFullAreaX",
         [] {
             Plot().plotMode = 1;
             pages().drawPage->setScaleLeft(0);
             pages().drawPage->setScaleWidth(200);
             session().markX = 100;
         },
         "XA", "127.5"},
        {"MarkBetweenReferences",
         [] {
             // XP places markX between the two reference points as a percentage: (15 - 10) / (20 -
             // 10) * 100 = 50. The SameReferencePoints failure row throws when both references are
             // "0".
             Plot().coorX1 = "10";
             Plot().coorX2 = "20";
             session().markX = 15;
         },
         "XP", "50"},
        {"Title", [] { Plot().plotTitle = "Tank 3"; }, "TITLE", "Tank 3"},
        {"ValueLikeItsTokenIsNone", [] { Plot().plotTitle = "TITLE"; }, "TITLE", "TITLE"},
        {"ObjectAreaColour",
         [] {
             // Pure red (255, 0, 0) comes out as "&H0000FF", with the red byte written last.
             pages().PicBack->setBackColor(QColor(255, 0, 0));
         },
         "BACKCOLOR", "&H0000FF"},
    };
    return table;
}

class NamedValueTable : public NamedValues, public ::testing::WithParamInterface<Row> {};

TEST_P(NamedValueTable, GivesTheValue) {
    const Row& row = GetParam();
    row.given();
    // Copied into a local because macValues may rewrite its argument; the copy is then compared
    // with tokenAfter.
    QString token = row.token;
    EXPECT_EQ(macValues(token), row.expected);
    if (!row.tokenAfter.isNull()) {
        EXPECT_EQ(token, row.tokenAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, NamedValueTable, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.id); });

// A failing value delivers nothing and leaves its context for the report.
struct FailRow {
    const char* id;
    std::function<void()> given;
    QString token;
};

void PrintTo(const FailRow& row, std::ostream* os) { *os << row.id; }

class NamedValueFailures : public NamedValues, public ::testing::WithParamInterface<FailRow> {};

TEST_P(NamedValueFailures, ThrowAndLeaveTheContext) {
    GetParam().given();
    QString token = GetParam().token;
    EXPECT_THROW(macValues(token), RuntimeError);
    // ErrText holds the token exactly as given, before any trimming or rewriting of "&".
    EXPECT_EQ(session().ErrText, "Error returning macro value " + GetParam().token);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NamedValueFailures,
    ::testing::Values(FailRow{"ChannelAbove99", noSetup, "AIN100"}, FailRow{"ChannelBelow0", noSetup, "AINVAL-1"},
                      FailRow{"PointerOutside", [] { session().pntrVal = 100; }, "AIN&"},
                      FailRow{"ZeroTimeSpan",
                              [] {
                                  Plot().TMin = 5;
                                  Plot().TMax = 5;
                              },
                              "XA"},
                      FailRow{"SameReferencePoints", [] { Plot().coorX2 = "0"; }, "XP"}),
    [](const ::testing::TestParamInfo<FailRow>& info) { return std::string(info.param.id); });

TEST_F(NamedValues, FoldersEndInTheirSeparator) {
    const QString app = session().AppPath;
    const std::pair<const char*, QString> folders[] = {
        {"DPATH", G().DataPath},         {"MACPATH", G().MacroPath},      {"SPATH", G().SnapPath},
        {"TPATH", G().TemplatePath},     {"DOCPATH", G().DocPath},        {"PPATH", G().PlotPath},
        {"MPATH", app + "/Media/"},      {"APATH", app + "/"},            {"FPATH", app + "/Macro/"}};
    // Every folder value must be non-empty and end in its separator.
    for (const auto& [token, folder] : folders) {
        EXPECT_FALSE(folder.isEmpty());
        EXPECT_EQ(value(token), folder) << token;
    }
    session().StartUpMac = "sub/p.zmc";
    EXPECT_EQ(value("FPATH"), app + "/Macro/sub/");
    // As older plots and macros write it, and as the default macro itself is read.
    session().StartUpMac = "sub\\p.zmc";
    EXPECT_EQ(value("FPATH"), app + "/Macro/sub/");
}

TEST_F(NamedValues, RandomNumbersAreWholeAndVary) {
    QSet<QString> seen;
    // Each of the 200 draws must be a whole number from 0 to 99 and leave the token unchanged;
    // more than 20 distinct values rules out a fixed answer.
    for (int i = 0; i < 200; ++i) {
        QString token = "rnd";
        const QString v = macValues(token);
        bool ok = false;
        const int n = v.toInt(&ok);
        ASSERT_TRUE(ok && n >= 0 && n <= 99) << v.toStdString();
        EXPECT_EQ(token, "rnd");
        seen.insert(v);
    }
    EXPECT_GT(seen.size(), 20);
}

class RecordingDocuments : public DocumentsService {
public:
    // Counts the calls, so the test can tell whether a named value closed the data log.
    void CloseDatFile() override { ++closes; }
    int closes = 0;
};

TEST_F(NamedValues, DataLogNameClosesTheLogFirst) {
    RecordingDocuments docs;
    setDocuments(&docs);
    // NAMD closes the data log once and gives the log's name; DATALOG then gives the same name
    // without closing it again.
    EXPECT_EQ(value("NAMD"), "SDat.txt");
    EXPECT_EQ(docs.closes, 1);
    EXPECT_EQ(value("DATALOG"), "SDat.txt");
    EXPECT_EQ(docs.closes, 1);
}

TEST_F(NamedValues, PortsAreListedWithoutTouchingTheOpenLink) {
    // A pseudo-terminal pair stands in for a device, and the program's serial link is opened on
    // one end of it.
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SerialControl& serial = *links().SerialComm;
    serial.setPortName(pty.endA());
    ASSERT_EQ(serial.setPortOpen(true), 0);

    QString expected;
    // One entry of the form " n," for each port that listPorts reports, numbered from 1.
    for (qsizetype i = 1; i <= SerialControl::listPorts().size(); ++i) expected += " " + QString::number(i) + ",";
    EXPECT_EQ(value("PORTS"), expected);

    // After the listing the link must still be open and still deliver output to the other end of
    // the pair.
    EXPECT_TRUE(serial.PortOpen());
    ASSERT_EQ(serial.Output("still here\r"), 0);
    EXPECT_EQ(pty.receive(11), QByteArray("still here\r"));
}

TEST_F(NamedValues, LaterLookupsDecideUnknownTokens) {
    setTokenLookups(
        [](QString& t, OriginText& result) {
            if (t.toUpper() != "B1.T") return false;
            result = OriginText::programMade(" 80");
            return true;
        },
        [](QString& t, OriginText& result) {
            if (t == "Speed") result = OriginText::programMade("12,5");
            return true;
        });
    EXPECT_EQ(value("b1.T"), "80");
    // The blanks are trimmed from the caller's token before the lookups see it, so the second
    // lookup matches "Speed".
    QString padded = " Speed ";
    EXPECT_EQ(macValues(padded), "12.5");
    EXPECT_EQ(padded, "Speed");
    setTokenLookups([](QString&, OriginText& result) { result = OriginText::programMade("family"); return true; },
                    [](QString& t, OriginText& result) {
                        if (t == "TITLE") result = OriginText::programMade("label");
                        return true;
                    });
    Plot().plotTitle = "TITLE";  // a value like its own token is no value: only the labels may answer
    EXPECT_EQ(value("TITLE"), "label");
    // Both lookups are cleared at the end of the test.
    setTokenLookups(nullptr, nullptr);
}

} // namespace
