/*
 * Tests the text forms that plot files use, each checked by writing a value and reading it back.
 * Numbers are written plain, signed, or as geometry rounded to one decimal. Records go out through
 * recordLine and come back through readRecord, which shares a moving position across calls, and
 * older records with bare quotes must still parse. Stored texts must round-trip: whatever
 * keptStored writes, withoutKeptMark gives back.
 */
#include "documents/PlotFileText.h"
#include <gtest/gtest.h>

TEST(PlotFileText, NumberForms) {
    struct Case {
        Value v;
        QString plain, sign;
    };
    // signedText puts a space before zero and positive numbers, numeric strings included, and
    // leaves negatives, words and empty values as they are.
    const Case cases[] = {
        {Value(0.5), "0.5", " 0.5"},
        {Value(0), "0", " 0"},
        {Value(-2.25), "-2.25", "-2.25"},
        {Value(100), "100", " 100"},
        {Value(QString("12")), "12", " 12"},
        {Value(QString("abc")), "abc", "abc"},
        {Value(), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plainText(c.v), c.plain) << c.plain.toStdString();
        EXPECT_EQ(signedText(c.v), c.sign) << c.plain.toStdString();
    }
    // Rounds to one decimal and writes a whole result with a bare trailing dot, so 99.96 becomes
    // "100." and 0.04 becomes "0."; -1.25 rounds away from zero, giving "-1.3".
    const std::pair<double, QString> geometry[] = {
        {12, "12."}, {12.34, "12.3"}, {30.27, "30.3"}, {80, "80."}, {0.04, "0."}, {0.5, "0.5"}, {-1.25, "-1.3"}, {99.96, "100."}};
    for (const auto& [v, text] : geometry) EXPECT_EQ(geometryText(v), text) << v;
}

// An object moved far beyond the page is written where it stands, in a form
// that reads back as that place.
TEST(PlotFileText, FarGeometryReadsBackAsItself) {
    // Each value must come back through textValue as exactly the same float, up to -3e38 near the
    // float limit, so it cannot be rounded the way near values are.
    for (const float v : {1e15f, 1e20f, -1e25f, 1e30f, -3e38f}) {
        const QString text = geometryText(v);
        EXPECT_EQ(float(textValue(text)), v) << text.toStdString();
    }
}

TEST(PlotFileText, RecordLinesReadBackAsWritten) {
    // Covers a kind padded with a space, empty fields, quotes inside the text, a CR LF inside the
    // text, and a record that is all empty.
    const PointRecord records[] = {
        {"A0 ", "12/13/26 06:30:00", 1.5, "^LINE 0,0,1.5,2,FF ", 1},
        {"AL", "", 0, "^TEXT 5,5,say \"hi\", then go", 0},
        {"R", "s", 2, "two\r\nlines", 0},
        {"", "", 0, "", 0},
    };
    QString file;
    for (const PointRecord& r : records) file += recordLine(r) + "\r\n";
    EXPECT_TRUE(file.startsWith("\"A0 \",\"12/13/26 06:30:00\",1.5,\"^LINE 0,0,1.5,2,FF \",1\r\n"));
    // Quotes inside a field are written doubled, while numeric fields stay unquoted.
    EXPECT_TRUE(file.contains("\"^TEXT 5,5,say \"\"hi\"\", then go\""));
    // pos carries over between calls, so each readRecord starts where the last one stopped.
    qsizetype pos = 0;
    for (const PointRecord& want : records) {
        PointRecord got;
        ASSERT_TRUE(readRecord(file, pos, got));
        // kind comes back padded or cut to three characters, so "AL" reads as "AL " and "" as
        // three spaces.
        EXPECT_EQ(got.kind, want.kind.leftJustified(3, ' ', true));
        EXPECT_EQ(got.stamp, want.stamp);
        EXPECT_EQ(got.time, want.time);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.chan, want.chan);
    }
    // Once every record has been read, the next call reports false.
    PointRecord none;
    EXPECT_FALSE(readRecord(file, pos, none));
}

TEST(PlotFileText, OlderFilesWithBareQuotesStillRead) {
    // The quotes around b are not doubled, but they are still read as text, and the second record
    // after the CR LF still parses.
    const QString line = "\"AL \",\"st\",3,\"^TEXT 1,1,a \"b\" c\",0\r\n\"A1 \",\"\",4,\"x\",2";
    qsizetype pos = 0;
    PointRecord r;
    ASSERT_TRUE(readRecord(line, pos, r));
    EXPECT_EQ(r.text, "^TEXT 1,1,a \"b\" c");
    EXPECT_EQ(r.chan, 0);
    ASSERT_TRUE(readRecord(line, pos, r));
    EXPECT_EQ(r.kind, "A1 ");
    EXPECT_EQ(r.time, 4);
    EXPECT_EQ(r.chan, 2);
}

// What older saves wrote reads as it always did: their stored words give
// back what they store, whatever the text held, and nothing else changes.
TEST(PlotFileText, OlderSavedTextsReadAsBefore) {
    struct Case {
        QString saved;
        Stored what;
        QString read;
    };
    // Without the trailing (CR)'!RAW! mark, a saved text comes back unchanged. With it, the stored
    // words are turned back according to the kind; in the fourth case only the last mark is
    // removed.
    const Case cases[] = {
        {"a(TAB)b(SEP)c(CR)'!RAW!", Stored::Splits, "a\tb(;)c"},
        {"a(TAB)b(SEP)c", Stored::Splits, "a(TAB)b(SEP)c"},
        {"((x)) (COMMA)(CR)'!RAW!", Stored::Field, "((x)) (COMMA)"},
        {"x(CR)'!RAW!2(CR)'!RAW!", Stored::Splits, "x(CR)'!RAW!2"},
        {"(SEP)(TAB)(ER)(CR)'!RAW!", Stored::Separators, "(;)(TAB)(ER)"},
        {"t(ER)(SEP)(TAB)(CR)'!RAW!", Stored::LineEndsAndSeparators, "t\r\n(;)(TAB)"},
        {"t(ER)(SEP)(TAB)((ER)(CR)'!RAW!", Stored::LineEndsAndSplits, "t\r\n(;)\t(\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(withoutKeptMark(c.saved, c.what), c.read) << c.saved.toStdString();
    EXPECT_EQ(savedText("\"a(TAB),b\"(CR)'!RAW!", "\"a(TAB)"), "a\t,b");
    // Without the mark, only (ER) becomes CR LF; with it, (TAB) also becomes a tab.
    EXPECT_EQ(plugInTextFromStored("a(ER)b(TAB)"), "a\r\nb(TAB)");
    EXPECT_EQ(plugInTextFromStored("a(ER)b(TAB)(CR)'!RAW!"), "a\r\nb\t");
}

// A text the older form gives back is still saved in it, byte for byte; one
// holding what that form would read as something else is saved escaped and
// comes back as itself, through every kind of stored text.
TEST(PlotFileText, TextsAreStoredInTheFormTheyComeBackFrom) {
    EXPECT_EQ(keptStored("a(;)b\t", Stored::Splits), "a(SEP)b(TAB)(CR)'!RAW!");
    EXPECT_EQ(keptStored("a\r\nb", Stored::LineEndsAndSplits), "a(ER)b(CR)'!RAW!");
    EXPECT_EQ(keptStored("plain", Stored::Field), "plain");
    // A literal "(TAB)" gets an extra parenthesis and the mark ending in 2, so it reads back as
    // that text rather than as a tab.
    EXPECT_EQ(keptStored("x(TAB)", Stored::Splits), "x((TAB)(CR)'!RAW!2");
    const QString texts[] = {"FORP lit(TAB)x and (SEP) y", "((", "(((TAB)", "a\t(;)", "(ER)\r\n", "(COMMA),",
                             "x(CR)'!RAW!2", "(\t((;)(SEP)(", "\"(TAB)\""};
    for (const Stored what : {Stored::Separators, Stored::Splits, Stored::Field, Stored::LineEndsAndSeparators,
                              Stored::LineEndsAndSplits}) {
        for (const QString& text : texts) {
            const QString saved = keptStored(text, what);
            // No saved form may hold "(;)", whatever the text and kind.
            EXPECT_FALSE(saved.contains("(;)")) << saved.toStdString();
            EXPECT_EQ(withoutKeptMark(saved, what), text) << saved.toStdString() << " " << int(what);
        }
    }
}
