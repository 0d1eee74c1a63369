#pragma once
// The program started in-process with its timers held, and its macro builder
// driven through its widgets and its tool bar.
#include "interpreter/InterpreterFixture.h"
#include "macro_builder/frmMacro.h"
#include "state/Session.h"
#include "windows/Forms.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QToolBar>

class BuilderFixture : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        G().UILock = kFalse;
        QDir().mkpath(G().MacroPath);
        builder(); // loaded first, as its load starts an untitled macro
    }
    frmMacro& builder() { return MacroForm(); }
    Session& s() { return session(); }
    // A tool bar button, as the person clicks it.
    void press(const char* key) {
        auto* action = builder().findChild<QAction*>(QString::fromLatin1(key));
        ASSERT_NE(action, nullptr) << key;
        action->trigger();
    }
    QString inMacros(const QString& name) { return G().MacroPath + name; }
    static QString readAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList shownFrames() {
        QStringList out;
        for (int index : frmMacro::kFrameIndexes)
            if (builder().frmMac(index)->isVisibleTo(&builder())) out << builder().frmMac(index)->title();
        return out;
    }
};
