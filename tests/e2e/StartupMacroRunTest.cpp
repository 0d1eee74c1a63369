#include "RunningProgram.h"
#include "TestSupport.h"
#include "platform/SettingsStore.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using e2e::dataLog;
using e2e::documentsPath;
using e2e::writeMacro;

// Stores a start-up macro of the documents folder that logs its two
// parameters into params.txt, with the parameters given.
void storeStartupMacro(const QString& params) {
    QDir().mkpath(documentsPath("Macros"));
    const QString macro = documentsPath("Macros/logparams.zmc");
    writeMacro(macro, "!NAMD params.txt\n"
                      "!LOGD params %m0 and %m1\n"
                      "ENDMAC\n");
    saveSetting(appSettingsName(), "Settings", "startupmac2", macro);
    saveSetting(appSettingsName(), "Settings", "startupparams", params);
}

// The stored start-up macro, a macro of the documents folder, runs with its
// stored parameters when the controller asks for it over the link.
TEST(StartupMacroRun, GatewaysMacsRunsTheStoredStartUpMacroWithItsParameters) {
    storeStartupMacro("5,6");

    e2e::LinkedProgram program("");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    EXPECT_TRUE(dataLog("params.txt").isEmpty()); // the command line's macro ran at the start, not this one
    peer->write("!MACS\r");
    peer->flush();
    EXPECT_TRUE(testsupport::waitFor([] { return dataLog("params.txt").contains("params 5 and 6"); }))
        << dataLog("params.txt").toStdString();
}

// Stored parameters that end in "(;)": the call of the start-up macro ends
// with them instead of carrying on into the next line that comes, so the
// macro runs at once, at load and when the controller asks for it, and the
// controller's next line runs as sent.
TEST(StartupMacroRun, ParametersEndingInACarryOnLeaveTheNextLineAlone) {
    storeStartupMacro("5,6(;)");
    {
        e2e::RunningProgram program({});
        ASSERT_TRUE(program.started());
        EXPECT_TRUE(testsupport::waitFor([] { return dataLog("params.txt").contains("params 5 and 6"); }))
            << "at load: " << dataLog("params.txt").toStdString();
    }
    QFile::remove(documentsPath("Data/params.txt"));

    e2e::LinkedProgram program("");
    QTcpSocket* peer = program.accept();
    ASSERT_NE(peer, nullptr) << "the program did not connect";
    peer->write("!MACS\r");
    peer->flush();
    EXPECT_TRUE(testsupport::waitFor([] { return dataLog("params.txt").contains("params 5 and 6"); }))
        << "asked by the controller: " << dataLog("params.txt").toStdString();
    peer->write("!LOGD after\r");
    peer->flush();
    EXPECT_TRUE(testsupport::waitFor([] { return dataLog("params.txt").contains("after"); }));
    // Each logged line after its time stamp.
    QStringList logged;
    for (const QString& line : dataLog("params.txt").split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts))
        logged << line.section(", ", 1);
    EXPECT_EQ(logged, QStringList({"params 5 and 6", "after"}));
}

// The guide and the release notes lie beside the program.
TEST(ShippedFiles, GuideAndReleaseNotesLieBesideTheProgram) {
    const QDir program = QFileInfo(VZ_EXE).dir();
    EXPECT_TRUE(QFileInfo(program.filePath("ombrix.htm")).isFile());
    EXPECT_TRUE(QFileInfo(program.filePath("xcp_dist_notes.htm")).isFile());
}

} // namespace
