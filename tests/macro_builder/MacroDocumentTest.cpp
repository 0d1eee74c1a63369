// The macro document alone: the bytes it writes, what it reads back, and the
// option boxes its markers tick.
#include "macro_builder/MacroDocument.h"
#include "TestSupport.h"
#include <gtest/gtest.h>

using testsupport::visible;
using S = MacroDocument::Section;

namespace {
// A document with a two-line header, a text for each section and user text with blank lines inside
// and between its macros. The round-trip test needs every part filled.
MacroDocument everySection() {
    MacroDocument doc;
    doc.header = QStringLiteral("Made by me\n02-03-2026");
    const char* texts[MacroDocument::kSections] = {
        "!NEWP\n!MACR .OBJECTS\n\n!PLOT ON", "!POBJ Clear\n!POBJ BUTN.b1=1,2,3,4", "!CLRC\n!LINE 0,0,10,10",
        "!CVAR\n!MVAR a=1",                  "~CPY0",                              "!LOGD tick",
        "!LOGD reset",                       "!LOGD click\n",                      "!BUTC  1,a,b"};
    for (int s = 0; s < MacroDocument::kSections; ++s) doc.sections[std::size_t(s)] = QString::fromLatin1(texts[s]);
    doc.user = QStringLiteral("greet:\n!LOGD hello\nENDMAC\n\n\nother:\n\n!LOGD x\nENDMAC");
    return doc;
}
} // namespace

TEST(MacroDocumentTest, WritesTheLayoutTheRunnerReads) {
    MacroDocument empty;
    // An empty document still writes three CRLFs.
    EXPECT_EQ(visible(writeMacroText(empty, true)), visible("\r\n\r\n\r\n"));

    MacroDocument menu;
    menu.header = "H";
    menu[S::Init] = "!NEWP";
    menu[S::Menu] = "!BUTC  1,a,b";
    // With the menu flag false the Menu section is left out. Each written section is its label,
    // its text, ENDMAC and a blank line.
    EXPECT_EQ(visible(writeMacroText(menu, false)), visible("H\r\nINIT:\r\n!NEWP\r\nENDMAC\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(visible(writeMacroText(menu, true)),
              visible("H\r\nINIT:\r\n!NEWP\r\nENDMAC\r\n\r\nMENU:\r\n!BUTC  1,a,b\r\nENDMAC\r\n\r\n\r\n\r\n"));

    MacroDocument some;
    some[S::Init] = "i";
    some[S::Reset] = "r";
    some.user = "U";
    // Sections with no text are left out, and the user text follows the last written section.
    EXPECT_EQ(visible(writeMacroText(some, false)),
              visible("\r\nINIT:\r\ni\r\nENDMAC\r\n\r\nRESET:\r\nr\r\nENDMAC\r\n\r\nU\r\n\r\n"));

    MacroDocument breaks;
    breaks.header = "a\nb\r\nc\rd";
    // LF, CRLF and a lone CR are each written as one CRLF.
    EXPECT_EQ(visible(writeMacroText(breaks, false)), visible("a\r\nb\r\nc\r\nd\r\n\r\n\r\n"));
}

TEST(MacroDocumentTest, ReadsBackWhatItWrote) {
    const MacroDocument doc = everySection();
    const QString bytes = writeMacroText(doc, true);
    const MacroDocument back = readMacroText(bytes);
    EXPECT_EQ(back.header, doc.header);
    for (int s = 0; s < MacroDocument::kSections; ++s)
        EXPECT_EQ(visible(back.sections[std::size_t(s)]), visible(doc.sections[std::size_t(s)])) << s;
    EXPECT_EQ(visible(back.user), visible(doc.user));
    // Writing the read-back document must reproduce the same bytes, not only equal fields.
    EXPECT_EQ(visible(writeMacroText(back, true)), visible(bytes));

    // Small documents are compared whole, so no field may gain or lose text on the way.
    for (const MacroDocument& small : {MacroDocument{}, readMacroText("\r\nINIT:\r\ni\r\nENDMAC\r\n\r\nU\r\n\r\n")})
        EXPECT_EQ(readMacroText(writeMacroText(small, true)), small);
}

TEST(MacroDocumentTest, LabelsCountOnlyAtTheStartOfALine) {
    // Labels and ENDMAC match in any case, "init:" and "EndMac" included, but only as a whole
    // line. "MYRESET:" therefore stays user text, and "BUTTONS:" reads as the Menu section.
    const MacroDocument doc = readMacroText("top\r\ninit:\r\n!NEWP\r\nendmac\r\nMYRESET:\r\n!LOGD mine\r\nEndMac\r\n"
                                            "BUTTONS:\r\n!BUTC  2,x,y\r\nENDMAC\r\nRESET:\r\n!LOGD r\r\n");
    EXPECT_EQ(doc.header, "top");
    EXPECT_EQ(doc[S::Init], "!NEWP");
    EXPECT_EQ(doc[S::Menu], "!BUTC  2,x,y");
    // A label without its end runs to the end of the file, as the runner reads it.
    EXPECT_EQ(doc[S::Reset], "!LOGD r");
    EXPECT_EQ(doc.user, "MYRESET:\n!LOGD mine\nEndMac");
    // Written again, the old end marker reads as the builder writes it.
    EXPECT_TRUE(writeMacroText(doc, true).contains("INIT:\r\n!NEWP\r\nENDMAC\r\n"));

}

// "MENU:" and its older label "BUTTONS:" are one label: whichever comes first
// is the menu, a later one is the user's, and a label inside a section is a
// line of it. What is read is written and read back the same.
TEST(MacroDocumentTest, TheFirstMenuLabelIsTheMenu) {
    struct Case {
        const char* file;
        const char* header;
        const char* menu;
        const char* user;
    };
    // The fourth row puts labels inside the open MENU section, so they stay lines of it until
    // ENDMAC.
    const Case cases[] = {
        {"MENU:\r\nm\r\nENDMAC\r\n\r\nBUTTONS:\r\nb\r\nENDMAC\r\n", "", "m", "BUTTONS:\nb\nENDMAC"},
        {"top\r\nBUTTONS:\r\nb\r\nENDMAC\r\nMENU:\r\nm\r\nENDMAC\r\n", "top", "b", "MENU:\nm\nENDMAC"},
        {"BUTTONS:\r\nb\r\nENDMAC\r\nBUTTONS:\r\nc\r\nENDMAC\r\n", "", "b", "BUTTONS:\nc\nENDMAC"},
        {"top\r\nMENU:\r\nm\r\nBUTTONS:\r\nINIT:\r\nENDMAC\r\nU\r\n", "top", "m\nBUTTONS:\nINIT:", "U"},
    };
    for (const Case& c : cases) {
        const MacroDocument doc = readMacroText(QString::fromLatin1(c.file));
        EXPECT_EQ(visible(doc.header).toStdString(), visible(c.header).toStdString()) << c.file;
        EXPECT_EQ(visible(doc[S::Menu]).toStdString(), visible(c.menu).toStdString()) << c.file;
        EXPECT_EQ(visible(doc.user).toStdString(), visible(c.user).toStdString()) << c.file;
        const QString saved = writeMacroText(doc, true);
        // The saved bytes must read back equal and write again unchanged.
        EXPECT_EQ(readMacroText(saved), doc) << c.file;
        EXPECT_EQ(visible(writeMacroText(readMacroText(saved), true)).toStdString(), visible(saved).toStdString()) << c.file;
    }
}

TEST(MacroDocumentTest, WhatStandsAboveTheFirstSectionIsTheHeader) {
    const MacroDocument doc = readMacroText("greet:\r\n!LOGD hello\r\nENDMAC\r\n");
    // A user macro label on the first line leaves the header and every section empty.
    EXPECT_TRUE(doc.header.isEmpty());
    EXPECT_EQ(doc.user, "greet:\n!LOGD hello\nENDMAC");
    for (const QString& s : doc.sections) EXPECT_TRUE(s.isEmpty());

    // Without a start section the top is what the runner runs: it stays on top.
    const MacroDocument reset = readMacroText("top line\r\nRESET:\r\nr\r\nENDMAC\r\nU\r\n");
    EXPECT_EQ(reset.header, "top line");
    EXPECT_EQ(reset[S::Reset], "r");
    EXPECT_EQ(reset.user, "U");
    EXPECT_EQ(readMacroText(writeMacroText(reset, false)), reset);

    // A document with no header reads back with none, so writing it adds nothing above the first
    // section.
    MacroDocument written;
    written[S::Reset] = "r";
    written.user = "U";
    EXPECT_EQ(readMacroText(writeMacroText(written, false)), written);
}

TEST(MacroDocumentTest, MarkersTickTheirBoxes) {
    struct Case {
        const char* marker;
        const char* box;
        S section;
    };
    // Each marker, placed after a LOGD line in its section, must tick exactly one box, its own.
    // The first row shows markers match in any case. chkAPER is the only one read from the Objects
    // section.
    const Case cases[] = {{"!usea on", "chkUseA", S::Init},         {"!USEM ON", "chkUseM", S::Init},
                          {"!PLOT ON", "chkConnect", S::Init},      {"!SETD", "chkSaveDat", S::Init},
                          {"!CCLR 1,2", "chkSaveCustomColor", S::Init}, {"!NEWP", "chkNEWP", S::Init},
                          {"@VPG1", "chkPaging", S::Init},          {"!PORT COM1", "chkPort", S::Init},
                          {"!MACR .Menu", "chkButtons", S::Init},   {"!USET ON", "chkTmrEnable", S::Init},
                          {"!APER 50,50", "chkAPER", S::Objects}};
    for (const Case& c : cases) {
        MacroDocument doc;
        doc[c.section] = QStringLiteral("!LOGD x\n") + QString::fromLatin1(c.marker);
        int ticked = 0;
        for (const auto& [box, on] : markerTicks(doc)) {
            if (box == QLatin1String(c.box)) {
                EXPECT_TRUE(on) << c.box;
            }
            ticked += on ? 1 : 0;
        }
        EXPECT_EQ(ticked, 1) << c.marker;
        // An empty document ticks no box at all.
        for (const auto& [box, on] : markerTicks(MacroDocument{})) EXPECT_FALSE(on) << box.toStdString();
    }
    MacroDocument menu;
    menu[S::Menu] = "!BUTC  1,a,b";
    // A Menu section on its own ticks chkButtons and nothing else.
    for (const auto& [box, on] : markerTicks(menu)) EXPECT_EQ(on, box == "chkButtons") << box.toStdString();
}

TEST(MacroDocumentTest, TheTimerIntervalFollowsItsMarker) {
    const std::pair<const char*, const char*> cases[] = {
        {"!INTT 30", "30"}, {"!INTT  30", "30"}, {"!intt\t2.5\n!NEWP", "2.5"}, {"!INTT", "0"}, {"!NEWP", "10"}};
    for (const auto& [init, interval] : cases) {
        MacroDocument doc;
        doc[S::Init] = QString::fromLatin1(init);
        EXPECT_EQ(timerIntervalText(doc), QString::fromLatin1(interval)) << init;
    }
}
