#include "ProgramFixture.h"
#include "TestSupport.h"
#include "platform/SettingsStore.h"
#include "shared/Units.h"
#include "windows/frmMsgs.h"
#include <QTimer>
#include <QGuiApplication>
#include <QScreen>

class MsgsWindowTest : public ProgramFixture {
protected:
    static QString stored(const QString& key) { return getSetting(appSettingsName(), "Messages", key, "<none>"); }
    static void store(const QString& key, const QString& value) {
        saveSetting(appSettingsName(), "Messages", key, value);
    }
    // Placements are kept in twips; the window works in whole pixels.
    static void expectTwips(int pixels, double twips) { EXPECT_NEAR(pixelsToTwips(pixels), twips, kTwipsPerPixel); }
};

TEST_F(MsgsWindowTest, OpensHiddenAtItsDefaultPlacement) {
    frmMsgs& w = MsgsForm();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Messages");
    expectTwips(w.x(), 840);
    expectTwips(w.y(), 1545);
    expectTwips(w.width(), 7965);
    expectTwips(w.height(), 2160);
    // The list fills the window above the button, which is as large as its caption needs.
    const QRect list = w.lstMsgs->geometry(), button = w.cmdClearMsgs->geometry();
    EXPECT_NEAR(list.left(), w.width() - 1 - list.right(), 1) << list.left();
    EXPECT_GT(list.width(), w.width() * 9 / 10);
    EXPECT_GT(button.top(), list.bottom());
    EXPECT_TRUE(w.rect().contains(button));
    EXPECT_GE(button.width(), w.cmdClearMsgs->sizeHint().width());
    EXPECT_GE(button.height(), w.cmdClearMsgs->sizeHint().height());
    EXPECT_EQ(w.cmdClearMsgs->text(), "Clear Messages");
}

TEST_F(MsgsWindowTest, PlacementBeyondTheScreenIsPulledBack) {
    store("optionsLeft", "9999999");
    store("optionsTop", "9999999");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    frmMsgs& w = MsgsForm();
    expectTwips(w.x(), pixelsToTwips(screen.width()) - 1000);
    expectTwips(w.y(), pixelsToTwips(screen.height()) - 2000);
}

TEST_F(MsgsWindowTest, ClosingHidesAndKeepsTheEntries) {
    frmMsgs& w = MsgsForm();
    w.addEntry({"Pump started"});
    w.show();
    w.close();
    EXPECT_FALSE(w.isVisible());
    w.show();
    EXPECT_EQ(testsupport::textsOf(w.entries()), QStringList{"Pump started"});
}

TEST_F(MsgsWindowTest, KeepsTheNewest5000AndSelectsTheLast) {
    frmMsgs& w = MsgsForm();
    for (int i = 1; i <= 5001; ++i) w.addEntry({QString::number(i)});
    EXPECT_EQ(w.lstMsgs->count(), 5000);
    EXPECT_EQ(w.lstMsgs->item(0)->text(), "2");
    EXPECT_EQ(w.lstMsgs->currentRow(), 4999);
    w.cmdClearMsgs->click();
    EXPECT_EQ(w.lstMsgs->count(), 0);
    w.cmdClearMsgs->click(); // an empty list stays empty
    EXPECT_EQ(w.lstMsgs->count(), 0);
}

TEST_F(MsgsWindowTest, ProgramEndSavesPlacementMinimisedKeepsTheLastNormalOne) {
    start();
    frmMsgs& w = MsgsForm();
    w.move(twipsToPixels(1500), twipsToPixels(2400));
    w.resize(twipsToPixels(6000), twipsToPixels(3000));
    w.Form_Unload();
    EXPECT_NEAR(textValue(stored("optionsLeft")), 1500, kTwipsPerPixel);
    EXPECT_NEAR(textValue(stored("optionsWidth")), 6000, kTwipsPerPixel);
    EXPECT_EQ(stored("Min"), "0");

    w.show();
    w.setWindowState(Qt::WindowMinimized);
    w.move(0, 0);
    prompts_.answerMsg(Prompts::Yes);
    main().close(); // the main window's unload saves the other windows
    EXPECT_NEAR(textValue(stored("optionsLeft")), 1500, kTwipsPerPixel);
    EXPECT_EQ(stored("Min"), "1");

    // The next start opens it minimised.
    unloadAllForms();
    EXPECT_TRUE(MsgsForm().windowState() & Qt::WindowMinimized);
}

// The newest entry comes into view whether the window was open while the
// entries came or is opened after them.
TEST_F(MsgsWindowTest, NewestEntryComesIntoView) {
    for (bool openFirst : {false, true}) {
        SCOPED_TRACE(openFirst);
        frmMsgs& w = MsgsForm();
        w.hide();
        w.cmdClearMsgs_Click();
        if (openFirst) w.show();
        for (int i = 1; i <= 300; ++i) w.addEntry({QString("entry %1").arg(i)});
        // Past the list's own scrolling: the window's timer for it started
        // with the first entry, shorter than this one started after the last.
        bool past = false;
        QTimer after;
        after.setSingleShot(true);
        QObject::connect(&after, &QTimer::timeout, [&past] { past = true; });
        after.start(100);
        ASSERT_TRUE(testsupport::waitFor([&] { return past; }));
        w.show();
        QListWidget* list = w.lstMsgs;
        EXPECT_TRUE(testsupport::waitFor([&] {
            return list->viewport()->rect().contains(list->visualItemRect(list->item(299)).center());
        })) << list->visualItemRect(list->item(299)).y();
        EXPECT_EQ(list->currentRow(), 299);
    }
}
