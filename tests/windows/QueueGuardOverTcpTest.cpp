// The program started as its start procedure does, linked over TCP to a
// gateway on 127.0.0.1, while the queue guard empties a queue that outgrew
// its size with DTR flow control in use and plotting off.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "links/Gateway.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

namespace {

using testsupport::waitFor;

using QueueGuardOverTcp = ProgramFixture;

TEST_F(QueueGuardOverTcp, DiscardMidLineDropsTheRestOfThatLineAndSaysSo) {
    start();
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    frmLog& log = LogForm();
    OptionsForm().txtBuffer->setText("10");
    OptionsForm().chkDTR->setChecked(true);
    ASSERT_FALSE(main().mnuPlotData->isChecked());

    // A line longer than the queue size, still without its line end.
    ASSERT_TRUE(gateway.send("1,2,3,4,5,6,12"));
    ASSERT_TRUE(waitFor([&] { return log.entries().join('|').contains("Queue over size"); }));
    EXPECT_TRUE(main().rawdatain.isEmpty());
    main().mnuPlotData->setChecked(true);
    // The line's tail arrives after the discard; alone it would be plotted
    // as a value of its own.
    ASSERT_TRUE(gateway.send(".5\r!AMAX 99\r"));
    ASSERT_TRUE(waitFor([&] { return Plot().AMax.toNumber() == 99; }));
    EXPECT_EQ(G().chan.AinVal[0].toText(), "?");
    EXPECT_EQ(main().points.DatPointer, 0);
    const QString listed = log.entries().join('|');
    EXPECT_TRUE(listed.contains("Queue over size, 14 characters discarded")) << listed.toStdString();
    EXPECT_TRUE(listed.contains("Rest of a line without ASCII 13 dropped, 2 characters")) << listed.toStdString();
    main().mnuConnect_Click();
}

} // namespace
