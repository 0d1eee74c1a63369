#pragma once
// The real program, started headless in the test's own home, and what the
// end-to-end tests read back from its documents folder.
#include "TestSupport.h"
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

namespace e2e {

inline const QString kDocuments = "/Documents/Halvento Vivi Zaze/";

class RunningProgram {
public:
    // `environment`: further variables, as "NAME=value".
    explicit RunningProgram(const QStringList& arguments, const QStringList& environment = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", testsupport::homeDir());
        env.insert("XDG_CONFIG_HOME", testsupport::configDir());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        for (const QString& variable : environment) env.insert(variable.section('=', 0, 0), variable.section('=', 1));
        process_.setProcessEnvironment(env);
        process_.start(VZ_EXE, arguments);
    }
    ~RunningProgram() {
        process_.kill();
        process_.waitForFinished(testsupport::kPatienceMs);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() { return process_.waitForStarted(testsupport::kPatienceMs); }
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// A macro file as the program's own builder writes it, with CR LF line ends,
// or with the line feeds alone that other editors here write.
inline void writeMacro(const QString& path, QString text, bool crlf = true) {
    if (crlf) text.replace("\n", "\r\n");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// A plot file with no points whose time axis ends at tMax, and whose object
// block clears the area and then runs the lines `objects`.
inline void writePlotFile(const QString& path, const QString& tMax, const QString& objects) {
    writeMacro(path, "\"Ver 1.0\"\n\"!SPAN  0, 100\n!TMAX " + tMax + "\n\"\n\"!POBJ Clear\n!PPER 100,100\n" + objects +
                         "\"\n\"\"\n\"\"\nSTARTDATA:\n46000\n0\n\"   \",\"\",0,\"\",0\n");
}

inline QString documentsPath(const QString& relative) { return testsupport::homeDir() + kDocuments + relative; }

inline QString dataLog(const QString& name) {
    QFile f(documentsPath("Data/" + name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Sends `lines` over the gateway's end of the link and waits for what the
// program sends back up to its first carriage return.
inline QByteArray sendAndReply(QTcpSocket* peer, const QByteArray& lines) {
    peer->write(lines);
    peer->flush();
    QByteArray reply;
    testsupport::waitFor([&] {
        reply += peer->readAll();
        return reply.contains('\r');
    });
    return reply;
}

// The real program, started with a macro that runs `setup` and then connects
// to this test's gateway on 127.0.0.1.
class LinkedProgram {
public:
    explicit LinkedProgram(const QString& setup, const QStringList& environment = {}) {
        gateway_.listen(QHostAddress::LocalHost);
        const QString macro = dir_.path() + "/link.zmc";
        writeMacro(macro, setup + QString("!PORT TCP,127.0.0.1,%1\n!CONN ON\nENDMAC\n").arg(gateway_.serverPort()));
        program_ = std::make_unique<RunningProgram>(QStringList{macro}, environment);
    }

    RunningProgram& program() { return *program_; }

    // Waits for the program to connect and send its password, then greets
    // it; the gateway's end of the link, or nullptr when it never came.
    QTcpSocket* accept() {
        if (!program_->started() || !testsupport::waitFor([&] { return gateway_.hasPendingConnections(); }))
            return nullptr;
        QTcpSocket* peer = gateway_.nextPendingConnection();
        if (!testsupport::waitFor([&] { return peer->bytesAvailable() > 0; })) return nullptr;
        peer->readAll();
        peer->write("OK\r");
        return peer;
    }

private:
    QTcpServer gateway_;
    QTemporaryDir dir_;
    std::unique_ptr<RunningProgram> program_;
};

} // namespace e2e
