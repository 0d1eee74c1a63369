#include "ProgramFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "core/ErrorLog.h"
#include "windows/frmLog.h"
#include <QFile>
#include "platform/FileTable.h"

class ErrorLogTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        clock_.set(QDateTime(QDate(2024, 6, 30), QTime(14, 3, 7)));
        start();
        LogForm().lstLog->clear();
    }
    QString lastEntry() { return LogForm().entries().value(LogForm().entries().size() - 1); }
};

TEST_F(ErrorLogTest, ReportsTextWithTimeAndForgetsIt) {
    QString err = "Could not find application";
    LogError(err);
    EXPECT_EQ(lastEntry(), ">14:03:07 Could not find application");
    EXPECT_EQ(main().sbStatusBar->panelText(2), "14:03:07 Could not find application");
    EXPECT_TRUE(session().ErrText.isEmpty());
    EXPECT_EQ(session().errLogged, kTrue);
}

TEST_F(ErrorLogTest, ConnectionObjectsAreNotReportedButFilesClose) {
    QFile f(testsupport::homeDir() + "/open.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    FileTable::add(&f);
    session().ErrText = "Object Error:  chkConn=1";
    ErrLog();
    EXPECT_FALSE(f.isOpen());
    EXPECT_TRUE(LogForm().entries().isEmpty());
    EXPECT_EQ(session().ErrText, "Object Error:  chkConn=1");
    EXPECT_EQ(session().errLogged, kFalse);

    session().ErrText = "Object Error:  chkconn=1"; // another case is reported
    ErrLog();
    EXPECT_EQ(lastEntry(), ">14:03:07 Object Error:  chkconn=1");
}

TEST_F(ErrorLogTest, RunTimeErrorIsReportedWithoutTime) {
    EXPECT_FALSE(runStep([] { throw RuntimeError("Division by zero"); }, true));
    EXPECT_EQ(lastEntry(), "Division by zero");
    EXPECT_EQ(main().sbStatusBar->panelText(2), "Division by zero");
    EXPECT_TRUE(session().pendingError.isEmpty());
}
