/*
 * Checks control codes as draw() hands them to the interpreter: grid clearing, macro calls, object
 * commands, the bell, wave playback, and a kept line replayed by a grid. SetUp writes a macro file
 * whose RUN routine holds "!AMAX %m0" and whose START routine holds "!AMIN 3". It also leaves
 * "waiting\r" pending, so a test can see a routine's lines land in front of it. Tests compare the
 * text draw() returns (the code kept, or empty when refused) and its effects on the queue, log,
 * sounds or page.
 */
#include "ImagesFixture.h"
#include "core/Globals.h"
#include "platform/Sound.h"
#include "plot/Page.h"
#include <QAction>
#include <QFile>

namespace {

class ControlCodesTest : public ImagesFixture {
protected:
    void SetUp() override {
        ImagesFixture::SetUp();
        plainFace();
        // The player points into this fixture's own sound_, so TearDown clears it before the
        // fixture goes away.
        setSound(&sound_);
        QFile f(app_ + "/Macro/test.zmc");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("' test\r\nENDMAC\r\nRUN:\r\n!AMAX %m0\r\nENDMAC\r\nSTART:\r\n!AMIN 3\r\nENDMAC\r\n");
        session().rawdatain.setText("waiting\r");
    }
    void TearDown() override {
        setSound(nullptr);
        ImagesFixture::TearDown();
    }
    RecordingSound sound_;
};

TEST_F(ControlCodesTest, FreshGridClearsThePage) {
    draw("~LINE 10,50,90,50,12");
    // FGRD returns its own code, and the pixel under the red line at time 40, value 50 is white
    // again.
    EXPECT_EQ(draw("~FGRD"), "~FGRD");
    EXPECT_EQ(pixel(at(40, 50).x(), at(40, 50).y()), kWhite);
}

struct MacroCase {
    const char* line;
    // The code kept for the line: arguments stay, but an extension on the file name is dropped, as
    // "test.zmc.RUN" gives "test.RUN".
    const char* returned;
    const char* queued; // what the routine put in front of the queue
};

class MacroCalls : public ControlCodesTest, public ::testing::WithParamInterface<MacroCase> {};

TEST_P(MacroCalls, RunTheRoutineOfTheNamedFile) {
    EXPECT_EQ(draw(GetParam().line), GetParam().returned);
    EXPECT_EQ(testsupport::visible(queue()), testsupport::visible(GetParam().queued));
    // The dialog holds the macro file that was read; both sides are lowered because the third case
    // names it in capitals.
    EXPECT_EQ(session().CommonDialog2.FileName.read().toLower(), (app_ + "/Macro/test.zmc").toLower());
}

// The third case gives another extension and a lower-case routine name, and still reaches START in
// test.zmc.
INSTANTIATE_TEST_SUITE_P(Names, MacroCalls,
                         ::testing::Values(MacroCase{"~MACR test.RUN,1,2", "~MACR test.RUN,1,2", "!AMAX %m0\rwaiting\r"},
                                           MacroCase{"~MACR test.zmc.RUN", "~MACR test.RUN", "!AMAX %m0\rwaiting\r"},
                                           MacroCase{"~MACR TEST.TXT.start", "~MACR TEST.start", "!AMIN 3\rwaiting\r"}));

TEST_F(ControlCodesTest, MacroWithoutAFileUsesTheCurrentOneThenTheDefault) {
    session().StartUpMac = "test";
    // With no current file the first call falls back to StartUpMac and puts its argument 5 in the
    // first math variable; the second call uses the file made current.
    session().curMacro.restore(QString(), nullptr);
    EXPECT_EQ(draw("~MACR .START,5"), "~MACR .START,5");
    EXPECT_TRUE(queue().startsWith("!AMIN 3\r"));
    EXPECT_EQ(G().MathVars[0].read().toText(), "5");
    draw("~MACR .RUN");
    EXPECT_TRUE(queue().startsWith("!AMAX %m0\r!AMIN 3\r"));
}

TEST_F(ControlCodesTest, MacroNameLeavingTheMacroFolderIsRefused) {
    // A name climbing out of the macro folder returns nothing, queues nothing and logs one entry
    // naming it.
    EXPECT_EQ(draw("~MACR ../../evil.RUN"), QString());
    EXPECT_EQ(queue(), "waiting\r");
    ASSERT_EQ(logEntries().size(), 1);
    EXPECT_TRUE(logEntries()[0].contains("../../evil"));
}

TEST_F(ControlCodesTest, ObjectCommandKeepsItsDrawingText) {
    QStringList commands;
    PlotObjectAccess access;
    access.PlotObj = [&](const QString& data) {
        commands << data;
        // Only the DRAW command gets drawing text; the "@" line below keeps "@POBJ " plus that
        // text, trailing space included.
        if (data.contains(".DRAW=")) session().objDrawText = "oBack.DRAW=LINE 1,2,3,4,5 ";
    };
    setPlotObjectAccess(access);
    EXPECT_EQ(draw("~POBJ Knob.Value=3"), "~POBJ Knob.Value=3");
    EXPECT_EQ(draw("@POBJ oBack.DRAW=LINE 1,2,3,4,5"), "@POBJ oBack.DRAW=LINE 1,2,3,4,5 ");
    EXPECT_EQ(commands, (QStringList{"Knob.Value=3", "oBack.DRAW=LINE 1,2,3,4,5"}));
}

TEST_F(ControlCodesTest, BellRingsAndReturnsItsCode) { EXPECT_EQ(draw("~BELL"), "~BELL"); }

struct WaveCase {
    const char* line;
    bool playing;     // a sound is playing already
    const char* file; // played, under the media folder; empty: nothing
    int stops;
};

class Waves : public ControlCodesTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(Waves, PlayFromTheSoundsFolder) {
    main().mnuPlayWav->setChecked(true);
    sound_.setPlaying(GetParam().playing);
    EXPECT_EQ(draw(GetParam().line), GetParam().line);
    const QString file = GetParam().file;
    ASSERT_EQ(sound_.played().size(), file.isEmpty() ? 0 : 1);
    if (!file.isEmpty()) {
        EXPECT_EQ(sound_.played()[0].path, media(file));
        EXPECT_TRUE(sound_.played()[0].async);
    }
    EXPECT_EQ(sound_.stops(), GetParam().stops);
}

// A bare name goes into sounds/, backslashes become slashes, and a leading folder keeps its case.
// IWAV stops the player once and plays even over a sound; PWAV over a playing sound does nothing.
INSTANTIATE_TEST_SUITE_P(Codes, Waves,
                         ::testing::Values(WaveCase{"~PWAV ding.wav", false, "sounds/ding.wav", 0},
                                           WaveCase{"~PWAV sounds\\ding.wav", false, "sounds/ding.wav", 0},
                                           WaveCase{"~PWAV Sounds/x/ding.wav", false, "Sounds/x/ding.wav", 0},
                                           // one leading backslash names no drive
                                           WaveCase{"~PWAV \\sounds\\ding.wav", false, "sounds/ding.wav", 0},
                                           WaveCase{"~IWAV \\ding.wav", false, "sounds/ding.wav", 1},
                                           WaveCase{"~PWAV ding.wav", true, "", 0},
                                           WaveCase{"~IWAV ding.wav", true, "sounds/ding.wav", 1}));

TEST_F(ControlCodesTest, SoundsOffPlayNothingAndReturnNothing) {
    main().mnuPlayWav->setChecked(false);
    // With sounds off both codes return empty, yet nothing is logged, unlike the refusals below.
    EXPECT_EQ(draw("^PWAV ding.wav"), QString());
    EXPECT_EQ(draw("~IWAV ding.wav"), QString());
    EXPECT_TRUE(sound_.played().isEmpty());
    EXPECT_TRUE(logEntries().isEmpty());
}

TEST_F(ControlCodesTest, SoundNameLeavingTheMediaFolderIsRefused) {
    main().mnuPlayWav->setChecked(true);
    for (const char* line : {"~PWAV ../../../x.wav", "~IWAV /etc/x.wav"}) EXPECT_EQ(draw(line), QString());
    EXPECT_TRUE(sound_.played().isEmpty());
    EXPECT_EQ(logEntries().size(), 2);
}

// A kept line for the object area that is no object command is replayed once
// per grid: drawn with XOR, twice would leave no trace.
TEST_F(ControlCodesTest, KeptObjectAreaLineIsReplayedOncePerGrid) {
    save(quadrants(), media("oback.bmp"));
    keepDrawLine(draw("@IMGX 10,20,30,60,oback.bmp"));
    Grid(0);
    // XOR with the white page inverts each quadrant: red becomes (0, 255, 255), and (F0, 0F, AA)
    // becomes (0F, F0, 55).
    EXPECT_EQ(blocks(), (std::array<QColor, 4>{QColor(0, 255, 255), QColor(255, 0, 255), QColor(255, 255, 0),
                                               QColor(0x0F, 0xF0, 0x55)}));
}

} // namespace
