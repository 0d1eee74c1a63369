/*
 * Drives the interpreter fixture with instruction lines and checks how "!SSET" and "!GSET" save
 * and restore a named section of plot, channel and object state in the program's settings file.
 * That file is kept apart from the configuration file, which holds the "User" values of "!SREG"
 * and "!GREG". Most restore tests call getCOnfig directly and then read queue(). Restore sets
 * channel boxes at once but queues object, action and axis lines for the intake, and drain() or a
 * later run() executes them. A few tests cover the "!SECR" guard and "!EZMT", which opens a macro
 * list through the launcher.
 */
#include "InterpreterFixture.h"
#include "TestSupport.h"
#include "documents/SavedSettings.h"
#include "core/ObjectTable.h"
#include "platform/Launcher.h"
#include "platform/SettingsStore.h"
#include "core/PlotState.h"
#include "windows/ColorBox.h"
#include "windows/frmOptions.h"
#include "state/Settings.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

class SettingsInstructionsTest : public InterpreterFixture {
protected:
    // Clears the launcher and object actions these tests install, then runs the fixture's own
    // tear-down.
    void TearDown() override {
        setLauncher(nullptr);
        setObjectActions({});
        InterpreterFixture::TearDown();
    }
    void run(const QString& lines) { feed(lines); }
    static QString user(const QString& key) { return getSetting(appSettingsName(), "User", key, "<none>"); }
    static QString saved(const QString& section, const QString& key) {
        return getSetting(exeSettingsName(), section, key, "<none>");
    }
    static QString fileText(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The set-up that "!SSET Run1" is taken with in these tests.
    void setUpPlot() {
        PlotState& p = Plot();
        p.AMax = 250;
        p.AMin = -5;
        p.TMax = 60;
        p.Tunits = "Minutes";
        p.Aunits = QString();
        frmOptions& o = OptionsForm();
        o.txtTimeMin->setText("2");
        main().mnuRealTime->setChecked(true);
        main().mnuLogY->setChecked(false);
        // 0x0000FF is saved as the whole number 255 under ACLR3.
        o.PicColorAnalog[3]->setBackColor(0x0000FF);
        o.txtAinSpan[3]->setText("2.5");
        o.txtAinOffset[9]->setText("-1");
        // Note's action holds (me) and (ER); restore is expected to turn them into the object's
        // name and a line break, giving "!ACT Note\r!ACT2".
        setObjectActions({{"Speed", "", "12", "POBJ:OLABEL"}, {"Note", "!ACT (me)(ER)!ACT2", "hi", "POBJ:OTEXT"}});
    }
};

TEST_F(SettingsInstructionsTest, SaveKeepsObjectsAxesAndChannels) {
    setUpPlot();
    run("!SSET Run1\r");
    ASSERT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();
    const std::vector<std::pair<QString, QString>> expected = {
        {"Speed", "12"}, {"Note", "hi"},     {"AMAX", "250"},   {"AMIN", "-5"},    {"TMIN", "2"},
        {"TMAX", "60"},  {"RTIM", "True"},   {"LOGY", "False"}, {"XLBL", "Minutes"}, {"YLBL", ""},
        {"ACLR3", "255"}, {"AMTHS3", "2.5"}, {"AMTHO3", "0"},   {"AMTHO9", "-1"},  {"AMTHS0", "1"}};
    // AMTHO3 and AMTHS0 were not set here, so they hold 0 and 1 from the untouched boxes.
    for (const auto& [key, value] : expected) EXPECT_EQ(saved("Run1", key), value) << key.toStdString();
    const QStringList keys = settingKeys(exeSettingsName(), "Run1");
    // 2 object values, the 8 axis keys above, 10 ACLRn colours and 20 AMTHSn/AMTHOn span and
    // offset keys: 40 in all, for channels 0 to 9.
    EXPECT_EQ(keys.size(), 2 + 8 + 10 + 20);
    // The configuration is a file of its own.
    EXPECT_FALSE(fileText(settingsFilePath(appSettingsName())).contains("Speed"));
}

TEST_F(SettingsInstructionsTest, RestoreQueuesObjectsFirstAndAxisLinesLast) {
    setUpPlot();
    run("!SSET Run1\r");
    // Channel 3's colour and span are changed after the save, so the restore has something to put
    // back.
    OptionsForm().PicColorAnalog[3]->setBackColor(0);
    OptionsForm().txtAinSpan[3]->setText("7");
    session().rawdatain.clear();
    getCOnfig("Run1");
    // Object lines come first, then the action lines, then the axis lines; YLBL was saved empty
    // and gets no line.
    EXPECT_EQ(queue(), "!O Note=hi\r\n!O Speed=12\r\n"
                       "\r\n!ACT Note\r!ACT2\r\n"
                       "!AMAX 250\r\n!AMIN -5\r\n!TMAX 60\r\n!TMIN 2\r\n!RTIM 1\r\n!LOGY 0\r\n!XLBL Minutes\r\n");
    // Colour and span are set at once, not queued: 255 again in the box and in ChanColor[3], 2.5
    // in the span box.
    EXPECT_EQ(OptionsForm().PicColorAnalog[3]->BackColor(), 255u);
    EXPECT_EQ(G().chan.ChanColor[3].toNumber(), 255);
    EXPECT_EQ(OptionsForm().txtAinSpan[3]->text(), "2.5");
}

// A controller's line ending in "(;)" waits at the back for its next line
// while "!GSET" restores: the restored lines are no part of it and run as
// stored, the controller's line ending where it stands.
TEST_F(SettingsInstructionsTest, RestoredLinesDoNotCarryOnAControllersWaitingLine) {
    setUpPlot();
    run("!SSET Run1\r");
    setObjectActions({});
    spyOn("ZZZZ");
    spyOn("AMAX");
    spyOn("AMIN");
    // Runs once with the waiting line unread and once after ProcessData has looked at it; both
    // must give the same three lines.
    for (const bool lookedAt : {false, true}) {
        seen_.clear();
        session().rawdatain.setText("!ZZZZ 1(;)\r");
        // The intake has looked at the line already and waits for its end.
        if (lookedAt) ProcessData();
        getCOnfig("Run1");
        drain();
        // Only spied codes are recorded, so AMAX and AMIN stand for the restored lines, and "(;)"
        // is gone from the controller's line.
        EXPECT_EQ(seenLines().join(u'|').toStdString(), "!ZZZZ 1\r|!AMAX 250\r|!AMIN -5\r") << lookedAt;
    }
    EXPECT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();
}

// The time-minimum box is read in the configuration's unit; "!TMIN", which
// restores it, takes seconds.
TEST_F(SettingsInstructionsTest, TheTimeMinimumComesBackInSeconds) {
    Settings& s = settings();
    const struct {
        BoolSetting* unit;
        const char* box;
        const char* stored;
    } cases[] = {{&s.optSec, "2", "2"}, {&s.optMin, "0.5", "30"}, {&s.optHr, "0.25", "900"}, {&s.optMin, "x", "x"}};
    for (const auto& c : cases) {
        setUpPlot();
        // Exactly one of the three unit switches is on for each case.
        for (BoolSetting* unit : {&s.optSec, &s.optMin, &s.optHr}) unit->set(unit == c.unit);
        s.txtTimeMin.set(c.box);
        run("!SSET Run1\r");
        EXPECT_EQ(saved("Run1", "TMIN").toStdString(), c.stored) << c.box;
        session().rawdatain.clear();
        getCOnfig("Run1");
        EXPECT_TRUE(queue().contains(QString("!TMIN ") + c.stored + "\r\n")) << c.box;
        session().rawdatain.clear();
    }
}

// "!SSET" writes its section in one pass; a file that cannot take it is
// reported and keeps what it held, and "!GSET" reads that back.
TEST_F(SettingsInstructionsTest, SaveThatCannotBeWrittenIsReportedAndKeepsTheOldFile) {
    setUpPlot();
    run("!SSET Run1\r");
    const QString path = settingsFilePath(exeSettingsName());
    const QString before = fileText(path);
    Plot().AMax = 999;
    setObjectActions({{"Speed", "", "77", "POBJ:OLABEL"}});
    {
        const testsupport::NoNewFiles unwritable;
        // Both saves fail while the guard is alive, giving the two reports checked below.
        run("!SSET Run1\r!SSET Run2\r");
    }
    ASSERT_EQ(logged().size(), 2) << logged().join('\n').toStdString();
    EXPECT_TRUE(logged()[0].contains("Settings could not be saved: " + path)) << logged()[0].toStdString();
    EXPECT_EQ(fileText(path), before);
    EXPECT_EQ(saved("Run1", "Speed"), "12");
    // Run2 never reached the file, so its section does not exist.
    EXPECT_EQ(saved("Run2", "AMAX"), "<none>");
    session().rawdatain.clear();
    getCOnfig("Run1");
    // Note is still stored in Run1 but is no object any more, so the queue is expected to start
    // with Speed's line.
    EXPECT_TRUE(queue().startsWith("!O Speed=12\r\n")) << queue().toStdString();
    EXPECT_TRUE(queue().contains("!AMAX 250\r\n"));
}

// A stored channel colour is range-tested before it becomes a whole number:
// out of range stops "!GSET" there with the colour box's own error.
TEST_F(SettingsInstructionsTest, StoredChannelColourOutOfRangeIsRefused) {
    const struct {
        const char* stored;
        bool refused;
        std::uint32_t colour; // the box afterwards
    } cases[] = {{"1e300", true, 0x123456}, {"-1e300", true, 0x123456}, {"1e999", true, 0x123456},
                 {"-1", true, 0x123456},    {"16777216", true, 0x123456}, {"nan", false, 0},
                 {"inf", false, 0},         {"abc", false, 0},           {"255.5", false, 256}};
    for (const auto& c : cases) {
        OptionsForm().PicColorAnalog[0]->setBackColor(0x123456);
        G().chan.ChanColor[0] = 7;
        // AMTHS0 is stored next to the colour, so whether span "3" arrives shows whether restore
        // went on past a refused colour.
        saveSetting(exeSettingsName(), "Bad", "ACLR0", c.stored);
        saveSetting(exeSettingsName(), "Bad", "AMTHS0", "3");
        const int before = int(logged().size());
        run("!GSET Bad\r");
        EXPECT_EQ(int(logged().size()) - before, c.refused ? 1 : 0) << c.stored;
        if (c.refused) {
            EXPECT_TRUE(logged().last().contains("Invalid property value")) << c.stored;
        }
        EXPECT_EQ(OptionsForm().PicColorAnalog[0]->BackColor(), c.colour) << c.stored;
        // A refused colour leaves ChanColor at 7; otherwise ChanColor is expected to equal
        // textValue of the stored text, while the box gets the whole number.
        EXPECT_EQ(G().chan.ChanColor[0].toNumber(), c.refused ? 7 : textValue(c.stored)) << c.stored;
        EXPECT_EQ(OptionsForm().txtAinSpan[0]->text() == "3", !c.refused) << c.stored;
        // Puts the span back so the next case can tell whether "3" arrived.
        OptionsForm().txtAinSpan[0]->setText("1");
    }
}

TEST_F(SettingsInstructionsTest, RealTimeComesBackOnlyFromExactlyTrue) {
    saveSetting(exeSettingsName(), "Lower", "RTIM", "true");
    session().rawdatain.clear();
    getCOnfig("Lower");
    // Lower-case "true" counts as off; the section holds only RTIM, so this is the whole queue.
    EXPECT_EQ(queue(), "!RTIM 0\r\n");
}

TEST_F(SettingsInstructionsTest, SectionNeverSavedChangesNothing) {
    setObjectActions({{"Knob", "", "5", "POCX:Knob"}, {"Speed", "", "12", "POBJ:OLABEL"}});
    const QString span = OptionsForm().txtAinSpan[0]->text();
    session().rawdatain.clear();
    getCOnfig("Nowhere");
    // A plug-in with nothing stored keeps its value too.
    EXPECT_EQ(queue(), "");
    EXPECT_EQ(OptionsForm().txtAinSpan[0]->text(), span);
}

TEST_F(SettingsInstructionsTest, RestoreRunsTheAxisLines) {
    // The last run() executes the queued lines itself, so no drain() is needed.
    run("!AMAX 250\r!SSET Run1\r!AMAX 10\r!GSET Run1\r");
    EXPECT_EQ(Plot().AMax.toNumber(), 250);
    EXPECT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();
}

// In framed-line mode the intake takes framed lines only: what "!GSET"
// queues at the end must come framed too, or it is dropped as unframed.
TEST_F(SettingsInstructionsTest, RestoreRunsItsLinesInFramedLineMode) {
    // Framed-line mode is switched on here and off again at the end of the test.
    main().mnuErrT->setChecked(true);
    session().bracecheck = kTrue;
    setObjectActions({{"Note", "!SREG Act,(me)(ER)!SREG Two,2", "hi", "POBJ:OTEXT"}});
    run("{!YLBL Note}\r{!AMAX 250}\r{!XLBL Volts}\r{!SSET Run1}\r");
    // Labels are later compared with the text they held after the framed "!XLBL" and "!YLBL",
    // blank included.
    const QString x = Plot().Tunits.withOrigin().value, y = Plot().Aunits.withOrigin().value;
    run("{!AMAX 10}\r{!XLBL x}\r{!YLBL y}\r");
    session().rawdatain.clear();
    getCOnfig("Run1");
    drain();
    EXPECT_TRUE(logged().filter("Bad Data").isEmpty()) << logged().join('\n').toStdString();
    EXPECT_EQ(Plot().AMax.toNumber(), 250);
    EXPECT_EQ(Plot().Tunits.withOrigin().value, x);
    EXPECT_EQ(Plot().Aunits.withOrigin().value, y);
    // The object's action, with "(me)" replaced by its name, ran in framed mode too.
    EXPECT_EQ(user("Act"), "Note");
    EXPECT_EQ(user("Two"), "2");
    session().bracecheck = kFalse;
    main().mnuErrT->setChecked(false);
}

// Axis labels come back as they were set, save after save.
TEST_F(SettingsInstructionsTest, RestoredLabelsKeepTheirText) {
    run("!XLBL Volts\r!YLBL mV\r");
    const QString x = Plot().Tunits.withOrigin().value, y = Plot().Aunits.withOrigin().value;
    // A second round shows that a label saved from a restored label comes back unchanged, with
    // nothing added on each cycle.
    for (int round = 0; round < 2; ++round) {
        run("!SSET Labels\r!XLBL a\r!YLBL b\r!GSET Labels\r");
        EXPECT_EQ(Plot().Tunits.withOrigin().value.toStdString(), x.toStdString()) << round;
        EXPECT_EQ(Plot().Aunits.withOrigin().value.toStdString(), y.toStdString()) << round;
    }
    EXPECT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();
}

// The time maximum is kept in seconds and "!TMAX" reads the unit in force,
// so the restored axis ends where it ended, whatever unit either time used.
TEST_F(SettingsInstructionsTest, RestoredTimeSpanEndsWhereItWasInEveryUnit) {
    // TMAX is stored in seconds: "!TDIV 3600" with "!TMAX 0.5" is 1800 s, and after "!GSET" under
    // "!TDIV 60" it must still be 1800 s, that is 30 minutes.
    const struct {
        const char* save;    // the lines before "!SSET"
        const char* restore; // the lines before "!GSET"
        double tMax;         // seconds afterwards
    } cases[] = {{"!TDIV 60\r!TMAX 5\r", "!TMAX 1\r", 300},
                 {"!TDIV 3600\r!TMAX 0.5\r", "!TDIV 60\r!TMAX 1\r", 1800},
                 {"!TDIV 1\r!TMAX 90\r", "!TDIV 60\r!TMAX 7\r", 90},
                 {"!TDIV 1\r!TMAX 45\r", "!TMAX 7\r", 45}};
    for (const auto& c : cases) {
        run(QString(c.save) + "!SSET Span\r" + c.restore + "!GSET Span\r");
        EXPECT_DOUBLE_EQ(Plot().TMax.toNumber(), c.tMax) << c.save << c.restore;
        EXPECT_EQ(Plot().TMin.toNumber(), 0) << c.save << c.restore;
    }
    EXPECT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();
}

// Switching the logarithmic scale on brings its own span; a stored one wins.
TEST_F(SettingsInstructionsTest, RestoredLogarithmicSpanIsTheStoredOne) {
    run("!LOGY ON\r!AMAX 100\r!AMIN 1\r!SSET Log\r");
    // A program started afresh, with the boxes of a linear scale.
    TearDown();
    SetUp();
    run("!GSET Log\r");
    // Both the scale switch and the stored 100..1 span must come back, not the span that switching
    // on brings.
    EXPECT_TRUE(Plot().logY);
    EXPECT_EQ(Plot().AMax.toNumber(), 100);
    EXPECT_EQ(Plot().AMin.toNumber(), 1);
    EXPECT_TRUE(logged().isEmpty()) << logged().join('\n').toStdString();
}

TEST_F(SettingsInstructionsTest, StoredTextStaysInsideItsLine) {
    // Stored as XLBL with "(;)", a CR and an LF inside it.
    const QString evil = "x(;)!SREG Hack,1\r!SREG Hack,2\n!SREG Hack,3";
    saveSetting(exeSettingsName(), "Evil", "XLBL", evil);
    saveSetting(exeSettingsName(), "Evil", "Note", "hi(ER)!SREG Hack,4(CR)!SREG Hack,5");
    setObjectActions({{"Note", "", "", "POBJ:OLABEL"}});
    session().rawdatain.clear();
    getCOnfig("Evil");
    // "(;)", "(ER)" and "(CR)" are dropped and text after the CR is cut off, so each stored value
    // yields one queued line.
    EXPECT_EQ(queue(), "!O Note=hi!SREG Hack,4!SREG Hack,5\r\n!XLBL x!SREG Hack,1\r\n");
    setObjectActions({});
    drain();
    // Each "!SREG" stayed part of label or object text, so Hack was never set.
    EXPECT_EQ(user("Hack"), "<none>");
    EXPECT_EQ(Plot().Tunits.withOrigin().value, " x!SREG Hack,1");
    // Removing "(;)" once would leave "a(;)b"; the result "ab" shows that removal repeats until
    // none is left.
    EXPECT_EQ(oneLineText("a((;);)b"), "ab");
}

TEST_F(SettingsInstructionsTest, EmptySectionIsRefused) {
    // A name made only of blanks counts as empty.
    run("!SSET   \r!GSET\r");
    ASSERT_EQ(logged().size(), 2);
    EXPECT_TRUE(logged()[0].contains("SSET -- a section name is needed"));
    EXPECT_TRUE(logged()[1].contains("GSET -- a section name is needed"));
    // Neither refusal creates the settings file.
    EXPECT_FALSE(QFile::exists(settingsFilePath(exeSettingsName())));
}

TEST_F(SettingsInstructionsTest, SectionNamesStayOneSectionAndApartFromTheConfiguration) {
    Plot().AMax = 250;
    const QString config = fileText(settingsFilePath(appSettingsName()));
    // Names with '/', '\' and "Settings" go into the program's settings file, not the
    // configuration.
    run("!SSET Settings\r!SSET Run/1\r!SSET ..\\x\r");
    EXPECT_EQ(fileText(settingsFilePath(appSettingsName())), config);
    EXPECT_EQ(saved("Run/1", "AMAX"), "250");
    EXPECT_EQ(saved("..\\x", "AMAX"), "250");
    // "Run/1" stays one section; no group "Run" appears.
    EXPECT_TRUE(settingKeys(exeSettingsName(), "Run").isEmpty());
    EXPECT_EQ(saved("Settings", "AMAX"), "250");
}

TEST_F(SettingsInstructionsTest, UserValues) {
    run("!SREG Tank, 42\r!GREG Tank,3\r");
    // The blank after the comma is kept in the stored value and in AinVal[3].
    EXPECT_EQ(user("Tank"), " 42");
    EXPECT_EQ(G().chan.AinVal[3].toText(), " 42");
    // Empty name, no comma and empty value are each ignored without a report, so Tank keeps " 42".
    run("!SREG ,fast\r!SREG Mode\r!SREG Tank,\r");
    EXPECT_EQ(user("Mode"), "<none>");
    EXPECT_EQ(user("Tank"), " 42");
    EXPECT_TRUE(settingKeys(appSettingsName(), "User") == QStringList{"Tank"});
    run("!GREG Missing,4\r");
    EXPECT_EQ(G().chan.AinVal[4].toText(), "");
    EXPECT_TRUE(logged().isEmpty());
    // An index past the table, a negative one and huge ones are each reported once: five reports.
    for (const char* line : {"!GREG Tank,100\r", "!GREG Tank,-1\r", "!GREG Tank,1e300\r", "!GREG Tank,-1e300\r",
                             "!GREG Tank,1e999\r"}) {
        run(line);
        EXPECT_TRUE(logged().last().contains("Subscript out of range")) << line;
    }
    EXPECT_EQ(logged().size(), 5);
    // No number reads 0, as it always has.
    for (const char* line : {"!GREG Tank,nan\r", "!GREG Tank,inf\r", "!GREG Tank,abc\r"}) {
        G().chan.AinVal[0] = Value();
        run(line);
        // Channel 0 gets " 42", so text that is no number picks index 0.
        EXPECT_EQ(G().chan.AinVal[0].toText(), " 42") << line;
    }
    EXPECT_EQ(logged().size(), 5);
}

TEST_F(SettingsInstructionsTest, GuardAsksOnlyWhenSwitchedOff) {
    main().mnuReqApp->setChecked(false);
    // Switching the guard on asks no question.
    run("!SECR 1\r");
    EXPECT_TRUE(main().mnuReqApp->isChecked());
    EXPECT_TRUE(prompts_.asked().isEmpty());
    // The next question is answered No, so the guard stays on.
    prompts_.answerMsg(Prompts::No);
    run("!SECR OFF\r");
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "File security is being DISABLED.\r\nAllow?");
    EXPECT_EQ(prompts_.asked()[0].buttons & 7, Prompts::YesNo);
    EXPECT_TRUE(main().mnuReqApp->isChecked());
    prompts_.answerMsg(Prompts::Yes);
    run("!SECR OFF\r");
    EXPECT_FALSE(main().mnuReqApp->isChecked());
}

TEST_F(SettingsInstructionsTest, ListFileOpensThroughTheDesktop) {
    QTemporaryDir app;
    session().AppPath = app.path();
    QDir(app.path()).mkpath("Macro");
    // The list sits in the macro folder under the macro's name, with ".ZMT" in place of ".zmc".
    const QString list = app.path() + "/Macro/setup.ZMT";
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    RecordingLauncher launcher;
    setLauncher(&launcher);
    session().StartUpMac = "setup.zmc";
    run("!EZMT\r");
    ASSERT_EQ(launcher.calls().size(), 1);
    EXPECT_EQ(launcher.calls()[0].kind, RecordingLauncher::Kind::OpenDocument);
    EXPECT_EQ(launcher.calls()[0].target, list);
    EXPECT_TRUE(logged().isEmpty());

    // A default macro outside the macro folder that nobody chose is refused.
    for (const char* name : {"../../../etc/x.zmc", "/etc/x.zmc"}) {
        session().StartUpMac = name;
        run("!EZMT\r");
        // Refused names reach no launcher call and are each reported once, two reports in all.
        EXPECT_EQ(launcher.calls().size(), 1) << name;
    }
    EXPECT_EQ(logged().size(), 2);
}

} // namespace
