// The documents room reads its choices from the settings, so logs, saved
// settings and snapshots work with no window built at all.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "windows/Forms.h"
#include "core/Globals.h"
#include "documents/DataLog.h"
#include "documents/SavedSettings.h"
#include "documents/Snapshot.h"
#include "state/Session.h"
#include "state/Settings.h"
#include <QDir>
#include <QFile>

// start() is never called here, so the data and snapshot folders are pointed into the test home
// and created by hand.
class WithoutWindowsTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        G().DataPath = testsupport::homeDir() + "/Data/";
        G().SnapPath = testsupport::homeDir() + "/Snapshots/";
        QDir().mkpath(G().DataPath);
        QDir().mkpath(G().SnapPath);
    }
    void TearDown() override {
        // Checked at teardown, so that any step in a test that built the main or options window
        // fails that test.
        EXPECT_FALSE(isMainFormLoaded());
        EXPECT_FALSE(isOptionsFormLoaded());
        ProgramFixture::TearDown();
    }
};

TEST_F(WithoutWindowsTest, DataLogFollowsTheSettings) {
    settings().mnuTimeStamp.set(false);
    settings().txtDatFileName.set("run.txt");
    // This line is dropped because saving data is still off; the file holds only "1,2" followed by
    // CR LF.
    WriteDataLog("0,1"); // "Save Data to File" is off
    settings().mnuSavDat.set(true);
    WriteDataLog("1,2");
    CloseDatFile();
    QFile f(G().DataPath + "run.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "1,2\r\n");
}

TEST_F(WithoutWindowsTest, SavedChannelSettingsComeBack) {
    settings().txtAinSpan[3]->set("2.5");
    settings().PicColorAnalog[3]->set(255);
    saveConfig("A");
    settings().txtAinSpan[3]->set("1");
    settings().PicColorAnalog[3]->set(0);
    // Restoring config "A" brings back both values changed after the save.
    getCOnfig("A");
    EXPECT_EQ((*settings().txtAinSpan[3])(), "2.5");
    EXPECT_EQ((*settings().PicColorAnalog[3])(), 255);
    EXPECT_TRUE(session().rawdatain.text().startsWith("!AMAX 250\r\n"));
}

TEST_F(WithoutWindowsTest, EntireFormSnapshotWithoutAWindowWritesNothing) {
    settings().mnuForm.set(true);
    settings().chkAppendDT.set(false);
    // Without a window, an entire-form snapshot fails and leaves no file behind.
    EXPECT_FALSE(snapshot("s", nullptr));
    EXPECT_FALSE(QFile::exists(G().SnapPath + "s.jpg"));
}
