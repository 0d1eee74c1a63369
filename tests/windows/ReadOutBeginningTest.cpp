// A read-out given a text too long for it shows the text's beginning, as
// it was written and as it is written again: the last digits of a long
// number alone would read as another number. A stream writes a read-out on
// every line, mostly with the text it shows already: such a write leaves
// the box as it is. While the person is in a read-out, the box is theirs:
// the program's writes wait till they leave it.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/Globals.h"
#include "windows/frmValues.h"
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <vector>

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

    // The read-outs and the writes that put a text in them; for a box that
    // stores what the person typed in it as they leave it, where it goes.
    struct ReadOut {
        const char* name;
        std::function<QLineEdit*()> box;
        std::function<void(const QString&)> write;
        std::function<QString()> stored = {};
    };
    std::vector<ReadOut> readOuts() {
        const auto pointer = [this](std::optional<QString> EngineView::PointerReadOut::*field) {
            return [this, field](const QString& text) {
                EngineView::PointerReadOut r;
                r.*field = text;
                main().pointerReadOut(r);
            };
        };
        const auto line = [this](const QString& start) {
            return [this, start](const QString& text) { run(start + text); };
        };
        return {
            {"pointer value", [] { return ValuesForm().txtPlotVal; }, pointer(&EngineView::PointerReadOut::plotValue)},
            {"pointer absolute X", [] { return ValuesForm().txtXA; }, pointer(&EngineView::PointerReadOut::xa)},
            {"data value 3", [] { return ValuesForm().txtGetD[3]; }, line("!SETD 3,"),
             [] { return G().DataVal[3].read().toText(); }},
            {"data label 3", [] { return ValuesForm().lblData[3]; }, line("!LBLD 3,"),
             [] { return G().DataLabel[3].read(); }},
            {"user status", [this] { return main().txtUserStatus; }, line("!USRS ")},
            {"strip data value", [this] { return main().txtGetD; }, line("!SETD 0,"),
             [] { return G().DataVal[0].read().toText(); }},
        };
    }
};

// The room a line box gives its text.
int textRoom(QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width();
}

// Counts the paints of a box.
class Paints : public QObject {
public:
    explicit Paints(QWidget* box) { box->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
    int count = 0;
};

// The values window's tab that holds the box comes up, so the box is seen.
void showTabOf(QLineEdit* box) {
    QTabWidget* tabs = ValuesForm().SSTab1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(box)) tabs->setCurrentIndex(i);
}

TEST_F(ReadOutBeginningTest, ALongTextShowsItsBeginningWhenWrittenAndWrittenAgain) {
    main().show();
    for (const auto& c : readOuts()) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = c.box();
        for (int write = 1; write <= 2; ++write) {
            c.write(kLong);
            ASSERT_EQ(box->text().trimmed(), kLong);
            ASSERT_GT(QFontMetrics(box->font()).horizontalAdvance(box->text()), textRoom(box))
                << "the text is to be too long";
            EXPECT_EQ(box->cursorPosition(), 0) << "write " << write;
        }
    }
}

// A write of the text a read-out shows paints nothing; a new text is
// painted, from its beginning.
TEST_F(ReadOutBeginningTest, AWriteOfTheShownTextPaintsNothing) {
    main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
    for (const auto& c : readOuts()) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = c.box();
        showTabOf(box);
        ASSERT_TRUE(box->isVisible());
        Paints paints(box);
        for (const QString& text : {QStringLiteral("2"), kLong}) {
            paints.count = 0;
            c.write(text);
            EXPECT_TRUE(testsupport::waitFor([&] { return paints.count > 0; })) << "a new text is painted";
            EXPECT_EQ(box->cursorPosition(), 0);
        }
        paints.count = 0;
        c.write(kLong);
        testsupport::runPendingEvents();
        EXPECT_EQ(paints.count, 0);
        EXPECT_EQ(box->cursorPosition(), 0);
    }
}

// The person in a box moves its caret as they like: a write of the text it
// shows leaves the caret where they put it.
TEST_F(ReadOutBeginningTest, TheCaretOfThePersonInABoxStaysWhereTheyPutIt) {
    QLineEdit* box = ValuesForm().txtGetD[3];
    showTabOf(box);
    run("!SETD 3," + kLong);
    ValuesForm().activateWindow();
    box->setFocus();
    ASSERT_TRUE(testsupport::waitFor([box] { return box->hasFocus(); }));
    box->setCursorPosition(5);
    run("!SETD 3," + kLong);
    EXPECT_EQ(box->cursorPosition(), 5);
}

// The person in a read-out, with their caret, their selection and what
// they typed: the program writes the text the box showed and a new one.
// Neither shows while they are there, nor moves their caret or selection.
// Leaving, a box that stores what they typed keeps it; any other shows the
// latest text written, and a box they typed nothing in stores that, also
// when they come back to a box that stored their text before.
TEST_F(ReadOutBeginningTest, WritesToTheBoxThePersonIsInWaitTillTheyLeaveIt) {
    main().show();
    for (const auto& c : readOuts()) {
        for (const bool typing : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (typing ? ", typed in" : ", nothing typed"));
            QLineEdit* box = c.box();
            // The second time in, the box holds what the first left there,
            // the program's text again, written once more.
            c.write(typing ? kLong : box->text());
            showTabOf(box);
            box->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
            box->setFocus();
            ASSERT_TRUE(testsupport::waitFor([box] { return box->hasFocus(); }));
            if (typing) {
                QTest::keyClick(box, Qt::Key_Home);
                QTest::keyClicks(box, "777");
            }
            box->setSelection(1, 4);
            const QString text = box->text();
            const QString selected = box->selectedText();
            const int caret = box->cursorPosition();
            for (const QString& written : {kLong, QStringLiteral("2")}) {
                c.write(written);
                EXPECT_EQ(box->text(), text) << "written " << written.toStdString();
                EXPECT_EQ(box->selectedText(), selected) << "written " << written.toStdString();
                EXPECT_EQ(box->cursorPosition(), caret) << "written " << written.toStdString();
            }
            QTest::keyClick(box, Qt::Key_Tab);
            ASSERT_FALSE(box->hasFocus());
            testsupport::runPendingEvents();
            const bool keepsTyped = typing && c.stored && !box->isReadOnly();
            if (keepsTyped) EXPECT_EQ(box->text(), text);
            else EXPECT_EQ(box->text().trimmed(), "2");
            EXPECT_EQ(box->cursorPosition(), 0);
            if (c.stored) {
                EXPECT_EQ(c.stored(), box->text());
            }
        }
    }
}

} // namespace
