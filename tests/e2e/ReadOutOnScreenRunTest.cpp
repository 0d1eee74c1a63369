// The values window's data boxes on a real X screen, with a controller on
// TCP that keeps sending new values for data value 1 while the person is in
// its box: their caret, what they type and what they select stay theirs,
// and Enter stores what they typed. A box they leave as it was shows, and
// stores, the latest value sent.
#include "RunningProgram.h"
#include "TestSupport.h"
#include "XScreen.h"
#include <QImage>
#include <QList>
#include <QRect>
#include <optional>

namespace {

using testsupport::waitFor;

bool green(QRgb p) { return qGreen(p) > 160 && qRed(p) < 60 && qBlue(p) < 60; }
bool red(QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; }

// The values window's data boxes, green, from the top down.
QList<QRect> dataBoxes(const QImage& shot) {
    QList<QRect> boxes;
    bool inBox = false;
    for (int row = 0; row < shot.height(); ++row) {
        QRect line;
        for (int column = 0; column < shot.width(); ++column)
            if (green(shot.pixel(column, row))) line |= QRect(column, row, 1, 1);
        const bool boxRow = line.width() > 40;
        if (boxRow && !inBox) boxes << line;
        else if (boxRow) boxes.last() |= line;
        inBox = boxRow;
    }
    return boxes;
}

class ReadOutOnScreen : public e2e::ScreenTest {
protected:
    ReadOutOnScreen() : ScreenTest(QStringLiteral("1366x768")) {}
    bool key(const QString& keys) {
        return screen_.xdotool(QStringList{"key", "--clearmodifiers", "--delay", "100"} + keys.split(u' ')).has_value();
    }
    // The controller sends `lines` and asks for a reply after them: true
    // once the program answers, having worked them.
    bool say(const QByteArray& lines) {
        const QByteArray mark = "worked" + QByteArray::number(++said_);
        return e2e::sendAndReply(peer_, lines + "!SEND " + mark + "\r").startsWith(mark);
    }
    // Data value 1 written `count` times, each time anew, and worked; the
    // last value.
    QByteArray stream(int count) {
        QByteArray value;
        for (int i = 0; i < count; ++i) {
            value = QByteArray::number(++sent_);
            EXPECT_TRUE(say("!SETD 1," + value + "\r"));
        }
        return value;
    }
    // What data value 1 holds, as the controller asks for it.
    QByteArray stored() {
        const QByteArray mark = "worked" + QByteArray::number(++said_);
        QByteArray heard = e2e::sendAndReply(peer_, "!GETD 1\r!SEND " + mark + "\r");
        waitFor([&] {
            heard += peer_->readAll();
            return heard.contains(mark + "\r");
        });
        return heard.left(heard.indexOf('\r'));
    }
    // Clicks the middle of the box of data value 1; true once it has the focus (red).
    bool clickDataBox() {
        const QPoint at = box_.center();
        if (!screen_.xdotool({"mousemove", "--window", values_, QString::number(at.x()), QString::number(at.y()),
                              "click", "1"}))
            return false;
        return waitFor([&] { return dataBoxRed(); });
    }
    // The box is red while it has the focus.
    bool dataBoxRed() {
        return red(e2e::windowImage(screen_.display(), values_).pixel(box_.left() + 3, box_.center().y()));
    }
    // The text copied last, once it is `expected`; what it is after a wait, else.
    QString copied(const QString& expected) {
        std::optional<QString> copy;
        waitFor([&] {
            copy = e2e::copiedText(screen_.display(), "CLIPBOARD");
            return copy == expected;
        });
        return copy.value_or(QString());
    }

    QTcpSocket* peer_ = nullptr;
    QString values_;
    QRect box_;
    int said_ = 0;
    int sent_ = 10;
};

TEST_F(ReadOutOnScreen, ValuesSentWhileThePersonIsInADataBoxWaitTillTheyLeaveIt) {
    // A macro run at the start leaves the menu bar hidden unless it shows it.
    e2e::LinkedProgram program("!MENU ON\n", {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + screen_.display()});
    peer_ = program.accept();
    ASSERT_NE(peer_, nullptr) << "the program did not connect";
    const QString main = screen_.shownWindow("^Untitled");
    ASSERT_FALSE(main.isEmpty());
    screen_.xdotool({"windowactivate", main});
    ASSERT_TRUE(waitFor([&] { return screen_.activeWindow() == main; }));
    ASSERT_TRUE(key("alt+v v"));
    values_ = screen_.shownWindow("^Values$");
    ASSERT_FALSE(values_.isEmpty());
    ASSERT_TRUE(waitFor([&] { return screen_.activeWindow() == values_; }));
    ASSERT_TRUE(key("ctrl+Tab")); // the data tab
    ASSERT_TRUE(waitFor([&] {
        const QList<QRect> boxes = dataBoxes(e2e::windowImage(screen_.display(), values_));
        if (boxes.size() != 10) return false;
        box_ = boxes[1];
        return true;
    }));
    ASSERT_TRUE(say("!SETD 1,5\r"));

    // In the box: the caret to its start, a digit typed there, all of it
    // selected and copied, with new values coming all the while.
    ASSERT_TRUE(clickDataBox());
    ASSERT_TRUE(key("Home"));
    stream(3);
    ASSERT_TRUE(key("7"));
    stream(3);
    ASSERT_TRUE(key("ctrl+a"));
    stream(3);
    ASSERT_TRUE(key("ctrl+c"));
    EXPECT_EQ(copied("75"), "75");

    // Enter stores what was typed, and the box shows it.
    stream(2);
    ASSERT_TRUE(key("Return"));
    EXPECT_TRUE(waitFor([&] { return stored() == "75"; })) << stored().toStdString();
    ASSERT_TRUE(clickDataBox());
    ASSERT_TRUE(key("ctrl+a ctrl+c"));
    EXPECT_EQ(copied("75"), "75");

    // Left as it was, the box shows the latest value sent, which stays stored.
    const QByteArray latest = stream(3);
    ASSERT_TRUE(key("Tab"));
    ASSERT_TRUE(waitFor([&] { return !dataBoxRed(); }));
    EXPECT_EQ(stored(), latest);
    ASSERT_TRUE(clickDataBox());
    ASSERT_TRUE(key("ctrl+a ctrl+c"));
    EXPECT_EQ(copied(QString::fromLatin1(latest)), QString::fromLatin1(latest));
}

} // namespace
