// The configuration window: what it shows after start-up, how it is shown,
// hidden and placed, and what the start-up does with stored values it cannot use.
#include "OptionsFixture.h"
#include "ScriptedPorts.h"
#include "core/PlotState.h"
#include "links/SerialLink.h"
#include "platform/SerialControl.h"
#include "plot/PlotEngine.h"
#include "shared/Units.h"
#include "state/Session.h"
#include "windows/ColorBox.h"
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

// The machine's serial ports, listed out of order, before the program starts.
class OptionsWindowTest : public OptionsFixture {
    // A member of the fixture, built before SetUp starts the program, so the start-up already sees
    // these ports.
    const testsupport::ScriptedPorts ports_{{"/dev/ttyUSB0", "/dev/ttyS1", "/dev/ttyS0"}};
};

TEST_F(OptionsWindowTest, EmptyStoreGivesTheStartUpValues) {
    frmOptions& o = options();
    // The stored port number shows as the port it selects, the first in
    // their order, and is kept.
    EXPECT_EQ(o.cboCom->currentText(), "ttyS0");
    EXPECT_EQ(settings().cboCom(), "1");
    EXPECT_EQ(o.cboBaud->currentText(), "9600");
    EXPECT_EQ(o.cboBits->currentText(), "8");
    EXPECT_EQ(o.cboParity->currentText(), "N");
    EXPECT_EQ(o.cboStopBits->currentText(), "1");
    EXPECT_EQ(o.txtBuffer->text(), "3000");
    // None of the link boxes is checked at start-up on an empty store.
    for (QCheckBox* box : {o.chkDTR, o.chkRts, o.chkRTS_ON, o.chkMicroEcho}) EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(o.optSer->isChecked());
    EXPECT_EQ(o.txtPort->text(), "9001");
    // The start-up point count is 500 in the box, the plot and the point buffer alike.
    EXPECT_EQ(o.txtMaxDataPoints->text(), "500");
    EXPECT_EQ(Plot().MaxPoints, 500);
    EXPECT_EQ(session().points.MaxPoints(), 500);
    EXPECT_EQ(o.cboGridWidth->currentText(), "1");
    EXPECT_EQ(o.cboAWidth->currentText(), "2");
    EXPECT_EQ(o.cboDWidth->currentText(), "2");
    // The ten analog channel boxes take palette entries 0 to 9 in order.
    for (size_t n = 0; n < 10; ++n) EXPECT_EQ(o.PicColorAnalog[n]->BackColor(), kPalette[n]) << n;
    EXPECT_TRUE(o.chkUseChecksum->isChecked());
    EXPECT_TRUE(o.chkFlush->isChecked());
    EXPECT_TRUE(o.optSec->isChecked());
    EXPECT_EQ(o.txtFTPPort->text(), "21");

    // A new plot on the empty store gives other values than the start-up does: DTR on and 1500
    // points.
    newplot();
    EXPECT_TRUE(o.chkDTR->isChecked());
    EXPECT_EQ(o.txtMaxDataPoints->text(), "1500");
    EXPECT_EQ(session().points.MaxPoints(), 1500);
}

TEST_F(OptionsWindowTest, SixTabsAModelessDialogAndHiddenSettings) {
    frmOptions& o = options();
    QStringList tabs;
    for (int i = 0; i < o.SSTab1->count(); ++i) tabs << o.SSTab1->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Axis", "Colors + Scale", "Files", "Port", "Data", "User/Pop-Up Menu"}));
    EXPECT_EQ(o.windowTitle(), "Configuration");
    EXPECT_FALSE(o.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(o.minimumSize(), o.maximumSize()); // a fixed border
    EXPECT_EQ(o.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(o.txtFTPPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(o.chkForm->toolTip(), "Use entire form for snapshots and printing. Form must be visible on desktop.");
    EXPECT_EQ(o.chkShowAnalog[4]->toolTip(), "Show Channel Plotting");
    EXPECT_EQ(o.lblspandata[7]->text(), "CH7");
    EXPECT_EQ(o.chkUseStartup->text(), "Use Macro on Ombrix Load");
    // These widgets exist but stay hidden.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             o.txtSUMacro, o.txtSUParams, o.chkUseStartup, o.chkUseDefault, o.optMacTimer, o.chkMacClick,
             o.chkPlotMax, o.txtFTPServer, o.txtFTPPassword, o.txtMult, o.picColormGrid})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    // Only the frame of the chosen transport and data format shows.
    EXPECT_FALSE(o.frmSerial->isHidden());
    EXPECT_TRUE(o.frmTCP->isHidden());
    EXPECT_TRUE(o.frmBinary->isHidden());
    EXPECT_TRUE(o.frmParse->isHidden());

    // The window is shown without blocking and opens on the Port tab.
    o.show();
    EXPECT_FALSE(o.isModal());
    EXPECT_EQ(o.SSTab1->tabText(o.SSTab1->currentIndex()), "Port");
    chooseTab("Data");
    // The binary and the parse frames show one at a time, following the data format chosen.
    click(o.optBinary);
    EXPECT_FALSE(o.frmBinary->isHidden());
    EXPECT_TRUE(o.frmParse->isHidden());
    click(o.optParse);
    EXPECT_TRUE(o.frmBinary->isHidden());
    EXPECT_FALSE(o.frmParse->isHidden());
    type(o.txtBinNum, "3");

    // The close box hides; shown again, it is as it was left.
    o.close();
    EXPECT_TRUE(o.isHidden());
    EXPECT_TRUE(isOptionsFormLoaded());
    o.show();
    EXPECT_EQ(o.SSTab1->tabText(o.SSTab1->currentIndex()), "Data");
    EXPECT_TRUE(o.optParse->isChecked());
    EXPECT_EQ(o.txtBinNum->text(), "3");
}

TEST_F(OptionsWindowTest, ActivationShowsThePlotTitle) {
    frmOptions& o = options();
    run("!TITL Oven 4");
    // An edit that was never applied gives way to the plot's title when the window is activated.
    type(o.txtTitle, "edited, not applied");
    o.show();
    o.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
    // The title keeps the space that followed the command word.
    EXPECT_EQ(o.txtTitle->text(), " Oven 4");
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    // A title changed while the main window is active shows at the next activation.
    run("!TITL Oven 5");
    o.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
    EXPECT_EQ(o.txtTitle->text(), " Oven 5");
}

// Stored values the start-up cannot use give the key's default; a point
// count the store cannot take is reported as well.
TEST_F(OptionsWindowTest, StoredValuesTheLoadCannotUse) {
    // The screen width in twips, so that the placement cases follow the screen the test runs on.
    const double screenTwips = pixelsToTwips(QGuiApplication::primaryScreen()->geometry().width());
    struct Case {
        const char* key;
        QString value;
        std::function<void(frmOptions&)> check;
    };
    // Transport names must match case: "tcp" gives serial. A left edge near the screen's right is
    // pulled back to 1000 twips inside it, a negative one is kept, and unreadable or huge values
    // give the default place. An unlisted baud index or a parity of -1 gives the first defaults.
    const Case cases[] = {
        {"SER_TCP", "tcp", [](frmOptions& o) { EXPECT_TRUE(o.optSer->isChecked()); }},
        {"SER_TCP", "TCP", [](frmOptions& o) { EXPECT_TRUE(o.optTCP->isChecked()); }},
        {"optionsLeft", QString::number(screenTwips - 400),
         [&](frmOptions& o) { EXPECT_EQ(o.x(), twipsToPixels(screenTwips - 1000)); }},
        {"optionsLeft", "-3000", [](frmOptions& o) { EXPECT_EQ(o.x(), -200); }},
        {"optionsLeft", "abc", [](frmOptions& o) { EXPECT_EQ(o.x(), 56); }},
        {"optionsTop", "1e300", [](frmOptions& o) { EXPECT_EQ(o.y(), 103); }},
        {"Baud", "11", [](frmOptions& o) { EXPECT_EQ(o.cboBaud->currentText(), "9600"); }},
        {"Parity", "-1", [](frmOptions& o) { EXPECT_EQ(o.cboParity->currentText(), "N"); }},
        {"DPNTS", "2000", [](frmOptions& o) { EXPECT_EQ(o.txtMaxDataPoints->text(), "2000"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value.toStdString());
        // Each case starts from an empty section, so only its one key is stored.
        deleteSetting(appSettingsName(), "Settings");
        store(c.key, c.value);
        restart();
        c.check(options());
    }
    // A count that is not a number, that is zero or below, or that exceeds 10000000 falls back to
    // 500.
    for (const char* count : {"abc", "-5", "0", "1e12", "1e10"}) {
        SCOPED_TRACE(count);
        deleteSetting(appSettingsName(), "Settings");
        store("DPNTS", count);
        restart();
        EXPECT_EQ(options().txtMaxDataPoints->text(), "500");
        EXPECT_EQ(Plot().MaxPoints, 500);
        EXPECT_EQ(session().points.MaxPoints(), 500);
        EXPECT_EQ(logged(QString("Max Data Points must lie from 1 to 10000000: ") + count), 2); // new plot, load
        // A new plot afterwards gives 1500, not the rejected stored count.
        newplot();
        EXPECT_EQ(Plot().MaxPoints, 1500);
    }
}

// A stored size larger than all the screens together is no size the window
// can be shown at: it is shown no larger than the screens.
TEST_F(OptionsWindowTest, AStoredSizeBeyondTheScreensIsShownWithinThem) {
    // The size of all screens together, not of the primary screen alone.
    const QSize screens = QGuiApplication::primaryScreen()->virtualGeometry().size();
    store("optionsWidth", "3000000");
    store("optionsHeight", "3000000");
    restart();
    frmOptions& o = options();
    // The window cannot shrink below its minimum size hint, so the bound is whichever of the two
    // is larger.
    EXPECT_LE(o.width(), std::max(screens.width(), o.minimumSizeHint().width()));
    EXPECT_LE(o.height(), std::max(screens.height(), o.minimumSizeHint().height()));
    o.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&o));
    // The repaint checks that the clamped window can be drawn and keeps its fixed border.
    o.repaint();
    EXPECT_EQ(o.minimumSize(), o.maximumSize());
}

// The window keeps its placement at program end, unless it is minimised.
TEST_F(OptionsWindowTest, PlacementIsSavedAtProgramEndUnlessMinimised) {
    frmOptions& o = options();
    o.show();
    o.move(100, 60);
    endProgram();
    // Exit was asked once, and the "Yes" answer ended the program.
    EXPECT_EQ(endRequests_, 1);
    // The 100 and 60 pixel position is stored in twips as 1500 and 900, within one pixel's worth.
    EXPECT_NEAR(textValue(stored("optionsLeft")), 1500, kTwipsPerPixel);
    EXPECT_NEAR(textValue(stored("optionsTop")), 900, kTwipsPerPixel);
    EXPECT_NEAR(textValue(stored("optionsWidth")), pixelsToTwips(o.width()), kTwipsPerPixel);

    restart();
    // The next start places the window where the last one left it.
    EXPECT_EQ(options().pos(), QPoint(100, 60));
    options().show();
    options().move(300, 300);
    options().setWindowState(Qt::WindowMinimized);
    endProgram();
    // Minimised at the end, the window stores nothing, so the left edge from the first run stays.
    EXPECT_NEAR(textValue(stored("optionsLeft")), 1500, kTwipsPerPixel);
}

} // namespace
