#include "platform/EmptyPaste.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A clipboard that holds no format at all, as one nobody owns on X: a paste
// key in a multi-line box leaves it as it was, and once text is copied the
// same key pastes it.
TEST(EmptyPaste, APasteKeyWithNothingCopiedLeavesTheBoxAndPastesOnceTextIsCopied) {
    ignoreEmptyPastes();
    struct Box {
        const char* kind;
        std::function<std::unique_ptr<QWidget>()> make;
        std::function<QString(QWidget&)> text;
    };
    const Box boxes[] = {
        {"plain", [] { return std::make_unique<QPlainTextEdit>(QStringLiteral("abc")); },
         [](QWidget& w) { return static_cast<QPlainTextEdit&>(w).toPlainText(); }},
        {"rich", [] { return std::make_unique<QTextEdit>(QStringLiteral("abc")); },
         [](QWidget& w) { return static_cast<QTextEdit&>(w).toPlainText(); }},
    };
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_V, Qt::ControlModifier},
                                                             {Qt::Key_Insert, Qt::ShiftModifier}};
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const Box& b : boxes) {
        for (const auto& [key, modifiers] : keys) {
            SCOPED_TRACE(std::string(b.kind) + " " + QKeySequence(key | modifiers).toString().toStdString());
            const std::unique_ptr<QWidget> box = b.make();
            QTest::keyClick(box.get(), Qt::Key_End, Qt::ControlModifier);
            clipboard->setMimeData(new QMimeData);
            QTest::keyClick(box.get(), key, modifiers);
            EXPECT_EQ(b.text(*box), "abc");
            clipboard->setText(QStringLiteral("de"));
            QTest::keyClick(box.get(), key, modifiers);
            EXPECT_EQ(b.text(*box), "abcde");
        }
    }
}

} // namespace
