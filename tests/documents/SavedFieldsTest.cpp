// A field of a saved plot reopens as the same field: a "(CR)" or a "(;)"
// held in any kind of field does not split the line that reads it back, nor
// does running that line work it out.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "core/PlotState.h"
#include "objects/PlotObj.h"
#include "objects_runtime/ControlReadBack.h"
#include "objects_runtime/ObjectControls.h"
#include "state/DocumentsService.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/frmLog.h"
#include <QDir>
#include <vector>

namespace {

int indexOf(const QString& name) {
    const ObjectTableState& t = objectTable();
    for (int i = 1; i <= t.ObjCount; ++i)
        if (t.ObjTable[std::size_t(i)].Name.withOrigin().value == name) return i;
    return 0;
}
ObjRec& object(const QString& name) { return objectAt(indexOf(name)); }
ControlReading shown(const QString& name) { return readControl(object(name).Ctl.data()); }

struct FieldRow {
    const char* kind;
    void (*hold)(const QString& text); // puts the text into the field
    QString (*read)();                 // the field once the plot is reopened
    // An action or update text keeps a "(;)" as its own line break "(ER)".
    bool holdsSeparator = true;
};

const FieldRow kFields[] = {
    {"ButtonCaption", [](const QString& t) { setObjectMember(indexOf("b"), "TEXT", t); },
     [] { return shown("b").caption; }},
    {"CheckCaption", [](const QString& t) { setObjectMember(indexOf("c"), "TEXT", t); },
     [] { return shown("c").caption; }},
    {"TextBox", [](const QString& t) { setObjectMember(indexOf("t"), "TEXT", t); },
     [] { return object("t").Value.withOrigin().value.toText(); }},
    {"Label", [](const QString& t) { setObjectMember(indexOf("lb"), "TEXT", t); },
     [] { return object("lb").Value.withOrigin().value.toText(); }},
    {"Banner", [](const QString& t) { setObjectMember(indexOf("bn"), "TEXT", t); },
     [] { return object("bn").Value.withOrigin().value.toText(); }},
    {"StaticText", [](const QString& t) { setObjectMember(indexOf("st"), "TEXT", t); },
     [] { return shown("st").caption; }},
    {"ListItem", [](const QString& t) { setObjectMember(indexOf("l"), "ADD", t); },
     [] { return shown("l").items.value(1); }},
    {"DropItem", [](const QString& t) { setObjectMember(indexOf("d"), "ADD", t); },
     [] { return shown("d").items.value(1); }},
    {"Tip", [](const QString& t) { setControlTip(object("b").Ctl, t); }, [] { return shown("b").toolTip; }},
    {"FontName", [](const QString& t) { setObjectMember(indexOf("b"), "FONT", t + ",10,0,0,0"); },
     [] { return shown("b").fontName; }},
    {"SmallPlotChannel", [](const QString& t) { object("p").Extra = t; }, [] { return object("p").Extra; }},
    {"SmallPlotGrid", [](const QString& t) { object("p").Parm2 = t; }, [] { return object("p").Parm2.toText(); }},
    {"SmallPlotRedraw", [](const QString& t) { object("p").Parm3 = t; }, [] { return object("p").Parm3.toText(); }},
    {"SmallPlotXLabel", [](const QString& t) { setObjectMember(indexOf("p"), "XLABEL", t); },
     [] { return object("p").Parm5.toText(); }},
    {"SmallPlotYLabel", [](const QString& t) { setObjectMember(indexOf("p"), "YLABEL", t); },
     [] { return object("p").Parm6.toText(); }},
    {"BannerSpeed", [](const QString& t) { object("bn").Parm2 = t; }, [] { return object("bn").Parm2.toText(); }},
    {"UpdateText", [](const QString& t) { setObjectMember(indexOf("b"), "UPDATE", t); },
     [] { return object("b").UpdateText.text; }, false},
    {"Action", [](const QString& t) { setObjectMember(indexOf("b"), "CODE", t); }, [] { return object("b").Code.text; },
     false},
    {"AreaAction", [](const QString& t) { G().oAnalogCode = {t}; }, [] { return G().oAnalogCode.text; }, false},
    {"XLabel", [](const QString& t) { Plot().Tunits = t; }, [] { return Plot().Tunits.withOrigin().value.trimmed(); }},
    {"YLabel", [](const QString& t) { Plot().Aunits = t; }, [] { return Plot().Aunits.withOrigin().value.trimmed(); }},
    {"ValueMask", [](const QString& t) { session().analogMask = t; },
     [] { return session().analogMask.withOrigin().value; }},
    {"DataLabel", [](const QString& t) { G().DataLabel[1] = t; }, [] { return G().DataLabel[1].withOrigin().value; }},
    {"DataValue", [](const QString& t) { G().DataVal[1] = Value(t); },
     [] { return G().DataVal[1].withOrigin().value.toText(); }},
};

struct HeldCase {
    FieldRow field;
    const char* mark;
    QString held() const { return "a" + QString::fromLatin1(mark) + "!BEEP b"; }
};

std::vector<HeldCase> heldCases() {
    std::vector<HeldCase> cases;
    for (const char* mark : {"(CR)", "(;)"})
        for (const FieldRow& row : kFields)
            if (row.holdsSeparator || QLatin1String(mark) != QLatin1String("(;)")) cases.push_back({row, mark});
    return cases;
}

class SavedFields : public ProgramFixture, public ::testing::WithParamInterface<HeldCase> {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
        settings().mnuForm.set(true);
        for (const char* line :
             {"oButton.b=10,90,20,5,Go,10", "oCheck.c=40,90,20,5,On,0", "oText.t=70,90,20,5,x", "oLabel.lb=10,70,20,5,y",
              "oBanner.bn=40,70,20,5,z", "oSText.st=70,70,20,5,w", "oList.l=10,50,20,20,10,one",
              "oDrop.d=40,50,20,5,10,one", "oPlot.p=70,50,20,20"})
            PlotObj(line);
        ASSERT_EQ(objectTable().ObjCount, 9);
    }
};

TEST_P(SavedFields, AFieldHoldingALineMarkReopensAsItself) {
    const FieldRow& field = GetParam().field;
    const QString held = GetParam().held();
    field.hold(held);
    ASSERT_EQ(field.read().toStdString(), held.toStdString());
    const QString file = testsupport::homeDir() + "/fields.plt";
    ASSERT_TRUE(documents().SavePlot(file));

    ProgramFixture::TearDown();
    ProgramFixture::SetUp();
    start(file);
    holdTimers();
    main().Timer5_Timer();
    EXPECT_EQ(field.read().toStdString(), held.toStdString());
    EXPECT_FALSE(LogForm().entries().join('|').contains("BEEP")) << LogForm().entries().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, SavedFields, ::testing::ValuesIn(heldCases()), [](const auto& info) {
    return std::string(info.param.field.kind) + (info.param.mark[1] == ';' ? "Separator" : "LineBreak");
});

} // namespace
