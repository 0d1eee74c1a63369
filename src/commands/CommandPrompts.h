#pragma once
// The menu commands' input boxes. Cancel changes nothing: the person who
// cancels wants the value as it was, whatever the box would have returned.
#include "platform/Prompts.h"
#include "shared/Value.h"
#include <QString>
#include <optional>

// Anything typed, empty included; nothing on Cancel.
inline std::optional<QString> askText(const QString& prompt, const QString& current, const QString& title = {}) {
    bool cancelled = false;
    QString answer = prompts().inputBox(prompt, title, current, &cancelled);
    if (cancelled) return std::nullopt;
    return answer;
}

// Only an answer that reads as a number; nothing on Cancel or any other text.
inline std::optional<QString> askNumber(const QString& prompt, const QString& current) {
    std::optional<QString> answer = askText(prompt, current);
    if (!answer || !isNumericText(*answer)) return std::nullopt;
    return answer;
}
