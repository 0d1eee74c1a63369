#pragma once
// The real program, started headless in the test's own home, and what the
// end-to-end tests read back from its documents folder.
#include "TestSupport.h"
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace e2e {

inline const QString kDocuments = "/Documents/Halvento Vivi Zaze/";

class RunningProgram {
public:
    explicit RunningProgram(const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", testsupport::homeDir());
        env.insert("XDG_CONFIG_HOME", testsupport::configDir());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(env);
        process_.start(VZ_EXE, arguments);
    }
    ~RunningProgram() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() { return process_.waitForStarted(5000); }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// A macro file as an editor would save it: CR LF line ends.
inline void writeMacro(const QString& path, QString text) {
    text.replace("\n", "\r\n");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

inline QString documentsPath(const QString& relative) { return testsupport::homeDir() + kDocuments + relative; }

inline QString dataLog(const QString& name) {
    QFile f(documentsPath("Data/" + name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace e2e
