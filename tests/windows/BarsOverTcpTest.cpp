// The program started as its start procedure does, a gateway on 127.0.0.1
// bringing up the menus and bars and switching the options the status
// panels show.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "links/Gateway.h"
#include <QAction>
#include <QMenuBar>
#include <QToolBar>

namespace {

using testsupport::waitFor;

class BarsOverTcpTest : public ProgramFixture {};

TEST_F(BarsOverTcpTest, GatewayShowsMenusBarsAndPanels) {
    start();
    holdTimers();
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    pump().Timer3.start(); // the pump works the lines off as they arrive

    ASSERT_TRUE(waitFor([&] { return !gateway.received().isEmpty(); }));
    ASSERT_TRUE(gateway.send("!MENU ON\r!TBAR ON\r!SBAR ON\r!SAVD ON\r!MAXP\r~VPG1\r!USEA ON\r\r"));
    StatusBar& bar = *main().sbStatusBar;
    ASSERT_TRUE(waitFor([&] { return bar.panel("Macro")->text() == "SA"; })) << bar.panel("Macro")->text().toStdString();

    frmMain& m = main();
    EXPECT_FALSE(m.menuBar()->isHidden());
    EXPECT_TRUE(m.mnuShowMenu->isChecked());
    for (QMenu* menu : {m.mnufile, m.mnuMacros, m.mnuLogging, m.mnuPlot, m.mnuAxis, m.mnuView, m.mnuMacButtons, m.mnuHelp})
        EXPECT_TRUE(menu->menuAction()->isVisible()) << menu->title().toStdString();
    EXPECT_FALSE(m.tbToolBar->isHidden());
    EXPECT_TRUE(m.mnuShowTool->isChecked());
    EXPECT_FALSE(m.frmT->isHidden());
    EXPECT_TRUE(m.mnuShowStatus->isChecked());
    EXPECT_FALSE(bar.isHidden());
    EXPECT_EQ(bar.panel("logging")->text(), "D-T");
    EXPECT_EQ(bar.panel("Plot")->text(), "P F 0");
    EXPECT_EQ(bar.panel("Display")->text(), "GDARS V1 D0");
    main().mnuConnect_Click();
}

} // namespace
