#include "platform/Prompts.h"
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST(ScriptedPrompts, AnswersInOrderAndRecordsEachQuestion) {
    ScriptedPrompts p;
    p.answerMsg(Prompts::No);
    p.answerInput("42");
    p.cancelInput();
    p.answerFile("/tmp/a.zmc");

    EXPECT_EQ(p.msgBox("Exit Program?", Prompts::YesNo + Prompts::Question, "Quit"), Prompts::No);
    bool cancelled = true;
    EXPECT_EQ(p.inputBox("Value?", "Ask", "7", &cancelled), "42");
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(p.inputBox("Again?", "Ask", "7", &cancelled), "");
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(p.openFileName("Open Macro", "/home", "Macros (*.zmc)|*.zmc"), "/tmp/a.zmc");
    EXPECT_EQ(p.saveFileName("Save", "/home", ""), ""); // nothing queued: cancelled

    ASSERT_EQ(p.asked().size(), 5);
    const auto& q = p.asked();
    EXPECT_EQ(q[0].kind, ScriptedPrompts::Kind::Message);
    EXPECT_EQ(q[0].text, "Exit Program?");
    EXPECT_EQ(q[0].title, "Quit");
    EXPECT_EQ(q[0].buttons, 36);
    EXPECT_EQ(q[1].kind, ScriptedPrompts::Kind::Input);
    EXPECT_EQ(q[1].defaultText, "7");
    EXPECT_EQ(q[3].kind, ScriptedPrompts::Kind::OpenFile);
    EXPECT_EQ(q[3].defaultText, "Macros (*.zmc)|*.zmc");
    EXPECT_EQ(q[4].kind, ScriptedPrompts::Kind::SaveFile);
}

TEST(ScriptedPrompts, UnansweredQuestionsTakeTheDefault) {
    struct Case {
        int style;
        int answer;
    };
    const Case cases[] = {
        {Prompts::OkOnly + Prompts::Exclamation, Prompts::Ok},
        {Prompts::OkCancel, Prompts::Ok},
        {Prompts::AbortRetryIgnore + Prompts::Critical, Prompts::Abort},
        {Prompts::YesNoCancel, Prompts::Yes},
        {Prompts::YesNo + Prompts::DefaultButton2, Prompts::No},
        {Prompts::YesNoCancel + Prompts::DefaultButton3, Prompts::Cancel},
        {Prompts::RetryCancel, Prompts::Retry},
    };
    ScriptedPrompts p;
    for (const Case& c : cases) EXPECT_EQ(p.msgBox("?", c.style, ""), c.answer) << c.style;
    bool cancelled = false;
    EXPECT_EQ(p.inputBox("Name?", "", "default", &cancelled), "");
    EXPECT_TRUE(cancelled);
}

TEST(Prompts, InstalledPromptsAreUsedUntilRemoved) {
    ScriptedPrompts scripted;
    setPrompts(&scripted);
    EXPECT_EQ(&prompts(), &scripted);
    setPrompts(nullptr);
    EXPECT_NE(dynamic_cast<DialogPrompts*>(&prompts()), nullptr);
}

TEST(Prompts, ClassicFileFiltersBecomeQtFilters) {
    struct Case {
        const char* classic;
        const char* qt;
    };
    const Case cases[] = {
        {"Macros (*.zmc)|*.zmc|All Files (*.*)|*.*", "Macros (*.zmc);;All Files (*)"},
        {"Pictures|*.bmp;*.jpg", "Pictures (*.bmp *.jpg)"},
        {"Plot Files (*.zpl)|*.zpl", "Plot Files (*.zpl)"},
        {"Logs (*.txt; *.log)|*.txt; *.log", "Logs (*.txt *.log)"},
        {"|*.csv", "*.csv (*.csv)"},
        {"Text (*.txt)|*.txt|Odd", "Text (*.txt);;Odd (Odd)"},
        {"Images (*.png *.xpm)", "Images (*.png *.xpm)"}, // already Qt's form
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(qtFileFilter(c.classic), c.qt) << c.classic;
}

TEST(DialogPrompts, MessageBoxShowsTheStyleAndReportsTheButtonPressed) {
    DialogPrompts real;
    QString shownText, shownTitle;
    int buttonCount = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        shownTitle = box->windowTitle();
        buttonCount = int(box->buttons().size());
        icon = box->icon();
        box->button(QMessageBox::No)->click();
    });
    const int answer = real.msgBox("Line one\rLine two", Prompts::YesNoCancel + Prompts::Exclamation, "");
    EXPECT_EQ(answer, Prompts::No);
    EXPECT_EQ(shownText, "Line one\nLine two");
    EXPECT_EQ(shownTitle, "Halvento Vivi Zaze");
    EXPECT_EQ(buttonCount, 3);
    EXPECT_EQ(icon, QMessageBox::Warning);
}

// The folders handed in are one click away in the side bar of the dialog
// the person sees, as they are recorded by the scripted one.
TEST(DialogPrompts, AnOpenDialogWithPlacesShowsThemInItsSideBar) {
    QTemporaryDir start, place;
    const QString file = start.path() + "/a.zmc";
    QFile(file).open(QIODevice::WriteOnly);
    DialogPrompts real;
    QList<QUrl> sidebar;
    QString folder;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        sidebar = dialog->sidebarUrls();
        folder = dialog->directory().path();
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept(); // the file dialog hides its own accept
    });
    EXPECT_EQ(real.openFileNameWithPlaces("Open", start.path() + "/", "Macros (*.zmc)|*.zmc", {place.path() + "/"}),
              file);
    EXPECT_EQ(folder, start.path());
    EXPECT_TRUE(sidebar.contains(QUrl::fromLocalFile(place.path()))) << sidebar.size();

    ScriptedPrompts scripted;
    scripted.openFileNameWithPlaces("Open", "/home/", "", {"/opt/x/"});
    ASSERT_EQ(scripted.asked().size(), 1);
    EXPECT_EQ(scripted.asked()[0].kind, ScriptedPrompts::Kind::OpenFile);
    EXPECT_EQ(scripted.asked()[0].places, QStringList{"/opt/x/"});
}

} // namespace
