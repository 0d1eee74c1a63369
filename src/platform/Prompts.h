#pragma once
// Everything that asks the person at the screen a question: message boxes,
// input boxes and file dialogs. The program asks through prompts(); tests
// install a ScriptedPrompts that answers in advance and records each question.
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

class Prompts {
public:
    // YesTrust: yes, and the file is to be kept as the person's own.
    enum Button { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7, YesTrust = 8 };
    // Style codes for msgBox: a button set, plus one icon, plus a default button.
    enum Style {
        OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5, YesTrustNo = 6,
        Critical = 16, Question = 32, Exclamation = 48, Information = 64,
        DefaultButton2 = 256, DefaultButton3 = 512
    };

    virtual ~Prompts() = default;
    // Returns the Button pressed.
    virtual int msgBox(const QString& text, int buttons, const QString& title) = 0;
    // Returns the text entered; on cancel returns "" and sets *cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                             bool* cancelled = nullptr) = 0;
    // Filters come in the classic "Macros (*.zmc)|*.zmc|All Files (*.*)|*.*" form.
    // Both return "" when the person cancels.
    virtual QString openFileName(const QString& title, const QString& startPath, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& startPath, const QString& filter) = 0;
    // An open dialog that also takes the name of a file that does not exist
    // yet (whoever asked creates it); "" when the person cancels.
    virtual QString openOrNewFileName(const QString& title, const QString& startPath, const QString& filter) {
        return openFileName(title, startPath, filter);
    }
    // An open dialog with these folders one click away in its side bar.
    virtual QString openFileNameWithPlaces(const QString& title, const QString& startPath, const QString& filter,
                                           const QStringList& places) {
        (void)places;
        return openFileName(title, startPath, filter);
    }
    // The colour dialog, opened at `initial`; an invalid colour when the person cancels.
    virtual QColor colorDialog(const QColor& initial) = 0;
    // The font dialog (scalable fonts, no effects), opened at `initial`; false
    // when the person cancels.
    virtual bool fontDialog(QFont& font) = 0;
};

// The buttons a style code shows, in order; the default answer of a style code.
QList<int> styleButtons(int style);
// The words on a button that has none of the dialogs' own.
QString buttonText(int button);
int defaultButton(int style);

// "Macros (*.zmc)|*.zmc|All Files (*.*)|*.*" -> "Macros (*.zmc);;All Files (*)".
QString qtFileFilter(const QString& classicFilter);

class DialogPrompts : public Prompts {
public:
    int msgBox(const QString& text, int buttons, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     bool* cancelled = nullptr) override;
    QString openFileName(const QString& title, const QString& startPath, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& startPath, const QString& filter) override;
    QString openOrNewFileName(const QString& title, const QString& startPath, const QString& filter) override;
    QString openFileNameWithPlaces(const QString& title, const QString& startPath, const QString& filter,
                                   const QStringList& places) override;
    QColor colorDialog(const QColor& initial) override;
    bool fontDialog(QFont& font) override;
};

class ScriptedPrompts : public Prompts {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Color, Font };
    struct Question {
        Kind kind;
        QString text;        // message or prompt; the start path of a file dialog; the colour ("#rrggbb") a colour dialog opens at
        QString title;
        int buttons = 0;     // style code of a message box
        QString defaultText; // default of an input box; filter of a file dialog
        QStringList places{}; // the folders an open dialog adds to its side bar
    };

    void answerMsg(int button) { msgAnswers_.push_back(button); }
    void answerInput(const QString& text) { inputAnswers_.push_back(text); }
    void cancelInput() { inputAnswers_.push_back(std::nullopt); }
    void answerFile(const QString& path) { fileAnswers_.push_back(path); }
    void answerColor(const QColor& colour) { colorAnswers_.push_back(colour); }
    void cancelColor() { colorAnswers_.push_back(QColor()); }
    void answerFont(const QFont& font) { fontAnswers_.push_back(font); }
    void cancelFont() { fontAnswers_.push_back(std::nullopt); }

    const QList<Question>& asked() const { return asked_; }
    void clearAsked() { asked_.clear(); }

    // Runs while each message box is up, within the call that shows it (it
    // may let events run as a box does); the box takes its answer when it
    // returns. Without a step (the start) a box is answered at once.
    void whileMessageBoxUp(std::function<void()> step) { whileUp_ = std::move(step); }

    // Unanswered message boxes take their default button; unanswered input
    // boxes, file dialogs and colour dialogs are cancelled.
    int msgBox(const QString& text, int buttons, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                     bool* cancelled = nullptr) override;
    QString openFileName(const QString& title, const QString& startPath, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& startPath, const QString& filter) override;
    QString openFileNameWithPlaces(const QString& title, const QString& startPath, const QString& filter,
                                   const QStringList& places) override;
    QColor colorDialog(const QColor& initial) override;
    bool fontDialog(QFont& font) override;

private:
    QString fileAnswer(Kind kind, const QString& title, const QString& startPath, const QString& filter);

    std::deque<int> msgAnswers_;
    std::deque<std::optional<QString>> inputAnswers_;
    std::deque<QString> fileAnswers_;
    std::deque<QColor> colorAnswers_;
    std::deque<std::optional<QFont>> fontAnswers_;
    QList<Question> asked_;
    std::function<void()> whileUp_;
};

// A box that asks the person something is up while one of these lives: every
// prompt holds one while it shows, and so does any other window that waits
// for the person's answer. Whatever would keep the input from such a box (the
// progress box of long work, which is modal to the main window) steps aside
// while the first box is up and may come back once the last one has gone.
class AskingPerson {
public:
    AskingPerson();
    ~AskingPerson();
    AskingPerson(const AskingPerson&) = delete;
    AskingPerson& operator=(const AskingPerson&) = delete;
};
// Whether a box asks the person something now.
bool askingPerson();
// Told with true when the first box comes up and with false when the last
// has gone; null: nobody is told.
void plugAskingPerson(void (*changed)(bool asking));

// The prompts every box is raised through. A front plugged in by the engine
// start (plugPromptsFront) takes each box first, to word it for the work
// that raises it, and hands it on to the installed prompts, which show it:
// the real dialogs, or what setPrompts installed (a ScriptedPrompts in
// tests); setPrompts(nullptr) restores the real dialogs. The caller keeps
// ownership of what it installs or plugs in.
Prompts& prompts();
void setPrompts(Prompts* p);
Prompts& installedPrompts();
void plugPromptsFront(Prompts* front);
