#pragma once
// A macro file made of the builder's sections, in the layout the macro runner
// reads: each section that holds text under its label, closed by "ENDMAC"
// and an empty line.
#include "macro_builder/MacroGeneration.h"
#include <QFile>
#include <utility>

inline QString savedMacroText(const MacroSections& s) {
    const std::pair<const char*, QString> sections[] = {
        {"INIT:", s.init}, {"OBJECTS:", s.objects}, {"DCONST:", s.constDraw}, {"VARIABLES:", s.variables},
        {"MENU:", s.buttons},
    };
    QString text;
    for (const auto& [label, body] : sections)
        if (!body.isEmpty()) text += QString(label) + "\r\n" + body + "\r\nENDMAC\r\n\r\n";
    return text;
}

inline bool saveMacro(const QString& path, const MacroSections& s) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(savedMacroText(s).toUtf8()) >= 0;
}
