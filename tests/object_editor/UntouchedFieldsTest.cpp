// The object editor changes no field the person did not change. Its boxes
// show some fields in a form of their own (one decimal of a place, the
// macro folder for "(PATH)", a line break for "(ER)"; a code box keeps no
// non-breaking space nor paragraph separator), and some texts are longer
// than a box holds by default. Passing through the boxes, and applying
// another property, leaves every such field exactly as it was.
#include "CodeEdits.h"
#include "EditorFixture.h"
#include "TestSupport.h"
#include "objects/PlugInStubs.h"
#include "objects_runtime/ControlReadBack.h"
#include "objects_runtime/ObjectControls.h"
#include "plot/Page.h"
#include "plot/PageView.h"
#include "state/WorkOrigin.h"
#include <QListWidget>
#include <functional>
#include <tuple>

namespace {

// A plug-in on the object area that keeps the tip it is given.
class TippedPlugIn : public QWidget, public PlugInStubs {
    Q_OBJECT
    Q_INTERFACES(POCXControl)
public:
    explicit TippedPlugIn(QWidget* parent) : QWidget(parent) {}
    QString tip;
    QString getcontroltip() override { return tip; }
    void setcontroltip(const QString& t) override { tip = t; }
    std::int16_t GetControlPropNumber() override { return 0; }
    QString GetControlPropName(std::int16_t) override { return "Prop"; }
};

const QString kLong = QString(40000, u'n');

class UntouchedFieldsTest : public EditorFixture {
public:
    using InterpreterFixture::feed;
    static void passFocus(QWidget* box) { testsupport::passFocus(box); }
    TippedPlugIn* plugIn_ = nullptr;
};

struct Field {
    const char* name;
    // Object 1 made with the field as its box shows it in a form of its own.
    std::function<void(UntouchedFieldsTest&)> make;
    std::function<QString()> read;
};

void PrintTo(const Field& f, std::ostream* os) { *os << f.name; }

class UntouchedFields : public UntouchedFieldsTest, public ::testing::WithParamInterface<Field> {};

const char* const kButton = "!POBJ OBUTTON.b1=12.34,66.66,7.77,0.04,go\r";

QString place() {
    const ObjRec& r = objectAt(1);
    return QString("%1 %2 %3").arg(double(r.Left), 0, 'g', 9).arg(double(r.Top), 0, 'g', 9).arg(double(r.Height), 0, 'g', 9);
}

const Field kFields[] = {
    {"PlaceAndHeight", [](UntouchedFieldsTest& t) { t.feed(kButton); }, place},
    // Longer than the longest name a line may give: still never given again.
    {"LongName",
     [](UntouchedFieldsTest& t) {
         t.feed(kButton);
         objectAt(1).Name.restore(kLong, nullptr);
     },
     [] { return objectAt(1).Name.read(); }},
    {"CodeShownInAFormOfItsOwn",
     [](UntouchedFieldsTest& t) {
         t.feed(kButton);
         objectAt(1).Code = KeptText{QString::fromUtf8("!LOGD (PATH)a(ER)'b\u00a0c\u2029d(er)") + kLong};
     },
     [] { return objectAt(1).Code.text; }},
    {"LongUpdateValue",
     [](UntouchedFieldsTest& t) {
         t.feed(kButton);
         objectAt(1).UpdateText = KeptText{"(PATH)" + kLong};
     },
     [] { return objectAt(1).UpdateText.text; }},
    {"LongTipWithATab",
     [](UntouchedFieldsTest& t) {
         t.feed(kButton);
         setControlTip(objectAt(1).Ctl, "a\tb" + kLong);
     },
     [] { return readControl(objectAt(1).Ctl).toolTip; }},
    {"LongText",
     [](UntouchedFieldsTest& t) { t.feed(QString("!POBJ OLABEL.l1=10,90,20,5,") + kLong + "\r"); },
     [] { return objectAt(1).Value.read().toText(); }},
    // The plug-in's tip is shown once its first property is picked, after
    // the load: that is no edit of it either.
    {"PlugInTip",
     [](UntouchedFieldsTest& t) {
         t.plugIn_ = new TippedPlugIn(MainForm().PicBackView);
         t.plugIn_->tip = "a\tb\nc" + kLong;
         ObjRec& r = objectAt(++objectTable().ObjCount);
         r.Name = "p1";
         r.OType = "POCX:DIAL_OBJ";
         r.Ctl = t.plugIn_;
         r.Width = 5;
         r.Height = 5;
     },
     [] { return static_cast<TippedPlugIn*>(objectAt(1).Ctl.data())->tip; }},
};

TEST_P(UntouchedFields, PassingThroughAndApplyingAnotherPropertyLeaveTheFieldAsItWas) {
    GetParam().make(*this);
    ASSERT_EQ(objectTable().ObjCount, 1);
    const QString before = GetParam().read();
    editor().load_names();
    pick(8);
    frmObjSet& e = editor();
    ASSERT_EQ(e.drpObjects->currentIndex(), 8);
    for (QWidget* box : std::initializer_list<QWidget*>{e.txtObjName, e.txtObj[0], e.txtObj[1], e.txtObj[3],
                                                        e.txtTT, e.txtObjUpdate, e.txtObjCode})
        passFocus(box);
    // The width is the property changed: every common field is applied with it.
    QTest::keyClick(e.txtObj[2], Qt::Key_Right);
    EXPECT_EQ(QString::number(double(objectAt(1).Width), 'g', 6), e.txtObj[2]->text());
    drain();
    EXPECT_TRUE(GetParam().read() == before) << GetParam().read().left(80).toStdString();
    EXPECT_TRUE(prompts_.asked().isEmpty()) << prompts_.asked()[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fields, UntouchedFields, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.name); });

// The object area's codes and the timers' codes go back as they were kept
// when the focus passes through their pages; an interval box left applies
// both timers.
TEST_F(UntouchedFieldsTest, AreaAndTimerCodesPassedThroughStayAsTheyWereKept) {
    const QString code = QString::fromUtf8("'a\u00a0b(ER)'c\u2029d");
    G().oAnalogCode = KeptText{code};
    G().PTimerTag[0] = KeptText{code};
    G().PTimerTag[1] = KeptText{code};
    showActive();
    frmObjSet& e = editor();
    pick(e.drpObjects->findText("oAnalog"));
    passFocus(e.txtoAnalogCode);
    pick(e.drpObjects->findText("oTimers"));
    passFocus(e.txtTimer0);
    passFocus(e.txtTimer1T);
    drain();
    PTimer(0).stop();
    PTimer(1).stop();
    EXPECT_EQ(G().oAnalogCode.text, code);
    EXPECT_EQ(G().PTimerTag[0].text, code);
    EXPECT_EQ(G().PTimerTag[1].text, code);
}

// What a code box's edit does to the code is the instruction's affair:
// "!SRAW" sends the blanks at its end, "!SEND" drops a second blank after
// its code. So every edit goes into the store as it was typed, but one of
// nothing but spaces (blanks, TABs, other spaces, empty lines) leaves the
// file's code the file's, asked about; any other edit is the person's.
struct CodeBox {
    const char* name;
    const char* row; // the selector's row that shows the box; "" the object
    QPlainTextEdit* frmObjSet::*box;
    KeptText& (*store)();
};

void PrintTo(const CodeBox& b, std::ostream* os) { *os << b.name; }

using testsupport::CodeEdit;
using testsupport::kTwoLines;

const std::vector<CodeEdit> kCodeEdits = testsupport::withBlankEdits({
    {"EmptyLines", kTwoLines,
     [](QPlainTextEdit* box) {
         box->moveCursor(QTextCursor::End);
         QTest::keyClick(box, Qt::Key_Return);
         testsupport::putCaretAfter(box, "!SRAW X");
         QTest::keyClick(box, Qt::Key_Return);
     },
     "!SRAW X(ER)(ER)!SEND Y(ER)", false},
    {"LineOfABlank", kTwoLines,
     [](QPlainTextEdit* box) {
         testsupport::putCaretAfter(box, "!SRAW X");
         QTest::keyClick(box, Qt::Key_Return);
         QTest::keyClicks(box, " ");
     },
     "!SRAW X(ER) (ER)!SEND Y", false},
    // Pasted: the Tab key leaves the box. The TAB is kept as the line break
    // it stands for when the code runs.
    {"LineOfATab", kTwoLines,
     [](QPlainTextEdit* box) {
         testsupport::putCaretAfter(box, "!SRAW X");
         box->insertPlainText("\n\t");
     },
     "!SRAW X(ER)(ER)(ER)!SEND Y", false},
    {"LineOfIdeographicSpaces", kTwoLines,
     [](QPlainTextEdit* box) {
         testsupport::putCaretAfter(box, "!SRAW X");
         QTest::keyClick(box, Qt::Key_Return);
         box->insertPlainText(QString::fromUtf8("\u3000\u3000\u3000"));
     },
     "!SRAW X(ER)\u3000\u3000\u3000(ER)!SEND Y", false},
    // The empty line ends the carried-on line there: only spaces changed,
    // the file's code all the same.
    {"EmptyLineEndingACarriedOnLine", "!SRAW X(;)(ER)!SEND Y",
     [](QPlainTextEdit* box) {
         testsupport::putCaretAfter(box, "(;)");
         QTest::keyClick(box, Qt::Key_Return);
     },
     "!SRAW X(;)(ER)(ER)!SEND Y", false},
    // "(;)" at a line's end carries the line on: stored so, the code runs
    // as one joined line, whichever box it was typed in.
    {"CarriedOnAtALinesEnd", kTwoLines,
     [](QPlainTextEdit* box) {
         testsupport::putCaretAfter(box, "!SRAW X");
         QTest::keyClicks(box, "(;)");
     },
     "!SRAW X(;)(ER)!SEND Y", true},
    {"CarriedOnAndATabForALineEnd", kTwoLines,
     [](QPlainTextEdit* box) {
         testsupport::putCaretAfter(box, "!SRAW X");
         QTest::keyClick(box, Qt::Key_Delete);
         QTest::keyClicks(box, "(;)");
         box->insertPlainText("\t");
     },
     "!SRAW X(;)(ER)!SEND Y", true},
    {"ALineTyped", kTwoLines,
     [](QPlainTextEdit* box) {
         box->moveCursor(QTextCursor::End);
         QTest::keyClick(box, Qt::Key_Return);
         QTest::keyClicks(box, "'mine");
     },
     "!SRAW X(ER)!SEND Y(ER)'mine", true},
});

class CodeBoxTest : public UntouchedFieldsTest {
public:
    // The page or object showing the box, its store filled by a plot file.
    QPlainTextEdit* showFilled(const CodeBox& where, const QString& kept, const OriginRef& file) {
        feed(kButton);
        where.store() = KeptText{kept, file};
        showActive();
        frmObjSet& e = editor();
        e.load_names();
        pick(*where.row ? e.drpObjects->findText(where.row) : 8);
        return e.*where.box;
    }
    // The box left, which applies what it holds.
    void leaveAndApply(QPlainTextEdit* box) {
        leave(box);
        frmObjSet& e = editor();
        if (box == e.txtTimer0 || box == e.txtTimer1) passFocus(e.txtTimer1T);
        drain();
        PTimer(0).stop();
        PTimer(1).stop();
    }
    const OriginRef file_ = std::make_shared<WorkOrigin>("/plots/a.plt");
};

class CodeEdits : public CodeBoxTest, public ::testing::WithParamInterface<std::tuple<CodeBox, CodeEdit>> {
public:
    const CodeBox& where() const { return std::get<0>(GetParam()); }
    const CodeEdit& what() const { return std::get<1>(GetParam()); }
};

const CodeBox kCodeBoxes[] = {
    {"ObjectAction", "", &frmObjSet::txtObjCode, []() -> KeptText& { return objectAt(1).Code; }},
    {"Timer0", "oTimers", &frmObjSet::txtTimer0, []() -> KeptText& { return G().PTimerTag[0]; }},
    {"Timer1", "oTimers", &frmObjSet::txtTimer1, []() -> KeptText& { return G().PTimerTag[1]; }},
    {"AreaClick", "oBack", &frmObjSet::txtBackCode, []() -> KeptText& { return G().oBackCode; }},
    {"AreaAnalog", "oAnalog", &frmObjSet::txtoAnalogCode, []() -> KeptText& { return G().oAnalogCode; }},
    {"AreaDigital", "oDigital", &frmObjSet::txtDigitalCode, []() -> KeptText& { return G().oDigitalCode; }},
    {"AreaMessage", "oMessage", &frmObjSet::txtoMessageCode, []() -> KeptText& { return G().oMessageCode; }},
    {"AreaReset", "oReset", &frmObjSet::txtReset, []() -> KeptText& { return G().oResetCode; }},
    {"AreaDoubleClick", "oDblClick", &frmObjSet::txtoDblClickCode, []() -> KeptText& { return G().oDblClickCode; }},
};

TEST_P(CodeEdits, GoAsTypedAndOnlyAnEditOfMoreThanSpacesIsThePersons) {
    QPlainTextEdit* box = showFilled(where(), what().kept, file_);
    box->setFocus();
    what().edit(box);
    leaveAndApply(box);
    const KeptText& now = where().store();
    EXPECT_EQ(now.text.toStdString(), what().stored);
    EXPECT_EQ(now.origin, what().persons ? nullptr : file_);
}

INSTANTIATE_TEST_SUITE_P(CodeBoxes, CodeEdits,
                         ::testing::Combine(::testing::ValuesIn(kCodeBoxes), ::testing::ValuesIn(kCodeEdits)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// The person changes the file's code and applies it, which makes it theirs;
// then takes the change back with Ctrl+Z and applies again: the code is the
// file's again, asked about, since they typed none of it.
class UndoneEdit : public CodeBoxTest, public ::testing::WithParamInterface<CodeBox> {};

TEST_P(UndoneEdit, GivesTheFilesCodeBackItsMark) {
    QPlainTextEdit* box = showFilled(GetParam(), kTwoLines, file_);
    const QString shown = box->toPlainText();
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, " 'mine");
    leaveAndApply(box);
    ASSERT_EQ(GetParam().store().origin, nullptr);
    box->setFocus();
    for (int i = 0; i < 20 && box->toPlainText() != shown; ++i) QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(box->toPlainText(), shown);
    leaveAndApply(box);
    EXPECT_EQ(GetParam().store().text.toStdString(), kTwoLines);
    EXPECT_EQ(GetParam().store().origin, file_);
}

INSTANTIATE_TEST_SUITE_P(CodeBoxes, UndoneEdit, ::testing::Values(kCodeBoxes[0], kCodeBoxes[1], kCodeBoxes[4]),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "UntouchedFieldsTest.moc"
