// A section box the builder filled from a plot file's work goes out as the
// person left it, spaces and all: "!SRAW" sends the blanks at its end, and
// the person's blanks must not be lost. An edit of nothing but spaces leaves
// the section the file's, tried as the file's work; any other edit makes it
// the person's.
#include "BuilderFixture.h"
#include "CodeEdits.h"
#include "core/ObjectTable.h"
#include "state/WorkOrigin.h"
#include <QPushButton>
#include <QTest>

namespace {

using testsupport::CodeEdit;
using testsupport::kTwoLines;

const std::vector<CodeEdit> kEdits = testsupport::withBlankEdits({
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
});

class SectionSpaces : public BuilderFixture, public ::testing::WithParamInterface<CodeEdit> {};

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
    EXPECT_EQ(objectAt(1).Code.text.toStdString(), GetParam().stored);
    EXPECT_EQ(objectAt(1).Code.origin, GetParam().persons ? nullptr : file);
}

INSTANTIATE_TEST_SUITE_P(ObjectsSection, SectionSpaces, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
