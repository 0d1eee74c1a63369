// The program started as its start procedure does, linked over TCP to a
// gateway on 127.0.0.1: what the controller sends is dumped into the log
// window, and a line typed there in Terminal Mode reaches the controller.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "links/Gateway.h"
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
    main().mnuConnect_Click();
}

} // namespace
