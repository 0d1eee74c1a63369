#include "ObjectsFixture.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/PlotState.h"
#include "macro/MacroValues.h"
#include "objects/CustomColors.h"
#include "objects/KindCreation.h"
#include "objects_runtime/ObjectControls.h"
#include "platform/SettingsStore.h"
#include "state/Session.h"
#include <QHash>
#include <algorithm>
#include <map>

namespace {

class ObjectTokensTest : public ObjectsFixture {
protected:
    static QString value(QString token) { return macValues(token); }
};

TEST_F(ObjectTokensTest, NumberedFamilies) {
    Globals& g = G();
    g.DataVal[5] = 12.5;
    g.DataVal[0] = QString("zero");
    session().lastDigital = "10110";
    g.chan.AinMax[3] = 9.0;
    g.chan.AinTimeMin[3] = 4.0;
    g.chan.AinTime[3] = 6.0;
    g.chan.AinPTimeMax[3] = 7.0;
    g.chan.ChanColor[2] = double(kPalette[12]);
    setCustomColor(4, 0x123456);
    const std::vector<std::pair<QString, QString>> cases = {
        {"GETD5", "12.5"},      {"DATAVAL5", "12.5"},  {"BUDGETDATA", "zero"},   {"BIT0", "0"},
        {"BIT1", "1"},          {"BIT4", "1"},         {"BIT5", "0"},
        {"AINMAX3", "9"},       {"AINTIMEMIN3", "4"},  {"AINTIME3", "6"},        {"AINPTIMEMAX3", "7"},
        {"ACLR2", "12"},        {"CCLR4", "&H123456"}, {"PARSE2", "?"},          {"PARSE123", "PARSE123"},
        {"GREG;Speed;10", "10"}, {"GREG;;5", "GREG;;5"}, {"GREG;a/b;5", "5"},
    };
    for (const auto& [token, expected] : cases) EXPECT_EQ(value(token), expected) << token.toStdString();
    session().parseParts = QStringList{"a", "b", "c"};
    EXPECT_EQ(value("PARSE2"), "c");
    saveSetting(appSettingsName(), "User", "Speed", "33");
    EXPECT_EQ(value("GREG;Speed;10"), "33");
    // Keys holding folder signs read what "!SREG" stored under them, and
    // nothing of the program's other settings.
    saveSetting(appSettingsName(), "User", "pump/rate", "7");
    saveSetting(appSettingsName(), "User", "a\\b", "8");
    saveSetting(appSettingsName(), "Settings", "Port", "COM9");
    const std::pair<QString, QString> slashed[] = {
        {"GREG;pump/rate;0", "7"}, {"GREG;a\\b;0", "8"}, {"GREG;../Settings/Port;none", "none"},
        {"GREG;/Settings/Port;none", "none"}, {"GREG;Settings\\Port;none", "none"},
    };
    for (const auto& [token, expected] : slashed) EXPECT_EQ(value(token), expected) << token.toStdString();
    for (const char* outside : {"DATAVAL100", "AINMAX100", "CCLR16", "ACLR11"})
        EXPECT_THROW(value(outside), RuntimeError) << outside;
}

TEST_F(ObjectTokensTest, ObjectArea) {
    session().backClickX = 37.25;
    session().backClickY = 50;
    EXPECT_EQ(value("OBACK.X"), "37.3");
    EXPECT_EQ(value("oback.y"), "50.");
}

// The button face that the area and a banner show reads "7", as a button's does.
TEST_F(ObjectTokensTest, ButtonFaceReadsAsSeven) {
    PlotObj("OBUTTON.b1=10,80");
    PlotObj("OBANNER.bn=10,50,30,10");
    EXPECT_EQ(value("OBACK.BC"), "7");
    EXPECT_EQ(value("b1.BC"), "7");
    EXPECT_EQ(value("bn.BC"), "7");
    const std::vector<std::pair<QString, QString>> cases = {
        {"!POBJ oBack=12", "OBACK.BC=12"}, {"!POBJ oBack=7", "OBACK.BC=7"},
        {"!POBJ bn.BC=12", "bn.BC=12"},    {"!POBJ bn.BC=7", "bn.BC=7"},
    };
    for (const auto& [line, expected] : cases) {
        feed(line + "\r");
        const QString token = expected.section('=', 0, 0);
        EXPECT_EQ(token + "=" + value(token), expected) << line.toStdString();
    }
}

TEST_F(ObjectTokensTest, ObjectProperties) {
    PlotObj("OBUTTON.b1=10,80,,10");
    entry(1).Value = QString("on\r\n");
    PlotObj("OLIST.L1=50,80,,,,a,b,c");
    const std::vector<std::pair<QString, QString>> cases = {
        {"b1.T", "80"}, {"B1.b", "70"}, {"b1.L", "10"}, {"b1.R", "20"}, {"b1", "on"},
        {"L1.I", "0"},  {"L1.C", "3"},  {"b1.RL", "b1.RL"},
    };
    for (const auto& [token, expected] : cases) EXPECT_EQ(value(token), expected) << token.toStdString();
    PlotObj("L1.I=2");
    EXPECT_EQ(value("L1.I"), "2");
    // Names need not be unique: the later object decides.
    PlotObj("OBUTTON.b1=30,50");
    EXPECT_EQ(value("b1.L"), "30");

    FakePlugIn* dial = addPlugIn("dial1");
    EXPECT_EQ(value("dial1"), "DEFAULT?");
    EXPECT_EQ(value("dial1.Angle"), "Angle?");
    EXPECT_EQ(dial->asked, (std::vector<QString>{"DEFAULT", "Angle"}));
}

// Objects whose names begin alike ("a", "ab", "abc"), made in either order:
// a name and member read the object of exactly that name, whatever kind it
// is and whichever member is asked, never one whose name only begins or
// ends it.
TEST_F(ObjectTokensTest, ANameAndMemberReadTheObjectOfExactlyThatName) {
    const QStringList names = {"a", "ab", "abc"};
    const QStringList anyKind = {"", ".X", ".XP", ".Y", ".YP", ".T", ".L", ".H", ".W", ".R", ".B", ".BC", ".FC"};
    const std::pair<const char*, QStringList> kinds[] = {
        {"OBUTTON", {}},
        {"OTEXT", {}},
        {"OMETER", {".RL", ".RH", ".SL", ".SH"}},
        {"OGAUGE", {".RL", ".RH", ".SL", ".SH"}},
        {"OLIST", {".I", ".C"}},
        {"ODROP", {".I", ".C"}},
        {"OPLOT", {".TMIN", ".TMAX", ".AMIN", ".AMAX", ".XMIN", ".XMAX", ".YMIN", ".YMAX"}},
    };
    for (const auto& [kind, own] : kinds) {
        const QStringList members = anyKind + own;
        for (const bool longestFirst : {false, true}) {
            feed("!POBJ Clear\r");
            QStringList order = names;
            if (longestFirst) std::reverse(order.begin(), order.end());
            // Each object is first made under a name no other begins with,
            // and what it gives for every member is noted there once all
            // are made (a new plot object draws the others afresh).
            for (const QString& name : order) {
                const int k = int(names.indexOf(name)) + 1;
                const QString items = own.contains(".C") ? ",,,," + QStringList(k, QStringLiteral("i%1").arg(k)).join(u',') : "";
                PlotObj(QStringLiteral("%1.q%2z=%3,%4%5").arg(kind).arg(k).arg(10 * k).arg(90 - 10 * k).arg(items));
                ObjRec& r = entry(table().ObjCount);
                ASSERT_EQ(r.Name.read(), QStringLiteral("q%1z").arg(k)) << kind;
                r.Value = QStringLiteral("v%1").arg(k);
                r.Lim1 = float(10 * k + 1);
                r.Lim2 = float(10 * k + 2);
                r.Lim3 = float(10 * k + 3);
                r.Lim4 = float(10 * k + 4);
                r.Width = float(k);
                r.Height = float(2 * k);
            }
            std::map<QString, QStringList> alone;
            for (int i = 1; i <= table().ObjCount; ++i) {
                ObjRec& r = entry(i);
                const int k = r.Name.read().mid(1, 1).toInt();
                // Most kinds take no colour from a line: it goes on the control as a line would put it.
                const ColorValue back = rgbColor(k, 0, 0), text = rgbColor(0, k, 0);
                if (auto* page = qobject_cast<Page*>(r.Ctl.data())) {
                    setPageBackColor(page, back);
                    page->setForeColor(toQColor(text));
                } else {
                    setControlBackColor(r.Ctl, back);
                    setControlTextColor(r.Ctl, text);
                }
                if (own.contains(".I")) feed(QStringLiteral("!POBJ %1.I=%2\r").arg(r.Name.read()).arg(k));
                for (const QString& member : members) alone[names[k - 1]] << value(r.Name.read() + member);
                r.Name = names[k - 1];
            }
            for (const QString& name : names) {
                for (qsizetype m = 0; m < members.size(); ++m) {
                    const std::string what = std::string(kind) + (longestFirst ? ", longest first: " : ": ") +
                                             (name + members[m]).toStdString();
                    EXPECT_EQ(value(name + members[m]).toStdString(), alone[name][m].toStdString()) << what;
                    // The three objects differ in every member, so a wrong one would show.
                    for (const QString& other : names) {
                        if (other != name) {
                            EXPECT_NE(alone[name][m], alone[other][m]) << what << " and " << other.toStdString();
                        }
                    }
                }
            }
        }
    }
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();

    // Plug-ins are asked by the name before the point, exactly.
    for (const bool longestFirst : {false, true}) {
        feed("!POBJ Clear\r");
        QStringList order = names;
        if (longestFirst) std::reverse(order.begin(), order.end());
        std::map<QString, FakePlugIn*> plugIns;
        for (const QString& name : order) plugIns[name] = addPlugIn(name);
        for (const QString& name : names) {
            for (const QString& other : names) plugIns[other]->asked.clear();
            EXPECT_EQ(value(name + ".Angle"), "Angle?");
            EXPECT_EQ(value(name), "DEFAULT?");
            const std::vector<QString> asked = {"Angle", "DEFAULT"};
            for (const QString& other : names)
                EXPECT_EQ(plugIns[other]->asked, other == name ? asked : std::vector<QString>())
                    << name.toStdString() << " asked " << other.toStdString();
        }
    }
}

TEST_F(ObjectTokensTest, LogicTables) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"0'", "1"},  {"1'", "0"},
        {"0*0", "0"}, {"0*1", "0"}, {"1*0", "0"}, {"1*1", "1"},
        {"0+0", "0"}, {"0+1", "1"}, {"1+0", "1"}, {"1+1", "1"},
        {"0^0", "0"}, {"0^1", "1"}, {"1^0", "1"}, {"1^1", "0"},
        // The token loses its outer blanks first; blanks inside make it no logic token.
        {" 1*1 ", "1"}, {"1 * 1", "1 * 1"}, {"1* 1", "1* 1"}, {"1 '", "1 '"}, {"2*1", "2*1"},
    };
    for (const auto& [token, expected] : cases) EXPECT_EQ(value(token), expected) << token.toStdString();
}

TEST_F(ObjectTokensTest, LogicTableInALine) {
    // The groups are looked up from the last; the one that is no value comes first.
    feed("!TITL (1 * 1)(0')(1')(0*1)(1*1)(0+0)(1+0)(0^0)(1^0)\r");
    EXPECT_EQ(Plot().plotTitle.read().trimmed(), "(1 * 1)10010101");
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

TEST_F(ObjectTokensTest, Labels) {
    G().DataLabel[0] = "Flow";
    G().DataVal[1] = 4;
    G().DataLabel[3] = "Speed";
    G().DataVal[3] = 12.5;
    const std::vector<std::pair<QString, QString>> cases = {
        {"SPEED", "12.5"}, {" speed ", "12.5"}, {"@speed", "3"}, {"@nothing", "@nothing"},
        {"", "4"}, // the first slot without a label
    };
    for (const auto& [token, expected] : cases) EXPECT_EQ(value(token), expected) << token.toStdString();
}

} // namespace

namespace {

// A text longer than the line it goes into many times over is no runaway.
TEST_F(ObjectTokensTest, LongTextBoxTextGoesIntoALineWhole) {
    PlotObj("OTEXT.t1=10,80,30,10");
    const QString text(70000, u'a');
    feed("!POBJ t1=" + text + "\r");
    feed("!TITL (t1)\r");
    EXPECT_TRUE(Plot().plotTitle.read().trimmed() == text) << Plot().plotTitle.read().left(20).toStdString();
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').left(300).toStdString();
}

} // namespace
