/*
 * Turns the classic style codes and filter strings into Qt message boxes and file, colour and font
 * dialogs, and keeps ScriptedPrompts, which answers from queues and records each question. Every
 * real dialog and each scripted message box holds an AskingPerson while it is up, so one shared
 * counter can tell a plugged-in callback when the first box appears and when the last one goes.
 * Message boxes add a word joiner after each "!", and a helper watching the clipboard takes those
 * joiners back out of what the person copies. prompts() hands each box to the plugged front if
 * there is one, otherwise to what setPrompts installed, otherwise to a DialogPrompts made on first
 * use.
 */
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"
#include "platform/LineEnds.h"
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFontDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QDir>
#include <QUrl>

// The low three bits pick the button set, and the icon and default bits above them are ignored
// here; 7 falls back to Ok alone. Example: YesNoCancel|Question|DefaultButton2 = 3+32+256 = 291,
// and 291&7 = 3 gives Yes, No, Cancel.
QList<int> styleButtons(int style) {
    switch (style & 7) {
    case Prompts::OkCancel: return {Prompts::Ok, Prompts::Cancel};
    case Prompts::AbortRetryIgnore: return {Prompts::Abort, Prompts::Retry, Prompts::Ignore};
    case Prompts::YesNoCancel: return {Prompts::Yes, Prompts::No, Prompts::Cancel};
    case Prompts::YesNo: return {Prompts::Yes, Prompts::No};
    case Prompts::RetryCancel: return {Prompts::Retry, Prompts::Cancel};
    case Prompts::YesTrustNo: return {Prompts::Yes, Prompts::YesTrust, Prompts::No};
    default: return {Prompts::Ok};
    }
}

// An empty result tells msgBox to use Qt's standard button for that answer.
QString buttonText(int button) {
    return button == Prompts::YesTrust ? QStringLiteral("Yes, and trust this file as my own") : QString();
}

int defaultButton(int style) {
    const QList<int> buttons = styleButtons(style);
    // DefaultButton3 is tested first, so a code with both bits set picks the third button. An
    // index past the set falls back to the first button: for OkCancel|DefaultButton3 index 2 is
    // out of range, so the default is Ok.
    const int index = (style & Prompts::DefaultButton3) ? 2 : (style & Prompts::DefaultButton2) ? 1 : 0;
    return buttons.value(index, buttons.first());
}

QString qtFileFilter(const QString& classicFilter) {
    // Text without a "|" is taken as already being in Qt's form.
    if (!classicFilter.contains('|')) return classicFilter;
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = classicFilter.split('|');
    QStringList filters;
    // Parts are read as description|pattern pairs; a description left over at the end with no
    // pattern after it serves as its own pattern.
    for (int i = 0; i < parts.size(); i += 2) {
        const QString pattern = parts.value(i + 1, parts[i]);
        QStringList globs;
        for (QString glob : pattern.split(';', Qt::SkipEmptyParts)) {
            glob = glob.trimmed();
            // "*.*" would demand a dot in the name; here it means every file.
            globs << (glob == "*.*" ? QStringLiteral("*") : glob);
        }
        // A pattern with nothing between its semicolons shows every file rather than none.
        if (globs.isEmpty()) globs << "*";
        QString description = parts[i];
        // The description's own "(...)" at its end is dropped, and the globs are written back in
        // Qt's form: "Macros (*.zmc)|*.zmc" gives "Macros (*.zmc)".
        description.remove(trailingPatterns);
        description = description.trimmed();
        // A description that was only a pattern list in brackets is left empty, so the pattern
        // text names the filter.
        if (description.isEmpty()) description = pattern.trimmed();
        filters << description + " (" + globs.join(' ') + ")";
    }
    return filters.join(";;");
}

namespace {

// An empty title shows the application's title.
QString captionOr(const QString& title) { return title.isEmpty() ? kAppTitle : title; }

// Buttons without a case here map to Ok. msgBox adds YesTrust by its words, so YesTrust is not
// passed through here.
QMessageBox::StandardButton toQt(int button) {
    switch (button) {
    case Prompts::Cancel: return QMessageBox::Cancel;
    case Prompts::Abort: return QMessageBox::Abort;
    case Prompts::Retry: return QMessageBox::Retry;
    case Prompts::Ignore: return QMessageBox::Ignore;
    case Prompts::Yes: return QMessageBox::Yes;
    case Prompts::No: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

// Bits 4 to 6 hold the icon. Exclamation shows Qt's warning icon, and a combination such as 16+64
// = 0x50 matches no case and shows no icon.
QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
    case Prompts::Critical: return QMessageBox::Critical;
    case Prompts::Question: return QMessageBox::Question;
    case Prompts::Exclamation: return QMessageBox::Warning;
    case Prompts::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Joins two characters that a box would otherwise be free to wrap between;
// it takes no room and shows nothing.
constexpr QChar kWordJoiner = u'\u2060';

// A box's text as its label lays it out. A label may wrap a line right
// after a "!", leaving the code behind it a word that seems to start a line
// of its own: each "!" holds on to the word that follows it.
QString heldCodes(QString text) {
    // A "!" at the very end has nothing to hold and ends the loop. Incrementing `at` on insert
    // makes the next search start past the joiner. Example: "Error!E12" becomes "Error!" + joiner
    // + "E12".
    for (qsizetype at = text.indexOf(u'!'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'!', at + 1))
        if (!text[at + 1].isSpace()) text.insert(++at, kWordJoiner);
    return text;
}

// A joiner right after a "!" is the box's (heldCodes); any other is the text's own.
bool heldAt(const QString& shown, qsizetype at) {
    return shown[at] == kWordJoiner && at > 0 && shown[at - 1] == u'!';
}

// The part [from, to) of the box's text as it was given: without the box's joiners.
QString givenPart(const QString& shown, qsizetype from, qsizetype to) {
    QString given;
    for (qsizetype at = from; at < to; ++at)
        if (!heldAt(shown, at)) given += shown[at];
    return given;
}

// Whether a copy is what the person selected of the box's text. What a copy
// makes of blanks and line ends (a no-break space copies as a plain space,
// a line end as a line feed) is no difference, nor a joiner the copy leaves out.
bool copiedFrom(const QString& copied, const QString& selected) {
    // Each character of the copy must match the selection in order; a joiner in the selection that
    // the copy lacks is skipped, and any other mismatch rejects the copy. Example: selected "a!" +
    // joiner + "b" against copied "a!b" matches three characters, c = 3 = size, so the result is
    // true.
    qsizetype c = 0;
    for (const QChar s : selected) {
        if (c < copied.size() && (copied[c] == s || (copied[c].isSpace() && s.isSpace()))) ++c;
        else if (s != kWordJoiner) return false;
    }
    // Leftover copied characters mean the copy holds more than the selection.
    return c == copied.size();
}

// What the person copies out of the box's label is the part selected as it
// was given, character for character: the joiners are the label's alone.
class CopiesAsGiven : public QObject {
public:
    // Parented to the box, so the object and its connections go with the box. Without Qt's
    // internal label name, label_ is null and cleanUp does nothing.
    CopiesAsGiven(QMessageBox& box) : QObject(&box), label_(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        connect(clipboard, &QClipboard::dataChanged, this, [this] { cleanUp(QClipboard::Clipboard); });
        connect(clipboard, &QClipboard::selectionChanged, this, [this] { cleanUp(QClipboard::Selection); });
    }

private:
    // Acts only when the clipboard holds the label's current selection, so copies from elsewhere
    // are left alone. Setting the text fires the signal again, but the second round finds the
    // given text equal to the copy and stops there.
    void cleanUp(QClipboard::Mode mode) {
        if (!label_) return;
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString copied = clipboard->text(mode);
        const QString shown = label_->text();
        const qsizetype from = label_->selectionStart();
        const qsizetype to = from + label_->selectedText().size();
        if (from < 0 || !copiedFrom(copied, shown.mid(from, to - from))) return;
        const QString given = givenPart(shown, from, to);
        if (given != copied) clipboard->setText(given, mode);
    }
    QLabel* label_;
};

// Neither pointer is owned.
Prompts* g_installed = nullptr;
Prompts* g_front = nullptr;

// Counts live AskingPerson objects; the callback hears only the changes between zero and one, so
// nested boxes are not announced again.
int g_asking = 0;
void (*g_askingChanged)(bool) = nullptr;

} // namespace

AskingPerson::AskingPerson() {
    if (g_asking++ == 0 && g_askingChanged) g_askingChanged(true);
}

AskingPerson::~AskingPerson() {
    if (--g_asking == 0 && g_askingChanged) g_askingChanged(false);
}

bool askingPerson() { return g_asking > 0; }

void plugAskingPerson(void (*changed)(bool asking)) { g_askingChanged = changed; }

int DialogPrompts::msgBox(const QString& text, int buttons, const QString& title) {
    const AskingPerson asking;
    QMessageBox box(iconOf(buttons), captionOr(title), heldCodes(shownLineEnds(text)), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Plain text keeps markup in the message from being interpreted.
    box.setTextFormat(Qt::PlainText);
    new CopiesAsGiven(box);
    const QList<int> shown = styleButtons(buttons);
    QList<QPushButton*> added;
    // Buttons are added in the style's order, so added[i] answers for shown[i].
    for (int b : shown)
        added << (buttonText(b).isEmpty() ? box.addButton(toQt(b)) : box.addButton(buttonText(b), QMessageBox::YesRole));
    box.setDefaultButton(added.value(shown.indexOf(defaultButton(buttons))));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (clicked && clicked == added[i]) return shown[i];
    // A box closed without one of its buttons answers Cancel when the set has one, otherwise its
    // default. Example: a YesNo box closed by its title bar answers Yes, or No with
    // DefaultButton2.
    return shown.contains(Cancel) ? int(Cancel) : defaultButton(buttons);
}

QString DialogPrompts::inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                bool* cancelled) {
    const AskingPerson asking;
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), captionOr(title), shownLineEnds(prompt),
                                               QLineEdit::Normal, defaultText, &ok);
    if (cancelled) *cancelled = !ok;
    // A cancel returns empty even if the person had typed something.
    return ok ? text : QString();
}

QString DialogPrompts::openFileName(const QString& title, const QString& startPath, const QString& filter) {
    const AskingPerson asking;
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), captionOr(title), startPath,
                                        qtFileFilter(filter));
}

QString DialogPrompts::saveFileName(const QString& title, const QString& startPath, const QString& filter) {
    const AskingPerson asking;
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), captionOr(title), startPath,
                                        qtFileFilter(filter));
}

QString DialogPrompts::openOrNewFileName(const QString& title, const QString& startPath, const QString& filter) {
    const AskingPerson asking;
    QFileDialog dialog(QApplication::activeWindow(), captionOr(title), startPath, qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile accepts a name that does not exist yet, while AcceptOpen keeps the dialog's open
    // button.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

QString DialogPrompts::openFileNameWithPlaces(const QString& title, const QString& startPath, const QString& filter,
                                             const QStringList& places) {
    const AskingPerson asking;
    QFileDialog dialog(QApplication::activeWindow(), captionOr(title), startPath, qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A desktop's own dialog would show its side bar, not these places.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The side bar's own entries are kept. Cleaned paths let "/a/b/" and "/a/b" compare equal, so
    // a place is added once.
    QList<QUrl> sidebar = dialog.sidebarUrls();
    for (const QString& place : places) {
        const QUrl url = QUrl::fromLocalFile(QDir::cleanPath(place));
        if (!sidebar.contains(url)) sidebar << url;
    }
    dialog.setSidebarUrls(sidebar);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

QColor DialogPrompts::colorDialog(const QColor& initial) {
    const AskingPerson asking;
    // Qt returns an invalid colour on cancel, as the interface promises.
    return QColorDialog::getColor(initial, QApplication::activeWindow());
}

bool DialogPrompts::fontDialog(QFont& font) {
    const AskingPerson asking;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, QApplication::activeWindow(), QString(),
                                              QFontDialog::ScalableFonts);
    // The font is changed only on OK.
    if (ok) font = chosen;
    return ok;
}

bool ScriptedPrompts::fontDialog(QFont& font) {
    // The question records the face and size the dialog opened with.
    asked_.append({Kind::Font, font.family(), QString::number(font.pointSizeF()), 0, QString()});
    // An empty queue and a cancelFont entry both answer Cancel and leave the font untouched.
    if (fontAnswers_.empty()) return false;
    const std::optional<QFont> answer = fontAnswers_.front();
    fontAnswers_.pop_front();
    if (!answer) return false;
    font = *answer;
    return true;
}

int ScriptedPrompts::msgBox(const QString& text, int buttons, const QString& title) {
    // The question is recorded before the step runs, so a box the step raises is recorded after
    // this one. AskingPerson makes askingPerson() true during the step, as with a real box.
    asked_.append({Kind::Message, text, title, buttons, QString()});
    const AskingPerson asking;
    if (whileUp_) {
        // The copy keeps the running step alive if it replaces whileUp_.
        const std::function<void()> step = whileUp_; // the step may set another
        step();
    }
    if (msgAnswers_.empty()) return defaultButton(buttons);
    const int answer = msgAnswers_.front();
    msgAnswers_.pop_front();
    return answer;
}

QString ScriptedPrompts::inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                  bool* cancelled) {
    asked_.append({Kind::Input, prompt, title, 0, defaultText});
    std::optional<QString> answer;
    if (!inputAnswers_.empty()) {
        answer = inputAnswers_.front();
        inputAnswers_.pop_front();
    }
    // An empty queue and a cancelInput entry both count as cancelled.
    if (cancelled) *cancelled = !answer.has_value();
    return answer.value_or(QString());
}

QString ScriptedPrompts::fileAnswer(Kind kind, const QString& title, const QString& startPath,
                                    const QString& filter) {
    // Shared by every file question: the start path goes in text and the filter in defaultText.
    asked_.append({kind, startPath, title, 0, filter});
    if (fileAnswers_.empty()) return QString();
    const QString answer = fileAnswers_.front();
    fileAnswers_.pop_front();
    return answer;
}

QString ScriptedPrompts::openFileName(const QString& title, const QString& startPath, const QString& filter) {
    return fileAnswer(Kind::OpenFile, title, startPath, filter);
}

QString ScriptedPrompts::saveFileName(const QString& title, const QString& startPath, const QString& filter) {
    return fileAnswer(Kind::SaveFile, title, startPath, filter);
}

QString ScriptedPrompts::openFileNameWithPlaces(const QString& title, const QString& startPath,
                                               const QString& filter, const QStringList& places) {
    const QString answer = fileAnswer(Kind::OpenFile, title, startPath, filter);
    // The places go on the question that fileAnswer has just appended.
    asked_.last().places = places;
    return answer;
}

QColor ScriptedPrompts::colorDialog(const QColor& initial) {
    asked_.append({Kind::Color, initial.name(), QString(), 0, QString()});
    // An empty queue answers the same invalid colour that cancelColor queues.
    if (colorAnswers_.empty()) return QColor();
    const QColor answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    return answer;
}

Prompts& installedPrompts() {
    // The real dialogs are made on the first call and kept for the rest of the run.
    static DialogPrompts real;
    return g_installed ? *g_installed : real;
}

// A plugged front takes precedence over whatever is installed.
Prompts& prompts() { return g_front ? *g_front : installedPrompts(); }

void setPrompts(Prompts* p) { g_installed = p; }

void plugPromptsFront(Prompts* front) { g_front = front; }
