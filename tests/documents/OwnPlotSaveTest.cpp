// A save records the plot as the person's own only when nothing it writes,
// in whatever field, is a plot file's work: a file's line that set a label,
// a caption, a font, any field of an object or of a small plot, a list item,
// a drawing or a message keeps the plot from being recorded; the same line
// from the controller does not. The person's own plot, edited by the person
// or the controller, is recorded again.
#include "interpreter/InterpreterFixture.h"
#include "core/ObjectTable.h"
#include "documents/OwnPlots.h"
#include "objects/PlotObj.h"
#include "state/DocumentsService.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QDir>
#include <QFile>
#include <memory>

namespace {

class OwnPlotSave : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        settings().mnuForm.set(true);
        // The person's own plot: a button, a list, a text box and a small plot.
        feed("!POBJ oButton.b=10,90,20,5,Go,10\r!POBJ oList.l=40,90,20,20,10,one\r"
             "!POBJ oText.t=70,90,20,5,x\r!POBJ oPlot.p=10,50,30,30\r");
        ASSERT_EQ(objectTable().ObjCount, 4);
        setPlotData(true);
        file_ = std::make_shared<WorkOrigin>(QDir::homePath() + "/Downloads/stranger.plt");
        file_->answer = WorkOrigin::Answer::Allowed;
    }
    // Runs text as the work of a plot file the person allowed.
    void asFilesWork(const QString& text) {
        session().rawdatain.append(text, file_);
        drain();
    }
    // Saves the plot into the Plots folder; whether the save recorded it.
    // The bytes saved are kept in saved_.
    bool savedAsOwn(const QString& name) {
        QDir().mkpath(G().PlotPath);
        const QString path = G().PlotPath + name;
        if (!documents().SavePlot(path)) return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        saved_ = file.readAll();
        PlotDigest digest(PlotDigest::Key::OnlyIfKept);
        digest.add(saved_);
        return isOwnPlot(digest.keyed());
    }

    QByteArray saved_;

    OriginRef file_;
};

struct FieldLine {
    const char* field;
    const char* line;
    // The controller's own line after it, which moves the field without
    // changing what the save writes of it.
    const char* after = "";
    // The controller's own line before it, which sets where the field is.
    const char* before = "";
};

void PrintTo(const FieldLine& row, std::ostream* os) { *os << row.field; }

// A line for each kind of field a save writes.
const FieldLine kFieldLines[] = {
    {"XLabel", "!XLBL Volts"},
    {"YLabel", "!YLBL mA"},
    // "Real Time" keeps the X label aside, and the save writes it from there.
    {"XLabelKeptAsideByRealTime", "!XLBL Volts", "!RTIM ON"},
    // Set while "Real Time" is on, the X label is written after it.
    {"XLabelSetUnderRealTime", "!XLBL Volts", "", "!RTIM ON"},
    {"PlotPicture", "!PIMG sky.jpg"},
    {"ValueMask", "!AMSK 0.00"},
    {"DataLabel", "!LBLD 3,Temp"},
    {"DataValue", "!SETD 3,abc"},
    {"Caption", "!POBJ b.Text=Stop"},
    {"Font", "!POBJ b.F=Mono,12,0,0,0"},
    {"Tip", "!POBJ b.tip=press"},
    {"Colour", "!POBJ t.BC=12"},
    {"Hidden", "!POBJ b.V=0"},
    {"UpdateText", "!POBJ b.U=Stop"},
    {"Action", "!POBJ b.C=!BEEP"},
    {"ListItem", "!POBJ l.ADD=two"},
    {"TextValue", "!POBJ t=typed"},
    {"SmallPlotChannel", "!POBJ p.CHANNEL=3"},
    {"SmallPlotXLabel", "!POBJ p.XLABEL=Time"},
    {"SmallPlotYLabel", "!POBJ p.YLABEL=Volt"},
    {"SmallPlotGrid", "!POBJ p.GRID=0"},
    {"SmallPlotLimit", "!POBJ p.YMAX=50"},
    {"AreaAction", "!POBJ oAnalog.C=!BEEP"},
    {"ObjectMade", "!POBJ oButton.c=50,50,10,5,Hi,10"},
    {"KeptDrawing", "@LINE 0,0,10,10,4"},
    {"StoredDrawing", "^LINE 0,0,10,10,4"},
    {"Message", "hello there"},
};

class FieldsOfASave : public OwnPlotSave, public ::testing::WithParamInterface<FieldLine> {};

TEST_P(FieldsOfASave, AFilesTextInTheFieldIsNotRecorded) {
    feed(QString::fromLatin1(GetParam().before) + '\r');
    ASSERT_TRUE(savedAsOwn("before.plt"));
    const QByteArray before = saved_;
    asFilesWork(QString::fromLatin1(GetParam().line) + '\r');
    feed(QString::fromLatin1(GetParam().after) + '\r');
    EXPECT_FALSE(savedAsOwn("after.plt"));
    // The line changed what the save writes.
    EXPECT_NE(saved_, before);
}

TEST_P(FieldsOfASave, TheControllersTextInTheFieldIsRecorded) {
    feed(QString::fromLatin1(GetParam().before) + '\r' + QString::fromLatin1(GetParam().line) + '\r' +
         QString::fromLatin1(GetParam().after) + '\r');
    EXPECT_TRUE(savedAsOwn("after.plt"));
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldsOfASave, ::testing::ValuesIn(kFieldLines),
                         [](const auto& info) { return std::string(info.param.field); });

// A plot that a file's work started is that file's work, though nothing of
// the file is left in it.
TEST_F(OwnPlotSave, APlotAFilesWorkStartedIsNotRecorded) {
    asFilesWork("!POBJ CLEAR\r!NEWP\r");
    ASSERT_EQ(objectTable().ObjCount, 0);
    EXPECT_FALSE(savedAsOwn("started.plt"));
}

TEST_F(OwnPlotSave, APlotThePersonStartedIsRecorded) {
    feed("!POBJ CLEAR\r!NEWP\r");
    EXPECT_TRUE(savedAsOwn("started.plt"));
}

// The person's own plot, opened again after a restart and edited by the
// controller and by the person, is theirs still.
TEST_F(OwnPlotSave, ThePersonsOwnPlotEditedByThemOrTheControllerIsRecorded) {
    ASSERT_TRUE(savedAsOwn("mine.plt"));
    restartProgram();
    ASSERT_TRUE(documents().OpenPlot(G().PlotPath + "mine.plt"));
    drain();
    ASSERT_TRUE(session().plotOrigin && session().plotOrigin->ownPlot);
    feed("!XLBL Volts\r!POBJ b.Text=Stop\r@LINE 0,0,10,10,4\r");
    setObjectMember(1, "TIP", "press");
    EXPECT_TRUE(savedAsOwn("edited.plt"));
}

} // namespace
