#include "ProgramFixture.h"
#include "state/DocumentsService.h"
#include "core/ErrorLog.h"
#include "interpreter/Instructions.h"
#include "core/ObjectTable.h"
#include "objects/CustomColors.h"
#include "windows/frmOptions.h"
#include <QAction>

void ProgramFixture::SetUp() {
    setPrompts(&prompts_);
    setAppClock(&clock_);
    setEndProgramHook([this] { ++endRequests_; });
}

void ProgramFixture::TearDown() {
    unloadAllForms();
    resetGlobals();
    resetObjectTable();
    // The next test is a new run of the program, which reads them again.
    unloadCustomColors();
    setDocuments(nullptr);
    setPrompts(nullptr);
    setAppClock(nullptr);
    setEndProgramHook(nullptr);
    CommandLine().clear();
}

void ProgramFixture::start(const QString& commandLine) {
    CommandLine() = commandLine;
    Main();
}

void ProgramFixture::aimAt(quint16 gatewayPort) {
    frmOptions& o = OptionsForm();
    o.optTCP->setChecked(true);
    o.txtIP->setText("127.0.0.1");
    o.txtPort->setText(QString::number(gatewayPort));
}

bool ProgramFixture::linkTo(quint16 gatewayPort) {
    startUpDone();
    aimAt(gatewayPort);
    main().mnuConnect_Click();
    return main().mnuConnect->isChecked();
}

void ProgramFixture::run(const QString& line) {
    const QString code = line.mid(1, 4).toUpper();
    const InstructionHandler* h = findInstruction(code);
    ASSERT_NE(h, nullptr) << code.toStdString();
    runStep([&] { (*h)(Instruction{code, line.mid(5), line + "\r"}); }, true);
}

void ProgramFixture::fillLargeStore(int records, double step) {
    PointStore& store = main().points;
    const int stamp = store.stampIndex("12/13/26 06:30:00");
    const int colour = store.colourIndex("0000FF", Qt::red);
    for (int i = 0; i < records; ++i)
        store.writeChannel(i % 3, step * i + step, step * i, 40 + i % 17, 41 + i % 13, colour, stamp);
}
