// Where Tab goes in the main window: along the tool strip, then through the
// plot objects the plot leaves in sight, row by row; a control the plot
// covers is passed over, and a focus it held moves on.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "core/ObjectTable.h"
#include "objects_runtime/ObjectControls.h"
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class FocusChainTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
        main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
        // The plot takes the upper left quarter of the object area: the
        // objects to the right of it and below it are in sight.
        run("!VISP ON");
        run("!PPER 50,50");
        // Made out of reading order; two rows, each a little out of line,
        // the second ending in a static text, which Tab leaves as any box.
        for (const char* line : {"ODROP.d=60,31,20,5,8,a,b", "OBUTTON.b=80,80,10,6", "OBUTTON.hidden=20,80,10,6",
                                 "OTEXT.t=10,30,20,5", "OCHECK.c=60,79,10,6",
                                 "OSTEXT.s=85,30,10,10"})
            run(QStringLiteral("!POBJ ") + line);
        QApplication::processEvents();
    }
    // The strip box or plot object that holds the focus, by name.
    QString focused() {
        QWidget* f = QApplication::focusWidget();
        auto holds = [f](QWidget* w) { return f && (w == f || w->isAncestorOf(f)); };
        frmMain& m = main();
        for (QWidget* box : std::initializer_list<QWidget*>{m.cmdcommselect, m.cboCom, m.cboBaud, m.cboASpans,
                                                             m.txtUserStatus, m.txtGetD, m.cboTSpans})
            if (holds(box)) return box->objectName();
        for (int i = 1; i <= objectTable().ObjCount; ++i)
            if (holds(controlWidget(objectAt(i).Ctl))) return objectAt(i).Name.withOrigin().value;
        return f ? QStringLiteral("elsewhere") : QStringLiteral("nowhere");
    }
    // Where each of `count` presses of Tab (or Shift+Tab) leaves the focus.
    std::string tabs(int count, Qt::Key key = Qt::Key_Tab) {
        QStringList visited;
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            visited << focused();
        }
        return visited.join(u' ').toStdString();
    }
};

TEST_F(FocusChainTest, TabGoesAlongTheStripThenTheObjectsInSightRowByRow) {
    main().cmdcommselect->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tabs(12), "cboCom cboBaud cboASpans txtUserStatus txtGetD cboTSpans c b t d s cmdcommselect");
    EXPECT_EQ(tabs(3, Qt::Key_Backtab), "s d t");
}

// Uncovered by a move, a control takes its place in the order; moved under
// the plot, it is passed over, and the focus it holds goes on to the stop
// after its new place; under a larger plot, all are passed over.
TEST_F(FocusChainTest, ACoveredControlTakesNoFocusUntilUncovered) {
    run("!POBJ hidden.MOVE=35,30");
    main().cboTSpans->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tabs(7), "c b t hidden d s cmdcommselect");

    ASSERT_EQ(tabs(2, Qt::Key_Backtab), "s d");
    run("!POBJ d.MOVE=20,80");
    EXPECT_TRUE(testsupport::waitFor([&] { return focused() == "c"; })) << focused().toStdString();
    EXPECT_EQ(tabs(5), "b t hidden s cmdcommselect");

    run("!PPER 100,100");
    main().cboTSpans->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tabs(1), "cmdcommselect");
}

// Tabbed into, a static text shows the focus frame round its text, as the
// other controls show one; left, it shows none.
TEST_F(FocusChainTest, AStaticTextShowsAFocusFrame) {
    auto* box = qobject_cast<QPlainTextEdit*>(controlWidget(objectAt(6).Ctl));
    ASSERT_NE(box, nullptr);
    QWidget* text = box->viewport();
    main().cboTSpans->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(tabs(5), "c b t d s");
    const QList<QRgb> focused = testsupport::edgePixels(text);
    ASSERT_EQ(tabs(1), "cmdcommselect");
    EXPECT_GT(testsupport::differingShare(focused, testsupport::edgePixels(text)), 0.5);
}

} // namespace
