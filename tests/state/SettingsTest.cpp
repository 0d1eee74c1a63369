/*
 * Tests the program's settings: their defaults and restoreDefaults, change notifications, loading
 * and saving through the settings store under fixed keys, and widgets bound to fields. store
 * writes raw text into the store and stored reads it back. Each test therefore stores text, calls
 * a load method and checks the fields. The fixture restores defaults and resets the session after
 * each test, because tests change the objects reached through settings() and session(). The last
 * test starts the whole program through ProgramFixture to check that the options window applies
 * its rules between fields.
 */
#include "ProgramFixture.h"
#include "platform/SettingsStore.h"
#include "core/PlotState.h"
#include "state/Session.h"
#include "state/Settings.h"
#include "windows/SettingBinding.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
// Writes raw text under the Settings section, as a saved run would leave it.
void store(const QString& key, const QString& value) {
    saveSetting(appSettingsName(), "Settings", key, value);
}
// Reads a key back from the Settings section, or "absent" when nothing is stored.
QString stored(const QString& key) { return getSetting(appSettingsName(), "Settings", key, "absent"); }

class SettingsTest : public ::testing::Test {
protected:
    // Returns the shared fields and the session to their start values, so no test sees another
    // test's changes.
    void TearDown() override {
        settings().restoreDefaults();
        resetSession();
    }
};
} // namespace

// Fields are read through operator(). The channel arrays hold pointers, hence the dereference
// before the call.
TEST_F(SettingsTest, FieldsStartAtTheirDefaultsAndComeBackToThem) {
    Settings& s = settings();
    EXPECT_EQ(s.txtBuffer(), "4096");
    EXPECT_EQ(s.txtDatFileName(), "SDat.txt");
    EXPECT_TRUE(s.optSer());
    EXPECT_FALSE(s.optTCP());
    EXPECT_EQ(s.cboBaud(), -1);
    EXPECT_TRUE(s.mnuTimeStamp());
    EXPECT_TRUE((*s.chkShowAnalog[9])());
    EXPECT_EQ((*s.txtAinSpan[0])(), "1.0");
    EXPECT_EQ((*s.PicColorAnalog[3])(), std::int64_t(kPalette[3]));

    s.txtBuffer.set("8000");
    s.optSer.set(false);
    s.chkShowAnalog[9]->set(false);
    s.PicColorAnalog[3]->set(0);
    // restoreDefaults brings back each field changed above, including the entries inside arrays.
    s.restoreDefaults();
    EXPECT_EQ(s.txtBuffer(), "4096");
    EXPECT_TRUE(s.optSer());
    EXPECT_TRUE((*s.chkShowAnalog[9])());
    EXPECT_EQ((*s.PicColorAnalog[3])(), std::int64_t(kPalette[3]));
}

// Settings::changed fires once for each write that alters a value, passing the field. Writing the
// value a field already holds emits nothing, so txtmax "250" and mnuLogY false add no entries.
TEST_F(SettingsTest, OneNotificationPerRealChange) {
    Settings& s = settings();
    std::vector<const SettingBase*> seen;
    QObject listener;
    QObject::connect(&s, &Settings::changed, &listener, [&seen](const SettingBase* f) { seen.push_back(f); });
    s.txtmax.set("250"); // unchanged
    s.mnuLogY.set(false);
    EXPECT_TRUE(seen.empty());
    s.txtmax.set("500");
    // Plain assignment notifies just as set does, and the set(true) that follows repeats the value
    // and adds nothing.
    s.mnuLogY = true;
    s.mnuLogY.set(true);
    EXPECT_EQ(seen, (std::vector<const SettingBase*>{&s.txtmax, &s.mnuLogY}));
}

// With nothing stored, loadOptions gives the defaults checked below: baud position 5, queue 3000,
// port 9001 and the serial link. After values are stored under the keys, the next load reads them
// instead.
TEST_F(SettingsTest, LoadsTheStoredLinkWithItsDefaults) {
    Settings& s = settings();
    s.loadOptions();
    // The argument is the point count used when DPNTS is absent; once 750 is stored, the stored
    // value wins.
    s.loadMaxDataPoints("500");
    EXPECT_EQ(s.cboCom(), "1");
    EXPECT_EQ(s.cboBaud(), 5);
    EXPECT_EQ(s.cboBits(), 4);
    EXPECT_EQ(s.cboParity(), 0);
    EXPECT_EQ(s.cboStopBits(), 0);
    EXPECT_EQ(s.txtBuffer(), "3000");
    EXPECT_FALSE(s.chkDTR() || s.chkRts() || s.chkRTS_ON() || s.chkMicroEcho());
    EXPECT_EQ(s.txtIP(), "");
    EXPECT_EQ(s.txtPort(), "9001");
    EXPECT_EQ(s.txtPassword(), "");
    EXPECT_EQ(s.txtMaxDataPoints(), "500");
    EXPECT_TRUE(s.optSer());
    EXPECT_FALSE(s.optTCP());

    store("Port", "/dev/ttyS1");
    // 6.5 is an exact half, so half-to-even gives position 6.
    store("Baud", "6.5"); // positions round half to even
    store("Bits", "5");   // past the list's end: the selection stays
    store("Parity", "2");
    store("StopBits", "1");
    store("Queue", "8000");
    store("DTR", "1");
    // RTS set to -1 turns on chkRts; chkRTS_ON reads its own key, RTS_on, which is not stored
    // here.
    store("RTS", "-1");
    store("Echo_On", "1");
    // The text TCP selects the TCP link and clears the serial option.
    store("SER_TCP", "TCP");
    store("IP", "10.0.0.2");
    store("Portnum", "9100");
    store("PSWD", "pw");
    store("DPNTS", "750");
    s.loadOptions();
    s.loadMaxDataPoints("500");
    EXPECT_EQ(s.cboCom(), "/dev/ttyS1");
    EXPECT_EQ(s.cboBaud(), 6);
    EXPECT_EQ(s.cboBits(), 4);
    EXPECT_EQ(s.cboParity(), 2);
    EXPECT_EQ(s.cboStopBits(), 1);
    EXPECT_EQ(s.txtBuffer(), "8000");
    EXPECT_TRUE(s.chkDTR());
    EXPECT_TRUE(s.chkRts());
    EXPECT_FALSE(s.chkRTS_ON());
    EXPECT_TRUE(s.chkMicroEcho());
    EXPECT_EQ(s.txtIP(), "10.0.0.2");
    EXPECT_EQ(s.txtPort(), "9100");
    EXPECT_EQ(s.txtPassword(), "pw");
    EXPECT_EQ(s.txtMaxDataPoints(), "750");
    EXPECT_TRUE(s.optTCP());
    EXPECT_FALSE(s.optSer());
}

// Stored numbers of any size, or none at all, load without harm: at start-up a
// list position outside its list gives the list's default entry, any number
// but 0 sets a flag, and no number reads 0.
TEST_F(SettingsTest, LoadsStoredNumbersOfAnySize) {
    const struct {
        const char* stored;
        int position;
        bool on;
    } cases[] = {{"1e300", -1, true}, {"-1e300", -1, true}, {"1e999", -1, true},
                 {"nan", 0, false},   {"inf", 0, false},    {"abc", 0, false}};
    Settings& s = settings();
    for (const auto& c : cases) {
        // In each row every numeric key gets the same text, so one pair of loads covers lists and
        // flags alike.
        for (const char* key : {"Baud", "Bits", "Parity", "DTR", "RTS_on", "CKSUM", "FLUSH", "ASCII"}) store(key, c.stored);
        // The positions are first set to 3, so the rows that expect 0 show that the load really
        // wrote them.
        s.cboBaud.set(3);
        s.cboBits.set(3);
        s.cboParity.set(3);
        s.loadOptions();
        s.loadDataFormat();
        // -1: the default entry of each list.
        EXPECT_EQ(s.cboBaud(), c.position < 0 ? 5 : c.position) << c.stored;
        EXPECT_EQ(s.cboBits(), c.position < 0 ? 4 : c.position) << c.stored;
        EXPECT_EQ(s.cboParity(), c.position < 0 ? 0 : c.position) << c.stored;
        // Huge values, including 1e999, count as nonzero and set the flags; nan, inf and abc read
        // as no number, which is 0.
        EXPECT_EQ(bool(s.chkDTR()), c.on) << c.stored;
        EXPECT_EQ(bool(s.chkRTS_ON()), c.on) << c.stored;
        EXPECT_EQ(bool(s.chkUseChecksum()), c.on) << c.stored;
        EXPECT_EQ(s.mnuCircBuffer(), c.on) << c.stored;
        EXPECT_EQ(s.optACSII(), c.on) << c.stored;
    }
}

// Stored text may be a true or false word in any case, or a number where -1 is on and 0 is off.
// With nothing stored, the start-up macro is used.
TEST_F(SettingsTest, LoadsTheStartUpMacro) {
    struct Case {
        const char* stored; // nullptr: nothing stored
        bool use;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"false", false}, Case{"TRUE", true}, Case{"-1", true},
                          Case{"0", false}}) {
        // A null entry stores nothing for the key.
        if (c.stored) store("Startup", c.stored);
        settings().loadStartup();
        EXPECT_EQ(settings().mnuUseStartup(), c.use) << (c.stored ? c.stored : "none");
    }
    // Without startupmac2 stored, both the session and the field name startup.zmc.
    EXPECT_EQ(session().StartUpMacT, "startup.zmc");
    EXPECT_EQ(settings().txtSUMacro(), "startup.zmc");
    store("startupmac2", "run.zmc");
    store("startupparams", "1,2");
    // loadStartup copies the stored macro and parameters into the session and the settings alike.
    settings().loadStartup();
    EXPECT_EQ(session().StartUpMacT, "run.zmc");
    EXPECT_EQ(session().startUpParams.text, "1,2");
    EXPECT_EQ(settings().txtSUMacro(), "run.zmc");
    EXPECT_EQ(settings().txtSUParams(), "1,2");
}

// Saving uses the same keys that loading reads, so a save followed by a load gives back the same
// fields. Booleans are saved as the words True and False.
TEST_F(SettingsTest, SavesUnderTheSameKeys) {
    Settings& s = settings();
    s.cboCom.set("/dev/ttyUSB3");
    s.txtPassword.set("secret");
    s.mnuUseStartup.set(false);
    s.savePort();
    // saveTcpDefaults returns whether it saved, and it writes the password under PSWD.
    EXPECT_TRUE(s.saveTcpDefaults());
    s.saveUseStartup();
    EXPECT_EQ(stored("Port"), "/dev/ttyUSB3");
    EXPECT_EQ(stored("PSWD"), "secret");
    EXPECT_EQ(stored("Startup"), "False");
    s.mnuUseStartup.set(true);
    s.saveUseStartup();
    EXPECT_EQ(stored("Startup"), "True");
    s.loadOptions();
    s.loadStartup();
    EXPECT_EQ(s.cboCom(), "/dev/ttyUSB3");
    EXPECT_EQ(s.txtPassword(), "secret");
    EXPECT_TRUE(s.mnuUseStartup());
}

// bindSetting ties a widget to a field in both directions: the field's value shows at once, later
// sets update the widget, and user actions on the widget write the field.
TEST_F(SettingsTest, BoundControlsFollowTheFieldAndWriteIt) {
    Settings& s = settings();
    QCheckBox box;
    QLineEdit edit;
    QAction item(nullptr);
    item.setCheckable(true);
    s.chkDTR.set(true);
    bindSetting(&box, s.chkDTR);
    bindSetting(&edit, s.txtIP);
    bindSetting(&item, s.mnuGrid);
    EXPECT_TRUE(box.isChecked());   // shown at once
    EXPECT_TRUE(item.isChecked());

    s.chkDTR.set(false);
    s.txtIP.set("10.1.1.1");
    s.mnuGrid.set(false);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(edit.text(), "10.1.1.1");
    EXPECT_FALSE(item.isChecked());

    // click and trigger flip the check state as a user would, and setText changes the edit's text,
    // so each field takes the new value.
    box.click();
    edit.setText("10.2.2.2");
    item.trigger();
    EXPECT_TRUE(s.chkDTR());
    EXPECT_EQ(s.txtIP(), "10.2.2.2");
    EXPECT_TRUE(s.mnuGrid());
}

class OptionsWindowSettingsTest : public ProgramFixture {};

// The configuration window loads its boxes through the settings and keeps
// its rules between them whoever changes a field, each rule once.
TEST_F(OptionsWindowSettingsTest, WindowShowsLoadedSettingsAndAppliesItsRulesOnce) {
    // These values are stored before start, so the program loads them while it starts.
    store("Baud", "7");
    store("SER_TCP", "TCP");
    store("DPNTS", "750");
    start();
    holdTimers();
    frmOptions& o = OptionsForm();
    Settings& s = settings();
    // Baud position 7 shows as 19200 in the options list and sets the main window's list to the
    // same position.
    EXPECT_EQ(o.cboBaud->currentText(), "19200");
    EXPECT_EQ(main().cboBaud->currentIndex(), 7);
    EXPECT_TRUE(o.optTCP->isChecked());
    EXPECT_FALSE(s.optSer());
    // The stored DPNTS reaches the plot as its maximum point count.
    EXPECT_EQ(Plot().MaxPoints, 750);

    s.chkLogY.set(true); // the limits swap to the logarithmic ones
    EXPECT_TRUE(o.chkLogY->isChecked());
    EXPECT_EQ(s.txtmin(), ".1");
    EXPECT_EQ(s.txtmax(), "1000");
    EXPECT_EQ(o.txtmax->text(), "1000");
    o.chkLogY->click(); // and back
    EXPECT_EQ(s.txtmin(), "0");
    EXPECT_EQ(s.txtmax(), "250");

    // Choosing minutes relabels the x axis, and turning on real time changes the label to Time.
    s.optMin.set(true);
    s.optSec.set(false);
    EXPECT_EQ(o.txtXlabel->text(), "Minutes");
    o.chkRealTime->click();
    EXPECT_EQ(s.txtXlabel(), "Time");

    // A channel's show flag reaches both the options box and the plot, and clicking the box writes
    // the flag back.
    s.chkShowAnalog[2]->set(false);
    EXPECT_FALSE(o.chkShowAnalog[2]->isChecked());
    EXPECT_FALSE(Plot().showChannel[2]);
    o.chkShowAnalog[2]->click();
    EXPECT_TRUE(Plot().showChannel[2]);

    // The flush box and the main window's circular-buffer menu both follow mnuCircBuffer, so one
    // click flips both.
    const bool flushing = s.mnuCircBuffer();
    o.chkFlush->click();
    EXPECT_EQ(s.mnuCircBuffer(), !flushing);
    EXPECT_EQ(main().mnuCircBuffer->isChecked(), !flushing);
}
