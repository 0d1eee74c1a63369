#pragma once
// The program started in-process with its timers held, and its object editor
// driven through its widgets.
#include "core/ObjectTable.h"
#include "interpreter/InterpreterFixture.h"
#include "object_editor/frmObjSet.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QAction>
#include <QToolBar>
#include <QToolButton>

// The tool bar's "POBJ", clicked as the person clicks it.
inline void pressPOBJ() {
    QToolBar* bar = MainForm().tbToolBar;
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(bar->findChild<QAction*>("POBJ")));
    ASSERT_NE(button, nullptr);
    button->click();
}

class EditorFixture : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        G().UILock = kFalse; // as the user's unlock leaves it
    }
    frmObjSet& editor() { return ObjSetForm(); }
    int& objIndex() { return objectTable().ObjIndex; }

    QStringList rows() {
        QStringList out;
        for (int i = 0; i < editor().drpObjects->count(); ++i) out << editor().drpObjects->itemText(i);
        return out;
    }
    // The captions of the pages shown ("" for the object page).
    QStringList shownPages() {
        QStringList out;
        for (QGroupBox* page : editor().findChildren<QGroupBox*>())
            if (page != editor().FrmObjOCX && page->isVisibleTo(&editor())) out << page->title();
        return out;
    }
    void pick(int row) { editor().drpObjects->setCurrentIndex(row); }
    QString queued() { return session().rawdatain.text(); }

    // The editor shown and active, so that its boxes take and lose the focus.
    void showActive() {
        editor().show();
        editor().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    }
    // Focus into the box, then on to the selector.
    void leave(QWidget* box) {
        box->setFocus(Qt::TabFocusReason);
        editor().drpObjects->setFocus(Qt::TabFocusReason);
    }
    void typeInto(QPlainTextEdit* box, const QString& text) { box->setPlainText(text); }
};
