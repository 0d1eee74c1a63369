// The builder's page buttons: each "Update from current" fills one section
// from the running program, each "Test Code" tries a section at once, and
// "Set" gives the macro timer the interval box's seconds. A section box holds
// its text with whose it is (objects_runtime/ShownText.h): generated from a
// plot file's texts and left as it was, it is tried as that file's work and
// a save does not write it (MacroFileOps.cpp); typed over, it is the
// person's.
#include "core/ErrorLog.h"
#include "documents/OwnPlots.h"
#include "macro_builder/MacroGeneration.h"
#include "macro_builder/SectionRuns.h"
#include "macro_builder/frmMacro.h"
#include "objects_runtime/ShownText.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The boxes keep a line feed between lines; generation and the queue want CR LF.
QString textOf(const QPlainTextEdit* box) {
    QString text = frmMacro::boxText(box);
    text.replace(u'\n', kCrLf);
    return text;
}

// The box's text as it goes out, with whose it is: a box left as it was
// shown gives the text it was shown.
OriginText sectionOf(const QPlainTextEdit* box) {
    OriginText section = shownText(box, frmMacro::boxText(box));
    section.text.replace(u'\n', kCrLf);
    return section;
}

void showText(QPlainTextEdit* box, const OriginText& section) {
    QString text = section.text;
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (frmMacro::boxText(box) != text) box->setPlainText(text);
    noteShown(box, frmMacro::boxText(box), section.origin);
}
} // namespace

void frmMacro::buildPageButtons() {
    const QString update = QStringLiteral("Update from current");
    const QString testCode = QStringLiteral("Test Code");
    // Slots as buildFrames fills them: 0 INIT, 1 OBJECTS, 3 DCONST, 4 MENU,
    // 5 TIMER, 6 VARIABLES, 7 RESET, 8 DBLCLICK.
    cmdInitGet = pageButton(0, "cmdInitGet", update, 0);
    cmdPOBJGet = pageButton(1, "cmdPOBJGet", QStringLiteral("Update from current settings"), 0);
    cmdDCONSTUpdate = pageButton(3, "cmdDCONSTUpdate", update, 0);
    cmdbuttonUpdate = pageButton(4, "cmdbuttonUpdate", update, 0);
    cmdUpdateVar = pageButton(6, "cmdUpdateVar", update, 0);
    cmdTestInit = pageButton(0, "cmdTestInit", testCode, 1);
    cmdObjRun = pageButton(1, "cmdObjRun", testCode, 1);
    cmdCDrawRun = pageButton(3, "cmdCDrawRun", testCode, 1);
    cmdTestButton = pageButton(4, "cmdTestButton", testCode, 1);
    cmdTmrTest = pageButton(5, "cmdTmrTest", testCode, 1);
    cmdVarRun = pageButton(6, "cmdVarRun", testCode, 1);
    cmdResetRun = pageButton(7, "cmdResetRun", testCode, 1);
    cmdTestClick = pageButton(8, "cmdTestClick", testCode, 1);
    cmdTmrSet = new QPushButton(QStringLiteral("Set"), txtTmrInterval->parentWidget());
    cmdTmrSet->setObjectName("cmdTmrSet");
    cmdTmrSet->setGeometry(txtTmrInterval->geometry().right() + 8, txtTmrInterval->y(), 48, txtTmrInterval->height());

    // An update that fails leaves its box as it was.
    auto update1 = [this](QPushButton* button, MacroDocument::Section s, OriginText (*section)(const MacroBuildInput&)) {
        connect(button, &QPushButton::clicked, this, [this, s, section] {
            const MacroBuildInput in = buildInput();
            runStep([&] { showMade(s, section(in), in); });
        });
    };
    connect(cmdInitGet, &QPushButton::clicked, this, [this] {
        MacroBuildInput in = buildInput();
        runStep([&] {
            // DEFAULT may take a line of the program's own; it stays whose it was.
            const OriginRef def = sectionOf(txtDef).origin;
            showMade(MacroDocument::Init, initSection(in), in);
            showText(txtDef, {in.sections.def, def});
        });
    });
    update1(cmdPOBJGet, MacroDocument::Objects, objectsSection);
    update1(cmdDCONSTUpdate, MacroDocument::DConst, constDrawSection);
    update1(cmdUpdateVar, MacroDocument::Variables, variablesSection);
    update1(cmdbuttonUpdate, MacroDocument::Menu, buttonsSection);

    // A test runs as whose the section is: the person's own, also while a
    // plot file's work holds the program, unless the section is a file's
    // text the person left as it was generated.
    auto test = [this](QPushButton* button, QPlainTextEdit* box, std::function<void(const QString&)> run) {
        connect(button, &QPushButton::clicked, this, [box, run = std::move(run)] {
            const OriginText section = sectionOf(box);
            const WorkOriginScope as(section.origin);
            run(section.text);
        });
    };
    test(cmdTestInit, txtInit, testInit);
    test(cmdObjRun, txtObjects, testObjects);
    test(cmdCDrawRun, txtConstDraw, [this](const QString& text) {
        showText(txtConstDraw, {testConstDraw(text, chkCLRC->isChecked()), workOrigin()});
    });
    test(cmdVarRun, txtVariables, [this](const QString& text) {
        showText(txtVariables, {testVariables(text, chkClearVar->isChecked()), workOrigin()});
    });
    for (const auto& [button, box] : {std::pair{cmdResetRun, txtReset}, std::pair{cmdTestButton, txtButtons},
                                      std::pair{cmdTmrTest, txtTimer}, std::pair{cmdTestClick, txtdblClick}})
        test(button, box, testSection);
    connect(cmdTmrSet, &QPushButton::clicked, this, [] { setMacroTimerFromBox(); });
}

OriginRef frmMacro::sectionOrigin(MacroDocument::Section section) const {
    return sectionOf(sectionBox(section)).origin;
}

std::optional<QList<FilesTextHolder>> frmMacro::stillHeldBy(MacroDocument::Section section) const {
    return filesTextHolders(section, buildInput());
}

QList<OriginRef> frmMacro::madeFrom(MacroDocument::Section section) const {
    const OriginRef origin = sectionOrigin(section);
    if (isPersonsOwn(origin)) return {};
    return QList<OriginRef>{origin} + madeFrom_[std::size_t(section)];
}

void frmMacro::showMade(MacroDocument::Section section, const OriginText& made, const MacroBuildInput& in) {
    showText(sectionBox(section), made);
    QList<OriginRef>& files = madeFrom_[std::size_t(section)];
    files.clear();
    if (const std::optional<QList<FilesTextHolder>> holders = filesTextHolders(section, in))
        for (const FilesTextHolder& holder : *holders)
            if (!files.contains(holder.origin)) files << holder.origin;
}

QPushButton* frmMacro::updateButton(MacroDocument::Section section) const {
    switch (section) {
    case MacroDocument::Init: return cmdInitGet;
    case MacroDocument::Objects: return cmdPOBJGet;
    case MacroDocument::DConst: return cmdDCONSTUpdate;
    case MacroDocument::Variables: return cmdUpdateVar;
    case MacroDocument::Menu: return cmdbuttonUpdate;
    default: return nullptr;
    }
}

MacroBuildInput frmMacro::buildInput() const {
    MacroBuildInput in;
    in.comments = chkComments->isChecked();
    in.newPlot = chkNEWP->isChecked();
    in.saveMenu = chkButtons->isChecked();
    in.connect = chkConnect->isChecked();
    in.paging = chkPaging->isChecked();
    in.savePort = chkPort->isChecked();
    in.saveCustomColours = chkSaveCustomColor->isChecked();
    in.applicationSize = chkAPER->isChecked();
    in.clearDrawings = chkCLRC->isChecked();
    in.clearVariables = chkClearVar->isChecked();
    in.macroFile = session().cdlMacro.FileName.read();
    MacroSections& s = in.sections;
    s.init = textOf(txtInit);
    s.objects = textOf(txtObjects);
    s.constDraw = textOf(txtConstDraw);
    s.variables = textOf(txtVariables);
    s.def = textOf(txtDef);
    s.reset = textOf(txtReset);
    s.timer = textOf(txtTimer);
    s.dblClick = textOf(txtdblClick);
    s.buttons = textOf(txtButtons);
    return in;
}

void frmMacro::showSections(const MacroBuildInput& in, const BuiltOrigins& made) {
    // A section made afresh is whose its stores are; any other stays whose
    // it was, also where the program added a placeholder or a line to it.
    auto show = [&](MacroDocument::Section section, const QString& text, const std::optional<OriginRef>& fresh) {
        QPlainTextEdit* box = sectionBox(section);
        if (fresh) showMade(section, {text, *fresh}, in);
        else showText(box, {text, sectionOf(box).origin});
    };
    const MacroSections& s = in.sections;
    show(MacroDocument::Init, s.init, made.init);
    show(MacroDocument::Objects, s.objects, made.objects);
    show(MacroDocument::DConst, s.constDraw, made.constDraw);
    show(MacroDocument::Variables, s.variables, std::nullopt);
    show(MacroDocument::Default, s.def, std::nullopt);
    show(MacroDocument::Reset, s.reset, std::nullopt);
    show(MacroDocument::Timer, s.timer, std::nullopt);
    show(MacroDocument::DblClick, s.dblClick, std::nullopt);
    show(MacroDocument::Menu, s.buttons, made.buttons);
}

void frmMacro::BuildMac() {
    MacroBuildInput in = buildInput();
    const BuiltOrigins made = ::BuildMac(in);
    showSections(in, made);
}
