// A controller at full rate sends what controllers send: lines of 3 and of 10
// channels, gaps, negative and exponent numbers, message lines, instructions
// for the program, lines that are too long or hold bytes no number has, with
// CR, LF and CR LF line ends, its lines cut anywhere by the link's pieces.
// Every line reaches the data or the message log once and in its order, over
// TCP and over a serial port, and a program killed in the middle of it keeps
// a log that holds whole lines only, which the next start goes on from.
#include "PtyPair.h"
#include "RunningProgram.h"
#include "ThreadedGateway.h"
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <ostream>

namespace {

using e2e::dataLog;
using e2e::documentsPath;
using e2e::RunningProgram;
using e2e::writeMacro;
using testsupport::waitFor;

// The stream, and the rows the data and the message log should get from it,
// written the way rowsOf reads them back.
struct MixedStream {
    QByteArray bytes;
    QStringList data;
    QStringList messages;
};

// A number field as the log's rows are compared: its value, whatever way of
// writing it the log takes ("-5e-3" may come back as "-.005").
QString valueOf(const QString& field) { return field.isEmpty() ? field : QString::number(field.toDouble(), 'g', 15); }

QString dataRow(const QStringList& fields) {
    QStringList values;
    for (const QString& f : fields) values << valueOf(f);
    return "D:" + values.join(',');
}

MixedStream mixedStream(int lines, int firstValue = 0) {
    static const char* const kEnds[] = {"\r", "\n", "\r\n"};
    MixedStream s;
    for (int n = 0; n < lines; ++n) {
        const int i = firstValue + n;
        const QString v = QString::number(i);
        QString line;
        if (n % 1000 == 999) {
            // Longer than any line may be without its end: it goes, with a
            // report, and the next line is taken whole.
            line = QString(5000, 'x');
        } else if (n % 1000 == 998) {
            line = v + ",\x01\x7f" + QChar(0xFE) + ",5";
            s.data << dataRow({v, "0", "5"});
        } else {
            switch (n % 10) {
            case 5: {
                QStringList ten{v};
                for (int c = 1; c < 10; ++c) ten << QString::number(c * (i % 13) - 20);
                line = ten.join(',');
                s.data << dataRow(ten);
                break;
            }
            case 6:
                line = v + ",," + QString::number(-i);
                s.data << dataRow({v, "", QString::number(-i)});
                break;
            case 7:
                line = (n % 20 == 7 ? "msg caf\u00e9 " : "msg ") + v;
                s.messages << line;
                break;
            case 8:
                line = "!LOGD mark " + v;
                s.data << "M:mark " + v;
                break;
            default: {
                const QStringList three{v, QString("-%1.25").arg(i % 97), QString("%1E-%2").arg(i % 9 + 1).arg(i % 3)};
                line = three.join(',');
                s.data << dataRow(three);
            }
            }
        }
        // Latin-1 for the odd byte, UTF-8 where the message line has its "é".
        s.bytes += (line.contains(QChar(0xE9)) ? line.toUtf8() : line.toLatin1()) + kEnds[n % 7 % 3];
    }
    return s;
}

// The data log's rows as mixedStream writes them: the stamp in front goes.
QStringList rowsOf(const QString& log) {
    QStringList rows;
    for (const QString& row : log.split("\r\n", Qt::SkipEmptyParts)) {
        const QStringList f = row.split(',');
        rows << (f.size() == 2 ? "M:" + f[1].trimmed() : dataRow(f.mid(3)));
    }
    return rows;
}

QStringList messagesOf(const QString& log) {
    QStringList rows;
    for (const QString& row : log.split("\r\n", Qt::SkipEmptyParts))
        if (row.section(',', 2).startsWith("msg")) rows << row.section(',', 2);
    return rows;
}

const QString kSetup = "!SAVD ON\n!SAVM ON\n!PLOT ON\n";

struct Link {
    const char* name;
    int lines;
    // Starts the program on the link and sends the stream over it.
    std::function<void(const QByteArray&, const QString& dir, const std::function<void(RunningProgram&)>& check)> run;
};

void PrintTo(const Link& link, std::ostream* os) { *os << link.name; }

void overTcp(const QByteArray& bytes, const QString& dir, const std::function<void(RunningProgram&)>& check) {
    // Pieces of an odd size cut lines anywhere.
    testsupport::ThreadedGateway gateway(bytes, 4093);
    writeMacro(dir + "/tcp.zmc", kSetup + QString("!PORT TCP,127.0.0.1,%1\n!CONN ON\nENDMAC\n").arg(gateway.port()));
    RunningProgram program({dir + "/tcp.zmc"});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(waitFor([&] { return gateway.connected(); }));
    gateway.go();
    check(program);
}

void overSerial(const QByteArray& bytes, const QString& dir, const std::function<void(RunningProgram&)>& check) {
    testsupport::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    writeMacro(dir + "/serial.zmc", kSetup + "!PORT " + pty.endA() + ",9600\n!CONN ON\nENDMAC\n");
    RunningProgram program({dir + "/serial.zmc"});
    ASSERT_TRUE(program.started());
    // What is sent before the program has opened its end, or while it drops
    // what waited there right after opening it, would be lost: the
    // controller asks until the program answers, then once more, and sends
    // once every answer to its asking has come.
    QByteArray heard;
    ASSERT_TRUE(waitFor([&] {
        pty.send("!SEND ready\r");
        heard += pty.receive(6, 300);
        return heard.contains("ready\r");
    })) << "the program did not open the port";
    pty.send("!SEND go\r");
    ASSERT_TRUE(waitFor([&] {
        heard += pty.receive(1, 0);
        return heard.endsWith("go\r");
    }));
    for (qsizetype at = 0; at < bytes.size(); at += 4093) ASSERT_TRUE(pty.send(bytes.mid(at, 4093))) << at;
    check(program);
}

class MixedStreamRun : public ::testing::TestWithParam<Link> {};

TEST_P(MixedStreamRun, EveryLineIsLoggedOnceAndInOrder) {
    const MixedStream s = mixedStream(GetParam().lines);
    QTemporaryDir dir;
    GetParam().run(s.bytes, dir.path(), [&](RunningProgram& program) {
        const auto rows = [] {
            return rowsOf(dataLog("SDat.txt"));
        };
        const auto messages = [] {
            QFile f(documentsPath("Data/SMsg.txt"));
            return messagesOf(f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
        };
        ASSERT_TRUE(waitFor([&] { return rows().size() >= s.data.size() && messages().size() >= s.messages.size(); },
                            90000))
            << rows().size() << " " << messages().size();
        const QStringList got = rows();
        ASSERT_EQ(got.size(), s.data.size());
        for (qsizetype i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], s.data[i]) << "row " << i;
        EXPECT_EQ(messages(), s.messages);
        EXPECT_EQ(program.process().state(), QProcess::Running);
    });
}

INSTANTIATE_TEST_SUITE_P(Links, MixedStreamRun,
                         ::testing::Values(Link{"Tcp", 200000, overTcp}, Link{"Serial", 50000, overSerial}),
                         [](const auto& info) { return std::string(info.param.name); });

// Killed while the stream still comes: the log holds the lines up to its last
// write, each whole and once, in order; started again, the program logs the
// next stream's lines behind them.
TEST(MixedStreamRun, KilledMidStreamTheLogHoldsWholeLinesAndGoesOnAfterAStart) {
    const MixedStream first = mixedStream(300000);
    const MixedStream second = mixedStream(2000, 1000000);
    QTemporaryDir dir;
    overTcp(first.bytes, dir.path(), [&](RunningProgram& program) {
        ASSERT_TRUE(waitFor([] { return dataLog("SDat.txt").size() > 1000000; }, 60000));
        ::kill(pid_t(program.process().processId()), SIGKILL);
        ASSERT_TRUE(program.process().waitForFinished(testsupport::kPatienceMs));
    });
    const QString killed = dataLog("SDat.txt");
    EXPECT_TRUE(killed.endsWith("\r\n"));
    const QStringList before = rowsOf(killed);
    ASSERT_LT(before.size(), first.data.size()) << "the stream had ended before the program was killed";
    EXPECT_EQ(before, first.data.mid(0, before.size()));

    overTcp(second.bytes, dir.path(), [&](RunningProgram&) {
        ASSERT_TRUE(waitFor([&] { return rowsOf(dataLog("SDat.txt")).size() >= before.size() + second.data.size(); },
                            30000));
    });
    EXPECT_EQ(rowsOf(dataLog("SDat.txt")), before + second.data);
}

} // namespace
