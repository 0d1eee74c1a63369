#include "ObjectsFixture.h"
#include "TestSupport.h"
#include "core/Globals.h"
#include "documents/ObjectBlock.h"
#include "documents/PlotFileGather.h"
#include "objects_runtime/ObjectControls.h"
#include "shared/Units.h"
#include "state/Session.h"
#include <QDir>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

class AppearanceMembersTest : public ObjectsFixture {
protected:
    template <typename T> T* control(int i) { return qobject_cast<T*>(entry(i).Ctl.data()); }
};

TEST_F(AppearanceMembersTest, ColoursOnTheKindsThatTakeThem) {
    PlotObj("OBUTTON.btn=10,90");
    PlotObj("OCHECK.chk=10,50");
    const QPalette buttonBefore = control<QPushButton>(1)->palette();
    PlotObj("btn.BC=12");
    PlotObj("btn.TC=12");
    EXPECT_EQ(control<QPushButton>(1)->palette(), buttonBefore);
    PlotObj("chk.BC=12");
    EXPECT_EQ(controlBackColor(entry(2).Ctl), textColor("12"));
    PlotObj("chk.BC=7");
    EXPECT_EQ(controlBackColor(entry(2).Ctl), kButtonFaceColor);
    PlotObj("chk.TC=ON");
    EXPECT_EQ(control<QCheckBox>(2)->palette().color(QPalette::WindowText), toQColor(textColor("1")));
    PlotObj("chk.TC=off");
    EXPECT_EQ(control<QCheckBox>(2)->palette().color(QPalette::WindowText), toQColor(textColor("0")));
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A value that is no colour (a system colour the desktop does not have, or
// more than the three colour bytes) would show as one colour and be saved as
// another: it is reported and the object keeps the colours it had.
TEST_F(AppearanceMembersTest, ValuesThatAreNoColourAreRefused) {
    PlotObj("OTEXT.t=1,1,,,x,12,10");
    ASSERT_EQ(table().ObjCount, 1);
    const QColor text = control<QWidget>(1)->palette().color(QPalette::Text);
    for (const char* line : {"t=y,-12345", "t=y,,&H1FF0000", "t.BC=99999999999", "t.TC=&H80000099"}) {
        const qsizetype before = reports().size();
        PlotObj(line);
        EXPECT_EQ(reports().size(), before + 1) << line;
        EXPECT_EQ(controlBackColor(entry(1).Ctl), textColor("12")) << line;
        EXPECT_EQ(control<QWidget>(1)->palette().color(QPalette::Text), text) << line;
    }
    // A creation line with such a colour makes nothing, as one with a refused font size.
    PlotObj("OLABEL.l=1,1,,,x,-12345");
    EXPECT_EQ(table().ObjCount, 1);
    EXPECT_EQ(reports().last(), "Object Error: OLABEL.l=1,1,,,x,-12345");
    // A see-through label stays see-through.
    PlotObj("OLABEL.l=1,1,,,x,7");
    ASSERT_EQ(controlBackStyle(entry(2).Ctl), 0);
    for (const char* line : {"l=y,-12345", "l.BC=-12345"}) {
        PlotObj(line);
        EXPECT_EQ(reports().last(), QString("Object Error: ") + line);
        EXPECT_EQ(controlBackStyle(entry(2).Ctl), 0) << line;
        EXPECT_EQ(controlBackColor(entry(2).Ctl), kButtonFaceColor) << line;
    }
}

TEST_F(AppearanceMembersTest, TextShowsFieldOneAndKeepsItAsWritten) {
    PlotObj("OBUTTON.btn=10,90");
    PlotObj("OCHECK.chk=10,50");
    PlotObj("OLIST.lst=50,50");
    PlotObj("btn.TEXT=Line one\\nLine two");
    EXPECT_EQ(control<QPushButton>(1)->text(), "Line one\r\nLine two");
    EXPECT_EQ(entry(1).Value.read().toText(), "Line one\\nLine two");
    PlotObj("chk.TEXT=a, b");
    EXPECT_EQ(control<QCheckBox>(2)->text(), "a");
    EXPECT_EQ(entry(2).Value.read().toText(), "a");
    // A list shows no text: it is left as it is, and the line counts as handled.
    PlotObj("lst.TEXT=x");
    EXPECT_TRUE(entry(3).Value.read().toText().isEmpty());
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A caption of two lines is saved on one line, so the reopened plot shows
// both lines and the fields after the caption, and runs no line of its own.
TEST_F(AppearanceMembersTest, TwoLineCaptionsComeBackFromASavedPlot) {
    for (const char* line : {"OBUTTON.btn=10,90,,,,12", "btn.TEXT=Pump\\n2 on", "OCHECK.chk=10,50,,,,1,12,14,10",
                             "chk.TEXT=Valve\\n3 open"})
        PlotObj(line);
    const QString block = BuildObj(gatherObjectBlock(true), true).text;
    EXPECT_FALSE(block.contains("\n2 on") || block.contains("\n3 open")) << block.toStdString();
    feed(block);
    ASSERT_EQ(table().ObjCount, 2);
    EXPECT_EQ(control<QPushButton>(1)->text(), "Pump\r\n2 on");
    EXPECT_EQ(entry(1).FontSize, 12);
    auto* chk = control<QCheckBox>(2);
    EXPECT_EQ(chk->text(), "Valve\r\n3 open");
    EXPECT_TRUE(chk->isChecked());
    EXPECT_EQ(controlBackColor(entry(2).Ctl), textColor("12"));
    EXPECT_EQ(entry(2).FontSize, 10);
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

TEST_F(AppearanceMembersTest, FontFaceStoredSizeAndStyle) {
    PlotObj("OBUTTON.txt1=10,90");
    PlotObj("OBUTTON.txt2=10,50");
    PlotObj("ODROP.other=50,50");
    PlotObj("txt*.F=Sans,12,1,0");
    for (int i : {1, 2}) {
        const QFont f = control<QPushButton>(i)->font();
        EXPECT_EQ(f.family(), "Sans");
        EXPECT_TRUE(f.bold());
        EXPECT_FALSE(f.italic());
        EXPECT_EQ(entry(i).FontSize, 12);
        EXPECT_FLOAT_EQ(f.pointSizeF(), scaledFontSize(pixelsToTwips(main().width()), 12));
    }
    EXPECT_NE(control<QComboBox>(3)->font().family(), "Sans");
    PlotObj("txt1.F=,8.5");
    EXPECT_EQ(entry(1).FontSize, 8);
    EXPECT_TRUE(control<QPushButton>(1)->font().bold());
    PlotObj("txt1.F=,,0");
    EXPECT_FALSE(control<QPushButton>(1)->font().bold());
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
    // A size the control refuses, or one no 16-bit whole number holds, is
    // not kept: a plot saved with it would lose the object when reopened.
    const qreal shown = control<QPushButton>(1)->font().pointSizeF();
    const QStringList refused = {"txt1.F=,0", "txt1.F=,-3", "txt1.F=,40000", "txt1.F=,65546"};
    for (const QString& line : refused) {
        PlotObj(line);
        EXPECT_EQ(entry(1).FontSize, 8) << line.toStdString();
        EXPECT_EQ(control<QPushButton>(1)->font().pointSizeF(), shown) << line.toStdString();
    }
    EXPECT_EQ(reports(), QStringList({"Object Error: txt1.F=,0", "Object Error: txt1.F=,-3",
                                      "Object Error: txt1.F=,40000", "Object Error: txt1.F=,65546"}));
}

TEST_F(AppearanceMembersTest, TipIsSubstitutedKeepsCommasAndShowsAsWritten) {
    PlotObj("OBUTTON.t1=10,90");
    setPlotData(true);
    feed("3\r");
    PlotObj("t1.TIP=Level: (AIN0)");
    QWidget* w = controlWidget(entry(1).Ctl);
    EXPECT_TRUE(w->toolTip().contains("Level: 3")) << w->toolTip().toStdString();
    PlotObj("t1.TIP=a,b <b>c</b>");
    EXPECT_TRUE(w->toolTip().contains("a,b &lt;b&gt;c&lt;/b&gt;")) << w->toolTip().toStdString();
    // A tip naming its own object's member keeps all of its text.
    PlotObj("t1.TIP=t1.TIP=x");
    EXPECT_TRUE(w->toolTip().contains("t1.TIP=x")) << w->toolTip().toStdString();
}

// A tip is saved as it was given, its runs of blanks included.
TEST_F(AppearanceMembersTest, TipIsSavedAsGiven) {
    PlotObj("OBUTTON.t1=10,90");
    PlotObj("t1.TIP=  Level:   high <b>");
    EXPECT_TRUE(BuildObj(gatherObjectBlock(true), true).text.contains("!POBJ t1.tip=  Level:   high <b>\r\n"));
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A tip of several lines, or one holding what running a line works out or
// splits, comes back as it was, however often it is reopened; no part of it runs as
// a line of its own.
TEST_F(AppearanceMembersTest, TipsComeBackAsTheyWereOnceReopened) {
    const QStringList tips = {"first\r\nsecond", "level\r!ECHO injected", "[1+2] (TIME) 50%m", "plain, with commas",
                               "a(;)!ECHO split"};
    for (int i = 0; i < tips.size(); ++i) {
        PlotObj(QStringLiteral("OBUTTON.b%1=10,%2").arg(i).arg(90 - 10 * i));
        setControlTip(entry(i + 1).Ctl, tips[i]);
    }
    for (int round = 0; round < 2; ++round) {
        feed(BuildObj(gatherObjectBlock(true), true).text);
        ASSERT_EQ(table().ObjCount, tips.size());
        for (int i = 0; i < tips.size(); ++i) {
            QString want = tips[i];
            want.replace("\r\n", "\n").replace('\r', '\n');
            QString got = controlWidget(entry(i + 1).Ctl)->property("ToolTipText").toString();
            got.replace("\r\n", "\n").replace('\r', '\n');
            EXPECT_EQ(got.toStdString(), want.toStdString()) << round << ' ' << i;
        }
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A tip holding brackets, "(CR)" or a word that "!MVAR" defined comes back
// from a saved plot or macro as it was, however often it is reopened,
// instead of worked out again or split into lines.
TEST_F(AppearanceMembersTest, TipsWithBracketsComeBackAsTheyWere) {
    G().MathVarNames[0] = "speed";
    G().MathVarCount = 1;
    const QString tips[] = {"Press [F1] (TIME)", "a(CR)b", "top speed"};
    for (int i = 1; i <= int(std::size(tips)); ++i) {
        PlotObj(QString("OBUTTON.t%1=10,%2").arg(i).arg(90 - 10 * i));
        setControlTip(entry(i).Ctl, tips[i - 1]);
    }
    const QString block = BuildObj(gatherObjectBlock(true), true).text;
    for (int round = 0; round < 2; ++round) {
        feed(block);
        EXPECT_EQ(BuildObj(gatherObjectBlock(true), true).text.toStdString(), block.toStdString()) << round;
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

TEST_F(AppearanceMembersTest, VisibleTakesNumbersAndTruthWords) {
    PlotObj("OBUTTON.b1=10,90");
    PlotObj("OLIST.b2=50,50");
    PlotObj("*.V=0");
    for (int i : {1, 2}) EXPECT_FALSE(controlWidget(entry(i).Ctl)->isVisibleTo(main().PicBackView));
    PlotObj("b1.V=True");
    EXPECT_TRUE(controlWidget(entry(1).Ctl)->isVisibleTo(main().PicBackView));
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
    PlotObj("b1.V=maybe");
    EXPECT_TRUE(controlWidget(entry(1).Ctl)->isVisibleTo(main().PicBackView));
    PlotObj("x.V=1");
    EXPECT_EQ(reports(), QStringList({"Object Error: b1.V=maybe", " Plot Object x not defined",
                                      " Plot Object type x or function VISIBLE not defined"}));
}

// The text, label, banner and picture kinds as their creation lines make them.
TEST_F(AppearanceMembersTest, RealKindsTakeColoursTextsBordersAndPictures) {
    session().AppPath = testsupport::homeDir() + "/app";
    QDir().mkpath(session().AppPath + "/Media");
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(session().AppPath + "/Media/pic.png"));
    PlotObj("OLABEL.lbl=10,90");
    PlotObj("OTEXT.txt=10,70");
    PlotObj("OSTEXT.st=10,50");
    PlotObj("OBANNER.ban=50,90");
    PlotObj("OIMAGE.img=50,50");
    QObject* lbl = entry(1).Ctl;
    auto* banner = qobject_cast<Page*>(entry(4).Ctl.data());
    ASSERT_NE(banner, nullptr);
    struct Case {
        const char* line;
        std::function<bool()> holds;
    };
    const std::vector<Case> cases = {
        {"lbl.BC=12", [&] { return controlBackStyle(lbl) == 1 && controlBackColor(lbl) == textColor("12"); }},
        {"lbl.BC=7", [&] { return controlBackStyle(lbl) == 0 && controlBackColor(lbl) == kButtonFaceColor; }},
        {"txt.BC=12", [&] { return controlBackColor(entry(2).Ctl) == textColor("12"); }},
        {"st.TC=3", [&] { return controlTextColor(entry(3).Ctl) == textColor("3"); }},
        {"ban.BC=12", [&] { return banner->BackColor() == toQColor(textColor("12")); }},
        {"ban.TC=3", [&] { return banner->ForeColor() == toQColor(textColor("3")); }},
        {"lbl.TEXT=a, b", [&] { return controlShownText(lbl) == "a" && entry(1).Value.read().toText() == "a"; }},
        {"lbl.TEXT=x\\ny", [&] { return qobject_cast<QLabel*>(lbl)->text() == "x\ny"; }},
        {"txt.TEXT=t", [&] { return controlShownText(entry(2).Ctl) == "t"; }},
        {"ban.TEXT=news", [&] { return entry(4).Value.read().toText() == "news"; }},
        {"lbl.BORDER=1", [&] { return controlBorderStyle(lbl) == 1; }},
        {"img.BORDER=0", [&] { return controlBorderStyle(entry(5).Ctl) == 0; }},
        {"img.IMAGE0=pic.png",
         [&] { return !qobject_cast<QLabel*>(entry(5).Ctl.data())->pixmap().isNull() && entry(5).ImagePath == "pic.png"; }},
        {"img.IMAGE1=other.png", [&] { return entry(5).Extra == "other.png"; }},
    };
    for (const Case& c : cases) {
        PlotObj(c.line);
        EXPECT_TRUE(c.holds()) << c.line;
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
    // A label shows no picture of its own.
    PlotObj("lbl.IMAGE0=pic.png");
    EXPECT_EQ(reports().size(), 1);
    // Only 0 and 1 are border styles; a larger number is not cut down to one.
    for (const char* line : {"lbl.BORDER=2", "lbl.BORDER=4294967296", "lbl.BORDER=4294967297", "lbl.BORDER=-1e30"}) {
        PlotObj(line);
        EXPECT_EQ(controlBorderStyle(lbl), 1) << line;
        EXPECT_EQ(reports().last().toStdString(), std::string("Object Error: ") + line);
    }
}

} // namespace
