// The three "Set as default" buttons, and what the next start on the same
// settings store brings back.
#include "OptionsFixture.h"
#include "core/PlotState.h"
#include "plot/PlotEngine.h"
#include "TestSupport.h"
#include "windows/ColorBox.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using OptionsDefaultsTest = OptionsFixture;

TEST_F(OptionsDefaultsTest, SerialDefaultsComeBackAtTheNextStart) {
    frmOptions& o = options();
    chooseTab("Port");
    click(o.chkRTS_ON);
    type(o.txtBuffer, "5000");
    click(o.optTCP);
    o.cmdDefault->click(); // the serial frame's button, though TCP is chosen now
    EXPECT_EQ(stored("SER_TCP"), "SER");
    EXPECT_EQ(stored("RTS_On"), "1");
    EXPECT_EQ(stored("Queue"), "5000");
    EXPECT_EQ(stored("Baud"), "5");
    EXPECT_EQ(stored("Bits"), "4");
    EXPECT_EQ(stored("DTR"), "0");

    // Unsaved: a baud rate and a channel colour; the port is kept as last shown.
    click(o.optSer);
    QTest::keyClick(o.cboBaud, Qt::Key_Down);
    ASSERT_EQ(o.cboBaud->currentText(), "14400");
    type(o.cboCom->lineEdit(), "/dev/ttyS7");
    chooseTab("Colors + Scale");
    prompts_.answerColor(QColor(1, 2, 3));
    click(o.PicColorAnalog[3]);
    endProgram();
    restart();

    frmOptions& again = options();
    EXPECT_TRUE(again.optSer->isChecked());
    EXPECT_TRUE(again.chkRTS_ON->isChecked()); // written "RTS_On", read "RTS_on"
    EXPECT_EQ(again.txtBuffer->text(), "5000");
    EXPECT_EQ(again.cboBaud->currentText(), "9600");
    EXPECT_EQ(again.cboCom->currentText(), "/dev/ttyS7");
    EXPECT_EQ(again.PicColorAnalog[3]->BackColor(), kPalette[3]);
}

// The serial default stores the rate the box shows, however it got there.
TEST_F(OptionsDefaultsTest, TheBaudRateShownIsTheOneStored) {
    chooseTab("Port");
    type(options().cboBaud->lineEdit(), "19200");
    options().cmdDefault->click();
    EXPECT_EQ(stored("Baud"), "7");
    endProgram();
    restart();
    EXPECT_EQ(options().cboBaud->currentText(), "19200");

    run("!PORT 1,38400,8,N,1,3000,0,0,0");
    options().cmdDefault->click();
    EXPECT_EQ(stored("Baud"), "9");

    // A rate the list lacks has no position to keep; a new plot leaves it.
    chooseTab("Port");
    type(options().cboBaud->lineEdit(), "115200");
    options().cmdDefault->click();
    EXPECT_EQ(stored("Baud"), "-1");
    newplot();
    EXPECT_EQ(options().cboBaud->currentText(), "115200");
}

// A rate typed but never stored gives way to the stored one at a new plot,
// as one chosen from the list does: the link opens at what the box shows.
TEST_F(OptionsDefaultsTest, ANewPlotTakesBackAnUnsavedTypedRate) {
    for (const char* typed : {"19200", "115200"}) {
        SCOPED_TRACE(typed);
        chooseTab("Port");
        type(options().cboBaud->lineEdit(), typed);
        ASSERT_EQ(settings().cboBaudText(), QString(typed));
        newplot();
        EXPECT_EQ(options().cboBaud->currentText(), QString("9600"));
        EXPECT_EQ(main().cboBaud->currentText(), QString("9600"));
        EXPECT_EQ(settings().cboBaudText(), QString("9600"));
    }
}

// A new plot reads the serial settings and the data tab again, so what was
// changed there without "Set as default" goes; the port itself, the link's
// transport and its TCP address are the link in use and stay.
TEST_F(OptionsDefaultsTest, ANewPlotTakesBackUnsavedSettingsButKeepsTheLinkInUse) {
    frmOptions& o = options();
    auto checked = [](QAbstractButton* b) { return QString(b->isChecked() ? "checked" : "clear"); };
    const struct {
        const char* what;
        const char* tab;
        std::function<void()> change;
        std::function<QString()> read;
        const char* after;
    } rows[] = {
        {"port", "Port", [&] { type(o.cboCom->lineEdit(), "/dev/ttyS7"); }, [&] { return o.cboCom->currentText(); }, "/dev/ttyS7"},
        {"RTS always on", "Port", [&] { click(o.chkRTS_ON); }, [&] { return checked(o.chkRTS_ON); }, "checked"},
        {"micro echoes", "Port", [&] { click(o.chkMicroEcho); }, [&] { return checked(o.chkMicroEcho); }, "checked"},
        {"transport", "Port", [&] { click(o.optTCP); }, [&] { return checked(o.optTCP); }, "checked"},
        {"TCP address", "Port", [&] { type(o.txtIP, "10.1.2.3"); }, [&] { return o.txtIP->text(); }, "10.1.2.3"},
        {"TCP port", "Port", [&] { type(o.txtPort, "9100"); }, [&] { return o.txtPort->text(); }, "9100"},
        {"queue size", "Port", [&] { type(o.txtBuffer, "5000"); }, [&] { return o.txtBuffer->text(); }, "3000"},
        {"flow control", "Port", [&] { click(o.chkRts); }, [&] { return checked(o.chkRts); }, "clear"},
        {"parity", "Port", [&] { o.cboParity->setCurrentIndex(o.cboParity->findText("E")); },
         [&] { return o.cboParity->currentText(); }, "N"},
        {"data format", "Data", [&] { click(o.optBinary); }, [&] { return checked(o.optACSII); }, "checked"},
        {"checksum", "Data", [&] { click(o.chkUseChecksum); }, [&] { return checked(o.chkUseChecksum); }, "checked"},
        {"points", "Data", [&] { type(o.txtMaxDataPoints, "777"); }, [&] { return o.txtMaxDataPoints->text(); }, "1500"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        chooseTab(r.tab);
        const QString before = r.read();
        r.change();
        ASSERT_NE(r.read(), before);
        newplot();
        EXPECT_EQ(r.read(), r.after);
    }
}

// A greyed flow box (as "!PORT" gives it) opens the link otherwise than a
// checked one, so it comes back greyed, at the next start and a new plot.
TEST_F(OptionsDefaultsTest, GreyedFlowBoxesComeBackGreyed) {
    run("!PORT 1,9600,8,N,1,3000,2,2,2");
    ASSERT_EQ(settings().chkRts(), 2);
    options().cmdDefault->click();
    endProgram();
    restart();
    for (int plot = 0; plot < 2; ++plot) {
        SCOPED_TRACE(plot == 0 ? "after start-up" : "after a new plot");
        for (QCheckBox* box : {options().chkDTR, options().chkRts, options().chkRTS_ON})
            EXPECT_EQ(box->checkState(), Qt::PartiallyChecked) << box->objectName().toStdString();
        newplot();
    }
}

// A rate typed into the baud box, listed or not, is the one the next start
// shows after "Set as default".
TEST_F(OptionsDefaultsTest, ATypedBaudRateComesBackAtTheNextStart) {
    for (const char* rate : {"115200", "19200", "250000", "9600"}) {
        chooseTab("Port");
        type(options().cboBaud->lineEdit(), rate);
        options().cmdDefault->click();
        endProgram();
        restart();
        EXPECT_EQ(options().cboBaud->currentText().toStdString(), rate);
        EXPECT_EQ(settings().cboBaudText().toStdString(), rate);
    }
}

TEST_F(OptionsDefaultsTest, TcpDefaultsKeepThePasswordPrivate) {
    frmOptions& o = options();
    chooseTab("Port");
    click(o.optTCP);
    type(o.txtIP, "10.1.2.3");
    type(o.txtPort, "9100");
    type(o.txtPassword, "s3cret");
    click(o.chkMicroEcho);
    EXPECT_EQ(stored("PSWD"), "absent"); // typing alone stores nothing
    click(o.cmdTCPDef);
    EXPECT_EQ(stored("SER_TCP"), "TCP");
    EXPECT_EQ(stored("IP"), "10.1.2.3");
    EXPECT_EQ(stored("Portnum"), "9100");
    EXPECT_EQ(stored("PSWD"), "s3cret");
    EXPECT_EQ(stored("Echo_On"), "1");
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFile::permissions(settingsFilePath(appSettingsName())) & others);

    restart();
    frmOptions& again = options();
    EXPECT_TRUE(again.optTCP->isChecked());
    EXPECT_EQ(again.txtIP->text(), "10.1.2.3");
    EXPECT_EQ(again.txtPort->text(), "9100");
    EXPECT_EQ(again.txtPassword->text(), "s3cret");
    EXPECT_TRUE(again.chkMicroEcho->isChecked());
}

TEST_F(OptionsDefaultsTest, DataDefaultsApplyTheTabFirst) {
    frmOptions& o = options();
    chooseTab("Data");
    click(o.optBinary);
    type(o.txtBinNum, "3");
    type(o.txtMaxDataPoints, "2000");
    click(o.cmdDataSet);
    EXPECT_TRUE(main().mnuUseBinary->isChecked());
    EXPECT_EQ(session().lenBinary, 3);
    EXPECT_EQ(Plot().MaxPoints, 2000);
    const std::pair<const char*, const char*> keys[] = {
        {"ASCII", "False"}, {"BINARY", "True"}, {"PARSE", "False"}, {"CKSUM", "1"},
        {"NUMBYTES", "3"},  {"FLUSH", "1"},     {"PCHAR", ","},      {"DPNTS", "2000"},
    };
    for (const auto& [key, value] : keys) EXPECT_EQ(stored(key), value) << key;

    restart();
    for (int plot = 0; plot < 2; ++plot) {
        SCOPED_TRACE(plot == 0 ? "after start-up" : "after a new plot");
        EXPECT_EQ(options().txtMaxDataPoints->text(), "2000");
        EXPECT_EQ(Plot().MaxPoints, 2000);
        EXPECT_EQ(session().points.MaxPoints(), 2000);
        EXPECT_TRUE(options().optBinary->isChecked());
        EXPECT_EQ(session().lenBinary, 3);
        newplot();
    }
}

// A default that cannot be kept is not passed over in silence: the person
// is told, and the store holds none of the button's keys rather than some.
TEST_F(OptionsDefaultsTest, DefaultsThatCannotBeStoredSaySo) {
    frmOptions& o = options();
    const std::pair<QPushButton*, const char*> buttons[] = {
        {o.cmdDefault, "Baud"}, {o.cmdTCPDef, "Portnum"}, {o.cmdDataSet, "NUMBYTES"}};
    for (const auto& [button, key] : buttons) {
        SCOPED_TRACE(key);
        prompts_.clearAsked();
        {
            testsupport::NoNewFiles noFiles;
            button->click();
        }
        ASSERT_EQ(prompts_.asked().size(), 1);
        EXPECT_EQ(prompts_.asked()[0].text,
                  "An error occured - Settings could not be saved: " + settingsFilePath(appSettingsName()));
        EXPECT_EQ(stored(key), "absent");
        EXPECT_EQ(stored("Echo_On"), "absent");
    }
}

} // namespace
