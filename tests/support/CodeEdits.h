#pragma once
// Edits the person makes in a code box that a plot file filled, shared by
// the tests of every kind of code box: what "!SRAW" and "!SEND" do with
// blanks is theirs, so each edit must go into the store as typed, and one of
// nothing but spaces leaves the code the file's.
#include "TestSupport.h"
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace testsupport {

struct CodeEdit {
    const char* name;
    const char* kept; // the store's text, as a plot file gave it
    void (*edit)(QPlainTextEdit* box);
    const char* stored; // the store's text after the edit, in every box alike
    bool persons;       // whether the edit makes the code the person's
};

inline void PrintTo(const CodeEdit& e, std::ostream* os) { *os << e.name; }

// The caret put right after the first text found in the box.
inline void putCaretAfter(QPlainTextEdit* box, const QString& text) {
    ASSERT_TRUE(caretAfter(box, text)) << text.toStdString() << " in " << box->toPlainText().toStdString();
}

inline constexpr const char* kTwoLines = "!SRAW X(ER)!SEND Y";

// Blanks where "!SRAW" sends them and where "!SEND" drops them: kept as
// typed, and the file's code all the same.
inline std::vector<CodeEdit> blankEdits() {
    return {{"BlanksAfterARawLine", kTwoLines,
             [](QPlainTextEdit* box) {
                 putCaretAfter(box, "!SRAW X");
                 QTest::keyClicks(box, "  ");
             },
             "!SRAW X  (ER)!SEND Y", false},
            {"BlanksDeletedAfterARawLine", "!SRAW X  (ER)!SEND Y",
             [](QPlainTextEdit* box) {
                 putCaretAfter(box, "!SRAW X  ");
                 QTest::keyClick(box, Qt::Key_Backspace);
                 QTest::keyClick(box, Qt::Key_Backspace);
             },
             kTwoLines, false},
            {"SecondBlankAfterSEND", kTwoLines,
             [](QPlainTextEdit* box) {
                 putCaretAfter(box, "!SEND");
                 QTest::keyClicks(box, " ");
             },
             "!SRAW X(ER)!SEND  Y", false}};
}

// The rows given, then the shared ones.
inline std::vector<CodeEdit> withBlankEdits(std::vector<CodeEdit> rows) {
    const std::vector<CodeEdit> shared = blankEdits();
    rows.insert(rows.end(), shared.begin(), shared.end());
    return rows;
}

} // namespace testsupport
