// Keys typed into another program through the X server's test extension,
// on the display that DISPLAY names (an X11 session, or XWayland). Native
// Wayland windows carry no process id on this display and are never found.
// Qt's headers come before Xlib's, whose macros (None, Bool, Status) would
// clash with Qt's names.
#include "platform/KeySender.h"
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <deque>
#include <memory>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// An X error (a window that went away between finding and raising it) is
// counted while a connection of ours is open instead of ending the program,
// which is what Xlib's own handler would do.
int g_errors = 0;
int countError(Display*, XErrorEvent*) {
    ++g_errors;
    return 0;
}

class Connection {
public:
    Connection() : previous_(XSetErrorHandler(countError)), display_(XOpenDisplay(nullptr)) { g_errors = 0; }
    ~Connection() {
        if (display_) XCloseDisplay(display_);
        XSetErrorHandler(previous_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* get() const { return display_; }
    // Waits until the server has worked off every request; false when one
    // failed since the last time.
    bool sync() const {
        XSync(display_, False);
        const bool ok = g_errors == 0;
        g_errors = 0;
        return ok;
    }

private:
    XErrorHandler previous_;
    Display* display_;
};

long cardinal(Display* d, Window w, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(d, w, property, 0, 1, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1 && format == 32)
        value = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return value;
}

bool viewable(Display* d, Window w) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(d, w, &attributes) && attributes.map_state == IsViewable;
}

// The shown top-level window of the process, nearest the root; else one
// its window manager keeps iconified. Hidden helper windows are no match.
Window findWindow(Display* d, qint64 pid) {
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    const Atom stateAtom = XInternAtom(d, "WM_STATE", False);
    std::deque<Window> pending{DefaultRootWindow(d)};
    Window iconic = 0;
    while (!pending.empty()) {
        const Window w = pending.front();
        pending.pop_front();
        if (cardinal(d, w, pidAtom) == pid) {
            if (viewable(d, w)) return w;
            if (!iconic && cardinal(d, w, stateAtom) == IconicState) iconic = w;
            continue;
        }
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &count)) continue;
        pending.insert(pending.end(), children, children + count);
        if (children) XFree(children);
    }
    return iconic;
}

// Where a keysym sits on the keyboard: its key, and whether Shift is needed.
struct Place {
    KeyCode code = 0;
    bool shifted = false;
};

class Keyboard {
public:
    explicit Keyboard(Display* d) {
        XDisplayKeycodes(d, &min_, &max_);
        syms_ = XGetKeyboardMapping(d, KeyCode(min_), max_ - min_ + 1, &perCode_);
    }
    ~Keyboard() {
        if (syms_) XFree(syms_);
    }
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Plain keys are preferred to shifted ones; 0 as code when the keysym
    // is on no key of the first group.
    Place find(KeySym sym) const {
        if (!syms_ || sym == NoSymbol) return {};
        for (int level = 0; level < std::min(perCode_, 2); ++level)
            for (int code = min_; code <= max_; ++code)
                if (syms_[(code - min_) * perCode_ + level] == sym) return {KeyCode(code), level == 1};
        return {};
    }

private:
    int min_ = 0, max_ = 0, perCode_ = 0;
    KeySym* syms_ = nullptr;
};

KeySym characterSym(char32_t c) {
    if (c == U'\r' || c == U'\n') return XK_Return;
    if (c == U'\t') return XK_Tab;
    if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0) || c > 0x10ffff) return NoSymbol;
    // Latin-1 keysyms are the characters' own codes; the rest of Unicode
    // has keysyms of its own range.
    return c <= 0xff ? KeySym(c) : KeySym(0x01000000 | c);
}

KeySym namedSym(KeyName key) {
    switch (key) {
    case KeyName::Character: return NoSymbol;
    case KeyName::Enter: return XK_Return;
    case KeyName::Tab: return XK_Tab;
    case KeyName::Escape: return XK_Escape;
    case KeyName::Backspace: return XK_BackSpace;
    case KeyName::Delete: return XK_Delete;
    case KeyName::Insert: return XK_Insert;
    case KeyName::Home: return XK_Home;
    case KeyName::End: return XK_End;
    case KeyName::PageUp: return XK_Prior;
    case KeyName::PageDown: return XK_Next;
    case KeyName::Up: return XK_Up;
    case KeyName::Down: return XK_Down;
    case KeyName::Left: return XK_Left;
    case KeyName::Right: return XK_Right;
    case KeyName::Shift: return XK_Shift_L;
    case KeyName::Control: return XK_Control_L;
    case KeyName::Alt: return XK_Alt_L;
    default: return XK_F1 + (int(key) - int(KeyName::F1));
    }
}

class X11KeySender : public KeySender {
public:
    bool activate(qint64 pid) override {
        if (pid <= 0) return false;
        const Connection connection;
        Display* d = connection.get();
        if (!d) return false;
        const Window w = findWindow(d, pid);
        if (!w) return false;
        // Other windows may have gone while the tree was walked.
        connection.sync();
        // The window manager's way, which also de-iconifies and switches
        // desktops; source 2: asked for on the person's behalf.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        if (!viewable(d, w)) {
            XMapRaised(d, w);
            if (!connection.sync()) return false;
            QElapsedTimer waited;
            waited.start();
            while (!viewable(d, w) && waited.elapsed() < 2000) QThread::msleep(20);
            if (!viewable(d, w)) return false;
        }
        // And directly, for a desktop without a window manager or one that
        // ignores the message.
        XRaiseWindow(d, w);
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
        return connection.sync();
    }

    bool type(const KeySteps& steps) override {
        const Connection connection;
        Display* d = connection.get();
        int event = 0, error = 0, major = 0, minor = 0;
        if (!d || !XTestQueryExtension(d, &event, &error, &major, &minor)) return false;
        const Keyboard keyboard(d);
        // Every key is found first, so that a string is typed whole or not at all.
        const KeyCode shift = keyboard.find(XK_Shift_L).code;
        std::vector<Place> places;
        for (const KeyStep& step : steps) {
            const KeySym sym = step.key == KeyName::Character ? characterSym(step.character) : namedSym(step.key);
            const Place place = keyboard.find(sym);
            if (!place.code || (place.shifted && !shift)) return false;
            places.push_back(place);
        }
        int shiftsHeld = 0;
        for (size_t i = 0; i < steps.size(); ++i) {
            const KeyCode code = places[i].code;
            switch (steps[i].action) {
            case KeyStep::Action::Hold:
                XTestFakeKeyEvent(d, code, True, CurrentTime);
                if (steps[i].key == KeyName::Shift) ++shiftsHeld;
                break;
            case KeyStep::Action::Let:
                XTestFakeKeyEvent(d, code, False, CurrentTime);
                if (steps[i].key == KeyName::Shift) --shiftsHeld;
                break;
            case KeyStep::Action::Tap: {
                const bool addShift = places[i].shifted && shiftsHeld == 0;
                if (addShift) XTestFakeKeyEvent(d, shift, True, CurrentTime);
                XTestFakeKeyEvent(d, code, True, CurrentTime);
                XTestFakeKeyEvent(d, code, False, CurrentTime);
                if (addShift) XTestFakeKeyEvent(d, shift, False, CurrentTime);
                break;
            }
            }
        }
        return connection.sync();
    }
};

} // namespace

std::unique_ptr<KeySender> makeX11KeySender() { return std::make_unique<X11KeySender>(); }
