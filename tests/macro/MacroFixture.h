#pragma once
// A started program with its timers standing still and its macro folder in a
// temporary program folder, so that each test writes the macro files it reads.
#include "ProgramFixture.h"
#include "core/ErrorLog.h"
#include "interpreter/Instructions.h"
#include "interpreter/ProcessData.h"
#include "windows/frmLog.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Writes a file; "\n" in text becomes CR LF, as macro files are written.
inline void writeMacroFile(const QString& path, QString text, bool crlf = true) {
    if (crlf) text.replace("\n", "\r\n");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text.toUtf8());
}

class MacroFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        start();
        holdTimers();
        session().rawdatain.clear();
        session().AppPath = program_.path();
        QDir(program_.path()).mkpath("Macro");
        baseline_ = int(LogForm().entries().size());
    }

    QString macroFolder() const { return program_.path() + "/Macro/"; }

    static void write(const QString& path, const QString& text, bool crlf = true) { writeMacroFile(path, text, crlf); }

    // Hands one instruction line (without its line end) to its handler
    // under a guard that reports failures, as the dispatch does.
    static void run(const QString& line) {
        Instruction ins;
        ins.line = line + "\r";
        ins.code = line.mid(1, 4).toUpper();
        ins.P = line.mid(5);
        const InstructionHandler* handler = findInstruction(ins.code);
        ASSERT_NE(handler, nullptr);
        runStep([&] { (*handler)(ins); }, true);
    }

    // Queues text and lets the interpreter work it off, as the pump would.
    void feed(const QString& text) {
        session().rawdatain.append(text);
        for (int calls = 0; calls < 1000 && session().rawdatain.indexOf(QChar('\r')) >= 0; ++calls) ProcessData();
    }

    // Log entries added since the test began.
    QStringList logged() const { return LogForm().entries().mid(baseline_); }
    bool loggedContaining(const QString& part) const {
        for (const QString& e : logged())
            if (e.contains(part)) return true;
        return false;
    }

    static QString var(int n) { return G().MathVars[std::size_t(n)].read().toText(); }

    QTemporaryDir program_;

private:
    int baseline_ = 0;
};
