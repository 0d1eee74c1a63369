#pragma once
// The program started in-process, ready to talk to a controller. The pump
// and the start-up action are held still unless a test lets them run, so
// that what the links put into the input queue stays there to be read.
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "links/SerialLink.h"
#include "interpreter/Instructions.h"
#include "windows/frmLog.h"
#include "windows/frmOptions.h"
#include <QLabel>
#include <QPalette>

class LinkFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        main().Timer5.stop();
        holdPump();
    }

    void holdPump() {
        pump().Timer3.stop();
        pump().Timer4.stop();
    }

    frmOptions& options() { return OptionsForm(); }

    // Runs one instruction the way the dispatcher hands it over.
    void run(const QString& code, const QString& param) {
        const InstructionHandler* handler = findInstruction(code);
        ASSERT_NE(handler, nullptr) << code.toStdString();
        (*handler)(Instruction{code, param, "!" + code + param + "\r"});
    }

    // The queue's non-empty lines, in order.
    QStringList queueLines() {
        QStringList lines;
        for (QString line : queue().split('\r')) {
            line.remove('\n');
            if (!line.isEmpty()) lines << line;
        }
        return lines;
    }

    // The lamp as it shows on the screen.
    static QColor lamp(QLabel* label) { return testsupport::cornerColour(label); }

    QString lastMessage() const {
        return prompts_.asked().isEmpty() ? QString() : prompts_.asked().last().text;
    }

    int logEntriesContaining(const QString& text) {
        int n = 0;
        for (const QString& e : LogForm().entries()) n += e.contains(text) ? 1 : 0;
        return n;
    }
};
