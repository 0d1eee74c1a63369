// The builder's page buttons: each "Update from current" fills one section
// from the running program, each "Test Code" tries a section at once, and
// "Set" gives the macro timer the interval box's seconds.
#include "core/ErrorLog.h"
#include "macro_builder/MacroGeneration.h"
#include "macro_builder/SectionRuns.h"
#include "macro_builder/frmMacro.h"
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

void showText(QPlainTextEdit* box, QString text) {
    text.replace(kCrLf, QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    if (frmMacro::boxText(box) != text) box->setPlainText(text);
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
    auto update1 = [this](QPushButton* button, QPlainTextEdit* box, QString (*section)(const MacroBuildInput&)) {
        connect(button, &QPushButton::clicked, this, [this, box, section] {
            const MacroBuildInput in = buildInput();
            runStep([&] { showText(box, section(in)); });
        });
    };
    connect(cmdInitGet, &QPushButton::clicked, this, [this] {
        MacroBuildInput in = buildInput();
        runStep([&] {
            showText(txtInit, initSection(in));
            showText(txtDef, in.sections.def);
        });
    });
    update1(cmdPOBJGet, txtObjects, objectsSection);
    update1(cmdDCONSTUpdate, txtConstDraw, constDrawSection);
    update1(cmdUpdateVar, txtVariables, variablesSection);
    update1(cmdbuttonUpdate, txtButtons, buttonsSection);

    // A test is the person's own, also while a plot file's work holds the
    // program: what it queues must not be taken for that file's work.
    auto test = [this](QPushButton* button, std::function<void()> run) {
        connect(button, &QPushButton::clicked, this, [run = std::move(run)] {
            const WorkOriginScope own(nullptr);
            run();
        });
    };
    test(cmdTestInit, [this] { testInit(textOf(txtInit)); });
    test(cmdObjRun, [this] { testObjects(textOf(txtObjects)); });
    test(cmdCDrawRun, [this] { showText(txtConstDraw, testConstDraw(textOf(txtConstDraw), chkCLRC->isChecked())); });
    test(cmdVarRun, [this] { showText(txtVariables, testVariables(textOf(txtVariables), chkClearVar->isChecked())); });
    for (const auto& [button, box] : {std::pair{cmdResetRun, txtReset}, std::pair{cmdTestButton, txtButtons},
                                      std::pair{cmdTmrTest, txtTimer}, std::pair{cmdTestClick, txtdblClick}})
        test(button, [box = box] { testSection(textOf(box)); });
    connect(cmdTmrSet, &QPushButton::clicked, this, [] { setMacroTimerFromBox(); });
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

void frmMacro::showSections(const MacroSections& s) {
    showText(txtInit, s.init);
    showText(txtObjects, s.objects);
    showText(txtConstDraw, s.constDraw);
    showText(txtVariables, s.variables);
    showText(txtDef, s.def);
    showText(txtReset, s.reset);
    showText(txtTimer, s.timer);
    showText(txtdblClick, s.dblClick);
    showText(txtButtons, s.buttons);
}

void frmMacro::BuildMac() {
    MacroBuildInput in = buildInput();
    ::BuildMac(in);
    showSections(in.sections);
}
