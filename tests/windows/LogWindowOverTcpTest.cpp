// The program started as its start procedure does, linked over TCP to a
// gateway on 127.0.0.1: what the controller sends is dumped into the log
// window, and a line typed there in Terminal Mode reaches the controller.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "links/Gateway.h"
#include "macro/MacroRunner.h"
#include "windows/frmLog.h"
#include <QAction>
#include <QTest>

namespace {

using testsupport::waitFor;

using LogWindowOverTcp = ProgramFixture;

TEST_F(LogWindowOverTcp, DumpOfWhatTheGatewaySentThenATypedLineGoesBack) {
    start();
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    frmLog& log = LogForm();
    log.show();

    ASSERT_TRUE(gateway.send("!PLOT ON\r1.5\r%0101\r!DUMP\r"));
    ASSERT_TRUE(waitFor([&] { return log.entries().endsWith("-------------------------------"); }))
        << log.entries().join('|').toStdString();
    const QStringList listed = log.entries();
    EXPECT_EQ(listed.mid(listed.size() - 4),
              (QStringList{"AINVAL0 = 1.5", "Digital (DIN) = 0101", "------------ Objects -----------",
                           "-------------------------------"}));

    log.optmicro->click();
    QTest::keyClicks(log.txtImmediate, "hello");
    QTest::keyClick(log.txtImmediate, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return gateway.received().endsWith("hello\r"); }))
        << gateway.received().toStdString();
    EXPECT_TRUE(log.txtImmediate->toPlainText().isEmpty());
    QTest::keyClick(log.txtImmediate, Qt::Key_Return); // an empty line is a lone carriage return
    EXPECT_TRUE(waitFor([&] { return gateway.received().endsWith("hello\r\r"); }))
        << gateway.received().toStdString();
    main().mnuConnect_Click();
}

// Emptying the queue while the controller is in the middle of a line drops
// the rest of that line too: alone it would read as a value of its own.
TEST_F(LogWindowOverTcp, EmptyingTheQueueMidLineDropsTheRestOfThatLine) {
    const struct {
        const char* how;
        bool terminal; // the line starts in Terminal Mode, Plot Mode empties the queue
    } cases[] = {{"Plot Mode chosen", true}, {"start-up macro run", false}};
    start();
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    frmLog& log = LogForm();
    log.show();
    ASSERT_TRUE(gateway.send("!PLOT ON\r"));
    ASSERT_TRUE(waitFor([&] { return session().rawdatain.isEmpty() && main().mnuPlotData->isChecked(); }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        log.lstLog->clear();
        if (c.terminal) log.optmicro->click();
        ASSERT_TRUE(gateway.send("12.5,3"));
        ASSERT_TRUE(waitFor([&] { return session().rawdatain.indexOf(u"12.5,3") >= 0; }));
        if (c.terminal) log.optPlot->click();
        else runStartupMacro();
        ASSERT_TRUE(gateway.send(".7\r!DUMP\r"));
        ASSERT_TRUE(waitFor([&] { return log.entries().endsWith("-------------------------------"); }))
            << log.entries().join('|').toStdString();
        const QString listed = log.entries().join('|');
        EXPECT_FALSE(listed.contains("AINVAL0 = ")) << listed.toStdString();
        EXPECT_TRUE(listed.contains("Rest of a line without ASCII 13 dropped, 2 characters")) << listed.toStdString();
    }
    main().mnuConnect_Click();
}

} // namespace
