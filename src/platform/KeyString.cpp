#include "platform/KeyString.h"
#include <QHash>
#include <string>

namespace {

KeyName named(const QString& name, bool* known) {
    static const QHash<QString, KeyName> names = [] {
        QHash<QString, KeyName> table{
            {"ENTER", KeyName::Enter},       {"TAB", KeyName::Tab},         {"ESC", KeyName::Escape},
            {"BACKSPACE", KeyName::Backspace}, {"BS", KeyName::Backspace},  {"BKSP", KeyName::Backspace},
            {"DELETE", KeyName::Delete},     {"DEL", KeyName::Delete},      {"INSERT", KeyName::Insert},
            {"INS", KeyName::Insert},        {"HOME", KeyName::Home},       {"END", KeyName::End},
            {"PGUP", KeyName::PageUp},       {"PGDN", KeyName::PageDown},   {"UP", KeyName::Up},
            {"DOWN", KeyName::Down},         {"LEFT", KeyName::Left},       {"RIGHT", KeyName::Right},
        };
        for (int n = 1; n <= 16; ++n)
            table.insert(QStringLiteral("F%1").arg(n), KeyName(int(KeyName::F1) + n - 1));
        return table;
    }();
    const auto it = names.constFind(name.toUpper());
    *known = it != names.constEnd();
    return *known ? *it : KeyName::Character;
}

class Parser {
public:
    explicit Parser(const QString& text) : text_(text.toStdU32String()) {}

    std::optional<KeySteps> steps() {
        if (!sequence(false)) return std::nullopt;
        return std::move(out_);
    }

private:
    // Items up to the end of the text, or of the group with its ")".
    bool sequence(bool inGroup) {
        while (at_ < text_.size()) {
            if (text_[at_] == U')') {
                ++at_;
                return inGroup;
            }
            if (!item()) return false;
        }
        return !inGroup;
    }

    // Each group is parsed a level deeper on the stack: a line of parentheses
    // without end must be refused, not run the stack out.
    bool group() {
        if (depth_ == kMaxKeyGroupDepth) return false;
        ++depth_;
        const bool ok = sequence(true);
        --depth_;
        return ok;
    }

    // A key or a group, with the modifiers written before it.
    bool item() {
        std::vector<KeyName> held;
        for (; at_ < text_.size(); ++at_) {
            const char32_t c = text_[at_];
            if (c == U'+') held.push_back(KeyName::Shift);
            else if (c == U'^') held.push_back(KeyName::Control);
            else if (c == U'%') held.push_back(KeyName::Alt);
            else break;
        }
        if (at_ == text_.size() || (!held.empty() && text_[at_] == U')')) return false;
        for (KeyName key : held) out_.push_back({KeyStep::Action::Hold, key, 0});
        if (!unit()) return false;
        for (auto it = held.rbegin(); it != held.rend(); ++it) out_.push_back({KeyStep::Action::Let, *it, 0});
        return true;
    }

    bool unit() {
        const char32_t c = text_[at_++];
        switch (c) {
        case U'(': return group();
        case U'{': return braced();
        case U'}': return false;
        case U'~': tap(KeyName::Enter, 0, 1); return true;
        default: tap(KeyName::Character, c, 1); return true;
        }
    }

    // "{NAME}" or "{NAME n}"; the name "}" is written "{}}".
    bool braced() {
        const size_t from = at_ < text_.size() && text_[at_] == U'}' ? at_ + 1 : at_;
        const size_t close = text_.find(U'}', from);
        if (close == std::u32string::npos) return false;
        std::u32string body = text_.substr(at_, close - at_);
        at_ = close + 1;
        int count = 1;
        const size_t blank = body.rfind(U' ');
        if (blank != std::u32string::npos && blank > 0 && blank + 1 < body.size()) {
            count = 0;
            for (size_t i = blank + 1; i < body.size(); ++i) {
                if (body[i] < U'0' || body[i] > U'9') return false;
                count = count * 10 + int(body[i] - U'0');
                if (count > kMaxKeyRepeat) return false;
            }
            body.resize(blank);
        }
        if (body.size() == 1) {
            tap(KeyName::Character, body[0], count);
            return true;
        }
        bool known = false;
        const KeyName key = named(QString::fromStdU32String(body), &known);
        if (!known) return false;
        tap(key, 0, count);
        return true;
    }

    void tap(KeyName key, char32_t character, int count) {
        for (int i = 0; i < count; ++i) out_.push_back({KeyStep::Action::Tap, key, character});
    }

    std::u32string text_;
    size_t at_ = 0;
    int depth_ = 0;
    KeySteps out_;
};

} // namespace

std::optional<KeySteps> parseKeyString(const QString& text) { return Parser(text).steps(); }
