#include "ProgramFixture.h"
#include "TestSupport.h"
#include "state/InputQueue.h"
#include "state/QueueText.h"
#include "links/Pump.h"
#include "state/Settings.h"
#include "windows/frmLog.h"
#include <random>

using testsupport::visible;

class QueueTest : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        pump().Timer3.stop();
        session().rawdatain.clear();
    }
};

TEST_F(QueueTest, AddRawForms) {
    struct Case {
        const char* name;
        bool framed;
        Flag skip;
        QString text;
        QString queued;
        QString expected;
    };
    const Case cases[] = {
        {"markers removed", false, kFalse, "A(ER)B", "", "AB\r\n"},
        {"lower-case marker stays", false, kFalse, "A(er)B", "", "A(er)B\r\n"},
        {"SkipER 1 counts as false", false, 1, "A(ER)B", "", "AB\r\n"},
        {"framed: each line framed of its own", true, kFalse, "A\rB(ER)C", "", "{A}\r{B}\r{C}\r"},
        {"framed: one line, one frame", true, kFalse, "A B", "", "{A B}\r"},
        {"framed: a separator makes two framed lines", true, kFalse, "A(;)B", "", "{A}\r{B}\r"},
        {"framed: a TAB makes two framed lines", true, kFalse, "A\tB", "", "{A}\r{B}\r"},
        {"SkipER true: markers kept, each line framed", true, kTrue, "A(ER)B\rC", "", "{A(ER)B}\r{C}\r"},
        {"SkipER true: no frame outside framed-line mode", false, kTrue, "A(ER)B\rC", "", "A(ER)B\rC\r"},
        {"goes in front of waiting text", false, kFalse, "X", "Y\r", "X\r\nY\r"},
    };
    for (const Case& c : cases) {
        session().rawdatain.setText(c.queued);
        session().bracecheck = toFlag(c.framed);
        session().addRaw(c.text, c.skip);
        EXPECT_EQ(visible(queue()), visible(c.expected)) << c.name;
    }
}

TEST_F(QueueTest, FrontAndBackWriters) {
    session().QueueBack("X");
    EXPECT_EQ(visible(queue()), visible("\r\nX\r\n"));

    session().rawdatain.setText("A\r");
    session().QueueBack("X");
    EXPECT_EQ(visible(queue()), visible("A\r\r\nX\r\n"));

    // A line the controller is still sending goes on behind, whole.
    session().rawdatain.setText("A\rhal");
    session().QueueBack("X");
    session().rawdatain.append(QStringLiteral("f\r"));
    EXPECT_EQ(visible(queue()), visible("A\r\r\nX\r\nhalf\r"));

    // Framed-line mode frames each line at the back as well.
    session().rawdatain.clear();
    session().bracecheck = kTrue;
    session().QueueBack("X\rY");
    session().bracecheck = kFalse;
    EXPECT_EQ(visible(queue()), visible("\r\n{X}\r{Y}\r\n"));

    session().rawdatain.clear();
    session().QueueFront("X");
    EXPECT_EQ(visible(queue()), visible("X\r"));

    session().rawdatain.clear();
    session().Queue("A(ER)B");
    EXPECT_EQ(visible(queue()), visible("AB\r\n"));
}

// While the controller frames its lines, a line a plug-in puts at the back
// is framed as well, so the frame check takes it rather than dropping it.
TEST_F(QueueTest, BackLinesRunInFramedLineMode) {
    settings().mnuErrT.set(true);
    session().bracecheck = kTrue;
    session().QueueBack("!SETD 1,5(;)!SETD 2,7");
    session().QueueBack("{!SETD 3,9}");
    while (!session().rawdatain.isEmpty()) runInterpreter();
    EXPECT_EQ(G().DataVal[1].read().toText(), "5");
    EXPECT_EQ(G().DataVal[2].read().toText(), "7");
    EXPECT_EQ(G().DataVal[3].read().toText(), "9");
    EXPECT_TRUE(LogForm().entries().filter("Bad Data").isEmpty()) << LogForm().entries().join('|').toStdString();
}

// A plug-in's line ending in "(;)" carries on into nothing of its own: the
// controller's line that arrives behind it runs as sent.
TEST_F(QueueTest, BackLineEndingInACarryOnLeavesTheNextArrivalAlone) {
    session().QueueBack("!SETD 1,5(;)");
    session().rawdatain.append(QStringLiteral("!SETD 2,7\r"));
    while (!session().rawdatain.isEmpty()) runInterpreter();
    EXPECT_EQ(G().DataVal[1].read().toText(), "5");
    EXPECT_EQ(G().DataVal[2].read().toText(), "7");
}

TEST(InputQueue, FrontInsertionsAndTakesKeepOrder) {
    InputQueue q;
    QString model;
    for (int i = 0; i < 3000; ++i) {
        const QString line = QString("line %1\r").arg(i);
        if (i % 5 == 0) q.appendWith(line.size(), [&line](QString& text) { text += line; });
        else q.append(line);
        model.append(line);
        if (i % 3 == 0) {
            const QString front = QString("front %1\r").arg(i);
            q.prepend(front);
            model.prepend(front);
        }
        if (i % 2 == 0) {
            const qsizetype cr = q.indexOf(QChar('\r'));
            ASSERT_EQ(q.takeFront(cr + 1), model.left(cr + 1));
            model.remove(0, cr + 1);
        }
        ASSERT_EQ(q.size(), model.size());
        // The line end found stays right when the room taken lines leave is let go.
        ASSERT_EQ(q.firstLineEnd(), model.indexOf(u'\r'));
    }
    EXPECT_EQ(q.text(), model);
    EXPECT_EQ(q.indexOf(QStringView(u"front 2997")), model.indexOf("front 2997"));
}

// The first line end is found wherever it stands, whether the text came at
// once or in pieces after looks that found none; a character that only
// shares a byte with a line end is none.
TEST(InputQueue, FirstLineEndIsFoundWhereverItStands) {
    for (const QChar end : {QChar(u'\r'), QChar(u'\n')}) {
        for (qsizetype at = 0; at < 40; ++at) {
            const QString text = QString(at, QChar(u'\x0d0d')) + end + QStringLiteral("y\rz");
            InputQueue whole;
            whole.append(text);
            EXPECT_EQ(whole.firstLineEnd(), at);
            InputQueue pieces;
            for (qsizetype i = 0; i < text.size(); i += 3) {
                pieces.append(QStringView(text).mid(i, 3));
                ASSERT_EQ(pieces.firstLineEnd(), at < i + 3 ? at : -1) << at << " " << i;
            }
        }
    }
    InputQueue none;
    none.append(QString(37, QChar(u'\x0a00')));
    EXPECT_EQ(none.firstLineEnd(), -1);
}

// The run of plain characters the queue counts in front while it looks for
// the first line end is all of them on a fresh look, and never more than
// there are whatever was put in front, taken or cut off since.
TEST(InputQueue, PlainFrontNeverRunsOverThePlainCharacters) {
    const auto plainRun = [](const QString& text) {
        qsizetype n = 0;
        while (n < text.size() && isPlainCharacter(text[n].unicode())) ++n;
        return n;
    };
    InputQueue lines;
    lines.append(QStringLiteral("1.5,-2/3,4.25,6.5,7,8\r12 4\rx9\r7,8\n9\r"));
    for (const qsizetype run : {21, 2, 0, 3, 1}) {
        const qsizetype end = lines.firstLineEnd();
        EXPECT_EQ(lines.plainFront(), run);
        lines.dropFront(end + 1);
    }

    const QString pieces[] = {"12,3", ".5\r", " 7", "a", "\r\n", "-9/8", "!o", "0123456789,.-/"};
    std::mt19937 random(7);
    InputQueue q;
    QString model;
    for (int step = 0; step < 4000; ++step) {
        const QString& piece = pieces[random() % std::size(pieces)];
        switch (random() % 6) {
        case 0: q.append(piece); model += piece; break;
        case 1: q.prepend(piece); model.prepend(piece); break;
        case 2: {
            const qsizetype n = qsizetype(random() % 5);
            q.dropFront(n);
            model.remove(0, n);
            break;
        }
        case 3: {
            const qsizetype n = qsizetype(random() % 3);
            q.dropBack(n);
            model.chop(std::min(n, model.size()));
            break;
        }
        case 4: {
            const qsizetype end = q.firstLineEnd();
            if (end >= 0) {
                ASSERT_EQ(q.takeFront(end + 1), model.left(end + 1));
                model.remove(0, end + 1);
            }
            break;
        }
        default: q.firstLineEnd(); break;
        }
        ASSERT_EQ(q.text(), model);
        ASSERT_GE(q.plainFront(), 0) << step;
        ASSERT_LE(q.plainFront(), plainRun(model)) << step;
    }
}

namespace {
WallTime readAt(qint64 ms) { return {QDate(2024, 3, 1), ms}; }

// Text a link read at ms, noted as the link notes its read.
void linkReads(InputQueue& q, const QString& text, qint64 ms) {
    const qint64 from = q.backPosition();
    q.append(text);
    q.noteArrival(from, readAt(ms));
}

// The complete lines, taken as the interpreter takes them (line feeds
// around the front dropped first), each with the time its read noted, -1
// where no read noted it.
QStringList takeLines(InputQueue& q) {
    QStringList out;
    for (;;) {
        dropFrontLineFeeds(q);
        const qsizetype end = q.firstLineEnd();
        if (end < 0) return out;
        WallTime when;
        const QString time = q.arrivalOf(end, when) ? QString::number(when.msOfDay) : QStringLiteral("-1");
        out << q.takeFront(end + 1).chopped(1) + '@' + time;
    }
}
} // namespace

// A line takes the time of the read that brought its end; text the program
// puts in front, or behind, took no read, nor does anything after the
// queue was emptied or cut back.
TEST(InputQueue, ALineKeepsTheTimeOfTheReadThatEndedIt) {
    InputQueue q;
    linkReads(q, "a\rb", 100);
    linkReads(q, "c\rd\r", 200);
    q.prepend(QStringLiteral("own\r"));
    EXPECT_EQ(takeLines(q), (QStringList{"own@-1", "a@100", "bc@200", "d@200"}));

    // Lines ended by CR LF: the line feeds are rewritten away from the front,
    // a read's last line emptying the queue as it goes, and a line feed
    // that came with the next read.
    linkReads(q, "e\r\nf\r", 300);
    linkReads(q, "\ng\r\n", 400);
    EXPECT_EQ(takeLines(q), (QStringList{"e@300", "f@300", "g@400"}));

    linkReads(q, "h\r", 500);
    q.clear();
    q.append(QStringLiteral("i\r"));
    linkReads(q, "j\rk", 600);
    q.dropBack(1);
    q.append(QStringLiteral("l\r"));
    EXPECT_EQ(takeLines(q), (QStringList{"i@-1", "j@600", "l@-1"}));
}

// Many reads waiting (a box holding the interpreter): each line keeps its
// own read's time while spent notes are let go, lines taken between reads.
TEST(InputQueue, ManyWaitingReadsKeepTheirTimes) {
    InputQueue q;
    QStringList expected, taken;
    for (int i = 0; i < 1000; ++i) {
        linkReads(q, QString("%1\r\n").arg(i), 10 * i);
        expected << QString("%1@%2").arg(i).arg(10 * i);
        if (i % 300 == 299) taken += takeLines(q);
    }
    taken += takeLines(q);
    EXPECT_EQ(taken, expected);
}
