/*
 * Checks that BuildObj turns an ObjectBlockInput (window sizing, back colour or image, area and
 * timer codes, objects) into "!POBJ"/"!PPER" command text with CRLF line ends. Each case builds an
 * input with the helpers below, runs BuildObj and compares the full text, or a part of it, with an
 * expected string. The header tests use an input with no objects. The object tests add one object
 * after the fixed "!POBJ Clear"/"!PPER 100,100" header. The second argument of BuildObj decides
 * whether plug-in save data is written.
 */
#include "documents/ObjectBlock.h"
#include <gtest/gtest.h>

namespace {
// Expected strings mark each CRLF with ⏎ so they stay on one source line; the text comes back with
// every ⏎ made into "\r\n".
QString lines(QString text) { return text.replace("⏎", "\r\n"); }

// A bold, visible button whose Top of 20 comes out as 80 and whose Width of 30.27 comes out as
// 30.3 in the creation line.
ObjectBlockObject button() {
    ObjectBlockObject b;
    b.Name = "b1";
    b.OType = "POBJ:OBUTTON";
    b.Left = 10;
    b.Top = 20;
    b.Width = 30.27;
    b.Height = 5;
    b.Caption = "Go";
    b.FontSize = 10;
    b.FontName = "Sans";
    b.FontBold = true;
    b.Code = {"!AAAA (ME)(ER)!BBBB"};
    return b;
}

// A list or drop-down at Left 0, Top 0, which the creation line writes as "0.,100.".
ObjectBlockObject list(const QString& type, const QStringList& items) {
    ObjectBlockObject o;
    o.Name = "l";
    o.OType = type;
    o.Width = 20;
    o.Height = 10;
    o.FontSize = 8;
    o.FontName = "Sans";
    o.Items = items;
    return o;
}
} // namespace

TEST(ObjectBlock, Header) {
    struct Case {
        const char* what;
        ObjectBlockInput in;
        QString want;
    };
    ObjectBlockInput aper;
    // With 760x540 on an 800x600 screen, the "!APER" line gives the window as percentages of the
    // screen: 760/800 = 95 and 540/600 = 90.
    aper.setApplicationSize = true;
    aper.window = {760, 540};
    aper.screen = {800, 600};
    ObjectBlockInput wide = aper;
    // At 900x700 both sides are larger than the screen, and each percentage is written as 100.
    wide.window = {900, 700};
    ObjectBlockInput image;
    image.backImage = {"back.jpg"};
    // When a back image is set, it is written in place of the area colour.
    image.areaColour = kPalette[12];
    ObjectBlockInput buttonFace;
    // With area and window colour set to kButtonFaceColor, the expected "oBack" value is 7.
    buttonFace.areaColour = buttonFace.windowColour = kButtonFaceColor;
    ObjectBlockInput codes;
    codes.areaCodes[1] = {"!BEEP(ER)(ME)"};
    // A code that is only spaces writes no "Analog Arrival" section.
    codes.areaCodes[5] = {"   "};
    codes.timerCode[0] = {"!TICK"};
    // Intervals are written in seconds: 1500 becomes " 1.5" and 2000 becomes "2".
    codes.timerInterval[0] = 1500;
    codes.timerCode[1] = {"!TOCK"};
    codes.timerInterval[1] = 2000;
    ObjectBlockInput saving = codes;
    // The same codes, with savingPlot set, keep the analog code and drop both timer sections.
    saving.savingPlot = true;
    const Case cases[] = {
        {"empty", {}, "!POBJ Clear⏎!PPER 100,100⏎"},
        {"app size", aper, "!POBJ Clear⏎!PPER 100,100⏎!APER  95, 90⏎"},
        {"larger than screen", wide, "!POBJ Clear⏎!PPER 100,100⏎!APER  100, 100⏎"},
        {"image wins", image, "!POBJ Clear⏎!PPER 100,100⏎⏎' Set Back Color ******** ⏎!POBJ oBack=back.jpg⏎"},
        {"button face", buttonFace, "!POBJ Clear⏎!PPER 100,100⏎⏎' Set Back Color ******** ⏎!POBJ oBack=7⏎"},
        {"codes and timers", codes,
         "!POBJ Clear⏎!PPER 100,100⏎⏎' Analog Arrival Code *******⏎!POBJ oAnalog.C=!BEEP(ER)(ME)⏎"
         "⏎' Timer 0 code and interval ********⏎!POBJ oTimer0.C=!TICK⏎!POBJ oTImer0= 1.5⏎"
         "⏎' Timer 1 code and interval ********⏎!POBJ oTimer1.C=!TOCK⏎!POBJ oTImer1=2⏎"},
        {"no timers in plot files", saving,
         "!POBJ Clear⏎!PPER 100,100⏎⏎' Analog Arrival Code *******⏎!POBJ oAnalog.C=!BEEP(ER)(ME)⏎"},
    };
    // Each case is built with false as the second argument, so no plug-in save data can appear.
    for (const Case& c : cases) EXPECT_EQ(BuildObj(c.in, false).text, lines(c.want)) << c.what;
}

TEST(ObjectBlock, Objects) {
    struct Case {
        const char* what;
        ObjectBlockObject o;
        QString want; // after the header
    };
    ObjectBlockObject hidden = button();
    // The "POBJ:" prefix stays in the heading comment but is removed from the name on the command
    // lines.
    hidden.Name = "POBJ:b1";
    hidden.Visible = false;
    // A tool tip that carries the "POBJ:" prefix writes no ".tip" line.
    hidden.ToolTip = "POBJ:tip";
    hidden.UpdateText = {"(V0)"};
    hidden.Code = {};
    ObjectBlockObject tipped = button();
    tipped.ToolTip = "press";
    tipped.Code = {};
    ObjectBlockObject plot;
    plot.Name = "p";
    plot.OType = "POBJ:OPLOT";
    plot.Width = 50;
    plot.Height = 50;
    // -123456 is the automatic limit and is written as "A". The limits appear in the order Lim2,
    // Lim4, Lim1, Lim3, as the expected "A,100,A,60" shows.
    plot.Lim1 = plot.Lim2 = -123456;
    plot.Lim3 = 60;
    plot.Lim4 = 100;
    plot.Extra = "3";
    plot.Parm2 = 1;
    plot.Parm3 = 0;
    // Only a limit that is the automatic one reads "A": a limit or label that
    // merely holds its digits is written as it is.
    ObjectBlockObject lookalike = plot;
    lookalike.Lim1 = -123456.5f;
    lookalike.Lim2 = -1234567;
    lookalike.Parm5 = "Run -123456";
    ObjectBlockObject meter = plot;
    meter.Name = "m";
    meter.OType = "POBJ:OMETER";
    ObjectBlockObject text;
    text.Name = "t";
    text.OType = "POBJ:OSTEXT";
    // A CRLF in static text is written as a literal "\n" in its ".ADD" line. The commas in the
    // text are kept as they are.
    text.Text = "one, two\r\nthree";
    text.BackColor = kPalette[15];
    text.ForeColor = kPalette[0];
    text.FontSize = 9;
    text.FontName = "Mono";
    ObjectBlockObject other;
    other.Name = "x";
    other.OType = "POBJ:OWHAT";
    other.Code = {"!X"};
    const Case cases[] = {
        {"button", button(),
         "⏎'   b1 -- OBUTTON *****⏎!POBJ oButton.b1=10.,80.,30.3,5.,Go,10⏎!POBJ b1.F=Sans,10,1,0,0⏎"
         "'-- Event Code⏎!POBJ b1.C=!AAAA (ME)(ER)!BBBB⏎⏎"},
        {"hidden", hidden,
         "⏎'   POBJ:b1 -- OBUTTON *****⏎!POBJ oButton.b1=10.,80.,30.3,5.,Go,10⏎!POBJ b1.F=Sans,10,1,0,0⏎"
         "!POBJ b1.U=(V0)⏎!POBJ b1.V=0⏎"},
        {"tool tip", tipped,
         "⏎'   b1 -- OBUTTON *****⏎!POBJ oButton.b1=10.,80.,30.3,5.,Go,10⏎!POBJ b1.F=Sans,10,1,0,0⏎!POBJ b1.tip=press⏎"},
        // A list is made 1 higher than its line says: the line says 1 less.
        {"list", list("POBJ:OLIST", {"a", "b", "c"}),
         "⏎'   l -- OLIST *****⏎!POBJ oList.l=0.,100.,20.,9.,8,a,b,c,⏎!POBJ l.F=Sans,8,0,0,0⏎"},
        {"drop-down", list("POBJ:ODROP", {"a", "b", "c"}),
         "⏎'   l -- ODROP *****⏎!POBJ oDrop.l=0.,100.,20.,10.,8,a,b,c⏎!POBJ l.F=Sans,8,0,0,0⏎"},
        {"empty drop-down", list("POBJ:ODROP", {}),
         "⏎'   l -- ODROP *****⏎!POBJ oDrop.l=0.,100.,20.,10.,8,⏎!POBJ l.F=Sans,8,0,0,0⏎"},
        {"item with comma", list("POBJ:OLIST", {"a", "b,c"}),
         "⏎'   l -- OLIST *****⏎!POBJ oList.l=0.,100.,20.,9.,8⏎!POBJ l.Add=a⏎!POBJ l.Add=b,c⏎!POBJ l.F=Sans,8,0,0,0⏎"},
        {"empty item", list("POBJ:ODROP", {"a", "", "c"}),
         "⏎'   l -- ODROP *****⏎!POBJ oDrop.l=0.,100.,20.,10.,8⏎!POBJ l.Add=a⏎!POBJ l.Add=⏎!POBJ l.Add=c⏎"
         "!POBJ l.F=Sans,8,0,0,0⏎"},
        // Empty labels would come back as the configuration's.
        {"small plot", plot,
         "⏎'   p -- OPLOT *****⏎!POBJ oPlot.p=0.,100.,50.,50.,A,100,A,60,3,1,0,,⏎!POBJ p.XLABEL=⏎!POBJ p.YLABEL=⏎"},
        {"small plot's own limits", lookalike,
         "⏎'   p -- OPLOT *****⏎!POBJ oPlot.p=0.,100.,50.,50.,-1234567,100,-123456.5,60,3,1,0,Run -123456,⏎"
         "!POBJ p.YLABEL=⏎"},
        {"meter", meter, "⏎'   m -- OMETER *****⏎!POBJ oMeter.m=0.,100.,50.,50.,-123456,-123456,100,60⏎"},
        {"static text", text,
         "⏎'   t -- OSTEXT *****⏎!POBJ oSText.t=0.,100.,0.,0.,,15,0,9⏎!POBJ t.F=Mono,9,0,0,0⏎⏎"
         "!POBJ t.Clear⏎!POBJ t.ADD=one, two\\nthree⏎"},
        {"unknown type", other, "⏎'   x -- OWHAT *****⏎'-- Event Code⏎!POBJ x.C=!X⏎⏎"},
    };
    for (const Case& c : cases) {
        ObjectBlockInput in;
        // Each object is placed in an otherwise empty input, so the expected text is the header
        // followed by that object's lines.
        in.objects = {c.o};
        EXPECT_EQ(BuildObj(in, false).text, lines("!POBJ Clear⏎!PPER 100,100⏎" + c.want)) << c.what;
    }
}

TEST(ObjectBlock, LongListsGoOneItemALine) {
    QStringList items;
    // 46 items is one more than the list creation line takes inline: the first 46 items go on
    // ".Add" lines, and the 45 items after removeLast go inline.
    for (int i = 1; i <= 46; ++i) items << QString::number(i);
    ObjectBlockInput in;
    in.objects = {list("POBJ:OLIST", items)};
    const QString block = BuildObj(in, false).text;
    EXPECT_TRUE(block.contains("!POBJ oList.l=0.,100.,20.,9.,8\r\n!POBJ l.Add=1\r\n"));
    EXPECT_TRUE(block.contains("!POBJ l.Add=46\r\n!POBJ l.F="));
    items.removeLast();
    in.objects = {list("POBJ:OLIST", items)};
    EXPECT_TRUE(BuildObj(in, false).text.contains(",8,1,2,"));
}

TEST(ObjectBlock, PlugInSaveDataOnlyWhenSaving) {
    ObjectBlockObject x;
    x.Name = "k1";
    x.OType = "POCX:Knob";
    // For a plug-in type, the name after "POCX:" begins the creation line. Top 2 is written as 98.
    x.Left = 1;
    x.Top = 2;
    x.Width = 3;
    x.Height = 4;
    x.InitString = "init";
    x.Properties = {{"Max", "10"}};
    x.SaveData = "state";
    ObjectBlockInput in;
    in.objects = {x};
    const QString head = "!POBJ Clear⏎!PPER 100,100⏎⏎'   k1 -- POCX:Knob *****⏎!POBJ Knob.k1=1.,98.,3.,4.,init⏎"
                         "!POBJ k1.Max=10⏎";
    EXPECT_EQ(BuildObj(in, false).text, lines(head));
    // Only when the second argument is true is the plug-in's SaveData appended as a "!O k1.Load="
    // line.
    EXPECT_EQ(BuildObj(in, true).text, lines(head + "!O k1.Load=state⏎"));
}

// A caption with a comma keeps the creation line's fields in place.
TEST(ObjectBlock, CaptionWithACommaGoesOnALineOfItsOwn) {
    ObjectBlockObject b = button();
    // The comma in the caption would split the creation line's fields, so the caption field is
    // left empty and the caption follows in quotes on a ".Text" line after the font.
    b.Caption = "Go, now";
    b.FontSize = 14;
    ObjectBlockInput in;
    in.objects = {b};
    EXPECT_TRUE(BuildObj(in, false).text.contains(
        lines("!POBJ oButton.b1=10.,80.,30.3,5.,,14⏎!POBJ b1.F=Sans,14,1,0,0⏎!POBJ b1.Text=\"Go, now\"⏎")));
}
