#include "TestSupport.h"
#include "links/BinaryFrames.h"
#include <gtest/gtest.h>

using testsupport::visible;

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    return out;
}

struct Case {
    const char* name;
    int dataBytes;
    bool checksum;
    bool blankBefore;
    QByteArray held;
    QString lines;
    QStringList bad; // values of each bad frame, then "--" and its checksum
    QByteArray left;
};

TEST(BinaryFrames, DecodesKeepsLeftoversAndResynchronises) {
    const Case cases[] = {
        {"short of a frame keeps everything", 3, true, false, bytes({1, 2}), "", {}, bytes({1, 2})},
        {"one good frame", 3, true, false, bytes({1, 2, 3, 6}), "1,2,3\r", {}, {}},
        {"bad checksum: reported, one byte dropped, the rest kept", 3, true, false, bytes({1, 2, 3, 7}), "",
         {"1,2,3,--7"}, bytes({2, 3, 7})},
        {"no checksum, seven bytes in frames of two", 2, false, false, bytes({1, 2, 3, 4, 5, 6, 7}),
         "1,2\r3,4\r5,6\r", {}, bytes({7})},
        {"zero and high bytes keep their values", 3, false, false, bytes({12, 0, 255}), "12,0,255\r", {}, {}},
        {"gateway form has a blank before each value", 2, true, true, bytes({5, 7, 12}), " 5, 7\r", {}, {}},
        {"gateway form, bad frame", 2, true, true, bytes({5, 7, 13}), "", {" 5, 7,--13"}, bytes({7, 13})},
        // Good frames on both sides of a bad one all come through.
        {"good frames around a bad one are kept", 2, true, false, bytes({1, 1, 2, 9, 9, 9, 2, 2, 4}),
         "1,1\r2,2\r", {"9,9,--9", "9,9,--2", "9,2,--2"}, {}},
        {"three frames, the third bad", 1, true, false, bytes({4, 4, 5, 5, 6, 7}), "4\r5\r", {"6,--7"}, bytes({7})},
        {"a frame size below one is taken as one", 0, false, false, bytes({8, 9}), "8\r9\r", {}, {}},
    };
    for (const Case& c : cases) {
        QByteArray held = c.held;
        const DecodedFrames d = decodeFrames(held, c.dataBytes, c.checksum, c.blankBefore);
        QStringList bad;
        for (const auto& b : d.bad) bad << b.values + "--" + QString::number(b.checksum);
        EXPECT_EQ(visible(d.lines), visible(c.lines)) << c.name;
        EXPECT_EQ(bad, c.bad) << c.name;
        EXPECT_EQ(held, c.left) << c.name;
    }
}

} // namespace
