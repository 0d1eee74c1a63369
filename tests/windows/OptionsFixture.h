#pragma once
// The program started in-process with its configuration window, driven
// through the window's widgets: tabs clicked, boxes typed into, buttons
// pressed, the colour dialog answered by the scripted prompts.
#include "ProgramFixture.h"
#include "core/ObjectTable.h"
#include "interpreter/ProcessData.h"
#include "platform/SettingsStore.h"
#include "state/Settings.h"
#include "windows/ColorBox.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"
#include <QTabBar>
#include <QTest>

class OptionsFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
    }

    frmOptions& options() { return OptionsForm(); }

    // The program ended and started again on the same settings store.
    void restart() {
        unloadAllForms();
        resetGlobals();
        resetObjectTable();
        start();
        holdTimers();
    }
    // Ends the program as its "Exit" does, answering "Exit Program?" with Yes.
    void endProgram() {
        prompts_.answerMsg(Prompts::Yes);
        main().close();
    }

    // Shows the window, active, and clicks the tab with this caption.
    void chooseTab(const QString& caption) {
        frmOptions& o = options();
        o.show();
        o.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
        QTabBar* bar = o.SSTab1->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == caption) QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        ASSERT_EQ(o.SSTab1->tabText(o.SSTab1->currentIndex()), caption);
    }
    // Replaces a box's text by typing, as a person would.
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // A check box or an option button is clicked on its mark, which lies
    // at its left whatever width the layout gives it.
    static void click(QWidget* w) {
        const bool marked = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, marked ? QPoint(8, w->height() / 2) : w->rect().center());
    }

    // Queues lines and works them off, as the pump would.
    void feed(const QString& lines) {
        session().rawdatain.append(lines);
        for (int calls = 0; calls < 5000 && session().rawdatain.indexOf(QChar('\r')) >= 0; ++calls) ProcessData();
        holdTimers();
    }

    static void store(const QString& key, const QString& value) {
        saveSetting(appSettingsName(), "Settings", key, value);
    }
    static QString stored(const QString& key) { return getSetting(appSettingsName(), "Settings", key, "absent"); }
    static int logged(const QString& text) { return int(LogForm().entries().filter(text).size()); }
};
