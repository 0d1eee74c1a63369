// The sections the builder generates from the running program, without any
// window: the user buttons, the variable names, the constant drawings, the
// object block, the routine placeholders and the configuration block.
#include "GenerationFixture.h"
#include "core/MediaFiles.h"
#include "core/PlotState.h"
#include "macro_builder/SectionRuns.h"
#include "state/MacroOptions.h"
#include "state/WorkOrigin.h"
#include <QTimer>
#include <QStringList>

namespace {

QStringList linesOf(const QString& text) { return text.split("\r\n"); }

class MacroGenerationTest : public GenerationFixture {};

// Thirteen lines; a caption with commas goes in quotes and comes back whole.
TEST_F(MacroGenerationTest, MenuLinesBringEveryButtonBack) {
    for (std::size_t n = 0; n < 13; ++n) {
        G().MacButtonCaption[n] = KeptText{"Unused"};
        G().MacButtonCode[n] = KeptText{};
    }
    G().MacButtonCaption[0] = KeptText{"Test Data, 3 analog, 3 digital"};
    G().MacButtonCode[0] = KeptText{"!TEST 3,3"};
    G().MacButtonCaption[1] = KeptText{"Connect/Plot"};
    G().MacButtonCode[1] = KeptText{"!PLOT ON(CR)!CONN ON"};
    // A quote before a comma in the caption: the quotes inside go in twice.
    G().MacButtonCaption[3] = KeptText{"Say \"Hi\", Bob"};
    G().MacButtonCode[3] = KeptText{"!MSG \"a\",b"};
    G().MacButtonCaption[4] = KeptText{"\"Quoted, all\""};
    G().MacButtonCaption[12] = KeptText{"Picture"};
    G().MacButtonCode[12] = KeptText{"!PIMG " + mediaFolder() + "sky.jpg"};

    const QString menu = buttonsSection(in_).text;
    const QStringList lines = linesOf(menu);
    ASSERT_EQ(lines.size(), 14) << menu.toStdString(); // each line ends in CR LF
    EXPECT_EQ(lines[0], "!BUTC  0,\"Test Data, 3 analog, 3 digital\",!TEST 3,3");
    EXPECT_EQ(lines[1], "!BUTC  1,Connect/Plot,!PLOT ON(CR)!CONN ON");
    EXPECT_EQ(lines[3], "!BUTC  3,\"Say \"\"Hi\"\", Bob\",!MSG \"a\",b");
    EXPECT_EQ(lines[5], "!BUTC  5,Unused,");
    EXPECT_EQ(lines[12], "!BUTC  12,Picture,!PIMG sky.jpg");
    EXPECT_EQ(lines[13], "");

    const auto captions = G().MacButtonCaption;
    const auto codes = G().MacButtonCode;
    for (std::size_t n = 0; n < 13; ++n) {
        G().MacButtonCaption[n] = KeptText{"?"};
        G().MacButtonCode[n] = KeptText{"?"};
    }
    feed(menu);
    for (std::size_t n = 0; n < 12; ++n) {
        EXPECT_EQ(G().MacButtonCaption[n], captions[n]) << n;
        EXPECT_EQ(G().MacButtonCode[n], codes[n]) << n;
    }
    EXPECT_EQ(G().MacButtonCode[12].text, "!PIMG sky.jpg");
}

TEST_F(MacroGenerationTest, VariablesListTheNamesInSlotOrder) {
    feed("!MVAR a\r\n!MVAR b=3\r\n");
    EXPECT_EQ(variablesSection(in_).text, "!CVAR\r\n!MVAR a\r\n!MVAR b\r\n");
    in_.clearVariables = false;
    feed("!CVAR\r\n");
    EXPECT_EQ(variablesSection(in_).text, "");
}

// Only the kept drawings: a slot freed by "!DELL" or "!CLRC" is not drawn again.
TEST_F(MacroGenerationTest, ConstantDrawingsAreTheKeptOnes) {
    feed("@LINE 0,0,50,50,12\r\n@RECT 10,10,50,50,12\r\n");
    const QStringList both = linesOf(constDrawSection(in_).text);
    ASSERT_EQ(both.size(), 3);
    EXPECT_EQ(both[0], "!CLRC");
    EXPECT_TRUE(both[1].startsWith("@LINE")) << both[1].toStdString();
    EXPECT_TRUE(both[2].startsWith("@RECT")) << both[2].toStdString();

    feed("!DELL\r\n");
    EXPECT_EQ(constDrawSection(in_).text, "!CLRC\r\n" + both[1]);
    in_.clearDrawings = false;
    EXPECT_EQ(constDrawSection(in_).text, "\r\n" + both[1]);

    feed("!CLRC\r\n");
    EXPECT_EQ(constDrawSection(in_).text, "");
    in_.clearDrawings = true;
    EXPECT_EQ(constDrawSection(in_).text, "!CLRC");
    in_.sections.constDraw = "kept";
    BuildMac(in_);
    EXPECT_EQ(in_.sections.constDraw, "kept");

    feed("@LINE 0,0,50,50,12\r\n");
    in_.clearDrawings = false; // the build writes "!CLRC" whatever the box shows
    BuildMac(in_);
    EXPECT_EQ(in_.sections.constDraw, "!CLRC\r\n" + both[1]);
}

TEST_F(MacroGenerationTest, ObjectsUpdateStaysEmptyOnAnEmptyArea) {
    EXPECT_EQ(objectsSection(in_).text, "");
    BuildMac(in_);
    EXPECT_TRUE(in_.sections.objects.startsWith("!POBJ Clear\r\n!PPER 100,100\r\n"))
        << in_.sections.objects.toStdString();
    G().PTimerTag[1] = KeptText{"!BEEP"};
    EXPECT_NE(objectsSection(in_).text, "");
}

// Stored line breaks become lines ending in "(;)"; media pictures stand by
// their bare names, files beside the macro by "(PATH)".
TEST_F(MacroGenerationTest, ObjectsStandRelativeOneInstructionPerLine) {
    G().oBackCode = KeptText{"!A(ER)!B"};
    G().backImage = mediaFolder().toUpper() + "sky.jpg";
    in_.applicationSize = true;
    const QString objects = objectsSection(in_).text;
    EXPECT_TRUE(objects.contains("!APER  50, 25\r\n")) << objects.toStdString();
    EXPECT_TRUE(objects.contains("!POBJ oBack=sky.jpg\r\n")) << objects.toStdString();
    EXPECT_TRUE(objects.contains("!POBJ oBack.C=!A(;)\r\n!B\r\n")) << objects.toStdString();
    EXPECT_FALSE(objects.contains("(ER)"));

    G().backImage = G().MacroPath + "pic.jpg";
    EXPECT_TRUE(objectsSection(in_).text.contains("!POBJ oBack=(PATH)pic.jpg\r\n"));

    // Without a macro file the update keeps every folder; the build still
    // drops the media folder.
    in_.macroFile.clear();
    G().backImage = mediaFolder() + "sky.jpg";
    EXPECT_TRUE(objectsSection(in_).text.contains("!POBJ oBack=" + mediaFolder() + "sky.jpg\r\n"));
    BuildMac(in_);
    EXPECT_TRUE(in_.sections.objects.contains("!POBJ oBack=sky.jpg\r\n"));
}

TEST_F(MacroGenerationTest, RoutinePlaceholdersFillBlankBoxesAndSwitchTheRoutinesOn) {
    settings().mnuMacReset.set(true);
    settings().mnuMacClick.set(true);
    in_.sections.reset = "  ";
    in_.sections.dblClick = "x";
    in_.sections.timer = " ";
    BuildMac(in_);
    EXPECT_EQ(in_.sections.reset, "'Enter reset code");
    EXPECT_EQ(in_.sections.dblClick, "x");
    EXPECT_EQ(in_.sections.timer, " ");
    EXPECT_EQ(in_.sections.def, "");
    const QStringList init = linesOf(in_.sections.init);
    EXPECT_TRUE(init.contains("!USER ON"));
    EXPECT_TRUE(init.contains("!USEC ON"));
    EXPECT_FALSE(init.contains("!USET ON"));
    EXPECT_TRUE(init.contains("!MACR .OBJECTS")); // OBJECTS was built before INIT
}

// The macro folder is the current file's folder, whatever title the file
// dialog may still hold.
TEST_F(MacroGenerationTest, InitNamesFilesBesideTheMacroByPath) {
    Plot().BIMG = G().MacroPath + "pic.jpg";
    EXPECT_TRUE(linesOf(initSection(in_).text).contains("!PIMG (PATH)pic.jpg"));
    Plot().BIMG = mediaFolder() + "sky.jpg";
    EXPECT_TRUE(linesOf(initSection(in_).text).contains("!PIMG sky.jpg"));
    in_.macroFile.clear();
    Plot().BIMG = G().MacroPath + "pic.jpg";
    EXPECT_TRUE(linesOf(initSection(in_).text).contains("!PIMG " + G().MacroPath + "pic.jpg"));
}

TEST_F(MacroGenerationTest, PageSwitchingGivesDefaultItsCopyLineOnce) {
    in_.paging = true;
    in_.sections.def = "!BEEP";
    EXPECT_TRUE(linesOf(initSection(in_).text).contains("@VPG1"));
    EXPECT_EQ(in_.sections.def, "!BEEP\r\n~CPY0\r\n");
    initSection(in_);
    EXPECT_EQ(in_.sections.def.count("~CPY0"), 1);
}

TEST_F(MacroGenerationTest, InitOptionsFollowTheBuildersBoxes) {
    in_.comments = false;
    in_.newPlot = false;
    in_.saveMenu = true;
    in_.connect = true;
    const QStringList lines = linesOf(initSection(in_).text);
    EXPECT_EQ(lines.mid(0, 2), QStringList({"'Set as default macro", "!DEFM (ME)"}));
    EXPECT_FALSE(lines.contains("!NEWP"));
    EXPECT_TRUE(lines.contains("!MACR .Menu"));
    EXPECT_EQ(lines.mid(lines.size() - 3).join('|').toStdString(), "!RSET|!PLOT ON|!CONN ON");
    for (const QString& line : lines) EXPECT_FALSE(line.startsWith("' ")) << line.toStdString();
}

// The link's password is never written: not in INIT, nor in what a test queues.
TEST_F(MacroGenerationTest, PasswordStaysOutOfInitAndTheQueue) {
    settings().optTCP.set(true);
    settings().txtIP.set("127.0.0.1");
    settings().txtPort.set("5001");
    settings().txtPassword.set("Secret-9");
    in_.savePort = true;
    BuildMac(in_);
    EXPECT_TRUE(linesOf(in_.sections.init).contains("!PORT TCP,127.0.0.1,5001,"));
    EXPECT_FALSE(in_.sections.init.contains("Secret-9"));
    session().rawdatain.clear();
    testInit(in_.sections.init);
    EXPECT_FALSE(session().rawdatain.text().contains("Secret-9"));
}

// Each section is the work of the stores it is made from: a plot file's
// where one of them holds the file's text, else nobody's.
struct OriginRow {
    const char* section;
    const char* fills; // a line that writes a store the section reads
    OriginText (*make)(MacroBuildInput&);
};
void PrintTo(const OriginRow& row, std::ostream* os) { *os << row.section; }

class SectionOrigins : public MacroGenerationTest, public ::testing::WithParamInterface<OriginRow> {
protected:
    static void feedAs(const QString& text, const OriginRef& origin) {
        session().rawdatain.append(text, origin);
        feed(QString());
    }
};

TEST_P(SectionOrigins, AreThoseOfTheirStores) {
    feedAs(QString::fromLatin1(GetParam().fills), nullptr);
    const OriginText persons = GetParam().make(in_);
    EXPECT_FALSE(persons.text.isEmpty());
    EXPECT_FALSE(persons.origin);
    const auto file = std::make_shared<WorkOrigin>("/plots/a.plt");
    feedAs(QString::fromLatin1(GetParam().fills), file);
    EXPECT_EQ(GetParam().make(in_).origin, file);
}

const OriginRow kOriginRows[] = {
    {"Init", "!TITL given\r", [](MacroBuildInput& in) { return initSection(in); }},
    {"Objects", "!POBJ oAnalog.C=!LOGD given\r", [](MacroBuildInput& in) { return objectsSection(in); }},
    {"ConstDraw", "@LINE 0,0,50,50,12\r", [](MacroBuildInput& in) { return constDrawSection(in); }},
    {"Variables", "!MVAR a\r", [](MacroBuildInput& in) { return variablesSection(in); }},
    // The code the person's: the caption alone makes the menu the file's.
    {"MenuCaption", "!BUTC 5,given,\r",
     [](MacroBuildInput& in) {
         G().MacButtonCode[5].origin = nullptr;
         return buttonsSection(in);
     }},
    {"MenuCode", "!BUTC 5,Unused,!LOGD given\r", [](MacroBuildInput& in) { return buttonsSection(in); }},
};

INSTANTIATE_TEST_SUITE_P(Sections, SectionOrigins, ::testing::ValuesIn(kOriginRows),
                         [](const auto& info) { return std::string(info.param.section); });

// An interval the builder sets comes back when the macro runs.
TEST_F(MacroGenerationTest, TimerIntervalUpToSixtySecondsComesBack) {
    settings().txtTmrInterval.set("45");
    setMacroTimerFromBox();
    const QStringList init = linesOf(initSection(in_).text);
    ASSERT_TRUE(init.contains("!INTT  45"));
    settings().txtTmrInterval.set("10");
    setMacroTimerFromBox();
    feed("!INTT  45\r\n");
    EXPECT_EQ(macroTimer().interval(), 45000);
}

} // namespace
