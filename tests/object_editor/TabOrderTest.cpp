// Tab goes forward through every control of an object's page, past the
// help box, which is no stop of its own: a focus it gets goes to the
// property list.
#include "EditorFixture.h"
#include "TestSupport.h"
#include <QApplication>
#include <QListWidget>
#include <QSet>

namespace {

class TabOrderTest : public EditorFixture {};

TEST_F(TabOrderTest, TabReachesEveryControlOfTheObjectPageAndPassesTheHelpBox) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    showActive();
    pick(8);
    ASSERT_TRUE(editor().frmCode->isVisible());
    editor().drpProps->setFocus(Qt::TabFocusReason);
    // The editor's own focus, whichever window is active meanwhile.
    QSet<QString> reached;
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(editor().focusWidget(), Qt::Key_Tab);
        QWidget* now = editor().focusWidget();
        ASSERT_NE(now, nullptr);
        reached << now->objectName();
    }
    for (const char* name : {"cmdDup", "cmdDel", "chkVisible", "txtTT", "txtObjUpdate", "txtObjCode", "drpObjects",
                             "txtObjName", "drpProps"})
        EXPECT_TRUE(reached.contains(name)) << name;
    EXPECT_FALSE(reached.contains("txtobjectTip"));

    showActive();
    editor().txtobjectTip->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), editor().drpProps);
}

// Tabbed into, the property list shows the focus frame round its rows, as
// the other controls show one; left, it shows none. Its foot, away from the
// current row (which the style marks on its own), tells.
TEST_F(TabOrderTest, ThePropertyListShowsAFocusFrame) {
    feed("!POBJ OBUTTON.b1=10,90\r");
    showActive();
    pick(8);
    QWidget* rows = editor().drpProps->viewport();
    editor().drpProps->setFocus(Qt::TabFocusReason);
    const QList<QRgb> focused = testsupport::edgePixels(rows, Qt::BottomEdge);
    editor().drpObjects->setFocus(Qt::TabFocusReason);
    EXPECT_GT(testsupport::differingShare(focused, testsupport::edgePixels(rows, Qt::BottomEdge)), 0.9);
}

} // namespace
