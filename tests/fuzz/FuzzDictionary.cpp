// Writes the fuzzers' dictionary: every instruction and drawing code of the
// dispatch tables, with the marks of the line grammar and the section labels
// of a macro file.
#include "drawing/DrawCall.h"
#include "interpreter/Instructions.h"
#include "macro_builder/MacroDocument.h"
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return 1;
    QTextStream s(&out);
    s << "# Made at build time from the dispatch tables.\n";
    for (const QString& code : instructionCodes()) s << "\"!" << code << " \"\n";
    for (const QString& code : drawCodes())
        for (const char* prefix : {"@", "^", "~"}) s << '"' << prefix << code << " \"\n";
    for (const char* mark : {"\\x0d", "\\x0a", "(;)", "(ER)", "(ME)", ",", "%m1", "[", "]", "{", "}", "|Q|",
                             "!o ", "ENDMAC", "R:", "%", "'", ".", "E+308", "-1e308", "NaN", "BUTTONS:",
                             "(CR)'!RAW!", "(CR)'!RAW!2", "(SEP)", "(TAB)", "(COMMA)", "(("})
        s << '"' << mark << "\"\n";
    for (int section = 0; section < MacroDocument::kSections; ++section)
        s << '"' << sectionLabel(MacroDocument::Section(section)) << "\"\n";
    return s.status() == QTextStream::Ok ? 0 : 1;
}
