/*
 * Keeps the thirteen user macro buttons: macbuttonload reads each caption and code, with the
 * origin stored beside it, from the settings section into G() and shows the captions through the
 * engine view. placeMacButtons builds the tab from those live captions, so G() must be loaded
 * before it is called; a left click runs the button's code and a right release opens its editor.
 * cmdMacButton_Click puts the code in front of the session's queue under the code's origin. "Set
 * as Default" writes the live set back and commits it, and "Load Default" reads it again.
 */
#include "macro_builder/MacButtons.h"
#include "commands/MenuCommands.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "macro_builder/frmMacButton.h"
#include "platform/SettingsStore.h"
#include "state/EngineView.h"
#include "state/Session.h"
#include "state/WorkOrigin.h"
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("Buttons");

struct ButtonDefault {
    const char* caption;
    const char* code;
};
// The built-in set, used by macbuttonload for any key the store lacks; its thirteen entries fill
// kMacButtons, and the last eight have empty codes.
constexpr ButtonDefault kDefaults[kMacButtons] = {
    {"Test Data, 3 analog, 3 digital", "(RND1),(RND2),(RND3)(CR)%[(RND4) ADC 3]"},
    {"Connect/Plot", "!PLOT ON(CR)!CONN ON"},
    {"Disconnect", "!CONN OFF"},
    {"Run Start-Up Macro", "!MACS"},
    {"Auto Scale plotted channels", "!ASCL VIEW"},
    {"Unused", ""}, {"Unused", ""}, {"Unused", ""}, {"Unused", ""},
    {"Unused", ""}, {"Unused", ""}, {"Unused", ""}, {"Unused", ""},
};

// For button 2 the four keys are "Cap2", "code2", "Cap2Origin" and "code2Origin".
QString captionKey(std::size_t n) { return QStringLiteral("Cap%1").arg(n); }
QString codeKey(std::size_t n) { return QStringLiteral("code%1").arg(n); }
// Beside a caption or a code a plot file's work gave, the file it came from.
QString captionOriginKey(std::size_t n) { return QStringLiteral("Cap%1Origin").arg(n); }
QString codeOriginKey(std::size_t n) { return QStringLiteral("code%1Origin").arg(n); }

// A push button tells of its left click only; the right button's release
// reaches the button editor through this filter.
class RightRelease : public QObject {
public:
    // The button is the filter's QObject parent, so the filter is deleted with it.
    RightRelease(std::size_t index, QPushButton* button) : QObject(button), index_(index), button_(button) {}

protected:
    // Only a right release is consumed, by returning true; every other event reaches the button,
    // so a left click still emits clicked.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                // The editor's owner is the button's window.
                cmdMacButton_MouseUp(index_, mouse->button(), button_->window());
                return true;
            }
        }
        return false;
    }

private:
    std::size_t index_;
    QPushButton* button_;
};

} // namespace

void macbuttonload() {
    Globals& g = G();
    {
        const SettingsFile store(appSettingsName());
        for (std::size_t n = 0; n < kMacButtons; ++n) {
            const QString caption = store.value(kSection, captionKey(n), QString::fromUtf8(kDefaults[n].caption));
            // Each text is paired with the origin read from the key beside it.
            g.MacButtonCaption[n] = KeptText{caption, storedOrigin(store, kSection, captionOriginKey(n), caption)};
            const QString code = store.value(kSection, codeKey(n), QString::fromUtf8(kDefaults[n].code));
            g.MacButtonCode[n] = KeptText{code, storedOrigin(store, kSection, codeOriginKey(n), code)};
        }
    }
    // The captions go to the engine view only after the whole set is in G().
    for (std::size_t n = 0; n < kMacButtons; ++n) engineView().macroButtonCaption(n, g.MacButtonCaption[n].text);
}

void cmdMacButton_Click(std::size_t index, MacButtonPlace from) {
    // An index past the last button does nothing.
    if (index >= kMacButtons) return;
    // The code runs as the work that gave it to the button, whoever clicks.
    const KeptText& code = G().MacButtonCode[index];
    noteTrigger(code.origin,
                from == MacButtonPlace::UserMenu ? u"the User menu's item" : u"the Configuration window's user button",
                G().MacButtonCaption[index].text);
    // The origin holds while QueueFrontFramed runs and ends when the function returns.
    const WorkOriginScope stored(code.origin);
    session().QueueFrontFramed(code.text);
}

void cmdMacButton_MouseUp(std::size_t index, Qt::MouseButton button, QWidget* owner) {
    // Anything but a right release, or an index past the last button, does nothing.
    if (button != Qt::RightButton || index >= kMacButtons) return;
    // exec blocks until the modal editor closes.
    frmMacButton editor(index, owner);
    editor.exec();
}

void cmdDefSet_Click() {
    // "No" leaves the store untouched.
    if (!askedYes(QStringLiteral("Save these settings as default?"))) return;
    dialogCommand([] {
        SettingsFile store(appSettingsName());
        for (std::size_t n = 0; n < kMacButtons; ++n) {
            // A caption or a code a plot file's work gave stays that file's
            // work after a restart.
            const KeptText& caption = G().MacButtonCaption[n];
            store.setValue(kSection, captionKey(n), caption.text);
            storeOriginMark(store, kSection, captionOriginKey(n), caption.origin);
            const KeptText& code = G().MacButtonCode[n];
            store.setValue(kSection, codeKey(n), code.text);
            storeOriginMark(store, kSection, codeOriginKey(n), code.origin);
        }
        // A failed commit throws out of the lambda, carrying the store's path.
        if (!store.commit()) throw RuntimeError(QStringLiteral("The buttons could not be stored in ") + store.path());
    });
}

void cmdDefLoad_Click() {
    // The stored set replaces the live one, so any change not yet stored is lost.
    if (askedYes(QStringLiteral("Load default settings?"))) macbuttonload();
}

MacButtonsTab placeMacButtons(QWidget* page) {
    MacButtonsTab tab;
    auto* row = new QHBoxLayout(page);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    for (std::size_t i = 0; i < kMacButtons; ++i) {
        auto* b = new QPushButton(G().MacButtonCaption[i].text, page);
        b->setObjectName(QStringLiteral("cmdMacButton_%1").arg(i));
        b->setAutoDefault(false);
        // Each lambda captures its own i by value, and the button as context object ends the
        // connection when the button goes.
        QObject::connect(b, &QPushButton::clicked, b, [i] {
            const WorkOriginScope persons(nullptr); // the person's click, whatever holds the program
            cmdMacButton_Click(i);
        });
        // The button owns the filter through its parent, so nothing deletes it separately.
        b->installEventFilter(new RightRelease(i, b));
        column->addWidget(b);
        tab.cmdMacButton[i] = b;
    }
    // The stretch keeps the buttons at the top, and the factor 1 gives the button column the row's
    // spare width.
    column->addStretch();
    row->addLayout(column, 1);

    auto* side = new QVBoxLayout;
    tab.lblConfigure = new QLabel(QStringLiteral("Right-Click to Configure Buttons"), page);
    tab.lblConfigure->setObjectName(QStringLiteral("lblConfigure"));
    tab.lblConfigure->setWordWrap(true);
    tab.cmdDefSet = new QPushButton(QStringLiteral("Set as Default"), page);
    tab.cmdDefSet->setObjectName(QStringLiteral("cmdDefSet"));
    tab.cmdDefLoad = new QPushButton(QStringLiteral("Load Default"), page);
    tab.cmdDefLoad->setObjectName(QStringLiteral("cmdDefLoad"));
    for (QPushButton* b : {tab.cmdDefSet, tab.cmdDefLoad}) b->setAutoDefault(false);
    QObject::connect(tab.cmdDefSet, &QPushButton::clicked, page, [] { cmdDefSet_Click(); });
    QObject::connect(tab.cmdDefLoad, &QPushButton::clicked, page, [] { cmdDefLoad_Click(); });
    side->addWidget(tab.lblConfigure);
    side->addWidget(tab.cmdDefSet);
    side->addWidget(tab.cmdDefLoad);
    side->addStretch();
    row->addLayout(side);
    return tab;
}

void connectUserItems() {
    // The items are looked up as "mnuMacButtonRun_0" to "mnuMacButtonRun_12"; each passes
    // UserMenu, so noteTrigger names the menu item rather than the tab.
    for (std::size_t i = 0; i < kMacButtons; ++i)
        onMenuItem(QStringLiteral("mnuMacButtonRun_%1").arg(i),
                   [i] { cmdMacButton_Click(i, MacButtonPlace::UserMenu); });
}
