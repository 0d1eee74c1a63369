#include "objects_runtime/ImagePointer.h"
#include "core/MediaFiles.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectEvents.h"
#include "shared/Value.h"
#include "state/Session.h"
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <cmath>
#include <optional>

namespace {

constexpr const char* kHover = "imgHover";

bool readInto(QLabel* label, const QString& path) {
    QImage picture;
    if (!readPicture(path, picture)) return false;
    label->setPixmap(QPixmap::fromImage(picture));
    return true;
}

// Shows picture name on the record's control: "unknown.jpg" first, so that
// it stays when the name cannot be read. false when the name could not be
// shown. A caller that goes on past that (goOn) has CurImage name it all
// the same, and an empty name leaves no picture; for the others an empty
// name is one that cannot be read, and "unknown.jpg" stays.
bool showPicture(ObjRec& r, const QString& name, bool goOn) {
    auto* label = qobject_cast<QLabel*>(r.Ctl.data());
    if (!label) return false;
    readInto(label, mediaFolder() + QStringLiteral("unknown.jpg"));
    const QString path = name.isEmpty() ? QString() : mediaPath(name);
    const bool shown = readInto(label, path);
    if (shown || goOn) r.CurImage = path.isEmpty() ? name : path;
    if (name.isEmpty() && goOn) label->clear();
    return shown;
}

// The button's state: 1 when the value reads as 1; anything else, a text
// that is no number included, is 0.
int buttonState(const Value& v) { return v.isNumeric() && v.toNumber() == 1 ? 1 : 0; }

QString statePicture(const ObjRec& r) { return buttonState(r.Value.read()) == 1 ? r.Extra : r.ImagePath; }

struct Position {
    float Lim1, Lim2, Lim3, Lim4;
};

// The pointer's place as percent of the area (from its left and bottom) and
// of the control; none when a size is zero.
std::optional<Position> positionOf(QObject* ctl, double X, double Y) {
    QWidget* w = controlWidget(ctl);
    QWidget* area = w ? w->parentWidget() : nullptr;
    if (!area || area->width() <= 0 || area->height() <= 0) return std::nullopt;
    const double W = area->width(), H = area->height(), S = 100;
    const double L = 100 * w->x() / W, T = 100 * w->y() / H;
    const double Wc = 100 * w->width() / W, Hc = 100 * w->height() / H;
    if (Wc <= 0 || Hc <= 0) return std::nullopt;
    const double x = 100 * X / W, y = 100 * Y / H;
    const auto whole = [](double v) { return float(roundHalfEven(v)); };
    return Position{whole(L + x), whole(S - (y + T)), whole(100 * x / Wc), whole(S - 100 * y / Hc)};
}

void store(ObjRec& r, const Position& p, bool clamp) {
    r.Lim1 = p.Lim1;
    r.Lim2 = p.Lim2;
    r.Lim3 = clamp ? std::clamp(p.Lim3, 0.f, 100.f) : p.Lim3;
    r.Lim4 = clamp ? std::clamp(p.Lim4, 0.f, 100.f) : p.Lim4;
}

class ImageEvents : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
        const auto* e = static_cast<QMouseEvent*>(event);
        const int Button = buttonCode(type == QEvent::MouseMove ? e->buttons() : Qt::MouseButtons(e->button()));
        const Qt::KeyboardModifiers m = e->modifiers();
        const int Shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
        const QPointF at = e->position();
        const bool button = isButton(object);
        // The editor a Shift+right-click opens runs events of its own, which
        // may remove the object: the event then ends with its control.
        const QPointer<QObject> receiver = object;
        if (type == QEvent::MouseMove) {
            if (button) ImgButObj_MouseMove(object);
            else ImgObj_MouseMove(object, Button, Shift, at.x(), at.y());
        } else if (button) {
            ImgButObj_MouseUp(object, Button, Shift, at.x(), at.y());
        } else {
            ImgObj_MouseUp(object, Button, Shift, at.x(), at.y());
        }
        return !receiver;
    }

private:
    static int buttonCode(Qt::MouseButtons b) {
        return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    }
    static bool isButton(QObject* ctl) {
        for (int i : recordsOf(ctl))
            if (objectAt(i).OType.toUpper() == QLatin1String("POBJ:OIMGBUT")) return true;
        return false;
    }
};

} // namespace

void ImgObj_MouseMove(QObject* ctl, int Button, int, double X, double Y) {
    if (Button != 1) return;
    for (int i : recordsOf(ctl))
        if (const auto p = positionOf(ctl, X, Y)) store(objectAt(i), *p, true);
}

void ImgObj_MouseUp(QObject* ctl, int Button, int Shift, double X, double Y) {
    for (int i : recordsOf(ctl)) {
        ObjRec& r = objectAt(i);
        if (Button == 1) {
            nameCurrentObject(r);
            runControlCode(i);
            if (const auto p = positionOf(ctl, X, Y)) store(r, *p, false);
        } else {
            editorPath(i, Button, Shift);
        }
    }
}

void ImgButObj_MouseMove(QObject* ctl) {
    for (int i : recordsOf(ctl)) {
        if (imageHovered(ctl)) continue;
        ctl->setProperty(kHover, true);
        ObjRec& r = objectAt(i);
        // A picture that cannot be shown ends the handler; unknown.jpg stays.
        if (!showPicture(r, r.Extra, false)) return;
    }
}

void ImgButObj_MouseUp(QObject* ctl, int Button, int Shift, double X, double Y) {
    for (int i : recordsOf(ctl)) {
        ObjRec& r = objectAt(i);
        if (Button == 1) {
            // 0 becomes 1 and any other number 0; empty or no number at all counts as 0.
            const bool zero = !r.Value.read().isNumeric() || r.Value.read().toNumber() == 0;
            r.Value = Value(zero ? 1 : 0);
            // A picture that cannot be shown leaves the toggle, the place and the action text to happen.
            showPicture(r, statePicture(r), true);
            if (const auto p = positionOf(ctl, X, Y)) store(r, *p, false);
            runControlCode(i);
        } else {
            editorPath(i, Button, Shift);
        }
    }
}

void Timer6_Timer() {
    const ObjectTableState& t = objectTable();
    for (int i = 1; i <= t.ObjCount; ++i) {
        ObjRec& r = objectAt(i);
        if (r.OType.toUpper() != QLatin1String("POBJ:OIMGBUT") || !imageHovered(r.Ctl)) continue;
        r.Ctl->setProperty(kHover, false);
        // The first picture that cannot be shown ends the tick; later buttons wait for the next.
        if (!showPicture(r, statePicture(r), false)) return;
    }
}

bool imageHovered(QObject* ctl) { return ctl && ctl->property(kHover).toBool(); }

void watchImageControl(QObject* ctl) {
    static ImageEvents* events = new ImageEvents;
    if (!ctl) return;
    ctl->installEventFilter(events);
    if (auto* w = qobject_cast<QWidget*>(ctl)) w->setMouseTracking(true);
}
