#pragma once
// Typing keys into another program's window, as a person at the keyboard
// would. Only an X11 display (or XWayland) lets one program do that; where
// the program is built without it, nothing can be activated. Tests install
// a RecordingKeySender.
#include "platform/KeyString.h"
#include <QList>
#include <QtGlobal>
#include <memory>

class KeySender {
public:
    virtual ~KeySender() = default;
    // Brings the top-level window of the process to the front and gives it
    // the input focus; false when there is no display or no such window.
    virtual bool activate(qint64 pid) = 0;
    // Types the steps into the window with the focus and returns once the
    // display has taken them; false, with nothing typed, when some key has
    // no place on the keyboard.
    virtual bool type(const KeySteps& steps) = 0;
};

// Whether this build can reach an X11 display at all.
bool keySendingBuilt();

class RecordingKeySender : public KeySender {
public:
    bool activate(qint64 pid) override {
        activated_.append(pid);
        return activates_;
    }
    bool type(const KeySteps& steps) override {
        typed_.append(steps);
        return types_;
    }

    void setResults(bool activates, bool types) {
        activates_ = activates;
        types_ = types;
    }
    const QList<qint64>& activated() const { return activated_; }
    const QList<KeySteps>& typed() const { return typed_; }

private:
    bool activates_ = true;
    bool types_ = true;
    QList<qint64> activated_;
    QList<KeySteps> typed_;
};

// The key sender in use; setKeySender(nullptr) restores the real one. The
// caller keeps ownership of what it installs.
KeySender& keySender();
void setKeySender(KeySender* s);
