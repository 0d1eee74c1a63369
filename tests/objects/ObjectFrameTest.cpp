/*
 * Checks how PlotObj splits an object line into object name, member and value, and where each part
 * goes: to a whole-set command such as LOCK, to a creation keyword, to a plug-in's offers or to an
 * error report. Results are read back through the fixture: table() and entry() for records,
 * reports() for error lines, logged() for the trace, and each FakePlugIn's offered list.
 * Controller lines reach the same path through feed(), and setObjectMember sets one member with no
 * line at all.
 */
#include "ObjectsFixture.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "macro/Substitution.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include <QPushButton>

namespace {

using Offer = std::pair<QString, QString>;
using Offers = std::vector<Offer>;

class ObjectFrameTest : public ObjectsFixture {};

// Only the first dot and the first '=' cut the line, so "a=b, c.d" reaches the plug-in whole, and
// ParsedFields items 1 and 2 keep their blanks.
TEST_F(ObjectFrameTest, LinesAreCutIntoObjectMemberAndFields) {
    FakePlugIn* led = addPlugIn("led1", {"TEXT"});
    PlotObj("led1.TEXT=a=b, c.d");
    EXPECT_EQ(led->offered, Offers({{"TEXT", "a=b, c.d"}}));
    EXPECT_EQ(G().ParsedFields.mid(1, 2), QStringList({"a=b", " c.d"}));
    EXPECT_EQ(session().CurObjName.read(), "led1");
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

// A whole-set command counts only as the whole trimmed line; "LOCK X" is taken as an object of
// that name with the default SET member.
TEST_F(ObjectFrameTest, WholeSetCommandsOnlyAsTheWholeLine) {
    PlotObj("UNLOCK");
    ASSERT_FALSE(table().objLock);
    PlotObj(" Lock ");
    EXPECT_TRUE(table().objLock);
    EXPECT_TRUE(reports().isEmpty());
    PlotObj("LOCK X");
    EXPECT_EQ(reports(), QStringList({" Plot Object type LOCK X or function SET not defined"}));
}

// With no member the new object is named "Set". "OList1" is no whole keyword, so it is an unknown
// object and its member V is reported as VISIBLE.
TEST_F(ObjectFrameTest, KeywordsCreateWhateverTheMemberAndOnlyAsWholeKeywords) {
    PlotObj("OBUTTON=5,5");
    ASSERT_EQ(table().ObjCount, 1);
    EXPECT_EQ(entry(1).Name.read(), "Set");
    PlotObj("OList1.V=1");
    EXPECT_EQ(table().ObjCount, 1);
    EXPECT_EQ(reports(), QStringList({" Plot Object OList1 not defined",
                                      " Plot Object type OList1 or function VISIBLE not defined"}));
}

// With pntrVal 12, "I&" becomes I12 for lst only; lst2 is never offered, because names match
// exactly.
TEST_F(ObjectFrameTest, AliasIsTestedBeforeTheCounterIsWrittenIn) {
    FakePlugIn* lst = addPlugIn("lst", {"I12"});
    FakePlugIn* other = addPlugIn("lst2", {"I12"});
    session().pntrVal = 12;
    PlotObj("lst.I&=3");
    EXPECT_EQ(lst->offered, Offers({{"I12", "3"}}));
    EXPECT_TRUE(other->offered.empty());
    EXPECT_TRUE(reports().isEmpty());
    // A short form reaches the plug-in in full, after the member ran on its entry.
    PlotObj("lst.bc=4");
    EXPECT_EQ(lst->offered.back(), Offer("BACK COLOR", "4"));
    EXPECT_TRUE(reports().isEmpty());
    // A member no command and no plug-in takes is reported after it was offered.
    PlotObj("lst.zz=4");
    EXPECT_EQ(lst->offered.back(), Offer("zz", "4"));
    EXPECT_EQ(reports(), QStringList({" Plot Object type lst or function ZZ not defined"}));
}

// Names match in any case. Without a wildcard a star is literal, so "led*" picks nothing, while in
// this table "xled*zz" still picks xled.
TEST_F(ObjectFrameTest, ExactAndWildcardSelection) {
    setObjectActions({{"LED1", ""}, {"led22", ""}, {"xled", ""}});
    struct Case { const char* left; bool wildcard; std::vector<int> chosen; };
    for (const Case& c : {Case{"led*", true, {1, 2}}, Case{"*", true, {1, 2, 3}}, Case{"Led1", true, {1}},
                          Case{"Led1", false, {1}}, Case{"led*", false, {}}, Case{"xled*zz", true, {3}}})
        EXPECT_EQ(selectObjects(c.left, c.wildcard), c.chosen) << c.left;
}

TEST_F(ObjectFrameTest, UnknownObjectIsReportedOnce) {
    PlotObj("x.BC=1");
    EXPECT_EQ(reports(), QStringList({" Plot Object type x or function BACK COLOR not defined"}));
}

// Substitution, here of "(PI)", shows only in the trace.
TEST_F(ObjectFrameTest, TraceListsTheLineAfterSubstitutionWhileTheBoxIsChecked) {
    LogForm().chkPOBJ->setChecked(true);
    ASSERT_TRUE(settings().chkPOBJ());
    EXPECT_EQ(LogForm().chkPOBJ->text(), "POBJ");
    PlotObj("OBUTTON.b(PI)=1,1");
    EXPECT_EQ(logged().first(), "!POBJ OBUTTON.b3.14159265358979=1,1");
    EXPECT_EQ(entry(1).Name.read(), "b(PI)"); // the line itself runs as received
}

TEST_F(ObjectFrameTest, PlugInClassFromALineLoadsNothing) {
    PlotObj("Knob_Obj.k1=10,10");
    EXPECT_EQ(table().ObjCount, 0);
    EXPECT_EQ(reports(), QStringList({"Object Error: Knob_Obj.k1=10,10"}));
}

TEST_F(ObjectFrameTest, InstructionLineReachesTheFrame) {
    feed("!POBJ OBUTTON.go=10,90\r");
    ASSERT_EQ(table().ObjCount, 1) << logged().join('|').toStdString();
    EXPECT_EQ(entry(1).Name.read(), "go");
    feed("!POBJ go.TIP=ready\r");
    QString token = "(OBJ)";
    // After "go.TIP", go is the current object, so the "(OBJ)" token is replaced by its name.
    EXPECT_EQ(replaceData(token, kFalse), "go"); // the current object's named value
}

// A member set directly acts as the line naming it would, at once, on the
// value whole; a text it keeps takes the origin of the work running now, and
// a member nobody takes fails the call instead of being reported.
TEST_F(ObjectFrameTest, AMemberSetDirectlyTakesItsValueWholeAndTheWorksOrigin) {
    PlotObj("OLABEL.l1=10,90");
    const QString title = main().windowTitle();
    // Code is stored without running: "(;)" is written as "(ER)", and with no WorkOriginScope open
    // the kept text has a null origin.
    setObjectMember(1, "Code", "!TITL a(;)!TITL b\r!TITL c");
    EXPECT_EQ(entry(1).Code, (KeptText{"!TITL a(ER)!TITL b\r!TITL c", nullptr}));
    const auto file = std::make_shared<WorkOrigin>("x.plt");
    {
        const WorkOriginScope fileWork(file);
        setObjectMember(1, "Update", "1(CR)!TITL d");
    }
    EXPECT_EQ(entry(1).UpdateText, (KeptText{"1(CR)!TITL d", file}));
    EXPECT_EQ(session().rawdatain.text(), "");
    EXPECT_EQ(main().windowTitle(), title);
    // An unknown member or an out-of-range colour throws RuntimeError rather than adding a report.
    EXPECT_THROW(setObjectMember(1, "Nothing", "1"), RuntimeError);
    EXPECT_THROW(setObjectMember(1, "Back Color", "&H1000000"), RuntimeError);
    EXPECT_TRUE(reports().isEmpty()) << reports().join('|').toStdString();
}

} // namespace
