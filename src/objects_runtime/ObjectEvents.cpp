#include "objects_runtime/ObjectEvents.h"
#include "shared/Steps.h"
#include "core/ErrorLog.h"
#include "core/Globals.h"
#include "core/ObjectTable.h"
#include "objects_runtime/ImagePointer.h"
#include "objects_runtime/ObjectControls.h"
#include "state/Session.h"
#include "state/QueueText.h"
#include "state/Settings.h"
#include "objects_runtime/ShownText.h"
#include "state/WorkOrigin.h"
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {
// A key that ends an entry runs the entry's steps each on its own.
void keyPressFailed() { ErrTrap(QStringLiteral("frmmain.TextObj_KeyPress")); }

EditorCalls g_defaultEditor;
EditorCalls* g_editor = &g_defaultEditor;

std::function<void(const QString&, const QString&)>& areaReadOut() {
    static std::function<void(const QString&, const QString&)> show;
    return show;
}

QString withoutPrefix(const QString& name) { return QString(name).remove(QStringLiteral("POBJ:")); }

// A box's text written back as its records' value: as the work that gave
// the box its text, while it still shows that text, else as the person's.
void writeBackValue(const QObject* box, const QString& shown, const QString& value) {
    const OriginRef origin = shownText(box, shown).origin;
    for (int i : recordsOf(box)) objectAt(i).Value.assign(::Value(value), origin);
}

int buttonCode(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
int shiftCode(Qt::KeyboardModifiers k) {
    return (k & Qt::ShiftModifier ? 1 : 0) | (k & Qt::ControlModifier ? 2 : 0) | (k & Qt::AltModifier ? 4 : 0);
}

double clampPercent(double v) { return v > 100 ? 100 : (v < 0 ? 0 : v); }

// The kinds of control the handler table knows, told apart by widget class.
enum class Kind { None, Button, Check, List, Drop, Text, SText, Label, HSlider, VSlider, Bar };

Kind kindOf(QObject* ctl) {
    if (qobject_cast<QPushButton*>(ctl)) return Kind::Button;
    if (qobject_cast<QCheckBox*>(ctl)) return Kind::Check;
    if (qobject_cast<QListWidget*>(ctl)) return Kind::List;
    if (qobject_cast<QComboBox*>(ctl)) return Kind::Drop;
    if (qobject_cast<QLineEdit*>(ctl)) return Kind::Text;
    if (qobject_cast<QPlainTextEdit*>(ctl) || qobject_cast<QTextEdit*>(ctl)) return Kind::SText;
    if (qobject_cast<QLabel*>(ctl)) return Kind::Label;
    if (auto* s = qobject_cast<QAbstractSlider*>(ctl))
        return s->orientation() == Qt::Horizontal ? Kind::HSlider : Kind::VSlider;
    if (qobject_cast<QProgressBar*>(ctl)) return Kind::Bar;
    return Kind::None;
}

// ---------------------------------------------------------------- handlers

void editorForEach(QObject* ctl, int Button, int Shift) {
    for (int i : recordsOf(ctl)) editorPath(i, Button, Shift);
}

void runEach(QObject* ctl, MeRule rule, bool names, bool erAnyCase = false) {
    for (int i : recordsOf(ctl)) runObjectCode(objectAt(i), rule, names, erAnyCase);
}

void dropLostFocus(QComboBox* drop) {
    Session& s = session();
    if (!s.objEdited) return;
    s.objEdited = false;
    for (int i : recordsOf(drop)) {
        ObjRec& r = objectAt(i);
        r.takeItem(drop->currentText());
        runObjectCode(r, MeRule::P, false);
        const QString wanted = r.Value.read().toText().toUpper();
        G().ListFilling = kTrue;
        bool found = false;
        for (int j = 0; j < drop->count() && !found; ++j) {
            drop->setCurrentIndex(j);
            found = drop->currentText().toUpper() == wanted;
        }
        if (!found) {
            // A new entry is kept in the list and shown chosen, so the box
            // itself has nothing left to choose when it loses the focus.
            drop->addItem(r.Value.read().toText());
            drop->setCurrentIndex(drop->count() - 1);
            drop->setEditText(r.Value.read().toText());
        }
        G().ListFilling = kFalse;
    }
}

void dropClick(QComboBox* drop) {
    if (G().ListFilling) return;
    for (int i : recordsOf(drop)) {
        ObjRec& r = objectAt(i);
        r.takeItem(drop->currentText());
        runObjectCode(r, MeRule::P, true);
    }
    session().objEdited = false;
}

void textLostFocus(QLineEdit* box) {
    Session& s = session();
    if (!s.objEdited) return;
    s.objEdited = false;
    const OriginRef origin = shownText(box, box->text()).origin;
    for (int i : recordsOf(box)) {
        ObjRec& r = objectAt(i);
        runObjectCode(r, MeRule::N, true);
        r.Value.assign(::Value(box->text()), origin);
    }
}

void textGotFocus(QLineEdit* box) { box->setSelection(0, int(box->text().size())); }

// A multi-line box's text, as its value keeps it.
void multiLineLeft(QObject* ctl) {
    if (auto* p = qobject_cast<QPlainTextEdit*>(ctl))
        writeBackValue(ctl, controlShownText(ctl), escapedLineEnds(p->toPlainText()));
    else if (auto* t = qobject_cast<QTextEdit*>(ctl))
        writeBackValue(ctl, t->toPlainText(), escapedLineEnds(t->toPlainText()));
}

// The mouse and key events of one control (and of the parts of it that take
// the pointer or the keys), as its kind's handlers want them.
class ControlEvents : public QObject {
public:
    ControlEvents(QObject* ctl, Kind kind) : QObject(ctl), ctl_(ctl), made_(ctl->metaObject()), kind_(kind) {}

    void watch(QObject* part) { part->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // While its destructor runs, a control is no longer the class it was
        // made as: the focus-out it then hears is no user's act.
        if (!ctl_ || ctl_->metaObject() != made_) return false;
        // The person's pointer and keys act for the person, also while a plot
        // file's work holds the event loop.
        const bool persons = event->type() == QEvent::MouseButtonPress ||
                             event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress;
        const WorkOriginScope acting(persons ? OriginRef() : workOrigin());
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            // A scrolled control takes the pointer on its viewport; what it
            // leaves unused comes up to the control itself, once more.
            if ((watched == ctl_) == !qobject_cast<QAbstractScrollArea*>(ctl_)) {
                // The editor opened here runs events of its own, which may
                // remove the object, this watcher with it: the event then
                // ends here, as nothing is left to take it.
                const QPointer<QObject> receiver = watched;
                mouse(static_cast<QMouseEvent*>(event), event->type() == QEvent::MouseButtonPress);
                if (!receiver) return true;
            }
            break;
        }
        case QEvent::KeyPress:
            return key(static_cast<QKeyEvent*>(event));
        case QEvent::FocusIn:
            if (kind_ == Kind::Text) textGotFocus(static_cast<QLineEdit*>(ctl_.data()));
            break;
        case QEvent::FocusOut:
            // A drop-down's own list or a box's menu opens over the box; the
            // user has not left it, and what is typed so far is no entry yet.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !focusStaysInside()) focusOut();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void mouse(QMouseEvent* e, bool down) {
        const int Button = buttonCode(e->button()), Shift = shiftCode(e->modifiers());
        switch (kind_) {
        case Kind::Text:
        case Kind::SText:
            if (down) editorForEach(ctl_, Button, Shift);
            break;
        case Kind::Label:
            if (down) break;
            // A label's click is a left release over it.
            if (Button == 1 && static_cast<QWidget*>(ctl_.data())->rect().contains(e->position().toPoint()))
                runEach(ctl_, MeRule::N, true);
            G().ListFilling = kTrue;
            editorForEach(ctl_, Button, Shift);
            G().ListFilling = kFalse;
            break;
        case Kind::Drop:
        case Kind::None:
            break;
        default:
            // Every other kind opens the editor on the release; a progress
            // bar leaves the queue alone, whichever way it lies.
            if (!down) editorForEach(ctl_, Button, Shift);
            break;
        }
    }

    bool key(QKeyEvent* e) {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // A button with the focus answers Return itself, as the default
        // button does only where no other button has the focus.
        if (kind_ == Kind::Button && enter) {
            static_cast<QPushButton*>(ctl_.data())->click();
            return true;
        }
        if (kind_ == Kind::Drop) {
            // Only a key that types counts as typing: Tab to the next control
            // or a Shift, Ctrl or arrow key alone leaves the box as it was.
            const bool types = !e->text().isEmpty() && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab;
            if (types) session().objEdited = true;
            if (!enter) return false;
            tryStep([&] { dropLostFocus(static_cast<QComboBox*>(ctl_.data())); }, keyPressFailed);
            return true;
        }
        if (kind_ == Kind::Text && enter) {
            auto* box = static_cast<QLineEdit*>(ctl_.data());
            session().objEdited = true;
            tryStep([&] { textLostFocus(box); }, keyPressFailed);
            tryStep([&] { textGotFocus(box); }, keyPressFailed);
            return true;
        }
        return false;
    }

    // The focus went to a part of the control itself, such as its list.
    bool focusStaysInside() const {
        for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w == ctl_) return true;
        return false;
    }

    void focusOut() {
        switch (kind_) {
        case Kind::Drop:
            dropLostFocus(static_cast<QComboBox*>(ctl_.data()));
            break;
        case Kind::Text:
            textLostFocus(static_cast<QLineEdit*>(ctl_.data()));
            break;
        case Kind::SText:
            multiLineLeft(ctl_);
            break;
        default:
            break;
        }
    }

    QPointer<QObject> ctl_;
    const QMetaObject* made_;
    Kind kind_;
};

void connectSignals(QObject* ctl, Kind kind) {
    switch (kind) {
    case Kind::Button:
        // Only the person clicks a button, whatever holds the program.
        QObject::connect(static_cast<QPushButton*>(ctl), &QPushButton::clicked, ctl, [ctl] {
            const WorkOriginScope persons(nullptr);
            runEach(ctl, MeRule::N, true);
        });
        break;
    case Kind::Check:
        // stateChanged also follows a value set by an instruction.
        QObject::connect(static_cast<QCheckBox*>(ctl), &QCheckBox::stateChanged, ctl, [ctl](int state) {
            const int value = state == Qt::Checked ? 1 : (state == Qt::PartiallyChecked ? 2 : 0);
            for (int i : recordsOf(ctl)) {
                ObjRec& r = objectAt(i);
                r.Value = value;
                runObjectCode(r, MeRule::P, false);
            }
        });
        break;
    case Kind::List: {
        auto* list = static_cast<QListWidget*>(ctl);
        QObject::connect(list, &QListWidget::itemSelectionChanged, ctl,
                         [ctl] {
                             for (int i : recordsOf(ctl)) objectAt(i).takeItem(controlText(ctl));
                         });
        QObject::connect(list, &QListWidget::itemDoubleClicked, ctl, [ctl] {
            const WorkOriginScope persons(nullptr); // only the person double-clicks
            runEach(ctl, MeRule::N, true);
        });
        break;
    }
    case Kind::Drop: {
        auto* drop = static_cast<QComboBox*>(ctl);
        // The box takes typed text into its list only through its handler,
        // and completes nothing by itself.
        drop->setInsertPolicy(QComboBox::NoInsert);
        drop->setCompleter(nullptr);
        // The first item added becomes the current one on its own, and
        // removing the current one moves the choice: no choice anybody made.
        auto inserting = std::make_shared<bool>(false);
        QAbstractItemModel* items = drop->model();
        for (auto about : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved})
            QObject::connect(items, about, ctl, [inserting] { *inserting = true; });
        for (auto done : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            QObject::connect(items, done, ctl, [inserting] { *inserting = false; });
        QObject::connect(drop, &QComboBox::currentIndexChanged, ctl, [drop, inserting](int index) {
            if (*inserting || index < 0) return;
            dropClick(drop);
        });
        break;
    }
    case Kind::Text:
        QObject::connect(static_cast<QLineEdit*>(ctl), &QLineEdit::textChanged, ctl,
                         [] { session().objEdited = true; });
        break;
    case Kind::HSlider:
        QObject::connect(static_cast<QAbstractSlider*>(ctl), &QAbstractSlider::valueChanged, ctl, [ctl](int v) {
            for (int i : recordsOf(ctl)) {
                ObjRec& r = objectAt(i);
                nameCurrentObject(r);
                r.Value = v;
                runObjectCode(r, MeRule::N, false);
            }
        });
        break;
    case Kind::VSlider:
        QObject::connect(static_cast<QAbstractSlider*>(ctl), &QAbstractSlider::valueChanged, ctl, [ctl](int v) {
            for (int i : recordsOf(ctl)) {
                ObjRec& r = objectAt(i);
                runObjectCode(r, MeRule::N, true, true);
                r.Value = v;
            }
        });
        break;
    default:
        break;
    }
}

} // namespace

std::vector<int> recordsOf(const QObject* ctl) {
    std::vector<int> found;
    if (!ctl) return found;
    const ObjectTableState& t = objectTable();
    for (int i = 1; i <= t.ObjCount && i <= kMaxObjects; ++i)
        if (t.ObjTable[std::size_t(i)].Ctl.data() == ctl) found.push_back(i);
    return found;
}

KeptText withMeAs(KeptText text, const OriginText& name, Qt::CaseSensitivity cs) {
    if (!text.text.contains(QStringLiteral("(ME)"), cs)) return text;
    text.text.replace(QStringLiteral("(ME)"), name.text, cs);
    text.origin = weakerOrigin(text.origin, name.origin);
    return text;
}

KeptText objectCodeText(const ObjRec& r, MeRule rule, bool erAnyCase) {
    QString text = r.Code.text;
    text.replace(QStringLiteral("(ER)"), QStringLiteral("\r"), erAnyCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (rule == MeRule::N) return withMeAs({text, r.Code.origin}, session().CurObjName.text(), Qt::CaseInsensitive);
    return withMeAs({text, r.Code.origin}, r.Name.text(), Qt::CaseSensitive);
}

void nameCurrentObject(const ObjRec& r) {
    const Tagged<QString>::Read name = r.Name.withOrigin();
    session().CurObjName.assign(withoutPrefix(name.value), name.origin);
}

void noteObjectTrigger(const ObjRec& r, SetOff by) {
    const OriginRef& origin = r.Code.origin;
    if (!origin || origin == workOrigin()) return;
    const auto* button = qobject_cast<const QAbstractButton*>(r.Ctl.data());
    const bool captioned = button && !button->text().isEmpty();
    const QString name = captioned ? button->text() : withoutPrefix(r.Name.withOrigin().value);
    const QString what = captioned ? QStringLiteral("the button") : QStringLiteral("the object");
    if (by == SetOff::Event) noteTrigger(origin, what, name);
    else if (!workOrigin())
        noteTrigger(origin, QStringLiteral("a line from the controller or a macro that ran ") + what, name);
    else
        noteTrigger(origin, QStringLiteral("a line of another plot file's work that ran ") + what, name);
}

void runObjectCode(const ObjRec& r, MeRule rule, bool names, bool erAnyCase) {
    if (names) nameCurrentObject(r);
    noteObjectTrigger(r);
    const KeptText code = objectCodeText(r, rule, erAnyCase);
    session().addRaw(code.text, kFalse, code.origin);
}

EditorCalls& editorCalls() { return *g_editor; }

void setEditorCalls(EditorCalls* calls) { g_editor = calls ? calls : &g_defaultEditor; }

void editorPath(int i, int Button, int Shift) {
    if (Button != 2 || Shift != 1) return;
    objectTable().ObjIndex = i;
    if (G().UILock != kFalse) return;
    EditorCalls& e = editorCalls();
    e.Show();
    e.Load_object(0);
    e.showNormal();
}

void runControlCode(int Index) {
    const ObjRec& r = objectAt(Index); // throws outside 0 to 512
    noteObjectTrigger(r);
    const KeptText code = objectCodeText(r, MeRule::P);
    session().addRaw(code.text, kFalse, code.origin);
}

void Load_Obj_Edit(const ::Value& ControlNum) {
    const std::int64_t n = ControlNum.toWhole();
    if (n < 0 || n > kMaxObjects) throw RuntimeError(QStringLiteral("Subscript out of range"));
    objectTable().ObjIndex = int(n);
    EditorCalls& e = editorCalls();
    e.Show();
    e.Load_object(0);
    e.showNormal();
}

void watchObjectEvents(QObject* ctl) {
    if (!ctl || ctl->property("ObjectEventsWatched").toBool()) return;
    const Kind kind = kindOf(ctl);
    if (kind == Kind::None) return;
    ctl->setProperty("ObjectEventsWatched", true);
    // What the control leaves unused is no click on the area behind it.
    if (auto* w = qobject_cast<QWidget*>(ctl)) w->setAttribute(Qt::WA_NoMousePropagation);
    connectSignals(ctl, kind);
    auto* events = new ControlEvents(ctl, kind);
    events->watch(ctl);
    // The parts that take the pointer and the keys in the control's place.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(ctl)) events->watch(area->viewport());
    if (auto* drop = qobject_cast<QComboBox*>(ctl); drop && drop->lineEdit()) events->watch(drop->lineEdit());
}

// ---------------------------------------------------------------- background

void setObjectAreaReadOut(std::function<void(const QString&, const QString&)> show) {
    areaReadOut() = std::move(show);
}

void PicBack_MouseMove(int Button, int, double X, double Y) {
    if (areaReadOut()) areaReadOut()(formatNumber(X, QStringLiteral("0.0")), formatNumber(100 - Y, QStringLiteral("0.0")));
    if (Button == 1) {
        session().backClickX = clampPercent(X);
        session().backClickY = 100 - clampPercent(Y);
    }
    QTimer& hover = hoverTimer();
    hover.setInterval(10);
    hover.start();
}

void PicBack_MouseUp(int Button, int Shift, double X, double Y) {
    if (Button == 2 && Shift == 1) {
        if (G().UILock == kFalse) {
            editorCalls().Show();
            editorCalls().showNormal();
        }
        return;
    }
    if (Button == 2 && Shift == 0) return;
    session().backClickX = clampPercent(X);
    session().backClickY = 100 - clampPercent(Y);
    QString text = G().oBackCode.text;
    text.replace(QStringLiteral("(ER)"), QStringLiteral("\r"));
    const KeptText code = withMeAs({text, G().oBackCode.origin}, session().CurObjName.text(), Qt::CaseInsensitive);
    noteTrigger(code.origin, u"a click on the object area");
    session().addRaw(code.text, kFalse, code.origin);
}

QTimer& hoverTimer() {
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        QObject::connect(timer, &QTimer::timeout, timer, [] {
            // Once per pause of the pointer: the next move arms it again.
            timer->stop();
            Timer6_Timer();
        });
    }
    return *timer;
}

// ---------------------------------------------------------------- pages and timers

void PicData_DblClick() {
    if (settings().mnuMacClick()) session().addRaw(QStringLiteral("!MACR .DblCLICK"), kFalse);
    const KeptText& code = G().oDblClickCode;
    if (code.isEmpty()) return;
    noteTrigger(code.origin, u"a double click on the plot");
    session().addRaw(QString(code.text).replace(QStringLiteral("(ER)"), QStringLiteral("\r"), Qt::CaseInsensitive), kFalse,
                     code.origin);
}

void PTimer_Timer(int Index) {
    const KeptText& code = G().PTimerTag.at(std::size_t(Index));
    // Named as the object editor shows it, where the person can find it.
    noteTrigger(code.origin, Index == 0 ? u"Timer0 of the object area (oTimers in the object editor)"
                                        : u"Timer1 of the object area (oTimers in the object editor)");
    session().addRaw(lineEndsFromStored(code.text), kFalse, code.origin);
}

void connectObjectTimers() {
    for (int i = 0; i < 2; ++i) {
        QTimer& t = PTimer(i);
        if (t.property("ObjectTimerConnected").toBool()) continue;
        t.setProperty("ObjectTimerConnected", true);
        QObject::connect(&t, &QTimer::timeout, &t, [i] { PTimer_Timer(i); });
    }
}
