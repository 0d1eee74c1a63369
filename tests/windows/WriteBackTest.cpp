// What the windows write back. A box shows a store's text; whatever writes
// it back (Enter, the focus leaving, "Set", a test of the builder, the
// editor loading an object) writes it as its source's; the builder's save
// leaves such a text out of the macro file. A plot file's work
// fills the store, asking nothing, as it reaches nothing outside; the person
// leaves the box as it was; a later line or click runs the text, which then
// runs as the file's work: asked about, and refused and listed on No. What
// the person types anew in the box is theirs, and the controller's own text
// written back runs unasked: the route is there, only the origin decides.
#include "interpreter/InterpreterFixture.h"
#include "TestSupport.h"
#include "commands/AxisCommands.h"
#include "core/ObjectTable.h"
#include "core/PlotState.h"
#include "macro_builder/MacButtons.h"
#include "macro_builder/frmMacButton.h"
#include "macro_builder/frmMacro.h"
#include "object_editor/frmObjSet.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include "windows/Forms.h"
#include "windows/frmOptions.h"
#include "windows/frmValues.h"
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <functional>

namespace {

// A value the store keeps as written: read into "!SEND T=(...)" its "(CR)"s
// split the line, and "!SEND text" runs as a line of its own.
const QString kValue = QStringLiteral("x(CR)!SEND text(CR)'!RAW!");
// What the person types in its place, split the same way.
const QString kTyped = QStringLiteral("y(CR)!SEND text(CR)'!RAW!");
// The line that runs it; blanks the person typed at its end go with it.
const QString kRan = QStringLiteral("!SEND text");

class WriteBackTest;
using Step = std::function<void(WriteBackTest&)>;

struct WriteBackRow {
    const char* box;
    const char* fills; // the line that fills the store the box shows; "%1" stands for kValue
    Step leave;        // the person leaves the box as it was, and the window writes it back
    Step typeAnew;     // the person types a text of their own there, and the window writes it back
    Step runs;         // the later line or click that runs the text
    // Where the text does not run as a line of its own: the line that takes
    // it outside, and whether that line went out.
    const char* outsideLine = "!SEND text";
    std::function<bool()> wentOut = nullptr;
};

void PrintTo(const WriteBackRow& row, std::ostream* os) { *os << row.box; }

class WriteBackTest : public InterpreterFixture, public ::testing::WithParamInterface<WriteBackRow> {
public:
    using InterpreterFixture::drain;
    using InterpreterFixture::feed;
    using InterpreterFixture::setPlotData;
    static void passFocus(QWidget* box) { testsupport::passFocus(box); }
    static void typeOver(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void typeOver(QPlainTextEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // The person presses Enter at the end of the box's text.
    static void enterAtTheEnd(QPlainTextEdit* box) {
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Return);
    }
    template <typename Control> Control* control(int n) {
        auto* c = qobject_cast<Control*>(objectAt(n).Ctl.data());
        EXPECT_NE(c, nullptr);
        return c;
    }
    // The configuration window comes up, active, and its "Set" is pressed.
    void setConfiguration(const std::function<void(frmOptions&)>& edit) {
        frmOptions& o = OptionsForm();
        o.show();
        o.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&o));
        edit(o);
        o.OK->click();
        drain();
    }
    // The object editor opened on object 1, its first property picked.
    frmObjSet& editorOnFirstObject() {
        G().UILock = kFalse;
        objectTable().ObjIndex = 1;
        frmObjSet& e = ObjSetForm();
        e.Show();
        e.Load_object(1);
        return e;
    }
    // The object editor showing the object area's analog arrival code.
    QPlainTextEdit* editorOnAreaCode() {
        G().UILock = kFalse;
        frmObjSet& e = ObjSetForm();
        e.Show();
        e.drpObjects->setCurrentIndex(e.drpObjects->findText("oAnalog"));
        return e.txtoAnalogCode;
    }
    void press(QPushButton* button) {
        button->click();
        drain();
    }
    // A menu's prompt comes up showing the store's text; the person enters
    // it as it stands, or types over it first.
    void enterPrompt(void (*click)(), const Tagged<QString>& shown) { typeIntoPrompt(click, shown.withOrigin().value); }
    void typeIntoPrompt(void (*click)(), const QString& typed) {
        prompts_.answerInput(typed);
        click();
        drain();
        ASSERT_EQ(prompts_.asked().size(), 1);
        prompts_.clearAsked();
    }
    // The stored settings taken back: the axis labels run as lines.
    void storedAndTakenBack() { feed("!SSET wb\r!GSET wb\r"); }
    // The controller asks for the value at the point the person marked.
    void markedValueAsked() {
        session().markY = 12.5;
        session().markPanelY = QStringLiteral("Y");
        feed("!GETY R\r");
    }
    // The builder's macro saved as a file of its own, its start section
    // typed by the person to run OBJECTS; the boxes the save raises take
    // their answers and are forgotten.
    void saveMacro() {
        MacroForm().txtInit->setPlainText("!DEFM (ME)\n!MACR .OBJECTS");
        ASSERT_TRUE(QDir().mkpath(G().MacroPath));
        prompts_.answerFile(savedMacro());
        prompts_.answerMsg(Prompts::No); // no rebuild
        MacroForm().SaveAsMac();
        prompts_.clearAsked();
    }
    static QString savedMacro() { return G().MacroPath + "saved.zmc"; }

protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        spyOn("SEND", Reach::Outside);
    }
    // The store filled by writer's work, written back, then run, No being
    // the answer to any question.
    void fillAndWriteBack(const OriginRef& writer, const Step& writeBack) {
        session().rawdatain.append(QString::fromLatin1(GetParam().fills).replace("%1", kValue), writer);
        drain();
        ASSERT_TRUE(prompts_.asked().isEmpty()) << "filling the store";
        writeBack(*this);
        drain();
        ASSERT_FALSE(ran()) << "before it is run";
        prompts_.answerMsg(Prompts::No);
        GetParam().runs(*this);
        drain();
    }
    QStringList refused() const { return logged().filter("Not run, the plot file /plots/a.plt"); }
    bool ran() const {
        const QStringList lines = seenLines();
        return std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
            return line.startsWith(kRan) && line.mid(kRan.size()).trimmed().isEmpty();
        });
    }
    bool wentOut() const { return GetParam().wentOut ? GetParam().wentOut() : ran(); }
    const OriginRef file_ = std::make_shared<WorkOrigin>("/plots/a.plt");
};

TEST_P(WriteBackTest, LeftAsItWasItStaysTheFilesText) {
    fillAndWriteBack(file_, GetParam().leave);
    EXPECT_FALSE(wentOut()) << seenLines().join('|').toStdString();
    ASSERT_EQ(prompts_.asked().size(), 1);
    EXPECT_TRUE(prompts_.asked()[0].text.contains("/plots/a.plt"));
    EXPECT_FALSE(refused().filter(GetParam().outsideLine).isEmpty()) << logged().join('\n').toStdString();
}

TEST_P(WriteBackTest, TypedAnewItIsThePersonsOwn) {
    fillAndWriteBack(file_, GetParam().typeAnew);
    EXPECT_TRUE(wentOut()) << logged().join('\n').toStdString();
    EXPECT_TRUE(prompts_.asked().isEmpty()) << prompts_.asked()[0].text.toStdString();
}

TEST_P(WriteBackTest, TheControllersTextWrittenBackRunsUnasked) {
    fillAndWriteBack(nullptr, GetParam().leave);
    EXPECT_TRUE(wentOut()) << logged().join('\n').toStdString();
    EXPECT_TRUE(prompts_.asked().isEmpty());
}

// Sections the person types into the builder: the objects and the user
// buttons as the file's lines would make them.
const QString kObjectsTyped = QStringLiteral("!POBJ Clear\n!POBJ OBUTTON.b=10,80,20,10,go\n!POBJ b.C=!SEND text\n");
const QString kButtonsTyped = QStringLiteral("!BUTC 5,go,!SEND text\n");

// Steps that several rows share.
void typeObjectsAndSave(WriteBackTest& t) {
    MacroForm().txtObjects->setPlainText(kObjectsTyped);
    t.saveMacro();
}
// The saved macro runs, and a click runs the action of the object it left.
void runSavedMacroAndClick(WriteBackTest& t) {
    t.feed("!MACR " + WriteBackTest::savedMacro().chopped(4) + "\r");
    t.control<QPushButton>(1)->click();
}
// The person's own action typed over the file's, in the editor's action box.
void typeActionAnew(WriteBackTest& t) {
    QPlainTextEdit* code = t.editorOnFirstObject().txtObjCode;
    code->setPlainText("'typed\n!SEND text");
    WriteBackTest::passFocus(code);
}
// The person goes to the end of the action (Ctrl+End), adds what runs as
// nothing there, and leaves the box.
Step addedToTheAction(void (*add)(QPlainTextEdit*)) {
    return [add](WriteBackTest& t) {
        QPlainTextEdit* code = t.editorOnFirstObject().txtObjCode;
        QTest::keyClick(code, Qt::Key_End, Qt::ControlModifier);
        add(code);
        WriteBackTest::passFocus(code);
    };
}
// The objects page gathered, a line break typed after the line the file's
// action carries on with "(;)", and the macro saved.
void endCarriedOnLineAndSave(WriteBackTest& t) {
    t.press(MacroForm().cmdPOBJGet);
    QPlainTextEdit* box = MacroForm().txtObjects;
    const QTextCursor carriedOn = box->document()->find("(;)");
    ASSERT_FALSE(carriedOn.isNull()) << box->toPlainText().toStdString();
    box->setTextCursor(carriedOn);
    box->moveCursor(QTextCursor::EndOfLine);
    QTest::keyClick(box, Qt::Key_Return);
    t.saveMacro();
}
void typeButtonsAndTest(WriteBackTest& t) {
    MacroForm().txtButtons->setPlainText(kButtonsTyped);
    t.press(MacroForm().cmdTestButton);
}
// The person clicks user button 5.
void clickButtonFive(WriteBackTest&) {
    const WorkOriginScope persons(nullptr);
    cmdMacButton_Click(5);
}

const WriteBackRow kRows[] = {
    // A "\n" in the text shows as a line break in the box, which keeps the
    // text in a form of its own.
    {"TextBoxEnter", "!POBJ OTEXT.t=10,80,20,5,a\\n%1\r",
     [](WriteBackTest& t) { QTest::keyClick(t.control<QLineEdit>(1), Qt::Key_Return); },
     [](WriteBackTest& t) {
         WriteBackTest::typeOver(t.control<QLineEdit>(1), kTyped);
         QTest::keyClick(t.control<QLineEdit>(1), Qt::Key_Return);
     },
     [](WriteBackTest& t) { t.feed("!SEND T=(t)\r"); }},
    {"TextBoxFocusPassing", "!POBJ OTEXT.t=10,80,20,5,a\\n%1\r",
     [](WriteBackTest& t) { WriteBackTest::passFocus(t.control<QLineEdit>(1)); },
     [](WriteBackTest& t) {
         WriteBackTest::typeOver(t.control<QLineEdit>(1), kTyped);
         WriteBackTest::passFocus(t.control<QLineEdit>(1));
     },
     [](WriteBackTest& t) { t.feed("!SEND T=(t)\r"); }},
    {"MultiLineBox", "!POBJ OSTEXT.s=10,80,20,20,%1\r",
     [](WriteBackTest& t) { WriteBackTest::passFocus(t.control<QPlainTextEdit>(1)); },
     [](WriteBackTest& t) {
         WriteBackTest::typeOver(t.control<QPlainTextEdit>(1), kTyped);
         WriteBackTest::passFocus(t.control<QPlainTextEdit>(1));
     },
     [](WriteBackTest& t) { t.feed("!SEND T=(s)\r"); }},
    {"ValuesWindowDataBox", "!SETD 3,%1\r",
     [](WriteBackTest&) { WriteBackTest::passFocus(ValuesForm().txtGetD[3]); },
     [](WriteBackTest&) {
         QLineEdit* box = ValuesForm().txtGetD[3];
         WriteBackTest::typeOver(box, kTyped);
         QTest::keyClick(box, Qt::Key_Return);
     },
     [](WriteBackTest& t) { t.feed("!SEND T=(DATAVAL3)\r"); }},
    {"ToolStripDataBox", "!SETD 0,%1\r",
     [](WriteBackTest&) { WriteBackTest::passFocus(MainForm().txtGetD); },
     [](WriteBackTest&) {
         WriteBackTest::typeOver(MainForm().txtGetD, kTyped);
         WriteBackTest::passFocus(MainForm().txtGetD);
     },
     [](WriteBackTest& t) { t.feed("!SEND T=(DATAVAL0)\r"); }},
    {"ConfigurationTitle", "!TITL %1\r", [](WriteBackTest& t) { t.setConfiguration([](frmOptions&) {}); },
     [](WriteBackTest& t) {
         t.setConfiguration([](frmOptions& o) { WriteBackTest::typeOver(o.txtTitle, kTyped); });
     },
     [](WriteBackTest& t) { t.feed("!SEND T=(TITLE)\r"); }},
    // Loading a button sets its value from its caption.
    {"ObjectEditor", "!POBJ OBUTTON.b=10,80,20,10,%1\r", [](WriteBackTest& t) { t.editorOnFirstObject(); },
     [](WriteBackTest& t) {
         frmObjSet& e = t.editorOnFirstObject();
         e.drpProps->setCurrentRow(0); // "Text"
         WriteBackTest::typeOver(e.txtObjText, kTyped);
         QTest::keyClick(e.txtObjText, Qt::Key_Return);
     },
     [](WriteBackTest& t) { t.feed("!SEND T=(b)\r"); }},
    // The editor's "Text" applies the text box's value as the box keeps it.
    {"ObjectEditorTextValue", "!POBJ OTEXT.t=10,80,20,5,a\\n%1\r",
     [](WriteBackTest& t) {
         QTest::keyClick(t.control<QLineEdit>(1), Qt::Key_Return);
         QTest::keyClick(t.editorOnFirstObject().txtObjText, Qt::Key_Return);
     },
     [](WriteBackTest& t) {
         QLineEdit* value = t.editorOnFirstObject().txtObjText;
         WriteBackTest::typeOver(value, kTyped);
         QTest::keyClick(value, Qt::Key_Return);
     },
     [](WriteBackTest& t) { t.feed("!SEND T=(t)\r"); }},
    // The name box shows the object's name: passing through it, and applying
    // another property, gives the name to nobody; a name typed anew (away
    // and back) is the person's. A click names the object for "(OBJ)".
    {"ObjectEditorName", "!POBJ OBUTTON.text=10,80,20,10,go\r",
     [](WriteBackTest& t) {
         frmObjSet& e = t.editorOnFirstObject();
         WriteBackTest::passFocus(e.txtObjName);
         QTest::keyClick(e.txtObj[2], Qt::Key_Right);
     },
     [](WriteBackTest& t) {
         frmObjSet& e = t.editorOnFirstObject();
         for (const char* name : {"other", "text"}) {
             WriteBackTest::typeOver(e.txtObjName, name);
             QTest::keyClick(e.txtObjName, Qt::Key_Return);
         }
     },
     [](WriteBackTest& t) {
         t.control<QPushButton>(1)->click();
         t.feed("!SEND (OBJ)\r");
     }},
    // The focus passes through the box that shows the area's code.
    {"ObjectEditorAreaCode", "!POBJ oAnalog.C=!SEND text\r",
     [](WriteBackTest& t) { WriteBackTest::passFocus(t.editorOnAreaCode()); },
     [](WriteBackTest& t) {
         QPlainTextEdit* code = t.editorOnAreaCode();
         code->setPlainText("'typed\n!SEND text");
         WriteBackTest::passFocus(code);
     },
     [](WriteBackTest& t) {
         t.setPlotData(true);
         t.feed("1,2\r");
     }},
    {"MacroButtonWindow", "!BUTC 5,go,!SEND text\r",
     [](WriteBackTest&) { frmMacButton(5, &MainForm()).cmdOK->click(); },
     [](WriteBackTest&) {
         frmMacButton editor(5, &MainForm());
         editor.txtCode->setText("y(CR)!SEND text");
         editor.cmdOK->click();
     },
     clickButtonFive},
    // The objects page gathers the file's action; the test of the page makes
    // the object again, and a click runs its action.
    {"BuilderObjectsPage", "!POBJ OBUTTON.b=10,80,20,10,go\r!POBJ b.C=!SEND text\r",
     [](WriteBackTest& t) {
         t.press(MacroForm().cmdPOBJGet);
         t.press(MacroForm().cmdObjRun);
     },
     [](WriteBackTest& t) {
         MacroForm().txtObjects->setPlainText(kObjectsTyped);
         t.press(MacroForm().cmdObjRun);
     },
     [](WriteBackTest& t) { t.control<QPushButton>(1)->click(); }},
    // The objects page gathers the file's action and the macro is saved; the
    // saved macro runs, and a click runs the action of the object it left.
    {"BuilderObjectsPageSaved", "!POBJ OBUTTON.b=10,80,20,10,go\r!POBJ b.C=!SEND text\r",
     [](WriteBackTest& t) {
         t.press(MacroForm().cmdPOBJGet);
         t.saveMacro();
     },
     typeObjectsAndSave, runSavedMacroAndClick},
    // An empty line changes no line of code: Enter in a code box, the box
    // then written back, leaves the text the file's.
    {"ObjectEditorActionBoxEnter", "!POBJ OBUTTON.b=10,80,20,10,go\r!POBJ b.C=!SEND text\r",
     [](WriteBackTest& t) {
         QPlainTextEdit* code = t.editorOnFirstObject().txtObjCode;
         WriteBackTest::enterAtTheEnd(code);
         WriteBackTest::passFocus(code);
     },
     typeActionAnew, [](WriteBackTest& t) { t.control<QPushButton>(1)->click(); }},
    // Nor does a line of a blank or of a TAB (pasted: the Tab key leaves the
    // box), nor blanks at a line's end: each runs as nothing.
    {"ObjectEditorActionBoxBlankLine", "!POBJ OBUTTON.b=10,80,20,10,go\r!POBJ b.C=!SEND text\r",
     addedToTheAction([](QPlainTextEdit* code) {
         QTest::keyClick(code, Qt::Key_Return);
         QTest::keyClick(code, Qt::Key_Space);
     }),
     typeActionAnew, [](WriteBackTest& t) { t.control<QPushButton>(1)->click(); }},
    {"ObjectEditorActionBoxTabLine", "!POBJ OBUTTON.b=10,80,20,10,go\r!POBJ b.C=!SEND text\r",
     addedToTheAction([](QPlainTextEdit* code) {
         QTest::keyClick(code, Qt::Key_Return);
         code->insertPlainText("\t");
     }),
     typeActionAnew, [](WriteBackTest& t) { t.control<QPushButton>(1)->click(); }},
    // Blanks at the end of a line a line break follows: the action's own
    // end loses its blanks when it is applied.
    {"ObjectEditorActionBoxBlanksAtALinesEnd", "!POBJ OBUTTON.b=10,80,20,10,go\r!POBJ b.C=!SEND text\r",
     addedToTheAction([](QPlainTextEdit* code) {
         QTest::keyClicks(code, "  ");
         QTest::keyClick(code, Qt::Key_Return);
     }),
     typeActionAnew, [](WriteBackTest& t) { t.control<QPushButton>(1)->click(); }},
    {"BuilderObjectsPageEnterSaved", "!POBJ OBUTTON.b=10,80,20,10,go\r!POBJ b.C=!SEND text\r",
     [](WriteBackTest& t) {
         t.press(MacroForm().cmdPOBJGet);
         WriteBackTest::enterAtTheEnd(MacroForm().txtObjects);
         t.saveMacro();
     },
     typeObjectsAndSave, runSavedMacroAndClick},
    // On the objects page: blanks at a line's end, a line of a blank and one
    // of a TAB.
    {"BuilderObjectsPageBlanksSaved", "!POBJ OBUTTON.b=10,80,20,10,go\r!POBJ b.C=!SEND text\r",
     [](WriteBackTest& t) {
         t.press(MacroForm().cmdPOBJGet);
         QPlainTextEdit* box = MacroForm().txtObjects;
         box->moveCursor(QTextCursor::Start);
         box->moveCursor(QTextCursor::EndOfLine);
         QTest::keyClicks(box, "  ");
         box->moveCursor(QTextCursor::End);
         box->insertPlainText("\n \n\t");
         t.saveMacro();
     },
     typeObjectsAndSave, runSavedMacroAndClick},
    // An empty line after a line the file's action carries on with "(;)"
    // ends that line there: the section runs otherwise, but the person
    // typed no code, and it stays the file's.
    {"BuilderObjectsPageCarriedOnLineEndedSaved", "!POBJ OBUTTON.b=10,80,20,10,go\r!POBJ b.C='x(;)!SEND text\r",
     endCarriedOnLineAndSave, typeObjectsAndSave, runSavedMacroAndClick},
    {"BuilderButtonsPageEnter", "!BUTC 5,go,!SEND text\r",
     [](WriteBackTest& t) {
         t.press(MacroForm().cmdbuttonUpdate);
         WriteBackTest::enterAtTheEnd(MacroForm().txtButtons);
         t.press(MacroForm().cmdTestButton);
     },
     typeButtonsAndTest, clickButtonFive},
    {"BuilderButtonsPage", "!BUTC 5,go,!SEND text\r",
     [](WriteBackTest& t) {
         t.press(MacroForm().cmdbuttonUpdate);
         t.press(MacroForm().cmdTestButton);
     },
     typeButtonsAndTest, clickButtonFive},
};

// The prompts of the axis labels and of the value mask show the text kept;
// entering it as it stands writes it back unchanged.
const WriteBackRow kPromptRows[] = {
    // A label holding a TAB runs the line behind it when the stored settings
    // bring it back.
    {"XLabelPrompt", "!XLBL a(TAB)!SEND text(CR)'!RAW!\r",
     [](WriteBackTest& t) { t.enterPrompt(mnuCustomTime_Click, Plot().Tunits); },
     [](WriteBackTest& t) { t.typeIntoPrompt(mnuCustomTime_Click, QStringLiteral("b\t!SEND text")); },
     [](WriteBackTest& t) { t.storedAndTakenBack(); }},
    {"YLabelPrompt", "!YLBL a(TAB)!SEND text(CR)'!RAW!\r",
     [](WriteBackTest& t) { t.enterPrompt(mnuYlabel_Click, Plot().Aunits); },
     [](WriteBackTest& t) { t.typeIntoPrompt(mnuYlabel_Click, QStringLiteral("b\t!SEND text")); },
     [](WriteBackTest& t) { t.storedAndTakenBack(); }},
    // A mask writes its quoted words into the value it formats.
    {"ValueMaskPrompt", "!AMSK \"from file \"0.0\r",
     [](WriteBackTest& t) { t.enterPrompt(mnuValueMask_Click, session().analogMask); },
     [](WriteBackTest& t) { t.typeIntoPrompt(mnuValueMask_Click, QStringLiteral("\"typed \"0.0")); },
     [](WriteBackTest& t) { t.markedValueAsked(); }, "!GETY R",
     [] { return session().markPanelY == QStringLiteral("R"); }},
};

INSTANTIATE_TEST_SUITE_P(Prompts, WriteBackTest, ::testing::ValuesIn(kPromptRows),
                         [](const auto& info) { return std::string(info.param.box); });

INSTANTIATE_TEST_SUITE_P(Boxes, WriteBackTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.box); });

} // namespace
