// A plot file whose lines the interpreter takes as several: each piece runs
// only as far as a plot file's own lines may, also while a controller is
// linked and sending.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/PlotState.h"
#include "interpreter/Instructions.h"
#include "interpreter/ProcessData.h"
#include "links/Gateway.h"
#include "state/DocumentsService.h"
#include "state/QueueText.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/frmLog.h"
#include "windows/frmMsgs.h"
#include <QFile>

namespace {

using testsupport::waitFor;

class PlotFilePiecesTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        // A wait would hold every line behind it; here it is only counted.
        registerInstruction("WAIT", [this](const Instruction&) { ++waits_; });
    }
    static QString fixture(const QString& name) {
        return QStringLiteral(VZ_SOURCE_DIR) + "/tests/fixtures/plotfiles/" + name;
    }
    static QStringList notRun() { return LogForm().entries().filter("not run"); }
    static void workOff() {
        while (firstLineEnd(session().rawdatain.view()) >= 0) ProcessData();
    }
    int waits_ = 0;
};

// A settings line carried on by "(;)" or a TAB into an instruction that is
// no setting runs the setting alone: the controller's lines that follow are
// not held and its text stays text.
TEST_F(PlotFilePiecesTest, ASettingsLineCarriedOnRunsTheSettingAlone) {
    const struct {
        const char* file;
        const char* notRun;
    } cases[] = {{"carried-on-wait.plt", "!WAIT 20"}, {"carried-on-binary.plt", "!USEB ON"}};
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        LogForm().lstLog->clear();
        ASSERT_TRUE(documents().OpenPlot(fixture(c.file)));
        EXPECT_EQ(Plot().TMax.toNumber(), 30);
        const QString text = QString("text after ") + c.file;
        ASSERT_TRUE(gateway.send(text.toUtf8() + "\r"));
        EXPECT_TRUE(waitFor([&] { return testsupport::textsOf(MsgsForm().entries()).join('\n').contains(text); }))
            << testsupport::textsOf(MsgsForm().entries()).join('\n').toStdString();
        EXPECT_EQ(waits_, 0);
        EXPECT_FALSE(settings().mnuUseBinary());
        ASSERT_EQ(notRun().size(), 1) << LogForm().entries().join('\n').toStdString();
        EXPECT_TRUE(notRun()[0].endsWith(QString("the first: ") + c.notRun)) << notRun()[0].toStdString();
    }
    main().mnuConnect_Click();
}

// A line split further by the substitution ("(CR)", or a value holding a
// line break) runs its later pieces only as the file's own lines may; an
// action the file stored splits as always when it runs afterwards.
TEST_F(PlotFilePiecesTest, PiecesTheSubstitutionSplitsOffAreJudgedAsTheFilesOwn) {
    holdTimers();
    const QString file = testsupport::homeDir() + "/pieces.plt";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"Ver 1.0\"\r\n\"!TMAX 30(CR)!WAIT 20\r\n'a note(CR)!USEB ON\r\n"
            "!POBJ oButton.b1=10.,80.,30.,5.,Go,10\r\n!POBJ b1.C=!AMAX 7(CR)!AMIN 2\"\r\n"
            "STARTDATA:\r\n46000\r\n0\r\n\r\n");
    f.close();
    ASSERT_TRUE(documents().OpenPlot(file));
    workOff();
    EXPECT_EQ(Plot().TMax.toNumber(), 30);
    EXPECT_EQ(waits_, 0);
    EXPECT_FALSE(settings().mnuUseBinary());
    const QString listed = notRun().join('\n');
    EXPECT_TRUE(listed.contains("the first: !WAIT 20") && listed.contains("the first: !USEB ON")) << listed.toStdString();

    run("!POBJ b1.RUN");
    workOff();
    EXPECT_EQ(Plot().AMax.toNumber(), 7);
    EXPECT_EQ(Plot().AMin.toNumber(), 2);
}

} // namespace
