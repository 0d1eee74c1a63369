#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ControlSizes.h"
#include "core/ErrorLog.h"
#include "objects_runtime/ObjectEvents.h" // the object events: every control answers
#include "objects_runtime/ImagePointer.h" // pictures answer the pointer
#include "shared/Units.h"
#include "objects_runtime/KindControls.h"
#include "platform/LineEnds.h"
#include "objects_runtime/ShownText.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextDocument>
#include <cmath>

namespace {

QPointer<QWidget>& area() {
    static QPointer<QWidget> a;
    return a;
}

// Return pressed where nothing takes it clicks the default button, as a
// window's default button answers the Enter key.
class ReturnClicksDefault : public QObject {
public:
    QPointer<QPushButton> button;
    QPointer<QWidget> watched;

    void watch(QWidget* window) {
        if (watched == window) return;
        if (watched) watched->removeEventFilter(this);
        watched = window;
        if (window) window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && object == watched) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && button && button->isVisible() &&
                button->isEnabled()) {
                button->click();
                return true;
            }
        }
        return QObject::eventFilter(object, event);
    }
};

ReturnClicksDefault& returnKey() {
    static ReturnClicksDefault r;
    return r;
}

QWidget* widget(QObject* ctl) {
    QWidget* w = controlWidget(ctl);
    if (!w) throw RuntimeError("Object required");
    return w;
}

QSize areaSize(QWidget* w) { return w->parentWidget() ? w->parentWidget()->size() : QSize(100, 100); }

int pixels(double percent, int extent) { return pixelsWithin(percent * extent / 100.0, -kFarPixels, kFarPixels); }

void resizeWidget(QWidget* w, int width, int height) { placeControlWidget(w, QRect(w->pos(), QSize(width, height))); }

void refuseNegative(double v) {
    if (v < 0 || !std::isfinite(v)) throw RuntimeError("Invalid property value");
}

// The side in pixels a size in percent of the area's extent gives.
int side(double percent, int extent) {
    refuseNegative(percent);
    if (percent * extent / 100.0 > kMaxSidePixels) throw SizeRefused();
    return pixels(percent, extent);
}

// A check box object answers a click anywhere in its rectangle, not only on
// its box and caption: the rest of the area it was given is no dead space.
class ObjectCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    // Only the controller greys a box: a click ticks a grey box and then
    // toggles between ticked and not.
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

void setColorRoles(QWidget* w, std::initializer_list<QPalette::ColorRole> roles, ColorValue colour) {
    QPalette p = w->palette();
    for (QPalette::ColorRole r : roles) p.setColor(r, toQColor(colour));
    w->setPalette(p);
}

} // namespace

void setObjectArea(QWidget* a) {
    area() = a;
    returnKey().watch(a ? a->window() : nullptr);
}

QWidget* objectArea() { return area(); }

QObject* loadControl(ControlKind kind) {
    QWidget* parent = area();
    if (!parent || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw RuntimeError("Object area not available");
    QWidget* w = nullptr;
    switch (kind) {
    case ControlKind::Button:
        w = new QPushButton(QStringLiteral("Command1"), parent);
        break;
    case ControlKind::CheckBox: {
        auto* box = new ObjectCheckBox(QStringLiteral("Check1"), parent);
        box->setProperty("BackColor", QVariant::fromValue(kButtonFaceColor));
        // It paints the button face it answers as its back colour, instead
        // of letting the object area's colour show through its caption.
        box->setAutoFillBackground(true);
        setColorRoles(box, {QPalette::Window}, kButtonFaceColor);
        setColorRoles(box, {QPalette::WindowText}, 0);
        w = box;
        break;
    }
    case ControlKind::List: {
        auto* list = new QListWidget(parent);
        // Items are single lines of one font: with the same height for each,
        // selecting the last of thousands does not measure every one again.
        list->setUniformItemSizes(true);
        w = list;
        break;
    }
    case ControlKind::DropDown: {
        auto* drop = new QComboBox(parent);
        drop->setEditable(true);
        drop->lineEdit()->setText(QStringLiteral("dropObj"));
        drop->setProperty("BackColor", QVariant::fromValue(ColorValue(0)));
        setColorRoles(drop, {QPalette::Base, QPalette::Button, QPalette::Window}, 0);
        setColorRoles(drop, {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}, 0x00FFFF);
        w = drop;
        break;
    }
    // Text, slider, bar and picture kinds (KindControls.cpp).
    case ControlKind::TextBox: case ControlKind::StaticText: case ControlKind::Label:
    case ControlKind::VSlider: case ControlKind::HSlider: case ControlKind::HBar:
    case ControlKind::VBar: case ControlKind::Image: case ControlKind::ImageButton:
        w = loadKindControl(kind, parent);
        break;
    }
    w->hide();
    w->setProperty("DragMode", 0);
    // Pictures have pointer handlers of their own; a label's click would run
    // their action text a second time.
    if (kind == ControlKind::Image || kind == ControlKind::ImageButton) watchImageControl(w);
    else watchObjectEvents(w);
    return w;
}

void unloadControl(QObject* ctl) {
    if (!ctl) return;
    if (returnKey().button == ctl) returnKey().button = nullptr;
    QWidget* view = controlWidget(ctl);
    // A drawing page goes with the view that shows it.
    if (view && view != ctl) delete view;
    else delete ctl;
}

void setControlView(QObject* ctl, QWidget* view) {
    if (!ctl) return;
    ctl->setProperty("ControlView", QVariant::fromValue(QPointer<QWidget>(view)));
    if (view) {
        view->hide();
        view->setProperty("DragMode", 0);
    }
}

void placeControlWidget(QWidget* w, const QRect& place) {
    // A widget not shown (or on an area not shown) hears of a new size only
    // when it shows; a drawing page shown by it must have its size at once,
    // so that what is drawn on it now fills it, and the event goes out now.
    const QSize old = w->size();
    w->setGeometry(place);
    if (!w->isVisible() && w->size() != old) {
        QResizeEvent e(w->size(), old);
        QCoreApplication::sendEvent(w, &e);
    }
}

QWidget* controlWidget(QObject* ctl) {
    if (!ctl) return nullptr;
    if (auto* w = qobject_cast<QWidget*>(ctl)) return w;
    return ctl->property("ControlView").value<QPointer<QWidget>>().data();
}

void setControlTop(QObject* ctl, double top) {
    QWidget* w = widget(ctl);
    w->move(w->x(), pixels(top, areaSize(w).height()));
}

void setControlLeft(QObject* ctl, double left) {
    QWidget* w = widget(ctl);
    w->move(pixels(left, areaSize(w).width()), w->y());
}

void setControlWidth(QObject* ctl, double width) {
    QWidget* w = widget(ctl);
    resizeWidget(w, side(width, areaSize(w).width()), w->height());
}

void checkControlSize(QObject* ctl, double width, double height) {
    QWidget* w = widget(ctl);
    side(width, areaSize(w).width());
    side(height, areaSize(w).height());
}

void setControlHeight(QObject* ctl, double height) {
    QWidget* w = widget(ctl);
    resizeWidget(w, w->width(), side(height, areaSize(w).height()));
}

void setControlCaption(QObject* ctl, const QString& caption) {
    QWidget* w = widget(ctl);
    w->setProperty("Caption", caption);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(plainCaption(caption));
    else throw RuntimeError("Object doesn't support this property or method");
    noteShown(w, caption, workOrigin());
}

void bringToFront(QObject* ctl) { widget(ctl)->raise(); }

void setControlTip(QObject* ctl, const QString& tip) {
    // The tip shows as rich text, which folds runs of blanks: the text as
    // given is kept beside it for reading back.
    widget(ctl)->setProperty("ToolTipText", tip);
    widget(ctl)->setToolTip(tip.isEmpty() ? QString() : Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal));
}

void setControlVisible(QObject* ctl, bool visible) { widget(ctl)->setVisible(visible); }

bool controlVisible(QObject* ctl) { return !widget(ctl)->isHidden(); }

void setControlEnabled(QObject* ctl, bool enabled) { widget(ctl)->setEnabled(enabled); }

void setControlChecked(QObject* ctl, int value) {
    auto* box = qobject_cast<QCheckBox*>(ctl);
    if (!box) throw RuntimeError("Object doesn't support this property or method");
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
}

int controlCheckValue(QObject* ctl) {
    auto* box = qobject_cast<QCheckBox*>(ctl);
    if (!box) throw RuntimeError("Object doesn't support this property or method");
    const Qt::CheckState state = box->checkState();
    return state == Qt::PartiallyChecked ? 2 : state == Qt::Checked ? 1 : 0;
}

ColorValue controlBackColor(QObject* ctl) {
    const QVariant v = widget(ctl)->property("BackColor");
    return v.isValid() ? v.value<ColorValue>() : kButtonFaceColor;
}

namespace {
// A value that is no colour would show as one colour and be saved as
// another; it is refused, as a font size the control cannot take is.
void refuseUndrawable(ColorValue colour) {
    if (!isDrawableColor(colour)) throw RuntimeError("Invalid property value");
}
} // namespace

void setControlBackColor(QObject* ctl, ColorValue colour) {
    refuseUndrawable(colour);
    QWidget* w = widget(ctl);
    w->setProperty("BackColor", QVariant::fromValue(colour));
    w->setAutoFillBackground(true);
    setColorRoles(w, {QPalette::Window, QPalette::Button, QPalette::Base}, colour);
}

void setControlTextColor(QObject* ctl, ColorValue colour) {
    refuseUndrawable(colour);
    setColorRoles(widget(ctl), {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}, colour);
}

void setControlFontSize(QObject* ctl, double size) {
    setControlFontPoints(ctl, scaledFontSize(pixelsToTwips(widget(ctl)->window()->width()), size));
}

void setControlFontPoints(QObject* ctl, double points) {
    QWidget* w = widget(ctl);
    if (!(points > 0) || points > 2160) throw RuntimeError("Invalid property value");
    QFont font = w->font();
    font.setPointSizeF(points);
    w->setFont(font);
}

void setControlFontFace(QObject* ctl, const QFont& sample) {
    QWidget* w = widget(ctl);
    QFont font = w->font();
    font.setFamily(sample.family());
    font.setBold(sample.bold());
    font.setItalic(sample.italic());
    w->setFont(font);
}

QFont controlFont(QObject* ctl) { return widget(ctl)->font(); }

void addControlItem(QObject* ctl, const QString& item) {
    if (auto* list = qobject_cast<QListWidget*>(ctl)) list->addItem(item);
    else if (auto* drop = qobject_cast<QComboBox*>(ctl)) drop->addItem(item);
    else throw RuntimeError("Object doesn't support this property or method");
}

int controlItemCount(QObject* ctl) {
    if (auto* list = qobject_cast<QListWidget*>(ctl)) return list->count();
    if (auto* drop = qobject_cast<QComboBox*>(ctl)) return drop->count();
    throw RuntimeError("Object doesn't support this property or method");
}

void selectControlItem(QObject* ctl, int index) {
    if (auto* list = qobject_cast<QListWidget*>(ctl)) list->setCurrentRow(index);
    else if (auto* drop = qobject_cast<QComboBox*>(ctl)) drop->setCurrentIndex(index);
    else throw RuntimeError("Object doesn't support this property or method");
}

QString controlText(QObject* ctl) {
    if (auto* list = qobject_cast<QListWidget*>(ctl)) {
        const QList<QListWidgetItem*> chosen = list->selectedItems();
        return chosen.isEmpty() ? QString() : chosen.first()->text();
    }
    if (auto* drop = qobject_cast<QComboBox*>(ctl)) return drop->currentText();
    throw RuntimeError("Object doesn't support this property or method");
}

void setControlDragMode(QObject* ctl, int mode) { widget(ctl)->setProperty("DragMode", mode); }

int controlDragMode(QObject* ctl) { return widget(ctl)->property("DragMode").toInt(); }

void setDefaultButton(QObject* ctl) {
    auto* button = qobject_cast<QPushButton*>(ctl);
    if (!button) throw RuntimeError("Object doesn't support this property or method");
    returnKey().button = button;
    returnKey().watch(area() ? area()->window() : button->window());
}

QObject* defaultButton() { return returnKey().button; }

// --- focus and object values

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
[[noreturn]] void unsupported() { throw RuntimeError("Object doesn't support this property or method"); }
} // namespace

void setControlFocus(QObject* ctl) {
    QWidget* w = widget(ctl);
    if (!w->isVisible() || !w->isEnabled()) throw RuntimeError("Invalid procedure call or argument");
    w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- object values and list contents

namespace {

[[noreturn]] void invalidValue() { throw RuntimeError("Invalid property value"); }

} // namespace

int controlSelectedIndex(QObject* ctl) {
    if (auto* list = qobject_cast<QListWidget*>(ctl)) {
        const QList<QListWidgetItem*> chosen = list->selectedItems();
        return chosen.isEmpty() ? -1 : list->row(chosen.first());
    }
    if (auto* drop = qobject_cast<QComboBox*>(ctl)) return drop->currentIndex();
    unsupported();
}

void setControlSelectedIndex(QObject* ctl, int index) {
    const int count = controlItemCount(ctl);
    if (index < -1 || index >= count) invalidValue();
    if (auto* list = qobject_cast<QListWidget*>(ctl)) {
        list->setCurrentRow(index);
        if (index < 0) list->clearSelection();
    } else if (auto* drop = qobject_cast<QComboBox*>(ctl)) {
        drop->setCurrentIndex(index);
    }
}

void selectControlText(QObject* ctl, const QString& text) {
    if (auto* list = qobject_cast<QListWidget*>(ctl)) {
        int found = -1;
        for (int i = 0; i < list->count() && found < 0; ++i)
            if (list->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) found = i;
        setControlSelectedIndex(ctl, found);
    } else if (auto* drop = qobject_cast<QComboBox*>(ctl)) {
        // A drop-down tells its items apart by their letter case, so the
        // item chosen is the one the value names exactly.
        const int found = drop->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        drop->setCurrentIndex(found);
        if (found < 0) drop->setEditText(text);
    } else {
        unsupported();
    }
}

QString controlItemText(QObject* ctl, int index) {
    if (index < 0 || index >= controlItemCount(ctl)) invalidValue();
    if (auto* list = qobject_cast<QListWidget*>(ctl)) return list->item(index)->text();
    return qobject_cast<QComboBox*>(ctl)->itemText(index);
}

void insertControlItem(QObject* ctl, int index, const QString& item) {
    if (index < 0 || index > controlItemCount(ctl)) invalidValue();
    if (auto* list = qobject_cast<QListWidget*>(ctl)) list->insertItem(index, item);
    else qobject_cast<QComboBox*>(ctl)->insertItem(index, item);
}

void removeControlItem(QObject* ctl, int index) {
    if (index < 0 || index >= controlItemCount(ctl)) invalidValue();
    if (auto* list = qobject_cast<QListWidget*>(ctl)) delete list->takeItem(index);
    else qobject_cast<QComboBox*>(ctl)->removeItem(index);
}

void clearControlItems(QObject* ctl) {
    if (auto* list = qobject_cast<QListWidget*>(ctl)) list->clear();
    else if (auto* drop = qobject_cast<QComboBox*>(ctl)) drop->clear();
    else unsupported();
}

void appendControlText(QObject* ctl, const QString& text) {
    auto toEnd = [](auto* edit) {
        QTextCursor c = edit->textCursor();
        c.movePosition(QTextCursor::End);
        edit->setTextCursor(c);
    };
    // The whole text is the earlier text's as much as the running work's.
    auto noteAppended = [ctl](const OriginRef& before) {
        noteShown(ctl, controlShownText(ctl), weakerOrigin(before, workOrigin()));
    };
    if (auto* edit = qobject_cast<QPlainTextEdit*>(ctl)) {
        const OriginRef before = shownControlText(ctl).origin;
        toEnd(edit);
        // Line ends travel as CR LF; the widgets keep a line feed.
        edit->insertPlainText(shownLineEnds(text));
        toEnd(edit);
        noteAppended(before);
    } else if (auto* edit = qobject_cast<QTextEdit*>(ctl)) {
        toEnd(edit);
        edit->insertPlainText(shownLineEnds(text));
        toEnd(edit);
    } else if (auto* edit = qobject_cast<QLineEdit*>(ctl)) {
        const OriginRef before = shownControlText(ctl).origin;
        edit->setText(edit->text() + text);
        edit->end(false);
        noteAppended(before);
    } else {
        unsupported();
    }
}

ColorValue controlTextColor(QObject* ctl) {
    QWidget* w = widget(ctl);
    QPalette::ColorRole role = QPalette::WindowText;
    if (qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w)) role = QPalette::ButtonText;
    else if (qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
        role = QPalette::Text;
    return fromQColor(w->palette().color(role));
}

QString plainCaption(const QString& text) { return QString(text).replace(u'&', QStringLiteral("&&")); }
