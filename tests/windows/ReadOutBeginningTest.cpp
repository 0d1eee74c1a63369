// A read-out given a text too long for it shows the text's beginning, as
// it was written and as it is written again: the last digits of a long
// number alone would read as another number.
#include "ProgramFixture.h"
#include "windows/frmValues.h"
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <functional>

namespace {

const QString kLong = QStringLiteral("1.9135802469135802469");

class ReadOutBeginningTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
        ValuesForm().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ValuesForm()));
    }
};

// The room a line box gives its text.
int textRoom(QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width();
}

TEST_F(ReadOutBeginningTest, ALongTextShowsItsBeginningWhenWrittenAndWrittenAgain) {
    const struct {
        const char* name;
        std::function<QLineEdit*()> box;
        std::function<void()> write;
    } cases[] = {
        {"pointer value", [] { return ValuesForm().txtPlotVal; },
         [this] {
             EngineView::PointerReadOut r;
             r.plotValue = kLong;
             main().pointerReadOut(r);
         }},
        {"pointer absolute X", [] { return ValuesForm().txtXA; },
         [this] {
             EngineView::PointerReadOut r;
             r.xa = kLong;
             main().pointerReadOut(r);
         }},
        {"data value 3", [] { return ValuesForm().txtGetD[3]; }, [this] { run("!SETD 3," + kLong); }},
        {"data label 3", [] { return ValuesForm().lblData[3]; }, [this] { run("!LBLD 3," + kLong); }},
        {"user status", [this] { return main().txtUserStatus; }, [this] { run("!USRS " + kLong); }},
        {"strip data value", [this] { return main().txtGetD; }, [this] { run("!SETD 0," + kLong); }},
    };
    main().show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = c.box();
        for (int write = 1; write <= 2; ++write) {
            c.write();
            ASSERT_EQ(box->text().trimmed(), kLong);
            ASSERT_GT(QFontMetrics(box->font()).horizontalAdvance(box->text()), textRoom(box))
                << "the text is to be too long";
            EXPECT_EQ(box->cursorPosition(), 0) << "write " << write;
        }
    }
}

} // namespace
