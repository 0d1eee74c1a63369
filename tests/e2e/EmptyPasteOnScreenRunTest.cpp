// Pastes into the log window's immediate line on a real X screen under a
// window manager, where nobody owns the copy nor the mouse selection, as on
// a fresh session: Ctrl+V, Shift+Insert and the middle button leave the line
// as it was and the program running, and once the person has copied text
// the same key or click pastes it.
#include "RunningProgram.h"
#include "TestSupport.h"
#include "XScreen.h"
#include <QImage>
#include <optional>

namespace {

using testsupport::waitFor;

// The ground of a text box; a scroll bar's is a shade of grey.
bool white(QRgb p) { return qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255; }

// A point inside the immediate line: the middle of the log window's lowest
// white band wider than any caption.
std::optional<QPoint> immediateLine(const QImage& window) {
    auto whiteAt = [&](int column, int row) { return row >= 0 && white(window.pixel(column, row)); };
    for (int row = window.height() - 1; row >= 0; --row) {
        int run = 0;
        for (int column = 0; column < window.width(); ++column) {
            run = whiteAt(column, row) ? run + 1 : 0;
            if (run <= 200) continue;
            int top = row;
            while (whiteAt(column, top - 1)) --top;
            return QPoint(column - run / 2, (top + row) / 2);
        }
    }
    return std::nullopt;
}

struct Way {
    const char* name;
    const char* keys; // "": the middle button, clicked on the line
};
void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

class EmptyPasteOnScreen : public e2e::ScreenTest, public ::testing::WithParamInterface<Way> {
protected:
    EmptyPasteOnScreen() : ScreenTest(QStringLiteral("1024x768")) {}

    bool xdotool(const QStringList& arguments) { return screen_.xdotool(arguments).has_value(); }
    bool key(const QString& keys) { return xdotool(QStringList{"key", "--clearmodifiers"} + keys.split(u' ')); }
    bool click(int button) {
        return xdotool({"mousemove", "--window", log_, QString::number(line_.x()), QString::number(line_.y()),
                        "click", QString::number(button)});
    }
    bool paste() { return *GetParam().keys ? key(QString::fromLatin1(GetParam().keys)) : click(2); }
    // Whether the line holds `text`, as the person copies it all.
    bool lineHolds(const QString& text) {
        return key("ctrl+a ctrl+c") &&
               waitFor([&] { return e2e::copiedText(screen_.display(), "CLIPBOARD") == text; });
    }
    QString log_;
    QPoint line_;
};

TEST_P(EmptyPasteOnScreen, APasteOfNothingLeavesTheImmediateLineAndACopyPastes) {
    e2e::RunningProgram program({}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + screen_.display()});
    ASSERT_TRUE(program.started());
    const QString main = screen_.shownWindow("Halvento Vivi Zaze");
    ASSERT_FALSE(main.isEmpty());
    ASSERT_TRUE(xdotool({"windowactivate", main}));
    ASSERT_TRUE(waitFor([&] { return screen_.activeWindow() == main; }));
    // View, Log.
    ASSERT_TRUE(xdotool({"key", "--clearmodifiers", "--delay", "100", "alt+v", "l"}));
    log_ = screen_.shownWindow("^Logs ");
    ASSERT_FALSE(log_.isEmpty());
    ASSERT_TRUE(waitFor([&] { return screen_.activeWindow() == log_; }));
    std::optional<QPoint> at;
    ASSERT_TRUE(waitFor([&] { return (at = immediateLine(e2e::windowImage(screen_.display(), log_))).has_value(); }));
    line_ = *at;
    ASSERT_EQ(e2e::copiedText(screen_.display(), "CLIPBOARD"), std::nullopt);
    ASSERT_EQ(e2e::copiedText(screen_.display(), "PRIMARY"), std::nullopt);

    ASSERT_TRUE(click(1));
    ASSERT_TRUE(xdotool({"type", "abc"}));
    ASSERT_TRUE(paste());
    EXPECT_TRUE(lineHolds("abc"));
    ASSERT_EQ(program.process().state(), QProcess::Running);

    // The line is copied now, and is the mouse selection too: pasted after its end.
    ASSERT_TRUE(key("End"));
    ASSERT_TRUE(paste());
    EXPECT_TRUE(lineHolds("abcabc"));
}

INSTANTIATE_TEST_SUITE_P(Ways, EmptyPasteOnScreen,
                         ::testing::Values(Way{"CtrlV", "ctrl+v"}, Way{"ShiftInsert", "shift+Insert"},
                                           Way{"MiddleButton", ""}),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

} // namespace
