// A macro file opened and saved by the macro builder: the input is the file.
// What the builder reads from it, saved by the builder's writer, reads back
// the same, and saved again gives the same bytes. No window is needed: the
// builder's boxes show the document as it is read.
#include "macro_builder/MacroDocument.h"
#include "platform/FileText.h"
#include <QByteArray>
#include <cstdio>
#include <cstdlib>

namespace {

// Whether the builder saves the menu: its box "Save User Menu" as opening
// the file ticks it.
bool menuSaved(const MacroDocument& doc) {
    for (const auto& [box, ticked] : markerTicks(doc))
        if (box == QLatin1String("chkButtons")) return ticked;
    return false;
}

// The document as the builder opens a file of these bytes.
MacroDocument opened(const QByteArray& bytes) { return readMacroText(decodedFileText(bytes)); }

QByteArray shown(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == u'\n') out += QStringLiteral("\\n");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f) out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else out += c;
    }
    return out.toUtf8();
}

void print(const char* what, const MacroDocument& doc) {
    std::fprintf(stderr, "%s\n  header: %s\n", what, shown(doc.header).constData());
    for (int s = 0; s < MacroDocument::kSections; ++s) {
        const std::size_t n = std::size_t(s);
        std::fprintf(stderr, "  %s%s | %s | ENDMAC%s%s\n", shown(sectionLabel(MacroDocument::Section(s))).constData(),
                     shown(doc.labelRest[n]).constData(), shown(doc.sections[n]).constData(),
                     shown(doc.endRest[n]).constData(), doc.held[n] ? " (held empty)" : "");
    }
    std::fprintf(stderr, "  user: %s\n", shown(doc.user).constData());
}

[[noreturn]] void fail(const char* why, const MacroDocument& first, const MacroDocument& again) {
    std::fprintf(stderr, "%s\n", why);
    print("opened:", first);
    print("opened after a save:", again);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const MacroDocument first = opened(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray saved = macroFileBytes(first, menuSaved(first));
    const MacroDocument again = opened(saved);
    if (!(again == first)) fail("The saved file reads back otherwise", first, again);
    if (macroFileBytes(again, menuSaved(again)) != saved) fail("Saved again, the file changes", first, again);
    return 0;
}
