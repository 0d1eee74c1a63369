#pragma once
// Opening documents and web addresses with the desktop's own handler, and
// starting programs. Programs always get an argument list, never a shell
// command line. Tests install a RecordingLauncher.
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class Launcher {
public:
    virtual ~Launcher() = default;
    // A web address (http, https, ftp, mailto, or starting "www.") opens as a
    // URL; anything else is a local file or folder, which must exist.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
    // pid, when given, receives the started program's process id.
    virtual bool startProgram(const QString& program, const QStringList& args, qint64* pid = nullptr) = 0;
};

// The URL openDocument() would hand to the desktop; invalid for a local path
// that does not exist or an empty text.
QUrl documentUrl(const QString& pathOrUrl);

// True when the desktop would run the file rather than show it: a program
// file with its execute permission, or a ".desktop" starter. Such a file is
// never handed to openDocument() as a document.
bool desktopWouldRun(const QString& path);

class DesktopLauncher : public Launcher {
public:
    bool openDocument(const QString& pathOrUrl) override;
    bool startProgram(const QString& program, const QStringList& args, qint64* pid = nullptr) override;
};

class RecordingLauncher : public Launcher {
public:
    enum class Kind { OpenDocument, StartProgram };
    struct Call {
        Kind kind;
        QString target;
        QStringList args;
    };

    bool openDocument(const QString& pathOrUrl) override;
    // A started program's id is 1000 plus the number of calls before it.
    bool startProgram(const QString& program, const QStringList& args, qint64* pid = nullptr) override;

    void setResult(bool ok) { result_ = ok; }
    const QList<Call>& calls() const { return calls_; }

private:
    bool result_ = true;
    QList<Call> calls_;
};

// The launcher in use; setLauncher(nullptr) restores the real one. The caller
// keeps ownership of what it installs.
Launcher& launcher();
void setLauncher(Launcher* l);
