// The tool bar of the program as started: its entries, its two-state buttons
// and what a click on each kind of button does.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "commands/StatusBar.h"
#include "core/ObjectTable.h"
#include "core/PlotState.h"
#include "links/Gateway.h"
#include "macro_builder/frmMacro.h"
#include "state/Settings.h"
#include "windows/WindowToggle.h"
#include "windows/frmLog.h"
#include "windows/frmMsgs.h"
#include "windows/frmOptions.h"
#include "windows/frmPlayer.h"
#include "windows/frmValues.h"
#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace {

using testsupport::waitFor;

// Every test starts with the program running, its timers held and "!TBAR ON" already run.
class ToolBarTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
        run("!TBAR ON");
    }
    void TearDown() override {
        // The tests below hand in factories that return a widget local to the test. Clearing them
        // here keeps a later test from reaching a widget that no longer exists.
        setEditorWindow(Editor::ObjectEditor, nullptr);
        setEditorWindow(Editor::MacroBuilder, nullptr);
        ProgramFixture::TearDown();
    }
    // The lookup is by exact object name. An EXPECT is used rather than an ASSERT so that a
    // missing key is recorded and null is returned; click() then stops on that null.
    QAction* button(const char* key) {
        QAction* b = main().tbToolBar->findChild<QAction*>(QString::fromLatin1(key));
        EXPECT_NE(b, nullptr) << key;
        return b;
    }
    // A click on the button as the person makes it.
    void click(const char* key) {
        // Clicking the tool button itself goes through the same path a mouse press does, unlike
        // calling trigger() on the action.
        auto* b = qobject_cast<QToolButton*>(main().tbToolBar->widgetForAction(button(key)));
        ASSERT_NE(b, nullptr) << key;
        b->click();
    }
    QStringList panels() {
        QStringList texts;
        // The status bar's panels are numbered from 1 to kPanelCount inclusive.
        for (int i = 1; i <= StatusBar::kPanelCount; ++i) texts << main().sbStatusBar->panelText(i);
        return texts;
    }
    QStringList logged() { return LogForm().entries(); }
};

// key is the action's object name, tip is its tool tip text as spelled, and twoState says whether
// it is checkable.
struct Entry {
    const char* key; // empty for a separator
    const char* tip;
    bool twoState;
};

// The entries are listed in the tool bar's order, separators included: 34 in all, with three
// separators in a row before Options.
const Entry kEntries[] = {
    {"Open Plot", "Open Plot", false},
    {"Save Plot", "SavePlot", false},
    {"Print Plot", "Print Plot", false},
    {"Camera", "Take Snapshot", false},
    {"", "", false},
    {"Reset", "Reset Plot to time 0", false},
    {"", "", false},
    {"Connect", "Connect on COM port", true},
    {"Plot", "Start Plot", true},
    {"Stop", "Sets plot to Stop/Reset after max data points", true},
    {"Shift", "Auto Shift left", true},
    {"", "", false},
    {"Adouble", "Double Analog Span", false},
    {"Ahalve", "Halves analog span", false},
    {"Aup", "Shift analog plot up", false},
    {"ADown", "Shift analog plot down", false},
    {"", "", false},
    {"Tdouble", "Doubles time span", false},
    {"Thalve", "Halves time span", false},
    {"Tleft", "Shift plot left", false},
    {"TRight", "Shift plot right", false},
    {"", "", false},
    {"TimeStamp", "Time stamps messages and data", true},
    {"", "", false},
    {"", "", false},
    {"", "", false},
    {"Options", "Displays Configuration window", false},
    {"Values", "Displays the values window", false},
    {"Messages", "Displays the messages window", false},
    {"Logs", "Displays the logs (Debug/Immediate) window", false},
    {"Player", "Plot Player", false},
    {"", "", false},
    {"POBJ", "Plot Object Editor", false},
    {"Macro", "Macro Editor", false},
};

TEST_F(ToolBarTest, ThirtyFourEntriesWithKeysTipsAndPicturesOnly) {
    const QList<QAction*> actions = main().tbToolBar->actions();
    ASSERT_EQ(actions.size(), int(std::size(kEntries)));
    for (int i = 0; i < actions.size(); ++i) {
        const Entry& e = kEntries[i];
        QAction* a = actions[i];
        SCOPED_TRACE(i);
        // A separator is recognised by its empty key, whose first character is the terminating
        // nul.
        EXPECT_EQ(a->isSeparator(), e.key[0] == '\0');
        if (a->isSeparator()) continue;
        EXPECT_EQ(a->objectName(), e.key);
        EXPECT_EQ(a->toolTip(), e.tip);
        EXPECT_TRUE(a->text().isEmpty());
        EXPECT_FALSE(a->icon().isNull());
        EXPECT_EQ(a->isCheckable(), e.twoState);
    }
    EXPECT_EQ(main().tbToolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // One picture per image key: the analog and time doubling share theirs.
    EXPECT_EQ(button("Adouble")->icon().pixmap(16).toImage(), button("Tdouble")->icon().pixmap(16).toImage());
    EXPECT_NE(button("Adouble")->icon().pixmap(16).toImage(), button("Ahalve")->icon().pixmap(16).toImage());
}

TEST_F(ToolBarTest, ConnectedAndPlottingThreeButtonsArePressed) {
    Gateway gateway;
    aimAt(gateway.port());
    click("Connect");
    // The connection to the gateway is not made at the moment of the click, so the state is polled
    // until tbConnect shows checked.
    ASSERT_TRUE(waitFor([&] { return main().tbConnect->isChecked(); }));
    EXPECT_TRUE(main().mnuConnect->isChecked());
    click("Plot");
    EXPECT_TRUE(main().mnuPlotData->isChecked());
    // TimeStamp is pressed from the start, while the Stop and Shift buttons are not.
    for (const char* pressed : {"TimeStamp", "Plot", "Connect"}) EXPECT_TRUE(button(pressed)->isChecked()) << pressed;
    for (const char* released : {"Stop", "Shift"}) EXPECT_FALSE(button(released)->isChecked()) << released;
    // A second click on a two-state button releases it, and the matching menu item follows.
    click("Connect");
    EXPECT_FALSE(main().mnuConnect->isChecked());
    EXPECT_FALSE(main().tbConnect->isChecked());
    click("Plot");
    EXPECT_FALSE(main().mnuPlotData->isChecked());
}

TEST_F(ToolBarTest, StopSetsOnlyItsMark) {
    Settings& s = settings();
    const QStringList before = panels();
    // The circular buffer setting and the panel texts are recorded first, so the test can show
    // that Stop changes neither of them.
    const bool flush = s.mnuCircBuffer();
    click("Stop");
    EXPECT_TRUE(s.mnuResetStop());
    EXPECT_TRUE(main().mnuResetStop->isChecked());
    EXPECT_TRUE(s.mnuMaxTimeReset());
    EXPECT_FALSE(s.mnuResetPntsMax());
    EXPECT_FALSE(s.mnuShiftLeftMax());
    EXPECT_EQ(s.mnuCircBuffer(), flush);
    EXPECT_EQ(panels(), before);
    click("Stop");
    EXPECT_FALSE(s.mnuResetStop());
    EXPECT_FALSE(main().mnuResetStop->isChecked());
    // Turning Shift on sets its own menu mark and leaves Stop's mark released.
    click("Shift");
    EXPECT_TRUE(main().mnuShiftLeftMax->isChecked());
    EXPECT_FALSE(s.mnuResetStop());
}

TEST_F(ToolBarTest, TimeStampButtonAndItemFollowEachOther) {
    // The time stamp starts on, so the first click turns it off. The menu item and the "!TSMP"
    // instruction each move the button in turn.
    click("TimeStamp");
    EXPECT_FALSE(settings().mnuTimeStamp());
    EXPECT_FALSE(main().mnuTimeStamp->isChecked());
    main().mnuTimeStamp->trigger();
    EXPECT_TRUE(button("TimeStamp")->isChecked());
    run("!TSMP OFF");
    EXPECT_FALSE(button("TimeStamp")->isChecked());
}

TEST_F(ToolBarTest, StepButtonsRunTheHiddenStepItems) {
    // The plot starts from 0 to 250. Adouble doubles the maximum to 500 and Ahalve brings it back
    // to 250; Tdouble doubles the time span, so a span of 120 becomes 240.
    ASSERT_EQ(Plot().AMin.toNumber(), 0);
    ASSERT_EQ(Plot().AMax.toNumber(), 250);
    click("Adouble");
    EXPECT_EQ(Plot().AMin.toNumber(), 0);
    EXPECT_EQ(Plot().AMax.toNumber(), 500);
    click("Ahalve");
    EXPECT_EQ(Plot().AMax.toNumber(), 250);
    const double span = Plot().TMax.toNumber() - Plot().TMin.toNumber();
    click("Tdouble");
    EXPECT_EQ(Plot().TMax.toNumber() - Plot().TMin.toNumber(), 2 * span);
}

TEST_F(ToolBarTest, ResetResetsThePlot) {
    // One point is written after reset(100) so that DatPointer is above 0 before Reset is clicked.
    session().points.reset(100);
    session().points.write({"R", "", 1, "x", 0});
    ASSERT_GT(session().points.DatPointer, 0);
    click("Reset");
    EXPECT_EQ(session().points.DatPointer, 0);
}

TEST_F(ToolBarTest, WindowButtonsBringTheirWindowsUpAndDown) {
    const std::pair<const char*, std::function<QWidget&()>> windows[] = {
        {"Options", [] () -> QWidget& { return OptionsForm(); }},
        {"Values", [] () -> QWidget& { return ValuesForm(); }},
        {"Messages", [] () -> QWidget& { return MsgsForm(); }},
        {"Logs", [] () -> QWidget& { return LogForm(); }},
    };
    for (const auto& [key, window] : windows) {
        SCOPED_TRACE(key);
        QWidget& w = window();
        w.hide();
        // The clicks show, hide and show the window again, so showMinimized acts on a visible
        // window. The next click must then restore the window rather than hide it.
        click(key);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.windowModality(), Qt::NonModal);
        click(key);
        EXPECT_FALSE(w.isVisible());
        click(key);
        w.showMinimized();
        ASSERT_TRUE(w.isMinimized());
        click(key);
        EXPECT_FALSE(w.isMinimized());
        EXPECT_TRUE(w.isVisible());
        w.hide();
    }
}

TEST_F(ToolBarTest, PlayerButtonOpensThePlayer) {
    click("Player");
    ASSERT_NE(dataPlayer(), nullptr);
    dataPlayer()->close();
}

TEST_F(ToolBarTest, LockedEditorButtonsOnlySayTheyAreRestricted) {
    QWidget standIn;
    // The object editor is replaced by a plain widget. The program starts locked, which the assert
    // makes sure of.
    setEditorWindow(Editor::ObjectEditor, [&] { return &standIn; });
    ASSERT_EQ(G().UILock, kTrue);
    // ObjIndex is set to 3 so that a click can be seen to leave it alone when locked; an unlocked
    // click resets it to 0.
    objectTable().ObjIndex = 3;
    for (const char* key : {"POBJ", "Macro"}) {
        prompts_.clearAsked();
        click(key);
        ASSERT_EQ(prompts_.asked().size(), 1) << key;
        EXPECT_EQ(prompts_.asked()[0].text, "This feature is currently restricted.");
        // The expected buttons value is the sum of the OkOnly and Critical flags.
        EXPECT_EQ(prompts_.asked()[0].buttons, Prompts::OkOnly + Prompts::Critical);
    }
    EXPECT_EQ(objectTable().ObjIndex, 3);
    EXPECT_TRUE(standIn.isHidden());
}

TEST_F(ToolBarTest, UnlockedEditorIsRestoredThenHiddenThenShown) {
    QWidget standIn;
    setEditorWindow(Editor::ObjectEditor, [&] { return &standIn; });
    run("!LOCK OFF");
    objectTable().ObjIndex = 3;
    // The editor is minimized first, so the first click must restore it. The second click hides it
    // and the third shows it, with no prompt at any step.
    standIn.showMinimized();
    click("POBJ");
    EXPECT_EQ(objectTable().ObjIndex, 0);
    EXPECT_FALSE(standIn.isMinimized());
    EXPECT_TRUE(standIn.isVisible());
    click("POBJ");
    EXPECT_TRUE(standIn.isHidden());
    click("POBJ");
    EXPECT_TRUE(standIn.isVisible());
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

TEST_F(ToolBarTest, TheMacroButtonBringsTheBuilderUpAndDown) {
    run("!LOCK OFF");
    click("Macro");
    EXPECT_TRUE(MacroForm().isVisible());
    click("Macro");
    EXPECT_TRUE(MacroForm().isHidden());
    // The builder must open without a "not yet available" entry in the log.
    EXPECT_TRUE(logged().filter("not yet available").isEmpty()) << logged().join('\n').toStdString();
}

TEST_F(ToolBarTest, KeysAreExactAndAFailingCommandEndsSilently) {
    // An action named "stop" in lower case is added; triggering it must not set Stop's mark,
    // because keys are matched with their exact case.
    QAction* lower = main().tbToolBar->addAction(QString());
    lower->setObjectName("stop");
    lower->setCheckable(true);
    lower->trigger();
    EXPECT_FALSE(settings().mnuResetStop());

    // Deleting the snapshot item makes the Camera command fail. The log, the status panel and the
    // prompts must all stay unchanged.
    delete main().findChild<QAction*>("mnuSnapshot");
    const QStringList before = logged();
    const QString status = main().sbStatusBar->panelText(2);
    click("Camera");
    EXPECT_EQ(logged(), before);
    EXPECT_EQ(main().sbStatusBar->panelText(2), status);
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

} // namespace
