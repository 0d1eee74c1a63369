#include "TestSupport.h"
#include "state/QueueText.h"
#include <QStringList>
#include <gtest/gtest.h>

using testsupport::visible;

namespace {
struct NormCase {
    const char* raw;
    const char* normalised;
};

void PrintTo(const NormCase& c, std::ostream* os) { *os << visible(QString::fromUtf8(c.raw)).toStdString(); }

class NormaliseTest : public ::testing::TestWithParam<NormCase> {};

TEST_P(NormaliseTest, LineEndsBecomeUniform) {
    EXPECT_EQ(visible(normaliseQueueText(QString::fromUtf8(GetParam().raw))),
              visible(QString::fromUtf8(GetParam().normalised)));
}

INSTANTIATE_TEST_SUITE_P(Texts, NormaliseTest,
                         ::testing::Values(NormCase{"A(;)B\r", "A\rB\r"},
                                           NormCase{"A(;)\rB\r", "A(ER)B\r"},
                                           NormCase{"A(;)\r\nB\r\n", "A(ER)B\r"},
                                           NormCase{"A\tB\r", "A\rB\r"},
                                           NormCase{"A\r\r\rB\r", "A\rB\r"},
                                           NormCase{"A\r\r\r\r\r\rB\r", "A\rB\r"},
                                           NormCase{"A\r\nB\r\n", "A\rB\r"},
                                           // With a stored line break about, runs shrink only
                                           // to pairs; the empty line is dropped when cut.
                                           NormCase{"(ER)A\r\r\rB\r", "(ER)A\r\rB\r"},
                                           NormCase{"A\nB\n", "A\rB\r"},
                                           NormCase{"A\n\rB\n\r", "A\rB\r"},
                                           NormCase{"A(;", "A(;"},
                                           NormCase{"A(;)", "A\r"},
                                           // An object's action text keeps its own line breaks.
                                           NormCase{"!POBJ b.C=x(;)y\rA(;)B\r", "!POBJ b.C=x(;)y\rA\rB\r"},
                                           NormCase{"!o b.code=x(;)y\r", "!o b.code=x(;)y\r"},
                                           NormCase{"^POBJ b.C=x(;)\ry(;)z\r", "^POBJ b.C=x(ER)y(;)z\r"},
                                           NormCase{"A(;)!POBJ b.C=x(;)y", "A\r!POBJ b.C=x(;)y"},
                                           NormCase{"!POBJ b.T=a(;)!POBJ c.C=x(;)y\r",
                                                    "!POBJ b.T=a\r!POBJ c.C=x(;)y\r"},
                                           NormCase{"!POBJ b.U=x(;)y\r", "!POBJ b.U=x\ry\r"},
                                           // A password split off its instruction is no
                                           // instruction's any more: it is masked.
                                           NormCase{"!PORT\tTCP,h,1,pw\r", "!PORT\rTCP,h,1,********\r"},
                                           NormCase{"!port tcp,h,(;)1,pw\tX\r", "!port tcp,h,\r1,********\rX\r"},
                                           NormCase{"!PORT\tTCP,h,1,a(;)!FTPC\ts,2,d,,u,b\r",
                                                    "!PORT\rTCP,h,1,********\r!FTPC\rs,2,d,,u,********\r"},
                                           NormCase{"!PORT TCP,h,1,\tpw(;)!CONN ON\r", "!PORT TCP,h,1,\r********\r!CONN ON\r"},
                                           NormCase{"!FTPC\ts,21,d,,u,pw\r", "!FTPC\rs,21,d,,u,********\r"},
                                           // The instruction keeps what its own piece holds.
                                           NormCase{"!PORT TCP,h,1,pw\t!CONN ON\r", "!PORT TCP,h,1,pw\r!CONN ON\r"},
                                           NormCase{"say\t!PORT TCP,h,1,pw\r", "say\r!PORT TCP,h,1,pw\r"},
                                           NormCase{"!PORT\tCOM1,9600\r", "!PORT\rCOM1,9600\r"}));

// The lines a queue yields when only its front is normalised before each cut
// must be those of normalising the whole queue at once.
QStringList linesCutFromFront(const QString& raw) {
    InputQueue q;
    q.setText(raw);
    QStringList lines;
    for (int guard = 0; guard < 1000 && !q.isEmpty(); ++guard) {
        normaliseQueueFront(q);
        const qsizetype end = q.indexOf(QChar('\r'));
        if (end < 0) break;
        const QString line = q.takeFront(end + 1);
        if (line != "\r") lines << line;
    }
    return lines;
}

QStringList linesOfWhole(const QString& raw) {
    QStringList lines = normaliseQueueText(raw).split('\r');
    lines.removeLast(); // the text after the last line end waits for its end
    lines.removeAll(QString());
    for (QString& l : lines) l += '\r';
    return lines;
}

class FrontTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FrontTest, FrontNormalisingYieldsTheSameLines) {
    const QString raw = QString::fromUtf8(GetParam());
    EXPECT_EQ(visible(linesCutFromFront(raw).join('|')), visible(linesOfWhole(raw).join('|')));
}

INSTANTIATE_TEST_SUITE_P(Queues, FrontTest,
                         ::testing::Values("A\rB\rC\r", "A\r\nB\r\nC\r\n", "\r\n\r\nA\r\n\r\n\r\nB\r",
                                           "A(;)\rB(;)\rC(;)\rD\rE\r", "A(;)\r\nB\r\nC\r",
                                           "A\tB\tC\r", "A(;)B(;)C\rD\r", "A(;)\r\rB\r",
                                           "A\r\r\r\rB(;)\r\r\rC\r", "!POBJ a.C=x(;)\r!BELL 1\r!TITL z\r",
                                           "A\r(;)B\r", "(;)\r\nA\r", "A\nB\rC\r", "A\rB\r\r", "A\nB\nC\n",
                                           "A\n\rB\n\rC", "A\r\n\nB\n(;)\nC\n",
                                           "!POBJ a.C=x(;)y\rA(;)B\r", "!POBJ a.C=x(;)\r\ny(;)z\r\nA\r"));

TEST(QueueFront, TextBehindTheFirstLinesIsLeftAlone) {
    // The cost of a pass must not grow with what waits behind its line.
    const QString tail = "X\tY(;)Z\r\n";
    InputQueue q;
    q.setText("A(;)\r\nB\r\n" + QString("L\r\n").repeated(20) + tail);
    normaliseQueueFront(q);
    EXPECT_TRUE(q.text().endsWith(tail));
    EXPECT_TRUE(q.text().startsWith("A(ER)B\r"));
}

// The lines the intake takes off the queue's front one by one, each marked
// "file:" where it has an origin, joined by "|".
QString takenLines(InputQueue& q) {
    QStringList lines;
    for (int guard = 0; guard < 20 && q.indexOf(QChar('\r')) >= 0; ++guard) {
        normaliseQueueFront(q);
        dropFrontLineFeeds(q);
        const qsizetype end = q.indexOf(QChar('\r'));
        const QString mark = q.originOf(0, end + 1) ? QStringLiteral("file:") : QString();
        const QString line = q.takeFront(end + 1);
        if (line != "\r") lines << mark + line;
    }
    return lines.join('|');
}

// Text of one origin is never joined to text of another, and rewriting the
// front keeps each line's origin.
TEST(QueueFront, OriginsAreNeverJoined) {
    const auto file = std::make_shared<WorkOrigin>("a.plt");
    InputQueue q;
    q.append(QStringLiteral("A(;)"), file);
    q.append(QStringLiteral("\rB\r\n\nC(;)D\r"));
    EXPECT_EQ(visible(takenLines(q)), visible("file:A\r|B\r|C\r|D\r"));
}

// A line ending in "(;)" carries on into the next line of its own text only:
// at the end of one origin's stretch it ends there, whatever follows.
TEST(QueueFront, ACarryOnAtTheEndOfAStretchEndsThere) {
    const auto file = std::make_shared<WorkOrigin>("a.plt");
    const auto other = std::make_shared<WorkOrigin>("b.plt");
    struct Case { const char* first; OriginRef firstOrigin; const char* second; OriginRef secondOrigin; const char* lines; };
    const Case cases[] = {
        {"A(;)\r", file, "B\r", nullptr, "file:A<CR>|B<CR>"},
        {"A(;)\r\n", file, "B\r", nullptr, "file:A<CR>|B<CR>"},
        {"A(;)\rB(;)\r", file, "C\r", other, "file:A(ER)B<CR>|file:C<CR>"},
        {"A(;)\r", nullptr, "B\r", file, "A<CR>|file:B<CR>"},
        // Within one stretch the line carries on as ever.
        {"A(;)\rB\r", file, "C\r", nullptr, "file:A(ER)B<CR>|C<CR>"},
    };
    for (const Case& c : cases) {
        InputQueue q;
        q.append(QString::fromLatin1(c.first), c.firstOrigin);
        q.append(QString::fromLatin1(c.second), c.secondOrigin);
        EXPECT_EQ(visible(takenLines(q)).toStdString(), c.lines) << visible(c.first).toStdString();
    }
}

// The program's own text put at the back goes before a line the controller
// is still sending, which goes on where it stood when its rest arrives.
TEST(QueueBack, OwnTextGoesBeforeALineStillBeingReceived) {
    const auto file = std::make_shared<WorkOrigin>("a.plt");
    struct Case { const char* waiting; const char* queued; };
    const Case cases[] = {
        {"", "X<CR>B<CR>"},
        {"A<CR>", "A<CR>X<CR>B<CR>"},
        {"A<CR>hal", "A<CR>X<CR>halB<CR>"},
        {"hal", "X<CR>halB<CR>"},
        {"A<CR>h<LF>al", "A<CR>h<LF>X<CR>alB<CR>"},
    };
    for (const Case& c : cases) {
        InputQueue q;
        q.append(QString::fromLatin1(c.waiting).replace("<CR>", "\r").replace("<LF>", "\n"));
        appendOwnText(q, u"X\r", file);
        q.append(QStringLiteral("B\r"));
        EXPECT_EQ(visible(q.text()).toStdString(), c.queued) << c.waiting;
        // The own text keeps its origin and the controller's none.
        const qsizetype x = q.indexOf(QChar('X'));
        EXPECT_TRUE(q.originOf(x, 2)) << c.waiting;
        EXPECT_FALSE(q.originOf(q.size() - 2, 2)) << c.waiting;
    }
}

TEST(QueueFront, LineFeedsAroundTheFirstLineEndGo) {
    InputQueue q;
    q.setText("\nA\r\n\nB\r\n");
    dropFrontLineFeeds(q);
    EXPECT_EQ(visible(q.text()), visible("A\rB\r\n"));
    q.setText("\n");
    dropFrontLineFeeds(q);
    EXPECT_TRUE(q.isEmpty());
    // A line feed inside the first line ends it and stays.
    q.setText("\nA\nB\r\n");
    dropFrontLineFeeds(q);
    EXPECT_EQ(visible(q.text()), visible("A\nB\r\n"));
    // A front that starts with its line: only the line feeds right behind its CR go.
    const struct {
        const char* before;
        const char* after;
    } fronts[] = {{"A\r\n\nB\r", "A\rB\r"}, {"A\r\n", "A\r"}, {"A\rB\r\n", "A\rB\r\n"},
                  {"A\r", "A\r"},           {"A\nB\r\n", "A\nB\r\n"}, {"AB", "AB"}};
    for (const auto& front : fronts) {
        q.setText(QString::fromLatin1(front.before));
        dropFrontLineFeeds(q);
        EXPECT_EQ(visible(q.text()), visible(QString::fromLatin1(front.after))) << visible(QString::fromLatin1(front.before)).toStdString();
    }
}
} // namespace
