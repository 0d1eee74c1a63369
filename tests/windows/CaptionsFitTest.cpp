// Every caption of every window shows whole: the width and height of each
// label's and button's text, in its own font (the face the tests pin), lie
// within the room its control gives the text. The menus, the tool bars and
// the status bar are left out.
#include "ProgramFixture.h"
#include "macro_builder/frmMacro.h"
#include "object_editor/frmObjSet.h"
#include "objects/PlotObj.h"
#include "windows/PromptWindows.h"
#include "windows/frmLog.h"
#include "windows/frmMsgs.h"
#include "windows/frmOptions.h"
#include "windows/frmPlayer.h"
#include "windows/frmSplash.h"
#include "windows/frmValues.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QToolBar>

namespace {

bool inBar(const QWidget* w, const QWidget* window) {
    for (; w && w != window; w = w->parentWidget())
        if (qobject_cast<const QToolBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QStatusBar*>(w))
            return true;
    return false;
}

// The part of a button the style keeps for its caption.
QRect buttonTextRoom(QAbstractButton* b, QStyle::SubElement element) {
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    return b->style()->subElementRect(element, &option, b);
}

// The caption of a label or button and the room for it; an empty caption for any other control.
std::pair<QString, QRect> caption(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const int m = label->margin();
        return {label->text(), label->contentsRect().adjusted(m, m, -m, -m)};
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) return {b->text(), buttonTextRoom(b, QStyle::SE_PushButtonContents)};
    if (auto* b = qobject_cast<QCheckBox*>(w)) return {b->text(), buttonTextRoom(b, QStyle::SE_CheckBoxContents)};
    if (auto* b = qobject_cast<QRadioButton*>(w)) return {b->text(), buttonTextRoom(b, QStyle::SE_RadioButtonContents)};
    return {};
}

int expectShownCaptionsFit(QWidget& window) {
    int checked = 0;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || inBar(w, &window)) continue;
        const auto [text, room] = caption(w);
        if (text.isEmpty()) continue;
        ++checked;
        const QString where = window.objectName() + " " + w->objectName() + " \"" + text + "\"";
        EXPECT_EQ(QFontInfo(w->font()).family(), "DejaVu Sans") << where.toStdString();
        // A label that wraps its words needs the room of its wrapped lines.
        const auto* label = qobject_cast<QLabel*>(w);
        const QSize need = label && label->wordWrap()
                               ? QFontMetrics(w->font())
                                     .boundingRect(QRect(0, 0, room.width(), INT_MAX / 2),
                                                   Qt::TextShowMnemonic | Qt::TextWordWrap, text)
                                     .size()
                               : QFontMetrics(w->font()).size(Qt::TextShowMnemonic, text);
        EXPECT_LE(need.width(), room.width()) << where.toStdString();
        EXPECT_LE(need.height(), room.height()) << where.toStdString();
    }
    return checked;
}

// The window as it first opens; each page of a tab set in turn.
void expectCaptionsFit(QWidget& window) {
    SCOPED_TRACE(window.objectName().toStdString());
    window.show();
    QCoreApplication::processEvents();
    int checked = expectShownCaptionsFit(window);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            checked += expectShownCaptionsFit(window);
        }
    }
    if (&window != &MainForm()) {
        EXPECT_GT(checked, 0); // the main window's captions are all in its bars
    }
}

class CaptionsFit : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
    }
};

TEST_F(CaptionsFit, EveryLabelAndButtonOfEveryWindowShowsItsWholeCaption) {
    expectCaptionsFit(main());
    expectCaptionsFit(OptionsForm());
    expectCaptionsFit(LogForm());
    expectCaptionsFit(MsgsForm());
    expectCaptionsFit(ValuesForm());
    expectCaptionsFit(ObjSetForm());
    // The editor shows one page at a time: each pseudo-object's, then an object's.
    PlotObj("OBUTTON.b1=10,90");
    for (int row = 1; row <= 8; ++row) {
        SCOPED_TRACE(row);
        ObjSetForm().drpObjects->setCurrentIndex(row);
        QCoreApplication::processEvents();
        expectShownCaptionsFit(ObjSetForm());
    }
    // The macro builder shows one section's page at a time, as its list picks it.
    frmMacro& builder = MacroForm();
    expectCaptionsFit(builder);
    for (int row = 1; row < builder.lstSections->count(); ++row) {
        SCOPED_TRACE(row);
        builder.lstSections->setCurrentRow(row);
        QCoreApplication::processEvents();
        expectShownCaptionsFit(builder);
    }
    SplashForm().lblStat->setText("Loading run macro");
    expectCaptionsFit(SplashForm());
    showDataPlayer();
    ASSERT_NE(dataPlayer(), nullptr);
    expectCaptionsFit(*dataPlayer());
    dataPlayer()->close();
    showValueRequest();
    expectCaptionsFit(*valueRequestWindow());
    showControllerMessage();
    expectCaptionsFit(*controllerMessageWindow());
    frmMGetVal macroRequest;
    macroRequest.setObjectName("frmMGetVal");
    macroRequest.Form_Load();
    expectCaptionsFit(macroRequest);
}

// The builder's section list shows each of its entries whole, with no
// scrolling, and the pages below it stand clear of it.
TEST_F(CaptionsFit, TheBuildersSectionListShowsEveryEntry) {
    frmMacro& builder = MacroForm();
    builder.show();
    QCoreApplication::processEvents();
    QListWidget* list = builder.lstSections;
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(i))))
            << list->item(i)->text().toStdString();
    const QRect shown(list->mapTo(&builder, QPoint(0, 0)), list->size());
    for (int index : {0, 1, 2, 3, 4}) {
        QWidget* page = builder.frmMac(index);
        EXPECT_GT(page->mapTo(&builder, QPoint(0, 0)).y(), shown.bottom()) << index;
    }
}

} // namespace
