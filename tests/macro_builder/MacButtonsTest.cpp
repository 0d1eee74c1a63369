// The user macro buttons on the configuration window and the "&User" items:
// loading, running, editing, storing and loading back, and a button file
// sent by a controller.
#include "TestSupport.h"
#include "core/PlotState.h"
#include "documents/DataLog.h"
#include "interpreter/InterpreterFixture.h"
#include "links/Gateway.h"
#include "macro_builder/MacButtons.h"
#include "macro_builder/MacroGeneration.h"
#include "macro_builder/frmMacButton.h"
#include "platform/SettingsStore.h"
#include "state/Settings.h"
#include "state/WorkOrigin.h"
#include "windows/frmOptions.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using testsupport::visible;
using testsupport::waitFor;

// The built-in set: caption and code of each button.
const std::pair<const char*, const char*> kBuiltIn[] = {
    {"Test Data, 3 analog, 3 digital", "(RND1),(RND2),(RND3)(CR)%[(RND4) ADC 3]"},
    {"Connect/Plot", "!PLOT ON(CR)!CONN ON"},
    {"Disconnect", "!CONN OFF"},
    {"Run Start-Up Macro", "!MACS"},
    {"Auto Scale plotted channels", "!ASCL VIEW"},
    {"Unused", ""}, {"Unused", ""}, {"Unused", ""}, {"Unused", ""},
    {"Unused", ""}, {"Unused", ""}, {"Unused", ""}, {"Unused", ""},
};
// Builds the caption column or the code column of kBuiltIn, in button order. Both columns have 13
// entries, and each unused slot gives "Unused" or an empty code.
QStringList builtIn(bool captions) {
    QStringList out;
    for (const auto& [caption, code] : kBuiltIn) out << QString::fromUtf8(captions ? caption : code);
    return out;
}
// Both lists are computed once, when the namespace-scope constants are initialised.
const QStringList kCaptions = builtIn(true);
const QStringList kCodes = builtIn(false);

QStringList buttonCaptions() {
    QStringList out;
    // The captions are read from the configuration window's buttons in array order, so index n is
    // button n.
    for (QPushButton* b : OptionsForm().cmdMacButton) out << b->text();
    return out;
}
QStringList itemCaptions() {
    QStringList out;
    // The texts of the main window's User items, in the same order as the buttons.
    for (QAction* a : MainForm().mnuMacButtonRun) out << a->text();
    return out;
}
QStringList codes() {
    QStringList out;
    // The code text of each button as kept in the globals, in index order.
    for (const KeptText& code : G().MacButtonCode) out << code.text;
    return out;
}
// "(none)" is the value returned for a key that is not in the Buttons section. It is therefore
// distinct from a stored empty code.
QString stored(const QString& key) { return getSetting(appSettingsName(), "Buttons", key, "(none)"); }
QStringList storedKeys() { return settingKeys(appSettingsName(), "Buttons"); }

// The configuration window shown at its user tab, so buttons take real clicks.
void showUserTab() {
    frmOptions& o = OptionsForm();
    // The user tab is made current before showing, and the wait for exposure makes sure real mouse
    // clicks reach the buttons.
    o.SSTab1->setCurrentWidget(o.tabUser);
    o.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&o));
}

class MacButtons : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        // Every test in this fixture starts with the user tab on screen.
        showUserTab();
    }
    // A right click on button n; act runs while the editor is shown, and the
    // editor is cancelled afterwards when act left it open.
    bool editWith(std::size_t n, const std::function<void(frmMacButton&)>& act) {
        bool opened = false;
        // The zero-delay timer fires inside the editor's modal event loop, which the right click
        // starts. activeModalWidget is then the editor. If no editor opened, opened stays false.
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<frmMacButton*>(QApplication::activeModalWidget());
            if (!editor) return;
            opened = true;
            act(*editor);
            // Cancelling an editor that is still open ends its modal loop, so the mouseClick below
            // can return.
            if (editor->isVisible()) editor->cmdCancel->click();
        });
        QTest::mouseClick(OptionsForm().cmdMacButton[n], Qt::RightButton);
        // opened is set inside the lambda, by reference, before mouseClick returns. It is read
        // only after that.
        return opened;
    }
};

TEST_F(MacButtons, AnEmptyStoreGivesTheBuiltInButtons) {
    EXPECT_EQ(buttonCaptions(), kCaptions);
    EXPECT_EQ(itemCaptions(), kCaptions);
    EXPECT_EQ(codes(), kCodes);
    const frmOptions& o = OptionsForm();
    EXPECT_EQ(o.lblConfigure->text(), "Right-Click to Configure Buttons");
    EXPECT_EQ(o.cmdDefSet->text(), "Set as Default");
    EXPECT_EQ(o.cmdDefLoad->text(), "Load Default");
    // One column, button 0 on top.
    for (std::size_t i = 1; i < o.cmdMacButton.size(); ++i) {
        EXPECT_EQ(o.cmdMacButton[i]->x(), o.cmdMacButton[0]->x());
        EXPECT_GT(o.cmdMacButton[i]->y(), o.cmdMacButton[i - 1]->y());
    }
}

TEST_F(MacButtons, StoredButtonsLoadWithTheWindow) {
    // The configuration window loads once per program; a fresh one reads the store.
    unloadAllForms();
    saveSetting(appSettingsName(), "Buttons", "Cap4", "Stored");
    saveSetting(appSettingsName(), "Buttons", "code4", "!TITL s");
    start();
    EXPECT_EQ(OptionsForm().cmdMacButton[4]->text(), "Stored");
    EXPECT_EQ(main().mnuMacButtonRun[4]->text(), "Stored");
    EXPECT_EQ(G().MacButtonCode[4].text, "!TITL s");
    // Button 3 has no stored keys, so it keeps its built-in caption. Stored keys replace only
    // their own button.
    EXPECT_EQ(OptionsForm().cmdMacButton[3]->text(), kCaptions[3]);
}

struct RunRow {
    const char* id;
    std::size_t button;
    bool framed;
    // The queue expected after the click, given that the waiting text was queued first.
    QString queued; // with "X\r" waiting before
};
// PrintTo gives each parameter its id in gtest output instead of raw bytes.
void PrintTo(const RunRow& row, std::ostream* os) { *os << row.id; }

class RunRows : public MacButtons, public ::testing::WithParamInterface<RunRow> {};

TEST_P(RunRows, ButtonAndItemQueueTheCodeAheadOfWhatWaits) {
    session().bracecheck = GetParam().framed ? kTrue : kFalse;
    const QString waiting = GetParam().framed ? "{X}\r" : "X\r";
    // The waiting text is set again before the menu item, so the click and the trigger are each
    // checked against the same starting queue.
    session().rawdatain.setText(waiting);
    QTest::mouseClick(OptionsForm().cmdMacButton[GetParam().button], Qt::LeftButton);
    EXPECT_EQ(visible(queue()), visible(GetParam().queued));
    session().rawdatain.setText(waiting);
    main().mnuMacButtonRun[GetParam().button]->trigger();
    EXPECT_EQ(visible(queue()), visible(GetParam().queued));
}

// Button 1's code goes in front of "X\r". Button 7 has an empty code, yet still queues a bare
// "\r". With framing on, the code gets braces and the waiting text is queued already framed.
INSTANTIATE_TEST_SUITE_P(Buttons, RunRows,
                         ::testing::Values(RunRow{"Code", 1, false, "!PLOT ON(CR)!CONN ON\rX\r"},
                                           RunRow{"EmptyCode", 7, false, "\rX\r"},
                                           RunRow{"FramedCode", 1, true, "{!PLOT ON(CR)!CONN ON}\r{X}\r"}),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(MacButtons, AFramedButtonPassesTheErrorTrapAndRuns) {
    // The error trap is on and framing is on. The framed two-command code must still run both
    // commands and log no "Bad Data" entry.
    settings().mnuErrT.set(true);
    session().bracecheck = kTrue;
    G().MacButtonCode[2] = KeptText{"!AMAX 77(CR)!TITL framed"};
    main().mnuMacButtonRun[2]->trigger();
    drain();
    EXPECT_EQ(Plot().AMax.toText(), "77");
    EXPECT_EQ(Plot().plotTitle.read().trimmed(), "framed");
    for (const QString& entry : logged()) EXPECT_FALSE(entry.contains("Bad Data")) << entry.toStdString();
}

TEST_F(MacButtons, TheEditorShowsTheButtonAndOkChangesButtonCodeAndItemButNotTheStore) {
    session().rawdatain.setText("X\r");
    const bool opened = editWith(3, [](frmMacButton& e) {
        EXPECT_EQ(e.windowTitle(), "Macro Button Configuration");
        EXPECT_TRUE(e.isModal());
        EXPECT_FALSE(e.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(e.minimumSize(), e.maximumSize());
        // The editor's centre must lie within 4 pixels, by Manhattan distance, of the
        // configuration window's centre.
        const QPoint offCentre = e.frameGeometry().center() - OptionsForm().frameGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 4);
        EXPECT_EQ(e.txtCaption->text(), kCaptions[3]);
        EXPECT_EQ(e.txtCode->text(), kCodes[3]);
        EXPECT_TRUE(e.cmdOK->isDefault());
        e.txtCaption->setText("Three");
        e.txtCode->setText("!TITL a(CR)!TITL b");
        // OK changes the button, the menu item and both globals. It runs nothing, so the queue is
        // still "X\r", and it saves no keys to the store.
        e.cmdOK->click();
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(queue(), "X\r");
    EXPECT_EQ(OptionsForm().cmdMacButton[3]->text(), "Three");
    EXPECT_EQ(main().mnuMacButtonRun[3]->text(), "Three");
    EXPECT_EQ(G().MacButtonCaption[3].text, "Three");
    EXPECT_EQ(G().MacButtonCode[3].text, "!TITL a(CR)!TITL b");
    EXPECT_TRUE(storedKeys().isEmpty());
}

// Two lines pasted into the one-line boxes stay one button: the code keeps
// them as "(CR)", so the menu section of a saved macro gives the button back
// whole instead of running its second line when the macro starts.
TEST_F(MacButtons, LinesPastedIntoTheEditorStayOneButton) {
    const bool opened = editWith(3, [](frmMacButton& e) {
        for (QLineEdit* box : {e.txtCaption, e.txtCode}) box->clear();
        // Pasting into a one-line box turns the caption's "\n" into a blank, "Two lines".
        QApplication::clipboard()->setText("Two\nlines");
        e.txtCaption->paste();
        // In the code, CRLF, a lone CR and a lone LF each become one "(CR)". The trailing LF gives
        // the "(CR)" before the inserted "!TITL d".
        QApplication::clipboard()->setText("!TITL a\r\n!TITL b\r!TITL c\n");
        e.txtCode->paste();
        e.txtCode->insert("!TITL d");
        e.cmdOK->click();
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(G().MacButtonCaption[3].text, "Two lines");
    EXPECT_EQ(G().MacButtonCode[3].text, "!TITL a(CR)!TITL b(CR)!TITL c(CR)!TITL d");

    MacroBuildInput in;
    // buttonsSection builds the menu section from the current globals. Feeding it back rebuilds
    // button 3.
    const QString menu = buttonsSection(in).text;
    // The code is cleared first, so the code checked afterwards can only come from the fed menu
    // section.
    G().MacButtonCode[3] = KeptText{};
    feed(menu);
    EXPECT_EQ(G().MacButtonCaption[3].text, "Two lines");
    EXPECT_EQ(G().MacButtonCode[3].text, "!TITL a(CR)!TITL b(CR)!TITL c(CR)!TITL d");
    // If the second pasted line had run as its own command, the title would be "b".
    EXPECT_NE(Plot().plotTitle.read().trimmed(), "b");
}

// A TAB, as cells copied from a table bring, ends a line as a line break
// does: the caption keeps a blank and the code the "(CR)" in its place.
TEST_F(MacButtons, TabsPastedIntoTheEditorStayOneButton) {
    const bool opened = editWith(4, [](frmMacButton& e) {
        for (QLineEdit* box : {e.txtCaption, e.txtCode}) box->clear();
        // In the caption a tab becomes a blank, so "Cell\tnext" gives "Cell next". In the code it
        // becomes "(CR)".
        QApplication::clipboard()->setText("Cell\tnext");
        e.txtCaption->paste();
        QApplication::clipboard()->setText("!TITL a\t!TITL b");
        e.txtCode->paste();
        e.cmdOK->click();
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(G().MacButtonCaption[4].text, "Cell next");
    EXPECT_EQ(G().MacButtonCode[4].text, "!TITL a(CR)!TITL b");

    MacroBuildInput in;
    const QString menu = buttonsSection(in).text;
    // Both values are set to "?", so the restored text must come from feeding the section.
    G().MacButtonCaption[4] = KeptText{"?"};
    G().MacButtonCode[4] = KeptText{"?"};
    feed(menu);
    EXPECT_EQ(G().MacButtonCaption[4].text, "Cell next");
    EXPECT_EQ(G().MacButtonCode[4].text, "!TITL a(CR)!TITL b");
}

// A code or caption that a "!BUTC" line made longer than a one-line box
// holds by default comes back whole when OK is pressed without a change.
TEST_F(MacButtons, ALongCodeAndCaptionStayWholeThroughTheEditor) {
    // The caption is 40005 characters and the code 70019, both longer than a QLineEdit holds by
    // default (32767).
    const QString caption = "Long " + QString(40000, 'c');
    const QString code = "!TITL " + QString(70000, 'a') + "(CR)!TITL end";
    feed("!BUTC 6," + caption + ',' + code + "\r");
    // ASSERT checks that the long code arrived whole before the editor is opened. EXPECT_TRUE with
    // == prints only the size on failure, not the text.
    ASSERT_TRUE(G().MacButtonCode[6].text == code);
    // OK is pressed without any change, so whatever the editor's boxes hold is written back.
    const bool opened = editWith(6, [](frmMacButton& e) { e.cmdOK->click(); });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(G().MacButtonCaption[6].text == caption) << G().MacButtonCaption[6].text.size();
    EXPECT_TRUE(G().MacButtonCode[6].text == code) << G().MacButtonCode[6].text.size();
}

TEST_F(MacButtons, CancelInTheEditorChangesNothing) {
    const bool opened = editWith(0, [](frmMacButton& e) {
        e.txtCaption->setText("Changed");
        e.txtCode->setText("changed");
        e.cmdCancel->click();
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(buttonCaptions(), kCaptions);
    EXPECT_EQ(itemCaptions(), kCaptions);
    EXPECT_EQ(codes(), kCodes);
}

TEST_F(MacButtons, SetAsDefaultAskedYesStoresAll26Keys) {
    prompts_.answerMsg(Prompts::No);
    OptionsForm().cmdDefSet->click();
    EXPECT_TRUE(storedKeys().isEmpty());
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_EQ(prompts_.asked()[0].text, "Save these settings as default?");
    // "& 7" keeps only the button-set bits of the prompt's flags, which must be Yes/No.
    EXPECT_EQ(prompts_.asked()[0].buttons & 7, Prompts::YesNo);

    // Button 12 is changed first, so the stored set shows the current buttons, not the built-in
    // ones.
    feed("!BUTC 12,Last,!TITL (CR)x\r");
    prompts_.answerMsg(Prompts::Yes);
    OptionsForm().cmdDefSet->click();
    // 26 keys are 13 buttons, each with a Cap and a code key.
    EXPECT_EQ(storedKeys().size(), 26);
    for (int n = 0; n < 12; ++n) {
        EXPECT_EQ(stored(QString("Cap%1").arg(n)), kCaptions[n]);
        EXPECT_EQ(stored(QString("code%1").arg(n)), kCodes[n]);
    }
    EXPECT_EQ(stored("Cap12"), "Last");
    EXPECT_EQ(stored("code12"), "!TITL (CR)x");
}

TEST_F(MacButtons, SetAsDefaultThatCannotBeStoredSaysSo) {
    prompts_.answerMsg(Prompts::Yes);
    {
        // Within this scope no new file can be made, so the store cannot be written. A second
        // prompt reports it.
        testsupport::NoNewFiles noFiles;
        OptionsForm().cmdDefSet->click();
    }
    ASSERT_EQ(prompts_.asked().size(), 2);
    EXPECT_TRUE(prompts_.asked()[1].text.startsWith("An error occured - The buttons could not be stored in "))
        << prompts_.asked()[1].text.toStdString();
    // Nothing is saved when the write fails.
    EXPECT_TRUE(storedKeys().isEmpty());
}

TEST_F(MacButtons, LoadDefaultAskedYesBringsBackTheStoredButton) {
    prompts_.answerMsg(Prompts::Yes);
    OptionsForm().cmdDefSet->click();
    // Two blanks after "!BUTC" are accepted: button 6 changes to "Other" with code "x".
    feed("!BUTC  6,Other,x\r");
    ASSERT_EQ(OptionsForm().cmdMacButton[6]->text(), "Other");

    // The old prompts are cleared, so index 0 is the Load Default question.
    prompts_.clearAsked();
    prompts_.answerMsg(Prompts::No);
    OptionsForm().cmdDefLoad->click();
    EXPECT_EQ(prompts_.asked().at(0).text, "Load default settings?");
    // Answering No leaves the live button as it was.
    EXPECT_EQ(G().MacButtonCode[6].text, "x");

    prompts_.answerMsg(Prompts::Yes);
    OptionsForm().cmdDefLoad->click();
    // Yes brings back the store saved from the built-in set, on the buttons, the items and the
    // codes.
    EXPECT_EQ(buttonCaptions(), kCaptions);
    EXPECT_EQ(itemCaptions(), kCaptions);
    EXPECT_EQ(codes(), kCodes);
}

// ---------------------------------------------------------------- whose caption

const QString kCaptionPlot = QStringLiteral("/plots/caption.plt");

// A caption keeps the origin of the work that gave it, as a code does: left
// as it was in the button editor, set as default and read back after a
// restart. Typed anew it is the person's. The builder's menu section is the
// work of its captions too, whoever wrote the codes.
class Captions;
struct CaptionRow {
    const char* what;
    std::function<void(Captions&)> step; // after a plot file's "!BUTC 5,go,..."
    bool filesCaption;                   // whether the caption is the file's then
};
void PrintTo(const CaptionRow& row, std::ostream* os) { *os << row.what; }

// Parameterised over CaptionRow. Its helpers drive the editor on button 5, the default store and a
// program restart, for use as row steps.
class Captions : public MacButtons, public ::testing::WithParamInterface<CaptionRow> {
public:
    void edit(const std::function<void(frmMacButton&)>& act) {
        // editWith opens the editor on button 5, runs act and presses OK. The ASSERT fails the
        // test if no editor appeared.
        ASSERT_TRUE(editWith(5, [&](frmMacButton& e) {
            act(e);
            e.cmdOK->click();
        }));
    }
    void setAsDefault() {
        prompts_.answerMsg(Prompts::Yes);
        OptionsForm().cmdDefSet->click();
    }
    void restart() { restartProgram(); }
};

TEST_P(Captions, KeepTheirOrigin) {
    // The line is queued with a WorkOrigin naming the plot file, so button 5's caption starts out
    // as that file's work.
    session().rawdatain.append(u"!BUTC 5,go,!SEND text\r", std::make_shared<WorkOrigin>(kCaptionPlot));
    drain();
    GetParam().step(*this);
    const KeptText& caption = G().MacButtonCaption[5];
    EXPECT_EQ(caption.origin && caption.origin->plotFile == kCaptionPlot, GetParam().filesCaption);
    // The code is replaced by text with no origin. The menu section's origin must then follow the
    // caption alone.
    G().MacButtonCode[5] = KeptText{"!LOGD mine"};
    const OriginRef menu = buttonsSection(MacroBuildInput{}).origin;
    EXPECT_EQ(menu && menu->plotFile == kCaptionPlot, GetParam().filesCaption);
}

// Leaving the editor unchanged, or typing only a new code, keeps the file's origin. Typing a new
// caption drops it. The default store saves the origin as Cap5Origin, so a restart restores it,
// and stores it empty once the caption has been retyped.
const CaptionRow kCaptionRows[] = {
    {"GivenByTheFile", [](Captions&) {}, true},
    {"EditorLeftAsItWas", [](Captions& t) { t.edit([](frmMacButton&) {}); }, true},
    {"EditorCodeTypedAnew", [](Captions& t) { t.edit([](frmMacButton& e) { e.txtCode->setText("!LOGD typed"); }); },
     true},
    {"EditorCaptionTypedAnew", [](Captions& t) { t.edit([](frmMacButton& e) { e.txtCaption->setText("mine"); }); },
     false},
    {"SetAsDefaultAndRestart",
     [](Captions& t) {
         t.setAsDefault();
         EXPECT_EQ(stored("Cap5Origin"), kCaptionPlot);
         t.restart();
         EXPECT_EQ(G().MacButtonCaption[5].text, "go");
     },
     true},
    {"TypedAnewSetAsDefaultAndRestart",
     [](Captions& t) {
         t.setAsDefault();
         t.edit([](frmMacButton& e) { e.txtCaption->setText("mine"); });
         t.setAsDefault();
         EXPECT_EQ(stored("Cap5Origin"), "");
         t.restart();
         EXPECT_EQ(G().MacButtonCaption[5].text, "mine");
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Steps, Captions, ::testing::ValuesIn(kCaptionRows),
                         [](const auto& info) { return std::string(info.param.what); });

// ---------------------------------------------------------------- over a link

using MacButtonsOverTcp = ProgramFixture;

int timesLogged(const QByteArray& text) {
    // The logs are flushed first, so the count sees every entry written so far. A log file that
    // cannot be opened counts as 0, and waitFor keeps polling.
    flushLogs();
    QFile log(G().DataPath + settings().txtDatFileName());
    if (!log.open(QIODevice::ReadOnly)) return 0;
    return int(log.readAll().count(text));
}

TEST_F(MacButtonsOverTcp, AButtonFileFromTheControllerSetsAButtonThatRuns) {
    start();
    ASSERT_TRUE(QDir().mkpath(G().MacroPath));
    const QString file = G().MacroPath + "t1.btn";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file holds one line: two blanks after "!BUTC", then button 1's caption "Go" and a
        // code that logs "pressed".
        f.write("!BUTC  1,Go,!LOGD pressed\r\n");
    }
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    ASSERT_TRUE(gateway.send("!BUTL " + file.toUtf8() + "\r"));
    // The caption changes only once the controller's "!BUTL" has been received and the file read,
    // so the test waits for it.
    ASSERT_TRUE(waitFor([] { return OptionsForm().cmdMacButton[1]->text() == "Go"; }));
    EXPECT_EQ(main().mnuMacButtonRun[1]->text(), "Go");

    // This fixture does not show the user tab, so it is shown here before the real click.
    showUserTab();
    QTest::mouseClick(OptionsForm().cmdMacButton[1], Qt::LeftButton);
    // The click and the menu item each run the code once, so the count goes from 1 to 2.
    EXPECT_TRUE(waitFor([] { return timesLogged("pressed") == 1; }));
    main().mnuMacButtonRun[1]->trigger();
    EXPECT_TRUE(waitFor([] { return timesLogged("pressed") == 2; }));
    main().mnuConnect_Click();
}

// A button file is the person's own text, not a controller sending too fast:
// one longer than twice the queue size runs whole and the link stays up, as
// a macro of that length does.
TEST_F(MacButtonsOverTcp, ALongButtonFileRunsWholeAndKeepsTheLink) {
    start();
    ASSERT_TRUE(QDir().mkpath(G().MacroPath));
    const QString file = G().MacroPath + "long.btn";
    QByteArray text;
    for (int n = 0; n <= 12; ++n)
        text += "!BUTC  " + QByteArray::number(n) + ",B" + QByteArray::number(n) + ",!TITL " + QByteArray(1000, 'a') + "\r\n";
    // The file must be longer than twice the queue size set in txtBuffer.
    ASSERT_GT(double(text.size()), 2 * textValue(settings().txtBuffer()));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text + "!LOGD loaded\r\n");
    }
    Gateway gateway;
    ASSERT_TRUE(linkTo(gateway.port()));
    ASSERT_TRUE(gateway.send("!BUTL " + file.toUtf8() + "\r"));
    // The wait ends either when "loaded" is logged or when the link drops, so a drop fails the
    // next check rather than timing out.
    ASSERT_TRUE(waitFor([] { return timesLogged("loaded") == 1 || !settings().mnuConnect(); }));
    EXPECT_TRUE(settings().mnuConnect());
    QStringList expected;
    for (int n = 0; n <= 12; ++n) expected << QString("B%1").arg(n);
    // Both lists are joined into one string, so a failure prints all 13 captions side by side.
    EXPECT_EQ(buttonCaptions().join('|').toStdString(), expected.join('|').toStdString());
    main().mnuConnect_Click();
}

} // namespace
