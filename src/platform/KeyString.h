#pragma once
// The notation in which a controller writes keys for another program:
// characters stand for themselves; "+", "^" and "%" hold Shift, Ctrl and Alt
// for the next key or for a group in parentheses; "~" is Enter; "{NAME}"
// names a special key or one of the notation's own characters, and
// "{NAME n}" repeats it n times.
#include <QString>
#include <optional>
#include <vector>

enum class KeyName {
    Character, // the step's character
    Enter,
    Tab,
    Escape,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    Up,
    Down,
    Left,
    Right,
    F1, // F1 to F16 follow in order
    F16 = F1 + 15,
    Shift,
    Control,
    Alt,
};

struct KeyStep {
    enum class Action { Tap, Hold, Let };
    Action action = Action::Tap;
    KeyName key = KeyName::Character;
    char32_t character = 0;

    bool operator==(const KeyStep&) const = default;
};
using KeySteps = std::vector<KeyStep>;

// The steps a key string stands for: a modifier is held before what it
// applies to and let go after it. Nothing when the text does not parse (an
// unknown name, an unbalanced brace or parenthesis, a modifier with nothing
// to apply to, a repeat count above kMaxKeyRepeat, groups nested deeper
// than kMaxKeyGroupDepth).
std::optional<KeySteps> parseKeyString(const QString& text);

// One "{NAME n}" types at most this many keys, so that a line cannot keep
// the program typing for minutes.
inline constexpr int kMaxKeyRepeat = 1000;

// Groups in parentheses nest at most this deep.
inline constexpr int kMaxKeyGroupDepth = 100;
