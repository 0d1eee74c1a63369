#include "platform/KeyString.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The steps in a short form: "a" a character tapped, "<Enter>" a named key
// tapped, "+Shift" and "-Shift" a modifier held and let go.
QString spelled(const KeySteps& steps) {
    static const char* const names[] = {"",     "Enter", "Tab",  "Esc",  "BS",    "Del",  "Ins",  "Home",
                                        "End",  "PgUp",  "PgDn", "Up",   "Down",  "Left", "Right", "F1",
                                        "F2",   "F3",    "F4",   "F5",   "F6",    "F7",   "F8",   "F9",
                                        "F10",  "F11",   "F12",  "F13",  "F14",   "F15",  "F16",  "Shift",
                                        "Ctrl", "Alt"};
    QStringList out;
    for (const KeyStep& step : steps) {
        const QString name = step.key == KeyName::Character ? QString::fromUcs4(&step.character, 1)
                                                            : QString::fromLatin1(names[int(step.key)]);
        switch (step.action) {
        case KeyStep::Action::Tap: out << (step.key == KeyName::Character ? name : "<" + name + ">"); break;
        case KeyStep::Action::Hold: out << "+" + name; break;
        case KeyStep::Action::Let: out << "-" + name; break;
        }
    }
    return out.join(' ');
}

TEST(KeyString, ParsesTheNotation) {
    struct Case {
        const char* text;
        const char* steps;
    };
    const Case cases[] = {
        {" hi", "  h i"},
        {"A1!", "A 1 !"},
        {"~", "<Enter>"},
        {"+a", "+Shift a -Shift"},
        {"^c%{F4}", "+Ctrl c -Ctrl +Alt <F4> -Alt"},
        {"^+(ab)c", "+Ctrl +Shift a b -Shift -Ctrl c"},
        {"+(a^(b))", "+Shift a +Ctrl b -Ctrl -Shift"},
        {"(x)", "x"},
        {"{enter}{Tab}{ESC}{BACKSPACE}{BS}{BKSP}", "<Enter> <Tab> <Esc> <BS> <BS> <BS>"},
        {"{DELETE}{DEL}{INSERT}{INS}{HOME}{END}", "<Del> <Del> <Ins> <Ins> <Home> <End>"},
        {"{PGUP}{PGDN}{UP}{DOWN}{LEFT}{RIGHT}", "<PgUp> <PgDn> <Up> <Down> <Left> <Right>"},
        {"{F1}{F12}{f16}", "<F1> <F12> <F16>"},
        {"{+}{^}{%}{~}{(}{)}{{}{}}", "+ ^ % ~ ( ) { }"},
        {"{LEFT 3}{x 2}{} 2}{LEFT 0}", "<Left> <Left> <Left> x x } }"},
        {"+{TAB}", "+Shift <Tab> -Shift"},
        {"\xc3\xa9\xe2\x82\xac", "\xc3\xa9 \xe2\x82\xac"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::optional<KeySteps> steps = parseKeyString(QString::fromUtf8(c.text));
        ASSERT_TRUE(steps.has_value()) << c.text;
        EXPECT_EQ(spelled(*steps), QString::fromUtf8(c.steps)) << c.text;
    }
}

TEST(KeyString, RefusesWhatDoesNotParse) {
    const char* const cases[] = {
        "{NOPE}", "{F17}", "{F0}",  "{}",    "{ENTER", "abc}", "{LEFT x}", "{LEFT 1001}", "{LEFT 99999999999}",
        "(ab",    "ab)",   "+",     "a^",    "+(a+)",  "(+)",  "{{}}",
    };
    for (const char* text : cases) EXPECT_FALSE(parseKeyString(QString::fromUtf8(text)).has_value()) << text;
    EXPECT_TRUE(parseKeyString(QStringLiteral("{LEFT 1000}")).has_value());
}

// Parentheses nested without end are refused instead of being parsed a
// level deeper on the stack each, which ran the stack out.
TEST(KeyString, GroupsNestOnlySoDeep) {
    const auto nested = [](int depth) { return QString(depth, '(') + 'a' + QString(depth, ')'); };
    EXPECT_TRUE(parseKeyString(nested(kMaxKeyGroupDepth)).has_value());
    EXPECT_FALSE(parseKeyString(nested(kMaxKeyGroupDepth + 1)).has_value());
    EXPECT_FALSE(parseKeyString(nested(1000000)).has_value());
}

} // namespace
