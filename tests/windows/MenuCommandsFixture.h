#pragma once
// The program started in-process for picking menu items: scripted prompts
// and file answers, a recording launcher and printer, and a program folder
// of its own with a "Macro" folder in it.
#include "TestSupport.h"
#include "commands/MenuTree.h"
#include "core/Globals.h"
#include "interpreter/InterpreterFixture.h"
#include "platform/Launcher.h"
#include "platform/Printer.h"
#include "state/Session.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class MenuCommandsFixture : public InterpreterFixture {
protected:
    void SetUp() override {
        InterpreterFixture::SetUp();
        setLauncher(&launcher_);
        setPrinter(&printer_);
        session().AppPath = program_.path();
        QDir(program_.path()).mkpath("Macro");
        // Unlocked, as the shipped start-up macro leaves the program.
        G().UILock = kFalse;
        prompts_.clearAsked();
    }
    void TearDown() override {
        setLauncher(nullptr);
        setPrinter(nullptr);
        InterpreterFixture::TearDown();
    }

    // Picks the item as the person would, hidden or not.
    void pick(const QString& item) {
        QAction* a = menuItem(item);
        ASSERT_NE(a, nullptr) << item.toStdString();
        a->trigger();
    }
    QString macroFolder() const { return program_.path() + "/Macro/"; }
    static void write(const QString& path, QString text) {
        text.replace("\n", "\r\n");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(text.toUtf8());
    }
    // The questions asked, as their texts.
    QStringList asked() const {
        QStringList out;
        for (const ScriptedPrompts::Question& q : prompts_.asked()) out << q.text;
        return out;
    }
    QStringList launched() const {
        QStringList out;
        for (const RecordingLauncher::Call& c : launcher_.calls()) out << c.target;
        return out;
    }

    RecordingLauncher launcher_;
    RecordingPrinter printer_;
    QTemporaryDir program_;
};
