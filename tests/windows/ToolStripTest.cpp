// The tool strip of the program as started, typed into as a person would:
// the span presets, the box of data value 0 and the port and rate boxes.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/PlotState.h"
#include "shared/Colors.h"
#include "shared/Units.h"
#include "state/Settings.h"
#include "commands/StatusBar.h"
#include "links/Pump.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"
#include "windows/frmValues.h"
#include "links/Links.h"
#include "links/SerialLink.h"
#include "platform/SerialControl.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QStyle>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

namespace {

class ToolStripTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
        main().Timer4_Timer(); // the watchdog ends the load's list filling
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    }
    // Types the text into the box and ends it with Enter.
    static void enter(QComboBox* box, const QString& text) {
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }
    static double num(const Value& v) { return v.toNumber(); }
};

TEST_F(ToolStripTest, ControlsInTheirPlacesWithTheirTips) {
    frmMain& m = main();
    // The port box grows to show its names whole, and what follows it moves
    // right by as much.
    const int grown = m.cboCom->width() - twipsToPixels(735);
    EXPECT_GE(grown, 0);
    const std::tuple<QWidget*, int, int, const char*> controls[] = {
        {m.cmdcommselect, 0, 375, "Find COM Ports"},
        {m.cboCom, 360, 735, "Com Port"},
        {m.cboBaud, 1080, 1095, "Select Baud rate"},
        {m.cboASpans, 2400, 1320, "Selects preset Y-axis min and max range values"},
        {m.txtUserStatus, 3720, 2520, "Displays User Status Messages"},
        {m.txtGetD, 6240, 735, "Data Val for reading from micro"},
        {m.cboTSpans, 7980, 1425, "Selects preset X-axis min and max range values"},
    };
    for (const auto& [control, left, width, tip] : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(m.frmT->isAncestorOf(control));
        EXPECT_EQ(control->x(), twipsToPixels(left) + (left > 360 ? grown : 0));
        if (control != m.cboCom) {
            EXPECT_EQ(control->width(), twipsToPixels(width));
        }
        EXPECT_EQ(control->toolTip(), tip);
    }
    EXPECT_EQ(m.frmT->objectName(), "frmT");
    EXPECT_EQ(m.cmdcommselect->text(), "?");
    // The configuration's own spans, which the new plot of the start lists.
    EXPECT_EQ(m.cboASpans->currentText(), "0,250");
    EXPECT_EQ(m.cboTSpans->currentText(), "0,120");
    EXPECT_EQ(m.cboASpans->count(), 9);
    EXPECT_EQ(m.cboTSpans->count(), 6);
    EXPECT_EQ(m.txtGetD->text(), "0");
    EXPECT_TRUE(m.txtGetD->font().bold());
    EXPECT_EQ(m.txtGetD->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(m.txtUserStatus->isReadOnly());
    EXPECT_TRUE(m.txtUserStatus->font().bold());
}

// A port number, stored or typed, shows in both port boxes as the name of
// the port it selects; the setting, and so the stored port, keeps the text
// as it was given.
TEST_F(ToolStripTest, APortNumberShowsAsTheNameOfThePortItSelects) {
    const QStringList ports = SerialControl::listPorts();
    if (ports.isEmpty()) GTEST_SKIP() << "the system lists no serial port";
    frmOptions& o = OptionsForm();
    const QString first = portEntry(ports[0]);
    for (const QString& text : {QString("1"), QString(" 1"), QString("COM 1")}) {
        settings().cboCom.set(text);
        EXPECT_EQ(main().cboCom->currentText(), first) << text.toStdString();
        EXPECT_EQ(o.cboCom->currentText(), first) << text.toStdString();
        EXPECT_EQ(settings().cboCom(), text);
    }
    // Typed, the number stands while it is typed and shows as the name once
    // it is entered.
    settings().cboCom.set("/dev/ttyS9");
    main().cboCom->setFocus();
    main().cboCom->lineEdit()->selectAll();
    QTest::keyClicks(main().cboCom->lineEdit(), "1");
    EXPECT_EQ(main().cboCom->currentText(), "1");
    EXPECT_EQ(settings().cboCom(), "1");
    QTest::keyClick(main().cboCom->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(main().cboCom->currentText(), first);
    EXPECT_EQ(o.cboCom->currentText(), first);
    EXPECT_EQ(settings().cboCom(), "1");
    // A number past the listed ports selects none and shows as it stands.
    const QString past = "COM " + QString::number(ports.size() + 1);
    settings().cboCom.set(past);
    EXPECT_EQ(main().cboCom->currentText(), past);
}

// The port box shows each port's name whole, listed or typed, and the boxes
// after it stay clear of it.
TEST_F(ToolStripTest, PortBoxShowsItsNamesWhole) {
    frmMain& m = main();
    m.frmT->show();
    const QStringList names = {"ttyS0", "ttyUSB10", "rfcomm12", "ttyACM3"};
    QStringList devices;
    for (const QString& name : names) devices << "/dev/" + name;
    m.portsListed(names, devices);
    QStringList shown = names;
    shown << "/dev/serial/by-id/usb-Vendor_Serial_Adapter-if00-port0";
    QLineEdit* edit = m.cboCom->lineEdit();
    for (const QString& name : shown) {
        SCOPED_TRACE(name.toStdString());
        if (names.contains(name)) m.cboCom->setCurrentIndex(names.indexOf(name));
        else m.cboCom->setEditText(name);
        edit->end(false);
        edit->grab(); // lays the text out as it is painted
        // With the cursor after the last character, the first one is still
        // at the left edge: nothing is scrolled out of sight.
        EXPECT_EQ(edit->text(), name);
        EXPECT_EQ(edit->cursorPositionAt(QPoint(edit->contentsRect().left() + 1, edit->height() / 2)), 0);
        EXPECT_LE(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().right(), edit->contentsRect().right());
        EXPECT_GE(m.cboBaud->x(), m.cboCom->geometry().right());
        EXPECT_EQ(m.cboTSpans->x() - m.cboBaud->x(), twipsToPixels(7980) - twipsToPixels(1080));
    }
}

TEST_F(ToolStripTest, AnalogSpanTypedAndEntered) {
    frmOptions& o = OptionsForm();
    enter(main().cboASpans, "0,25");
    EXPECT_EQ(num(Plot().AMin), 0);
    EXPECT_EQ(num(Plot().AMax), 25);
    EXPECT_EQ(o.txtmax->text(), "25");
    EXPECT_EQ(o.txtmin->text(), "0");
    enter(main().cboASpans, "25");
    EXPECT_EQ(num(Plot().AMax), 25);
    EXPECT_EQ(num(Plot().AMin), 0);
    enter(main().cboASpans, "10,abc");
    EXPECT_EQ(num(Plot().AMin), 10);
    EXPECT_EQ(num(Plot().AMax), 0);
    EXPECT_EQ(main().cboASpans->count(), 9); // typing adds no preset
}

TEST_F(ToolStripTest, AChosenPresetAndLeavingTheBoxApplyTheSpan) {
    QComboBox* box = main().cboASpans;
    box->setCurrentIndex(box->findText("-50,50"));
    emit box->activated(box->currentIndex());
    EXPECT_EQ(num(Plot().AMin), -50);
    EXPECT_EQ(num(Plot().AMax), 50);
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "0,5000");
    main().txtGetD->setFocus();
    EXPECT_EQ(num(Plot().AMax), 5000);
}

TEST_F(ToolStripTest, TimeSpanIsReadInTheTimeUnit) {
    Plot().TDiv = 60;
    enter(main().cboTSpans, "0,10");
    EXPECT_EQ(num(Plot().TMin), 0);
    EXPECT_EQ(num(Plot().TMax), 600);
    EXPECT_EQ(Plot().tMinSet, kFalse);
    enter(main().cboTSpans, "5,10");
    EXPECT_EQ(num(Plot().TMin), 300);
    EXPECT_EQ(num(Plot().TMax), 600);
    EXPECT_EQ(Plot().tMinSet, kTrue);
}

// As the axis instructions and the configuration refuse them.
TEST_F(ToolStripTest, SpansWithNoFiniteRoomAreRefusedAsOverflows) {
    Plot().TDiv = 3600;
    const std::pair<QComboBox*, const char*> typed[] = {
        {main().cboASpans, "-1e308,1e308"}, {main().cboASpans, "0,1e308"}, {main().cboTSpans, "0,1e306"}};
    for (const auto& [box, text] : typed) {
        SCOPED_TRACE(text);
        const qsizetype errors = LogForm().entries().filter("Overflow").size();
        enter(box, text);
        EXPECT_EQ(num(Plot().AMin), 0);
        EXPECT_EQ(num(Plot().AMax), 250);
        EXPECT_EQ(OptionsForm().txtmax->text(), "250");
        EXPECT_EQ(num(Plot().TMax), 120);
        EXPECT_EQ(LogForm().entries().filter("Overflow").size(), errors + 1);
        EXPECT_EQ(main().sbStatusBar->panelText(2), "Overflow");
    }
    enter(main().cboASpans, "-1e300,1e300");
    EXPECT_EQ(num(Plot().AMax), 1e300);
}

// A refused span is reported as itself, whatever text the interpreter's
// last line left behind: the connection lines on a plot without their
// objects, or an instruction that named itself for a failure that did not come.
TEST_F(ToolStripTest, ARefusedSpanIsReportedAfterTheLinesThatRanBefore) {
    for (const char* line : {"!O chkConn=1\r", "!IFXY 0,0,1,1,!SETD 1,1\r"}) {
        SCOPED_TRACE(line);
        session().rawdatain.setText(line);
        while (!session().rawdatain.isEmpty()) runInterpreter();
        const qsizetype errors = LogForm().entries().filter("Overflow").size();
        enter(main().cboASpans, "-1e308,1e308");
        EXPECT_EQ(LogForm().entries().filter("Overflow").size(), errors + 1) << LogForm().entries().join('|').toStdString();
        EXPECT_EQ(main().sbStatusBar->panelText(2), "Overflow");
    }
}

TEST_F(ToolStripTest, NothingHappensWhileListsAreFilled) {
    G().ListFilling = kTrue;
    enter(main().cboASpans, "0,100");
    EXPECT_EQ(num(Plot().AMax), 250);
    main().Timer4_Timer();
    QTest::keyClick(main().cboASpans->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(num(Plot().AMax), 100);
}

TEST_F(ToolStripTest, DataBoxBecomesDataValueZeroWhenLeft) {
    QLineEdit* box = main().txtGetD;
    box->setFocus();
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::red));
    box->selectAll();
    QTest::keyClicks(box, "3.5 volts");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(main().cboTSpans->lineEdit()->hasFocus() || main().cboTSpans->hasFocus());
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0, 192, 0));
    EXPECT_EQ(G().DataVal[0].read().toText(), "3.5 volts");
    EXPECT_EQ(ValuesForm().txtGetD[0]->text(), "3.5 volts");

    box->setFocus();
    box->clear();
    main().cboASpans->setFocus();
    EXPECT_EQ(G().DataVal[0].read().toText(), "");

    run("!SETD42");
    EXPECT_EQ(box->text(), "42");
    QLineEdit* valuesBox = ValuesForm().txtGetD[0];
    valuesBox->setText("7");
    QFocusEvent left(QEvent::FocusOut);
    QCoreApplication::sendEvent(valuesBox, &left);
    EXPECT_EQ(box->text(), "7");
    run("!CLRD");
    EXPECT_EQ(box->text(), "0");
}

// The user status line wears the plot's colours, taken at each redraw.
TEST_F(ToolStripTest, UserStatusTakesThePlotColoursAtEachRedraw) {
    QLineEdit* box = main().txtUserStatus;
    run("!USRSPump running");
    settings().PicColorBack.set(kPalette[1]);
    settings().picColorText.set(kPalette[14]);
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white)); // not before the redraw
    run("!REFR");
    EXPECT_EQ(box->palette().color(QPalette::Base), toQColor(kPalette[1]));
    EXPECT_EQ(box->palette().color(QPalette::Text), toQColor(kPalette[14]));
    EXPECT_EQ(box->text(), "Pump running");
}

TEST_F(ToolStripTest, PortAndRateBoxesShowWhatTheConfigurationShows) {
    frmOptions& o = OptionsForm();
    int rounds = 0;
    QObject::connect(&settings(), &Settings::changed, &main(), [&](const SettingBase* f) {
        if (f == &settings().cboBaudText) ++rounds;
    });
    main().cboBaud->setEditText("19200");
    EXPECT_EQ(o.cboBaud->currentText(), "19200");
    EXPECT_EQ(rounds, 1);
    o.cboBaud->setEditText("38400");
    EXPECT_EQ(main().cboBaud->currentText(), "38400");
    EXPECT_EQ(rounds, 2);
    o.cboBaud->setCurrentIndex(o.cboBaud->findText("9600"));
    EXPECT_EQ(main().cboBaud->currentText(), "9600");
    main().cboCom->setEditText("/dev/ttyUSB1");
    EXPECT_EQ(o.cboCom->currentText(), "/dev/ttyUSB1");
    o.cboCom->setEditText("/dev/ttyS0");
    EXPECT_EQ(main().cboCom->currentText(), "/dev/ttyS0");
    run("!PORT/dev/ttyS3,4800");
    EXPECT_EQ(main().cboCom->currentText(), "/dev/ttyS3");
    EXPECT_EQ(main().cboBaud->currentText(), "4800");
}

// The lamps show their colours on the strip itself, not only in their
// palettes: the tool bar paints its children in a colour role of its own.
TEST_F(ToolStripTest, LampsShowTheirColours) {
    using Lamp = EngineView::LinkLamp;
    using Colour = EngineView::LampColour;
    frmMain& m = main();
    EXPECT_EQ(testsupport::cornerColour(m.lblconnected).rgb(), QColor(Qt::red).rgb());
    // A delivery flashes "R" red, a send "T"; each turns green again by itself.
    links().flashReceive();
    links().flashSend();
    for (QLabel* label : {m.lblRX, m.lblTX})
        EXPECT_EQ(testsupport::cornerColour(label).rgb(), QColor(Qt::red).rgb()) << label->text().toStdString();
    for (QLabel* label : {m.lblRX, m.lblTX}) {
        EXPECT_TRUE(testsupport::waitFor(
            [label] { return testsupport::cornerColour(label).rgb() == QColor(Qt::green).rgb(); }, 5000))
            << label->text().toStdString();
    }
    const std::pair<Colour, QColor> colours[] = {
        {Colour::Yellow, Qt::yellow}, {Colour::Green, Qt::green}, {Colour::Red, Qt::red}};
    for (const auto& [lamp, label] : {std::pair{Lamp::Connected, m.lblconnected}, std::pair{Lamp::Receive, m.lblRX},
                                      std::pair{Lamp::Send, m.lblTX}}) {
        for (const auto& [colour, shown] : colours) {
            m.linkLamp(lamp, colour);
            EXPECT_EQ(testsupport::cornerColour(label).rgb(), shown.rgb()) << label->text().toStdString();
        }
    }
}

// The status text that the shipped start-up macro shows is readable whole:
// no other box of the strip lies over the status box, and the text fits the
// room inside it.
// A short status a controller writes shows whole, clear of the other boxes,
// also with the port box grown for a long name.
TEST_F(ToolStripTest, AShortUserStatusShowsWhole) {
    main().portsListed({"ttyUSB10"}, {"/dev/ttyUSB10"});
    const QString line = "!USRS Heater warming";
    run(line);
    frmMain& m = main();
    QLineEdit* box = m.txtUserStatus;
    const QString text = box->text().trimmed();
    EXPECT_EQ(text, line.mid(5).trimmed());
    for (QWidget* other : {static_cast<QWidget*>(m.cmdcommselect), static_cast<QWidget*>(m.cboCom),
                           static_cast<QWidget*>(m.cboBaud), static_cast<QWidget*>(m.cboASpans),
                           static_cast<QWidget*>(m.txtGetD), static_cast<QWidget*>(m.cboTSpans)})
        EXPECT_FALSE(other->geometry().intersects(box->geometry())) << other->objectName().toStdString();
    // The box's frame and the two pixels a line edit keeps on either side.
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const int room = box->width() - 2 * frame - 2 * 2;
    EXPECT_LE(box->fontMetrics().horizontalAdvance(text), room);
}

} // namespace
