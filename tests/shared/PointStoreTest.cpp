#include "shared/PointStore.h"
#include <gtest/gtest.h>
#include <vector>

TEST(PointStore, FullStoreKeepsReplacingItsLastSlot) {
    PointStore s;
    s.reset(5);
    for (int ch = 0; ch < 8; ++ch) s.write({QString("A%1").arg(ch), "", 1.0, QString("rec%1 ").arg(ch), ch + 1});
    EXPECT_EQ(s.DatPointer, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.kind(i), QString("A%1").arg(i));
    EXPECT_EQ(s.kind(5), "A7");
    EXPECT_EQ(s.chan(5), 8);
    EXPECT_TRUE(s.isFull());
}

TEST(PointStore, ResetEmptiesAndKindIsCutToThree) {
    PointStore s;
    s.reset(3);
    s.write({"A123", "", 0, "x ", 1});
    EXPECT_EQ(s.kind(0), "A12");
    s.reset(10);
    EXPECT_EQ(s.DatPointer, 0);
    EXPECT_EQ(s.MaxPoints(), 10);
    for (int i = 0; i <= 10; ++i) EXPECT_TRUE(s.kind(i).isEmpty() && s.text(i).isEmpty());
}

// A store emptied at its own size (a new plot) is filled where it lies: it
// must read as a fresh one, whatever its ring had moved to and held.
TEST(PointStore, ResetAtTheSameSizeReadsAsFresh) {
    PointStore s;
    s.reset(6);
    const int colour = s.colourIndex("FF", QColor(255, 0, 0));
    for (int i = 0; i < 6; ++i) {
        if (i % 2) s.write({"D", "10:00:01", 1.5, "%1", 0});
        else s.writeChannel(1, i + 0.5, i, i + 1.0, i + 2.0, colour, s.stampIndex("10:00:02"));
    }
    s.keepFrom(4, 2);
    s.reset(6);
    EXPECT_EQ(s.DatPointer, 0);
    EXPECT_EQ(s.MaxPoints(), 6);
    for (int i = 0; i <= 6; ++i) {
        const PointRecord r = s.at(i);
        EXPECT_EQ(s.slot(i), PointStore::Slot::Empty) << i;
        EXPECT_TRUE(r.kind.isEmpty() && r.stamp.isEmpty() && r.text.isEmpty()) << i;
        EXPECT_EQ(r.time, 0) << i;
        EXPECT_EQ(r.chan, 0) << i;
    }
    s.writeChannel(0, 2, 1, 3, 4, s.colourIndex("FF", QColor(255, 0, 0)), s.stampIndex("10:00:03"));
    EXPECT_EQ(s.at(0).text.toStdString(), "^LINE 1,3,2,4,FF ");
    EXPECT_EQ(s.stamp(0), "10:00:03");
}

// Channel records and text records side by side: moved to the front in bulk
// and the rest emptied, as the flush does, each keeps every field.
TEST(PointStore, MovedRecordsKeepTheirFieldsAndTexts) {
    PointStore s;
    s.reset(12);
    const int red = s.colourIndex("0000FF", QColor(255, 0, 0));
    std::vector<PointRecord> written;
    for (int i = 0; i < 12; ++i) {
        const QString stamp = QString("03/05/24 10:00:%1.25").arg(10 + i / 3);
        if (i % 4 == 3) {
            s.write({"D", stamp, i * 0.5, QString("%%1").arg(i % 2), 0});
        } else {
            s.writeChannel(i % 3, i * 0.5, i * 0.5 - 0.5, i - 1.25, i + 0.75, red, s.stampIndex(stamp));
        }
        written.push_back(s.at(i));
    }
    EXPECT_EQ(written[1].text.toStdString(), "^LINE 0,-0.25,.5,1.75,0000FF ");
    EXPECT_EQ(written[1].kind, "A1");
    EXPECT_EQ(written[1].chan, 2);
    EXPECT_EQ(written[3].text, "%1");
    s.moveToFront(5, 7);
    s.clearFrom(7);
    for (int i = 0; i < 7; ++i) {
        const PointRecord r = s.at(i), w = written[size_t(i + 5)];
        EXPECT_EQ(QStringList({r.kind, r.stamp, r.text, QString::number(r.time), QString::number(r.chan)}),
                  QStringList({w.kind, w.stamp, w.text, QString::number(w.time), QString::number(w.chan)}))
            << i;
    }
    for (int i = 7; i <= 12; ++i) EXPECT_FALSE(s.hasText(i));
    // A text slot written again keeps its entry; a channel record replaces a text one.
    s.DatPointer = 2;
    s.write({"R", "", 1, "^LINE 1,2,3,4,5 ", 1});
    EXPECT_EQ(s.at(2).text, "^LINE 1,2,3,4,5 ");
    EXPECT_EQ(s.at(3).text, written[8].text);
}

// Records whose stamps come back after another (a record set again, a stamp
// given by its index) keep their texts through a flush, and a later record
// of the newest stamp shares its entry.
TEST(PointStore, FlushKeepsStampsThatComeBack) {
    PointStore s;
    s.reset(8);
    const int a = s.stampIndex("10:00:01"), b = s.stampIndex("10:00:02"), c = s.stampIndex("10:00:03");
    const int order[] = {a, a, b, b, c, b, a, a};
    for (int st : order) s.writeChannel(0, 1, 0, 1, 2, 0, st);
    s.set(4, {"D", "10:00:01", 2, "%1", 0});
    s.DatPointer = 8;
    s.moveToFront(2, 6);
    s.clearFrom(6);
    const QStringList kept = {"10:00:02", "10:00:02", "10:00:01", "10:00:02", "10:00:01", "10:00:01"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s.stamp(i), kept[i]) << i;
    EXPECT_EQ(s.text(2), "%1");
    for (int i = 6; i <= 8; ++i) EXPECT_TRUE(s.stamp(i).isEmpty()) << i;
    const size_t before = s.bytesHeld();
    s.DatPointer = 6;
    s.writeChannel(1, 3, 0, 1, 2, 0, s.stampIndex("10:00:01"));
    EXPECT_EQ(s.stamp(6), "10:00:01");
    EXPECT_EQ(s.bytesHeld(), before);
}

// Dropping the oldest records without moving the rest reads the same as
// moving them to the front and emptying the rest, round after round, with
// every kind of record and writes that go on past the tables' end.
TEST(PointStore, KeepingTheNewestReadsAsMovingThem) {
    PointStore kept, moved;
    kept.reset(10);
    moved.reset(10);
    const int colour = kept.colourIndex("FF", QColor(255, 0, 0));
    moved.colourIndex("FF", QColor(255, 0, 0));
    const auto both = [&](auto&& f) {
        f(kept);
        f(moved);
    };
    const auto same = [&](int round) {
        ASSERT_EQ(kept.DatPointer, moved.DatPointer) << round;
        for (int i = 0; i <= 10; ++i) {
            const PointRecord a = kept.at(i), b = moved.at(i);
            EXPECT_EQ(QStringList({a.kind, a.stamp, a.text, QString::number(a.time), QString::number(a.chan)}),
                      QStringList({b.kind, b.stamp, b.text, QString::number(b.time), QString::number(b.chan)}))
                << "round " << round << ", record " << i;
        }
    };
    const int drops[][2] = {{3, 8}, {4, 7}, {6, 5}, {2, 9}, {5, 6}};
    int n = 0;
    for (int round = 0; round < 5; ++round) {
        while (kept.DatPointer < 10) {
            both([&](PointStore& s) {
                const QString stamp = QString("10:00:%1").arg(n / 3);
                if (n % 5 == 2) s.write({"D", stamp, n * 0.5, QString("%%1").arg(n), 0});
                else s.writeChannel(n % 3, n * 0.5, n * 0.5 - 0.5, n, n + 1, colour, s.stampIndex(stamp));
            });
            ++n;
        }
        both([&](PointStore& s) {
            s.set(1, {"R", "10:01:00", 1, "^LINE 1,2,3,4,5 ", 1});
            s.clear(2);
            s.setKind(3, "X");
        });
        same(round);
        const int off = drops[round][0], count = drops[round][1];
        kept.keepFrom(off, count);
        moved.moveToFront(off, count);
        moved.clearFrom(count);
        kept.DatPointer = moved.DatPointer = count;
        same(round);
    }
    // A move in bulk still takes the records where the ring has put them.
    kept.moveToFront(2, 4);
    moved.moveToFront(2, 4);
    same(5);
}

// A controller that colours a channel by its value (a new "!ACLR" before
// each line) gives every point a colour of its own: a point after the
// 65,536th colour is replayed and saved in its own colour, not in one of the
// first.
TEST(PointStore, ChannelRecordsKeepTheirColourPastManyColours) {
    PointStore s;
    s.reset(3);
    const auto hex = [](int k) { return QString("%1").arg(k, 6, 16, QChar('0')); };
    const int many = 70000;
    int last = -1;
    for (int k = 0; k <= many; ++k) last = s.colourIndex(hex(k), QColor::fromRgb(QRgb(k)));
    s.writeChannel(2, 1.5, 1, 3, 4, last, s.stampIndex("10:00:01.50"));
    s.writeChannel(2, 2, 1.5, 4, 5, 7, s.stampIndex("10:00:02.00"));
    EXPECT_EQ(s.DatPointer, 2);
    const PointRecord r = s.at(0);
    EXPECT_EQ(r.text.toStdString(), "^LINE 1,3,1.5,4," + hex(many).toStdString() + " ");
    EXPECT_EQ(r.kind, "A2");
    EXPECT_EQ(r.chan, 3);
    EXPECT_EQ(r.time, 1.5);
    EXPECT_EQ(r.stamp, "10:00:01.50");
    EXPECT_EQ(s.at(1).text.toStdString(), "^LINE 1.5,4,2,5," + hex(7).toStdString() + " ");
}

// A full store that keeps replacing its last slot (digital lines while the
// plot data are off, so nothing flushes) runs for days: what it holds must
// stay the size of its records, however many lines it has seen.
TEST(PointStore, LastSlotReplacedForeverHoldsNoMore) {
    struct Case {
        const char* name;
        void (*writeOne)(PointStore&, int n);
    };
    const Case cases[] = {
        {"digital lines, each its own stamp",
         [](PointStore& s, int n) { s.write({"D", QString("1/1/2026 %1").arg(n), 0.01 * n, "%1010", 0}); }},
        {"channel values and drawings by turns",
         [](PointStore& s, int n) {
             const int stamp = s.stampIndex(QString("1/1/2026 %1").arg(n));
             if (n % 2 == 0) s.write({"R", QString("1/1/2026 %1").arg(n), 1.0, QString("^LINE 0,0,1,%1,0 ").arg(n), 1});
             else s.writeChannel(0, 1.0, 0, 1, n, s.colourIndex("000000", QColor(Qt::black)), stamp);
         }},
    };
    constexpr int kLines = 100000;
    for (const Case& c : cases) {
        PointStore s;
        s.reset(4);
        for (int n = 0; n < 5; ++n) c.writeOne(s, n);
        ASSERT_TRUE(s.isFull()) << c.name;
        std::vector<PointRecord> first;
        for (int i = 0; i < 4; ++i) first.push_back(s.at(i));
        const size_t settled = s.bytesHeld();
        for (int n = 5; n < kLines; ++n) c.writeOne(s, n);
        EXPECT_LT(s.bytesHeld(), settled + 4096) << c.name;
        EXPECT_EQ(s.DatPointer, 4) << c.name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s.at(i).text, first[size_t(i)].text) << c.name << i;
            EXPECT_EQ(s.at(i).stamp, first[size_t(i)].stamp) << c.name << i;
        }
        PointStore fresh;
        fresh.reset(0);
        c.writeOne(fresh, kLines - 1);
        EXPECT_EQ(s.at(4).text, fresh.at(0).text) << c.name;
        EXPECT_EQ(s.at(4).stamp, fresh.at(0).stamp) << c.name;
        EXPECT_EQ(s.at(4).kind, fresh.at(0).kind) << c.name;
    }
}

// A channel coloured by its value on a plot that flushes its oldest points
// runs for days: the colours of the points dropped are let go, so the colour
// table stays the size of the records it serves, and every record kept is
// still drawn and saved in its own colour.
TEST(PointStore, ColoursOfFlushedPointsAreLetGo) {
    PointStore s;
    s.reset(9);
    const auto hex = [](int k) { return QString("%1").arg(k, 6, 16, QChar('0')); };
    int highest = 0;
    for (int n = 0; n < 20000; ++n) {
        const int colour = s.colourIndex(hex(n), QColor::fromRgb(QRgb(n)));
        highest = std::max(highest, colour);
        s.writeChannel(0, n, n - 1, 1, 2, colour, s.stampIndex("10:00:01"));
        if (s.isFull()) {
            s.keepFrom(4, 5); // records 4 to 8, the newest
            s.DatPointer = 5;
        }
    }
    EXPECT_LT(highest, 100);
    for (int i = 0; i < s.DatPointer; ++i) {
        const int n = 20000 - s.DatPointer + i;
        EXPECT_EQ(s.text(i).toStdString(),
                  QString("^LINE %1,1,%2,2,%3 ").arg(n - 1).arg(n).arg(hex(n)).toStdString());
        EXPECT_EQ(s.colour(i), QColor::fromRgb(QRgb(n)));
    }
    s.reset(9);
    EXPECT_EQ(s.colourIndex("0000FF", QColor(Qt::red)), 0);
}

// A flush of a large store: the stamps come in runs of every length (the
// records of a line, the lines of a second), now and then an older one comes
// back or a record is emptied, and the kept records lie across the tables'
// end. Every record kept reads its own stamp, round after round, and the
// records dropped read none.
TEST(PointStore, FlushOfLongStampRunsKeepsEveryStamp) {
    constexpr int kMax = 200;
    PointStore s;
    s.reset(kMax);
    std::vector<QString> model; // the stamp each record should read
    int second = 0, left = 0, run = 0;
    for (int round = 0; round < 12; ++round) {
        while (!s.isFull()) {
            if (left == 0) {
                ++second;
                left = 1 + (run++ * 7) % 13;
            }
            --left;
            QString stamp = QString("10:%1").arg(second, 4, 10, QChar('0'));
            const int i = s.DatPointer;
            if (i % 37 == 5 && second > 3) stamp = QString("10:%1").arg(second - 3, 4, 10, QChar('0'));
            s.writeChannel(i % 3, i, i - 1, 1, 2, 0, s.stampIndex(stamp));
            model.push_back(stamp);
            if (i % 53 == 11) {
                s.clear(i);
                model.back().clear();
            }
        }
        const int off = 15 + round * 11, count = kMax - off;
        s.keepFrom(off, count);
        s.DatPointer = count;
        model.erase(model.begin(), model.begin() + off);
        model.resize(static_cast<size_t>(count));
        for (int i = 0; i <= kMax; ++i)
            ASSERT_EQ(s.stamp(i), i < count ? model[static_cast<size_t>(i)] : QString()) << "round " << round << ", record " << i;
    }
}
