// A macro file built and saved by the builder sets the plot up again: the
// axes, point limit, title, grid, channel colour, constant drawing, variable
// name, user buttons and plot object come back after a new plot has cleared
// them.
#include "BuilderFixture.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "core/PlotState.h"
#include "documents/ConfigBlock.h"
#include "documents/ObjectBlock.h"
#include "documents/PlotFileGather.h"
#include "plot/Page.h"
#include "plot/Pages.h"
#include <QApplication>
#include <QPalette>
#include "state/Settings.h"
#include <QCheckBox>
#include <QPushButton>
#include <QStringList>

namespace {

class RoundTripTest : public BuilderFixture {};

// What the macro must set up again, one field to a line.
QStringList plotFields() {
    const PlotState& p = Plot();
    const Globals& g = G();
    QStringList f{
        "AMin " + p.AMin.toText(),    "AMax " + p.AMax.toText(),    "TMax " + p.TMax.toText(),
        "TMin " + p.TMin.toText(),
        "title " + p.plotTitle.read(),       "TLines " + p.TLines.toText(), "ALines " + p.ALines.toText(),
        "colour " + g.chan.ChanColor[3].toText(), "drawings " + QString::number(g.drawings.DrawCount),
        "points " + QString::number(p.MaxPoints),
        "variables " + QString::number(g.MathVarCount),
    };
    for (int i = 0; i < g.drawings.DrawCount; ++i) f << "drawing " + g.drawings.DrawList[std::size_t(i)];
    for (int i = 0; i < g.MathVarCount; ++i) f << "variable " + g.MathVarNames[std::size_t(i)].read();
    for (std::size_t n : {0, 2})
        f << "button " + g.MacButtonCaption[n].text + " | " + g.MacButtonCode[n].text;
    const ObjectTableState& t = objectTable();
    f << "objects " + QString::number(t.ObjCount);
    for (int i = 1; i <= t.ObjCount; ++i) {
        const ObjRec& r = t.ObjTable[std::size_t(i)];
        f << QStringList{"object", r.Name.read(), r.OType, QString::number(r.Left), QString::number(r.Top),
                         QString::number(r.Width), QString::number(r.Height), r.Code.text}
                 .join(' ');
    }
    return f;
}

TEST_F(RoundTripTest, GeneratedMacroSetsThePlotUpAgain) {
    feed("!AMIN -5\r\n!AMAX 50\r\n!TMAX 120\r\n!TMIN 30\r\n!TITL Round trip\r\n!GRID 8,4\r\n!ACLR 3,12\r\n!MVAR speed\r\n"
         "@LINE 0,0,50,50,12\r\n@IMGP 10,10,40,40,sun.jpg\r\n!BUTC  0,\"Test Data, 3 analog, 3 digital\",!TEST ON\r\n"
         "!BUTC  2,Stop,!CONN OFF\r\n!POBJ OBUTTON.b1=10,90\r\n");
    const QStringList before = plotFields();
    ASSERT_TRUE(before.contains("objects 1")) << before.join('\n').toStdString();

    settings().optTCP.set(true);
    settings().txtIP.set("127.0.0.1");
    settings().txtPort.set("5001");
    settings().txtPassword.set("Secret-9");
    frmMacro& b = builder();
    b.chkButtons->setChecked(true);
    b.chkPort->setChecked(true);
    // INIT calls VARIABLES only when that section holds text as INIT is built.
    b.cmdUpdateVar->click();
    press("Build");
    EXPECT_FALSE(b.txtInit->toPlainText().contains("Secret-9"));
    const QString file = inMacros("trip.zmc");
    prompts_.answerFile(file);
    prompts_.answerMsg(Prompts::Yes); // rebuilt for the file's own folder
    press("SaveAs");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(readAll(file).contains("Secret-9"));

    feed("!NEWP\r\n!POBJ Clear\r\n!CVAR\r\n!BUTC 0,x,y\r\n!BUTC 2,x,y\r\n");
    ASSERT_NE(plotFields(), before);
    feed("!MACR " + file + "\r\n");
    EXPECT_EQ(plotFields().join('\n').toStdString(), before.join('\n').toStdString());
    // The link's own password stays where it is kept.
    EXPECT_EQ(settings().txtPassword(), "Secret-9");
}

// The objects section built from the running program, run again after
// the object area was cleared.
QString rebuiltObjects(frmMacro& b) {
    b.cmdPOBJGet->click();
    return b.txtObjects->toPlainText().replace("\n", "\r\n") + "\r\n";
}

// A banner prints in the colours of its own page: those the user gave it,
// at creation or later, come back from the built macro.
TEST_F(RoundTripTest, BannerKeepsItsColours) {
    feed("!POBJ oBanner.bn=10,90,30,5,News,1,14,10,3\r\n!POBJ oBanner.bt=10,70,30,5,Later,1,14\r\n"
         "!POBJ bt.BC=4\r\n!POBJ bt.TC=12\r\n!POBJ bn=News,2\r\n");
    auto colours = [] {
        QStringList out;
        const ObjectTableState& t = objectTable();
        for (int i = 1; i <= t.ObjCount; ++i) {
            const ObjRec& r = t.ObjTable[std::size_t(i)];
            if (const auto* page = qobject_cast<Page*>(r.Ctl.data()))
                out << r.Name.read() + ' ' + page->BackColor().name() + ' ' + page->ForeColor().name();
        }
        return out.join(" | ");
    };
    const QString before = colours();
    ASSERT_EQ(before.toStdString(), "bn #008000 #ffff00 | bt #800000 #ff0000");
    const QString section = rebuiltObjects(builder());
    feed("!POBJ Clear\r\n");
    feed(section);
    EXPECT_EQ(colours().toStdString(), before.toStdString()) << section.toStdString();
}

// An object area left at the window's colour is saved as that colour, not
// as this desktop's shade of it, so it matches the window wherever the macro
// runs.
TEST_F(RoundTripTest, UntouchedObjectAreaFollowsTheWindowColour) {
    feed("!POBJ Clear\r\n!POBJ oButton.b1=10,90\r\n");
    const QString section = rebuiltObjects(builder());
    EXPECT_TRUE(section.contains("\r\n!POBJ oBack=7\r\n")) << section.toStdString();

    const QPalette kept = QApplication::palette();
    QPalette dark = kept;
    dark.setColor(QPalette::Button, QColor(0x20, 0x30, 0x40));
    QApplication::setPalette(dark);
    feed(section);
    const QColor area = pages().PicBack->BackColor();
    QApplication::setPalette(kept);
    EXPECT_EQ(area.name().toStdString(), "#203040");
}

// Action and update texts that end in a line break come back as they were
// from the objects section: the line after them stays a line of its own.
TEST_F(RoundTripTest, TextsEndingInALineBreakLeaveTheNextLineAlone) {
    feed("!POBJ oButton.b1=10,90\r\n!POBJ b1.C=!ECHO one(ER)!ECHO two(ER)\r\n!POBJ b1.U=!ECHO up(ER)\r\n"
         "!POBJ b1.V=0\r\n!POBJ b1.tip=a(ER)b\r\n!POBJ oButton.b2=10,50\r\n!POBJ b2.U=!ECHO x(ER)(ER)\r\n!POBJ b2.tip=kept\r\n"
         "!POBJ oBack.C=!ECHO back(ER)\r\n!POBJ oTimer0.C=!ECHO tick(ER)\r\n!POBJ oTimer0=2\r\n");
    const QString before = BuildObj(gatherObjectBlock(false), false).text;
    const QString section = rebuiltObjects(builder());
    feed("!POBJ Clear\r\n");
    feed(section);
    EXPECT_EQ(BuildObj(gatherObjectBlock(false), false).text.toStdString(), before.toStdString()) << section.toStdString();
    ASSERT_EQ(objectTable().ObjCount, 2);
    EXPECT_EQ(objectAt(1).UpdateText.text.toStdString(), "!ECHO up(ER)");
    EXPECT_EQ(objectAt(2).UpdateText.text.toStdString(), "!ECHO x(ER)(ER)");
    EXPECT_EQ(objectAt(1).Code.text.toStdString(), "!ECHO one(ER)!ECHO two(ER)");

    // A hidden object alone, its update text the only line break.
    feed("!POBJ Clear\r\n!POBJ oButton.b1=10,90\r\n!POBJ b1.U=!ECHO up(ER)\r\n!POBJ b1.V=0\r\n");
    const QString alone = rebuiltObjects(builder());
    feed("!POBJ Clear\r\n");
    feed(alone);
    ASSERT_EQ(objectTable().ObjCount, 1);
    EXPECT_EQ(objectAt(1).UpdateText.text.toStdString(), "!ECHO up(ER)");
    auto* button = qobject_cast<QWidget*>(objectAt(1).Ctl.data());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isHidden()) << alone.toStdString();

    // An action text ending in a line break, the next object behind it.
    feed("!POBJ Clear\r\n!POBJ oButton.b1=10,90,10,5,Go\r\n!POBJ b1.C=!ECHO one(ER)!ECHO two(ER)\r\n"
         "!POBJ b1.U=!ECHO up(ER)!ECHO up2\r\n!POBJ b1.tip=tip with (ER) inside\r\n"
         "!POBJ oLabel.l1=10,70,20,5,label\r\n!POBJ oText.t1=60,30,10,5,50%(ER)\r\n"
         "!POBJ oBack.C=!ECHO back(ER)!ECHO back2\r\n");
    const QString two = rebuiltObjects(builder());
    feed("!POBJ Clear\r\n");
    feed(two);
    ASSERT_EQ(objectTable().ObjCount, 3);
    EXPECT_EQ(objectAt(1).Code.text.toStdString(), "!ECHO one(ER)!ECHO two(ER)") << two.toStdString();
}

// A macro that saves the port and starts a new plot comes up on the port as
// it was saved, not as the new plot's stored settings have it.
TEST_F(RoundTripTest, PortSettingsOutlastTheNewPlotTheMacroStarts) {
    Settings& st = settings();
    auto port = [&] {
        return QStringList{st.cboCom().trimmed(), st.cboBaudText(), Settings::dataBits().value(st.cboBits()),
                           Settings::parities().value(st.cboParity()), Settings::stopBits().value(st.cboStopBits()),
                           st.txtBuffer(), QString::number(st.chkDTR()), QString::number(st.chkRts())}
            .join(',');
    };
    feed("!PORT 3,19200,7,O,2,5000,0,1,0\r\n");
    const QString saved = port();
    ASSERT_EQ(saved.toStdString(), "3,19200,7,O,2,5000,0,1");
    ConfigBlockInput in = gatherConfigBlock(false);
    in.savePort = true;
    in.newPlot = true;
    const QString block = BuildData(in).text;
    feed("!PORT 1,9600,8,N,1,3000,1,0,0\r\n");
    ASSERT_NE(port(), saved);
    feed(block + "\r\n");
    EXPECT_EQ(port().toStdString(), saved.toStdString()) << block.toStdString();
}

// The special parse delimiter a macro saves comes back as it was set: an
// empty one (which leaves a line whole) stays empty rather than becoming a
// blank, and blanks around one stay with it.
TEST_F(RoundTripTest, TheParseDelimiterComesBackAsItWasSet) {
    for (const QString delimiter : {"", ";", " ", "  ", " ; ", "\"x\"", "::"}) {
        feed("!PARS ON\r\n");
        G().ParseChar = delimiter;
        ConfigBlockInput in = gatherConfigBlock(false);
        const QString block = BuildData(in).text;
        feed("!PCHR x\r\n");
        feed(block + "\r\n");
        EXPECT_EQ(G().ParseChar.toStdString(), delimiter.toStdString()) << block.toStdString();
        EXPECT_EQ(settings().txtParseChar().toStdString(), delimiter.toStdString());
    }
    // What older macros hold reads as it always did.
    feed("!PCHR \r\n");
    EXPECT_EQ(G().ParseChar, " ");
    feed("!PCHR  ; \r\n");
    EXPECT_EQ(G().ParseChar, ";");
}

// A title typed with brackets comes back from the macro as typed, not
// worked out or split into lines.
TEST_F(RoundTripTest, ATitleWithBracketsComesBackAsTyped) {
    feed("!TITL x\r\n");
    Plot().plotTitle = "Run [3] (CR) (TIME)";
    ConfigBlockInput in = gatherConfigBlock(false);
    const QString block = BuildData(in).text;
    feed("!TITL other\r\n");
    feed(block + "\r\n");
    EXPECT_EQ(Plot().plotTitle.read().trimmed().toStdString(), "Run [3] (CR) (TIME)") << block.toStdString();
}

// No link password an action, update, area or timer text or a button's code
// holds is written into the macro the builder makes; the action's other
// lines are.
TEST_F(RoundTripTest, NoLinkPasswordIsWrittenIntoTheMacro) {
    const QString port = "!PORT TCP,127.0.0.1,9001,secret";
    feed("!POBJ oButton.b1=10,80,30,5,Go,12\r\n!POBJ b1.C=" + port + "(;)!CONN ON\r\n" +
         "!POBJ b1.U=!FTPC srv,21,dir,,user,secret\r\n!POBJ oAnalog.C=" + port + "\r\n!POBJ oTimer0.C=" +
         port + "\r\n!BUTC 0,Go," + port + "\r\n");
    builder().chkButtons->setChecked(true);
    press("Build");
    const QString file = inMacros("masked.zmc");
    prompts_.answerFile(file);
    prompts_.answerMsg(Prompts::Yes);
    press("SaveAs");
    const QString text = readAll(file);
    EXPECT_FALSE(text.contains("secret")) << text.toStdString();
    const QString masked = "!PORT TCP,127.0.0.1,9001,********";
    for (const QString& line : {"\r\n!POBJ b1.C=" + masked + "(;)\r\n!CONN ON\r\n",
                                QString("\r\n!POBJ b1.U=!FTPC srv,21,dir,,user,********\r\n"),
                                "\r\n!POBJ oAnalog.C=" + masked + "\r\n", "\r\n!POBJ oTimer0.C=" + masked + "\r\n",
                                "\r\n!BUTC  0,Go," + masked + "\r\n"})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
}

} // namespace
