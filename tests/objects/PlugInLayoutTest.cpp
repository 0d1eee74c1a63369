// A plug-in object written into the object block: its creation arguments,
// the properties it asks to be written and, in a plot file, its own data.
#include "ObjectsFixture.h"
#include "documents/ObjectBlock.h"
#include "documents/PlotFileGather.h"
#include <gtest/gtest.h>

namespace {
class DialPlugIn : public FakePlugIn {
public:
    // Reports 2, yet the expected layout holds Scale, a name only index 2 gives, so names are
    // asked for from index 0 up to this number inclusive.
    std::int16_t GetControlPropNumber() override { return 2; }
    QString GetControlPropName(std::int16_t n) override { return QStringList{"Needle", "Face", "Scale"}.value(n); }
    // Face, at index 1, answers 0 and stays out of the layout; Needle and Scale answer -1 and are
    // written with their values.
    std::int16_t GetControlPropInit(std::int16_t n) override { return n == 1 ? 0 : -1; }
    QString getcontrolprop(const QString& name) override { return name == "Needle" ? "3" : "0-10"; }
    QString getInitString() override { return "red"; }
    QString GetSaveData() override { return "42"; }
};
} // namespace

using PlugInLayoutTest = ObjectsFixture;

TEST_F(PlugInLayoutTest, PlugInLinesComeFromThePlugInItself) {
    auto* dial = new DialPlugIn;
    dial->setParent(&main());
    ObjRec& r = objectAt(++table().ObjCount);
    r.Name = "k1";
    r.OType = "POCX:KNOB_OBJ";
    r.Ctl = dial;
    r.Left = 10;
    r.Top = 20;
    r.Width = 12;
    r.Height = 12;

    // The record's Top of 20 is expected as 80, the figure a creation line such as
    // Knob_Obj.k1=10,80 carries, and the OType loses its POCX: prefix.
    const QString layout = BuildObj(gatherObjectBlock(false), false).text;
    EXPECT_TRUE(layout.contains("!POBJ KNOB_OBJ.k1=10.,80.,12.,12.,red\r\n!POBJ k1.Needle=3\r\n!POBJ k1.Scale=0-10\r\n"))
        << layout.toStdString();
    EXPECT_FALSE(layout.contains("Face"));
    EXPECT_FALSE(layout.contains("!O k1.Load"));
    // Only gathering for a plot file adds the GetSaveData answer, as a Load member.
    EXPECT_TRUE(BuildObj(gatherObjectBlock(true), true).text.contains("!O k1.Load=42\r\n"));
}
