// The program started as its start procedure does, linked over TCP to a
// gateway on 127.0.0.1, while "Clear Queue" empties the input queue.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "commands/MenuTree.h"
#include "links/Gateway.h"
#include "windows/frmLog.h"
#include <QAction>

namespace {

using testsupport::waitFor;

using ClearQueueOverTcp = ProgramFixture;

TEST_F(ClearQueueOverTcp, ChosenMidLineDropsTheRestOfThatLineAndSaysSo) {
    start();
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    frmLog& log = LogForm();
    ASSERT_TRUE(gateway.send("!PLOT ON\r"));
    ASSERT_TRUE(waitFor([&] { return main().rawdatain.isEmpty() && main().mnuPlotData->isChecked(); }));

    ASSERT_TRUE(gateway.send("12.5,3"));
    ASSERT_TRUE(waitFor([&] { return main().rawdatain.indexOf(u"12.5,3") >= 0; }));
    menuItem("mnuClearQue")->trigger();
    EXPECT_TRUE(main().rawdatain.isEmpty());
    // The line's tail arrives after the queue was emptied; alone it would
    // read as a value of its own.
    ASSERT_TRUE(gateway.send(".7\r!AMAX 99\r"));
    ASSERT_TRUE(waitFor([&] { return Plot().AMax.toNumber() == 99; }));
    EXPECT_EQ(G().chan.AinVal[0].toText(), "?");
    EXPECT_EQ(main().points.DatPointer, 0);
    const QString listed = log.entries().join('|');
    EXPECT_TRUE(listed.contains("Clear Queue: queue emptied, 6 characters discarded")) << listed.toStdString();
    EXPECT_TRUE(listed.contains("Rest of a line without ASCII 13 dropped, 2 characters")) << listed.toStdString();
    main().mnuConnect_Click();
}

} // namespace
