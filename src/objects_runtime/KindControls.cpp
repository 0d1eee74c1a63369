// Text boxes, static texts, labels, sliders, bars, images and image buttons.
#include "objects_runtime/KindControls.h"
#include "core/ErrorLog.h"
#include "objects_runtime/FocusFrame.h"
#include "objects_runtime/LevelBar.h"
#include "shared/Value.h"
#include "platform/LineEnds.h"
#include "objects_runtime/ShownText.h"
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <cmath>
#include <limits>

namespace {

// Shared by the accessors below, so every control of the wrong kind gets the same message.
[[noreturn]] void unsupported() { throw RuntimeError("Object doesn't support this property or method"); }

// Resolves the object to the widget that shows it: the control itself or the view set beside it.
// An object with neither is refused rather than dereferenced.
QWidget* widgetOf(QObject* ctl) {
    QWidget* w = controlWidget(ctl);
    if (!w) throw RuntimeError("Object required");
    return w;
}

// Alignment, back style and border style exist only on the label-based kinds (labels, images,
// image buttons), so any other control is refused here.
QLabel* label(QObject* ctl) {
    auto* l = qobject_cast<QLabel*>(ctl);
    if (!l) unsupported();
    return l;
}

// A slider number: whole, halves to even, within what the slider can hold.
int sliderNumber(double v) {
    // Non-finite values and magnitudes beyond int's range are refused before the cast, which could
    // not hold them. For example, 2.5 becomes 2 and 3.5 becomes 4.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<int>::max()) throw RuntimeError("Overflow");
    return int(roundHalfEven(v));
}

// Caption labels wrap and record a grey back colour with black text, while picture labels skip
// that. Both start transparent (BackStyle 0, no autofill), the same state setControlBackStyle
// gives for style 0.
QLabel* newLabel(QWidget* parent, bool caption) {
    auto* l = new QLabel(parent);
    // Plain text, so a caption that contains markup shows as typed.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (caption) {
        l->setWordWrap(true);
        l->setProperty("BackColor", QVariant::fromValue(ColorValue(0xC0C0C0)));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(p);
    }
    l->setProperty("BackStyle", 0);
    l->setAutoFillBackground(false);
    return l;
}

QSlider* newSlider(Qt::Orientation orientation, QWidget* parent) {
    auto* s = new QSlider(orientation, parent);
    // These starting range, tick and page values are what the minimum, maximum, tick frequency and
    // large change setters later replace.
    s->setRange(0, 100);
    s->setValue(0);
    s->setTickPosition(orientation == Qt::Horizontal ? QSlider::TicksBelow : QSlider::TicksRight);
    s->setTickInterval(10);
    s->setPageStep(10);
    // A drag changes the value once, where the user lets go: the action text
    // runs for the value chosen, not for every step on the way to it.
    s->setTracking(false);
    return s;
}

// Positions and sizes are given in percent of the area. For example, x 50 in an area 200 wide
// gives 25. A zero extent gives 0 instead of dividing by zero.
double percentOf(int pixels, int extent) { return extent > 0 ? pixels * 100.0 / extent : 0; }

// Without a parent, a 100 by 100 area is assumed, so pixel values come back unchanged as
// percentages.
QSize areaOf(QWidget* w) { return w->parentWidget() ? w->parentWidget()->size() : QSize(100, 100); }

} // namespace

// Builds only the widget; loadControl then hides it, sets its drag mode and routes its events. Any
// kind not listed is refused.
QWidget* loadKindControl(ControlKind kind, QWidget* parent) {
    switch (kind) {
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(parent);
        box->setFrame(false);
        // A text box has no length limit of its own: a long text given to it
        // is shown, and read back, whole.
        box->setMaxLength(std::numeric_limits<int>::max());
        box->setProperty("BackColor", QVariant::fromValue(kPalette[15]));
        return box;
    }
    case ControlKind::StaticText: {
        auto* box = new FocusFramed<QPlainTextEdit>(parent);
        box->setFrameShape(QFrame::NoFrame);
        // Tab goes on to the next control, as from every other box, rather
        // than keeping the keyboard in this one.
        box->setTabChangesFocus(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setProperty("BackColor", QVariant::fromValue(kPalette[15]));
        return box;
    }
    case ControlKind::Label: return newLabel(parent, true);
    case ControlKind::VSlider: return newSlider(Qt::Vertical, parent);
    case ControlKind::HSlider: return newSlider(Qt::Horizontal, parent);
    case ControlKind::HBar: return new LevelBar(Qt::Horizontal, parent);
    case ControlKind::VBar: return new LevelBar(Qt::Vertical, parent);
    // Images and image buttons are bare labels: no wrapping and no grey back.
    case ControlKind::Image:
    case ControlKind::ImageButton: return newLabel(parent, false);
    default: unsupported();
    }
}

namespace {
// Line edits and plain-text boxes take the text as it is. Anything else must be a label: its
// Caption property keeps the text as given, while the shown text has its line ends converted.
void putControlText(QObject* ctl, const QString& text) {
    if (auto* box = qobject_cast<QLineEdit*>(ctl)) return box->setText(text);
    if (auto* box = qobject_cast<QPlainTextEdit*>(ctl)) return box->setPlainText(text);
    QLabel* l = label(ctl);
    l->setProperty("Caption", text);
    // A lone CR breaks the line on the label as the caption means it to.
    l->setText(shownLineEnds(text));
}
} // namespace

// The text noted is the one read back from the control, not the one passed in, together with the
// origin of the running work.
void setControlText(QObject* ctl, const QString& text) {
    // A button's caption is noted where it is set.
    if (qobject_cast<QAbstractButton*>(ctl)) return setControlCaption(ctl, text);
    putControlText(ctl, text);
    noteShown(ctl, controlShownText(ctl), workOrigin());
}

// Sliders, bars, lists and drop-downs get an empty program-made text here, instead of the refusal
// controlShownText would throw through label().
OriginText shownControlText(QObject* ctl) {
    // A control that shows no text of its own holds none of anybody's.
    const bool text = qobject_cast<QLineEdit*>(ctl) || qobject_cast<QPlainTextEdit*>(ctl) ||
                      qobject_cast<QAbstractButton*>(ctl) || qobject_cast<QLabel*>(ctl);
    return text ? shownText(ctl, controlShownText(ctl)) : OriginText::programMade(QString());
}

QString controlShownText(QObject* ctl) {
    if (auto* box = qobject_cast<QLineEdit*>(ctl)) return box->text();
    // The plain-text box keeps line feeds, and they go back to CR LF on reading, so "a\nb" reads
    // as "a\r\nb".
    if (auto* box = qobject_cast<QPlainTextEdit*>(ctl)) return box->toPlainText().replace(u'\n', QLatin1String("\r\n"));
    // Buttons and labels read back the Caption property as it was set, not the widget's shown
    // text, which has had its ampersands or line ends changed.
    if (qobject_cast<QAbstractButton*>(ctl)) return ctl->property("Caption").toString();
    return label(ctl)->property("Caption").toString();
}

void setControlAlignment(QObject* ctl, int alignment) {
    // Index 0 is left, 1 right and 2 centre, always top-aligned. The range is checked before
    // indexing.
    static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    if (alignment < 0 || alignment > 2) throw RuntimeError("Invalid property value");
    label(ctl)->setAlignment(kAlign[alignment] | Qt::AlignTop);
}

void setControlBackStyle(QObject* ctl, int style) {
    if (style != 0 && style != 1) throw RuntimeError("Invalid property value");
    QLabel* l = label(ctl);
    // The number is stored as its own property because controlBackStyle reads it from there, not
    // from the autofill flag.
    l->setProperty("BackStyle", style);
    l->setAutoFillBackground(style == 1);
}

int controlBackStyle(QObject* ctl) { return label(ctl)->property("BackStyle").toInt(); }

void setControlBorderStyle(QObject* ctl, int style) {
    if (style != 0 && style != 1) throw RuntimeError("Invalid property value");
    QLabel* l = label(ctl);
    // Style 1 draws a plain one-pixel box. controlBorderStyle reads it back from the frame shape,
    // so any shape other than NoFrame counts as 1.
    l->setFrameStyle(style == 1 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    l->setLineWidth(1);
}

int controlBorderStyle(QObject* ctl) { return label(ctl)->frameShape() == QFrame::NoFrame ? 0 : 1; }

// Sliders report their int bounds as doubles and bars their float values; every other kind is
// refused.
double controlMinimum(QObject* ctl) {
    if (auto* s = qobject_cast<QSlider*>(ctl)) return s->minimum();
    if (auto* b = qobject_cast<LevelBar*>(ctl)) return b->Min();
    unsupported();
}

double controlMaximum(QObject* ctl) {
    if (auto* s = qobject_cast<QSlider*>(ctl)) return s->maximum();
    if (auto* b = qobject_cast<LevelBar*>(ctl)) return b->Max();
    unsupported();
}

double controlLevel(QObject* ctl) {
    if (auto* s = qobject_cast<QSlider*>(ctl)) return s->value();
    if (auto* b = qobject_cast<LevelBar*>(ctl)) return b->level();
    unsupported();
}

void setControlMinimum(QObject* ctl, double v) {
    // Slider bounds are rounded to whole numbers; bars keep the fraction.
    if (auto* s = qobject_cast<QSlider*>(ctl)) return s->setMinimum(sliderNumber(v));
    if (auto* b = qobject_cast<LevelBar*>(ctl)) return b->setMin(v);
    unsupported();
}

void setControlMaximum(QObject* ctl, double v) {
    if (auto* s = qobject_cast<QSlider*>(ctl)) return s->setMaximum(sliderNumber(v));
    if (auto* b = qobject_cast<LevelBar*>(ctl)) return b->setMax(v);
    unsupported();
}

void setControlLevel(QObject* ctl, double v) {
    if (auto* s = qobject_cast<QSlider*>(ctl)) {
        const int n = sliderNumber(v);
        // Unlike the bounds, a level outside the range is refused. With a range of 0 to 100, 100.5
        // rounds to 100 and is taken, while 100.6 rounds to 101 and is refused.
        if (n < s->minimum() || n > s->maximum()) throw RuntimeError("Invalid property value");
        return s->setValue(n);
    }
    if (auto* b = qobject_cast<LevelBar*>(ctl)) return b->setLevel(v);
    unsupported();
}

void setControlTickFrequency(QObject* ctl, double v) {
    auto* s = qobject_cast<QSlider*>(ctl);
    if (!s) unsupported();
    const int n = sliderNumber(v);
    // Zero passes; only a negative interval is refused.
    if (n < 0) throw RuntimeError("Invalid property value");
    s->setTickInterval(n);
}

int controlTickFrequency(QObject* ctl) {
    auto* s = qobject_cast<QSlider*>(ctl);
    if (!s) unsupported();
    return s->tickInterval();
}

void setControlLargeChange(QObject* ctl, double v) {
    auto* s = qobject_cast<QSlider*>(ctl);
    if (!s) unsupported();
    const int n = sliderNumber(v);
    // As with ticks, only a negative page step is refused.
    if (n < 0) throw RuntimeError("Invalid property value");
    s->setPageStep(n);
}

int controlLargeChange(QObject* ctl) {
    auto* s = qobject_cast<QSlider*>(ctl);
    if (!s) unsupported();
    return s->pageStep();
}

// Position and size are read from the widget found by widgetOf, so an object shown through a
// separate view reports that view's place in percent of its parent.
double controlTop(QObject* ctl) {
    QWidget* w = widgetOf(ctl);
    return percentOf(w->y(), areaOf(w).height());
}

double controlLeft(QObject* ctl) {
    QWidget* w = widgetOf(ctl);
    return percentOf(w->x(), areaOf(w).width());
}

double controlWidth(QObject* ctl) {
    QWidget* w = widgetOf(ctl);
    return percentOf(w->width(), areaOf(w).width());
}

double controlHeight(QObject* ctl) {
    QWidget* w = widgetOf(ctl);
    return percentOf(w->height(), areaOf(w).height());
}
