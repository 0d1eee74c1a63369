// A field of a saved plot reopens as the same field, whatever it holds: a
// "(CR)" or a "(;)" held in any kind of field does not split the line that
// reads it back, nor does running that line work it out, and the words the
// save stores a TAB, a "(;)", a comma or a line break as, held in the field
// itself, come back as those words.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "core/PlotState.h"
#include "objects/PlotObj.h"
#include "objects/PlugInStubs.h"
#include "objects_runtime/ControlReadBack.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/POCXFactory.h"
#include "objects_runtime/PlugInControls.h"
#include "state/DocumentsService.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/frmLog.h"
#include <QDir>
#include <QWidget>
#include <vector>

namespace {

// A plug-in that keeps what it is given (the rest of its creation line, its
// one property, its data) and answers it when the plot is saved.
class KeepingPlugIn : public QWidget, public PlugInStubs {
    Q_OBJECT
    Q_INTERFACES(POCXControl)
public:
    using QWidget::QWidget;
    QString layout, note, data;

    void init(std::int16_t, const QString& text) override { layout = text.section(u',', 4); }
    std::int16_t setcontrolprop(const QString& name, const QString& value) override {
        if (name == "Note") note = value;
        else if (name == "Load") data = value;
        else return 0;
        return -1;
    }
    QString getInitString() override { return layout; }
    std::int16_t GetControlPropInit(std::int16_t) override { return -1; }
    QString GetControlPropName(std::int16_t) override { return "Note"; }
    QString getcontrolprop(const QString&) override { return note; }
    QString GetSaveData() override { return data; }
};

class KeepingFactory : public POCXFactory {
public:
    void setHost(POCXHost*) override {}
    QWidget* create(const QString&, QWidget* parent) override { return new KeepingPlugIn(parent); }
};

int indexOf(const QString& name) {
    const ObjectTableState& t = objectTable();
    for (int i = 1; i <= t.ObjCount; ++i)
        if (t.ObjTable[std::size_t(i)].Name.withOrigin().value == name) return i;
    return 0;
}
ObjRec& object(const QString& name) { return objectAt(indexOf(name)); }
ControlReading shown(const QString& name) { return readControl(object(name).Ctl.data()); }
// A text of the plug-in, or, where there is none, one that no field holds.
QString& plugInText(QString KeepingPlugIn::*text) {
    static QString none;
    none = QStringLiteral("no plug-in");
    auto* kept = dynamic_cast<KeepingPlugIn*>(object("k").Ctl.data());
    return kept ? kept->*text : none;
}

struct FieldRow {
    const char* kind;
    void (*hold)(const QString& text); // puts the text into the field
    QString (*read)();                 // the field once the plot is reopened
    // An action or update text keeps a "(;)" as its own line break "(ER)",
    // which it holds for a line break alone.
    bool holdsSeparator = true;
    // A TAB comes back as a blank.
    bool tabAsBlank = false;
    // Holds line breaks, saved as "(ER)".
    bool lineBreaks = false;
};

// Gives an object a text as a person may type it, past what the reading of
// a line takes as quotes, fields or a mark: its control shows the text and
// its value is it.
void giveText(const char* name, const QString& text) {
    setControlText(object(name).Ctl, text);
    object(name).Value = text;
}

const FieldRow kFields[] = {
    {"ButtonCaption", [](const QString& t) { giveText("b", t); }, [] { return shown("b").caption; }},
    {"CheckCaption", [](const QString& t) { giveText("c", t); }, [] { return shown("c").caption; }},
    {"TextBox", [](const QString& t) { giveText("t", t); }, [] { return object("t").Value.withOrigin().value.toText(); }},
    {"Label", [](const QString& t) { giveText("lb", t); }, [] { return object("lb").Value.withOrigin().value.toText(); }},
    {"Banner", [](const QString& t) { object("bn").Value = t; },
     [] { return object("bn").Value.withOrigin().value.toText(); }},
    {"StaticText", [](const QString& t) { giveText("st", t); }, [] { return shown("st").caption; }, true, true},
    {"ListItem", [](const QString& t) { addControlItem(object("l").Ctl, t); }, [] { return shown("l").items.value(1); },
     true, true},
    {"DropItem", [](const QString& t) { addControlItem(object("d").Ctl, t); }, [] { return shown("d").items.value(1); },
     true, true},
    {"Tip", [](const QString& t) { setControlTip(object("b").Ctl, t); }, [] { return shown("b").toolTip; }, true, true,
     true},
    {"FontName",
     [](const QString& t) {
         QFont face = controlFont(object("b").Ctl);
         face.setFamily(t);
         setControlFontFace(object("b").Ctl, face);
     },
     [] { return shown("b").fontName; }},
    {"SmallPlotChannel", [](const QString& t) { object("p").Extra = t; }, [] { return object("p").Extra; }},
    {"SmallPlotGrid", [](const QString& t) { object("p").Parm2 = t; }, [] { return object("p").Parm2.toText(); }},
    {"SmallPlotRedraw", [](const QString& t) { object("p").Parm3 = t; }, [] { return object("p").Parm3.toText(); }},
    {"SmallPlotXLabel", [](const QString& t) { object("p").Parm5 = t; }, [] { return object("p").Parm5.toText(); }},
    {"SmallPlotYLabel", [](const QString& t) { object("p").Parm6 = t; }, [] { return object("p").Parm6.toText(); }},
    {"BannerSpeed", [](const QString& t) { object("bn").Parm2 = t; }, [] { return object("bn").Parm2.toText(); }},
    {"UpdateText", [](const QString& t) { setObjectMember(indexOf("b"), "UPDATE", t); },
     [] { return object("b").UpdateText.text; }, false, true},
    {"Action", [](const QString& t) { setObjectMember(indexOf("b"), "CODE", t); }, [] { return object("b").Code.text; },
     false, true},
    {"AreaAction", [](const QString& t) { G().oAnalogCode = {t}; }, [] { return G().oAnalogCode.text; }, false, true},
    {"XLabel", [](const QString& t) { Plot().Tunits = t; }, [] { return Plot().Tunits.withOrigin().value.trimmed(); }},
    {"YLabel", [](const QString& t) { Plot().Aunits = t; }, [] { return Plot().Aunits.withOrigin().value.trimmed(); }},
    {"ValueMask", [](const QString& t) { session().analogMask = t; },
     [] { return session().analogMask.withOrigin().value; }},
    {"DataLabel", [](const QString& t) { G().DataLabel[1] = t; }, [] { return G().DataLabel[1].withOrigin().value; }},
    {"DataValue", [](const QString& t) { G().DataVal[1] = Value(t); },
     [] { return G().DataVal[1].withOrigin().value.toText(); }},
    {"PlugInLayout", [](const QString& t) { plugInText(&KeepingPlugIn::layout) = t; },
     [] { return plugInText(&KeepingPlugIn::layout); }, true, false, true},
    {"PlugInProperty", [](const QString& t) { plugInText(&KeepingPlugIn::note) = t; },
     [] { return plugInText(&KeepingPlugIn::note); }, true, false, true},
    {"PlugInData", [](const QString& t) { plugInText(&KeepingPlugIn::data) = t; },
     [] { return plugInText(&KeepingPlugIn::data); }, true, false, true},
};

// What the save writes in a form of its own, alone and together: a line
// break, a "(;)", the words it stores a TAB, a "(;)", a comma and a line
// break as, the marks that keep a line as written, doubled brackets, quotes
// and commas.
struct HeldText {
    const char* name;
    const char* text;
};

const HeldText kTexts[] = {
    {"LineBreak", "a(CR)!BEEP b"},
    {"Separator", "a(;)!BEEP b"},
    {"StoredWords", "FORP lit(TAB)x and (SEP) y"},
    {"LineBreakWord", "a (ER)b(ER)"},
    {"CommaWord", "(COMMA)x"},
    {"Brackets", "((x)) (( ( (;"},
    {"Tab", "a\tb"},
    {"LineEnds", "a\r\nb\r\n(ER)"},
    {"Quotes", "\"say \"hi\"\""},
    {"Commas", "a, b,c"},
    {"Marks", "x(CR)'!RAW!2(CR)'!RAW!"},
    // A number with more after it, which a field that takes a number reads
    // as the number alone.
    {"NumberAndComma", "3,5"},
    {"NumberAndText", "9;x"},
    {"NumberAndBracket", "7(x"},
    {"All", "\"(TAB)\t,((SEP)(;)(COMMA)(CR)(((SEP)\"(ER)(CR)'!RAW!2"},
};

struct HeldCase {
    FieldRow field;
    HeldText held;
    QString text() const { return QString::fromUtf8(held.text); }
    // The field as it reads back.
    QString kept() const { return field.tabAsBlank ? text().replace(u'\t', u' ') : text(); }
};

std::vector<HeldCase> heldCases() {
    std::vector<HeldCase> cases;
    for (const HeldText& held : kTexts) {
        const QString text = QString::fromUtf8(held.text);
        for (const FieldRow& row : kFields) {
            if (!row.holdsSeparator && (text.contains("(;)") || text.contains("(ER)"))) continue;
            if (!row.lineBreaks && text.contains(u'\r')) continue;
            cases.push_back({row, held});
        }
    }
    return cases;
}

class SavedFields : public ProgramFixture, public ::testing::WithParamInterface<HeldCase> {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        addPlugInFactory("KNOB", &factory_);
        start();
        holdTimers();
        settings().mnuForm.set(true);
        for (const char* line :
             {"oButton.b=10,90,20,5,Go,10", "oCheck.c=40,90,20,5,On,0", "oText.t=70,90,20,5,x", "oLabel.lb=10,70,20,5,y",
              "oBanner.bn=40,70,20,5,z", "oSText.st=70,70,20,5,w", "oList.l=10,50,20,20,10,one",
              "oDrop.d=40,50,20,5,10,one", "oPlot.p=70,50,20,20", "Knob_Obj.k=10,30,10,10"})
            PlotObj(line);
        ASSERT_EQ(objectTable().ObjCount, 10);
    }
    void TearDown() override {
        ProgramFixture::TearDown();
        forgetPlugIns();
    }
    KeepingFactory factory_;
};

TEST_P(SavedFields, AFieldReopensAsItself) {
    const FieldRow& field = GetParam().field;
    const QString held = GetParam().text();
    field.hold(held);
    ASSERT_EQ(field.read().toStdString(), held.toStdString());
    const QString file = testsupport::homeDir() + "/fields.plt";
    ASSERT_TRUE(documents().SavePlot(file));

    ProgramFixture::TearDown();
    ProgramFixture::SetUp();
    start(file);
    holdTimers();
    main().Timer5_Timer();
    EXPECT_EQ(field.read().toStdString(), GetParam().kept().toStdString());
    EXPECT_FALSE(LogForm().entries().join('|').contains("BEEP")) << LogForm().entries().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, SavedFields, ::testing::ValuesIn(heldCases()), [](const auto& info) {
    return std::string(info.param.field.kind) + info.param.held.name;
});

} // namespace

#include "SavedFieldsTest.moc"
