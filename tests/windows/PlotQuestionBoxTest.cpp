// The plot file's question as its box lays the text out, in the pinned face:
// however narrow or wide the box, a line of the file's wraps between words
// only, never between a code's "!" and the code.
#include "platform/Prompts.h"
#include "state/WorkOrigin.h"
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Where each line after the first starts when text is wrapped at width as
// the box's label wraps it: between words.
QList<qsizetype> wrapsAt(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QList<qsizetype> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (line.textStart() > 0) starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

TEST(PlotQuestionBox, ACodeNeverWrapsAwayFromItsExclamationMark) {
    setPrompts(nullptr); // the real box
    const auto file = std::make_shared<WorkOrigin>("/home/p/a.plt");
    noteTrigger(file, u"the button", u"Start !PUMP now");
    QString shown;
    QFont font;
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            shown = label->text();
            font = label->font();
            width = label->contentsRect().width();
        }
        box->button(QMessageBox::No)->click();
    });
    {
        const WorkOriginScope running(file);
        EXPECT_FALSE(mayReach(Reach::Outside, "!TMAX 30(;)!SEND " + QString(40, 'x') + " Go! (;)!SREG k,1\r"));
    }
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_GT(width, 100);
    QStringList broken;
    for (int w = 60; w <= width; ++w)
        for (const QString& line : shown.split(u'\n'))
            for (const qsizetype start : wrapsAt(line, font, w))
                if (line[start - 1] == u'!')
                    broken << QString::number(w) + " px: " + line.mid(start - 16, 16) + " | " + line.mid(start, 16);
    EXPECT_TRUE(broken.isEmpty()) << broken.size() << " wraps right after a \"!\", the first at "
                                  << broken.value(0).toStdString();
}

// What the person copies out of the question is the file's text as it
// stands, to be pasted and run as a line, or read with the question.
struct CopyCase {
    const char* name;
    QString line;
    int fromMark; // where the selection starts, from the "!"; -1: all the text
    QString copy;
};

class QuestionCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(QuestionCopy, HoldsTheFilesTextAsItStands) {
    const CopyCase& c = GetParam();
    setPrompts(nullptr);
    const auto file = std::make_shared<WorkOrigin>("/home/p/a.plt");
    QClipboard* clipboard = QGuiApplication::clipboard();
    QStringList copies;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        shown = label->text();
        clipboard->clear();
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocus();
        if (c.fromMark < 0) {
            QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
        } else {
            const qsizetype start = label->text().indexOf(QStringLiteral("!")) + c.fromMark;
            const qsizetype end = label->text().indexOf(QChar(0x201D), start);
            label->setSelection(int(start), int(end - start));
        }
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        copies << clipboard->text();
        box->button(QMessageBox::No)->click();
    });
    {
        const WorkOriginScope running(file);
        EXPECT_FALSE(mayReach(Reach::Outside, c.line + "\r"));
    }
    ASSERT_EQ(copies.size(), 1);
    if (c.fromMark < 0) {
        // The question's text, every line end and the file's no-break space
        // in it, with none of the box's joiners.
        EXPECT_TRUE(copies[0].contains(QChar(0x201C) + c.copy + QChar(0x201D))) << copies[0].toStdString();
        EXPECT_EQ(copies[0].toStdString(), shown.remove(QChar(0x2060)).toStdString());
    } else {
        EXPECT_EQ(copies[0].toStdString(), c.copy.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Copies, QuestionCopy,
    ::testing::Values(CopyCase{"TheLine", "!SEND START", 0, "!SEND START"},
                      // A copy makes a no-break space a plain one.
                      CopyCase{"ANoBreakSpace", "!SEND A\u00A0B", 0, "!SEND A\u00A0B"},
                      CopyCase{"FromTheCode", "!SEND A\u00A0B", 1, "SEND A\u00A0B"},
                      CopyCase{"AllOfIt", "!SEND A\u00A0B", -1, "!SEND A\u00A0B"}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

} // namespace
