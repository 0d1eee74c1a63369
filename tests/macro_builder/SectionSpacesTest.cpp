// A section box the builder filled from a plot file's work goes out as the
// person left it, spaces and all: "!SRAW" sends the blanks at its end, and
// the person's blanks must not be lost. An edit of nothing but spaces leaves
// the section the file's, tried as the file's work; any other edit makes it
// the person's.
#include "BuilderFixture.h"
#include "TestSupport.h"
#include "core/ObjectTable.h"
#include "state/WorkOrigin.h"
#include <QPushButton>
#include <QTest>

namespace {

struct SectionEdit {
    const char* name;
    const char* kept; // the button's action, as a plot file gave it
    void (*edit)(QPlainTextEdit* box);
    const char* action; // the action the tried section gives the button
    bool persons;       // whether the edit makes the section the person's
};

void PrintTo(const SectionEdit& e, std::ostream* os) { *os << e.name; }

// The caret put right after the first text found in the box.
void after(QPlainTextEdit* box, const QString& text) {
    ASSERT_TRUE(testsupport::caretAfter(box, text)) << text.toStdString() << " in " << box->toPlainText().toStdString();
}

const char* const kTwoLines = "!SRAW X(ER)!SEND Y";

const SectionEdit kEdits[] = {
    {"BlanksAfterARawLine", kTwoLines,
     [](QPlainTextEdit* box) {
         after(box, "!SRAW X");
         QTest::keyClicks(box, "  ");
     },
     "!SRAW X  (ER)!SEND Y", false},
    {"BlanksDeletedAfterARawLine", "!SRAW X  (ER)!SEND Y",
     [](QPlainTextEdit* box) {
         after(box, "!SRAW X  ");
         QTest::keyClick(box, Qt::Key_Backspace);
         QTest::keyClick(box, Qt::Key_Backspace);
     },
     kTwoLines, false},
    {"SecondBlankAfterSEND", kTwoLines,
     [](QPlainTextEdit* box) {
         after(box, "!SEND");
         QTest::keyClicks(box, " ");
     },
     "!SRAW X(ER)!SEND  Y", false},
    {"LineOfIdeographicSpaces", kTwoLines,
     [](QPlainTextEdit* box) {
         box->moveCursor(QTextCursor::End);
         box->insertPlainText(QString::fromUtf8("\n\u3000\u3000\u3000"));
     },
     kTwoLines, false},
    {"ALineTyped", kTwoLines,
     [](QPlainTextEdit* box) {
         box->moveCursor(QTextCursor::End);
         QTest::keyClick(box, Qt::Key_Return);
         QTest::keyClicks(box, "'mine");
     },
     kTwoLines, true},
};

class SectionSpaces : public BuilderFixture, public ::testing::WithParamInterface<SectionEdit> {};

TEST_P(SectionSpaces, GoAsTypedAndOnlyAnEditOfMoreThanSpacesIsThePersons) {
    const OriginRef file = std::make_shared<WorkOrigin>("/plots/a.plt");
    feed("!POBJ OBUTTON.b=10,80,20,10,go\r");
    objectAt(1).Code = KeptText{GetParam().kept, file};
    builder().cmdPOBJGet->click();
    QPlainTextEdit* box = builder().txtObjects;
    GetParam().edit(box);
    builder().cmdObjRun->click();
    drain();
    ASSERT_EQ(objectTable().ObjCount, 1);
    EXPECT_EQ(objectAt(1).Code.text.toStdString(), GetParam().action);
    EXPECT_EQ(objectAt(1).Code.origin, GetParam().persons ? nullptr : file);
}

INSTANTIATE_TEST_SUITE_P(ObjectsSection, SectionSpaces, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
