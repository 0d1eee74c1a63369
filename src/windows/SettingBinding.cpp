/*
 * Binds each kind of control to a settings field in both directions. follow shows the field's
 * value at once and again on each Settings::changed that names the field. Each overload also
 * connects the control's change signal to field.set. Every show step changes the control only when
 * it differs from the field, so a field change that came from the control does not set the control
 * again.
 */
#include "windows/SettingBinding.h"
#include "commands/FormParts.h"
#include "windows/ColorBox.h"
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace {
// Field to control; the control is the connection's context, so the
// connection ends with the control.
template <typename Field, typename Show>
void follow(QObject* control, Field& field, Show show) {
    // The field is matched by its address, and the lambda keeps a reference to it, so the field
    // must outlive the control.
    QObject::connect(&settings(), &Settings::changed, control, [&field, show](const SettingBase* f) {
        if (f == &field) show(field());
    });
    show(field());
}
} // namespace

void bindSetting(QAction* item, BoolSetting& field) {
    follow(item, field, [item](bool on) { if (item->isChecked() != on) item->setChecked(on); });
    // toggled also fires on setChecked from the show step, which writes the same value back into
    // the field.
    QObject::connect(item, &QAction::toggled, item, [&field](bool on) { field.set(on); });
}

void bindSetting(QAbstractButton* box, BoolSetting& field) {
    follow(box, field, [box](bool on) {
        if (box->isChecked() == on) return;
        // An option button of a set cannot be released by itself; a field
        // may still leave the whole set without a choice, and shows so.
        const bool exclusive = box->autoExclusive();
        // Qt will not uncheck the checked button of an auto-exclusive set. Turning exclusivity off
        // for the moment lets a false field leave the whole set unchecked.
        if (!on) box->setAutoExclusive(false);
        box->setChecked(on);
        box->setAutoExclusive(exclusive);
    });
    QObject::connect(box, &QAbstractButton::toggled, box, [&field](bool on) { field.set(on); });
}

void bindSettingInverted(QAbstractButton* box, BoolSetting& field) {
    // The box is wrong exactly when its mark equals the field, and then it takes the opposite.
    follow(box, field, [box](bool on) { if (box->isChecked() == on) box->setChecked(!on); });
    QObject::connect(box, &QAbstractButton::toggled, box, [&field](bool on) { field.set(!on); });
}

void bindSetting(QCheckBox* box, IntSetting& field) {
    follow(box, field, [box](int v) {
        // Any value other than 0 or 1, say 5, shows greyed; if that changes the box, stateChanged
        // stores 2 in place of 5.
        const auto state = v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked;
        if (box->checkState() != state) box->setCheckState(state);
    });
    QObject::connect(box, &QCheckBox::stateChanged, box, [&field](int state) {
        field.set(state == Qt::Unchecked ? 0 : state == Qt::Checked ? 1 : 2);
    });
}

void bindSetting(QLineEdit* box, TextSetting& field) {
    follow(box, field, [box](const QString& t) { if (box->text() != t) box->setText(t); });
    QObject::connect(box, &QLineEdit::textChanged, box, [&field](const QString& t) { field.set(t); });
}

void bindReadOut(QLineEdit* box, TextSetting& field) {
    follow(box, field, [box](const QString& t) { formparts::showText(box, t); });
    QObject::connect(box, &QLineEdit::textChanged, box, [&field](const QString& t) { field.set(t); });
}

void bindSetting(QComboBox* box, IntSetting& field) {
    follow(box, field, [box](int i) {
        // An index past the list is ignored and the box keeps its entry, while -1 clears the
        // selection.
        if (box->currentIndex() != i && i < box->count()) box->setCurrentIndex(i);
    });
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [&field](int i) { field.set(i); });
}

void bindSetting(QComboBox* box, TextSetting& field) {
    follow(box, field, [box](const QString& t) { if (box->currentText() != t) box->setEditText(t); });
    QObject::connect(box, &QComboBox::currentTextChanged, box, [&field](const QString& t) { field.set(t); });
}

void bindSetting(QComboBox* box, TextSetting& field, QString (*shown)(const QString&)) {
    // What the box shows for the field is no edit of it.
    auto showing = std::make_shared<bool>(false);
    const auto show = [box, showing, shown](const QString& t) {
        const QString text = shown(t);
        if (box->currentText() == text) return;
        *showing = true;
        box->setEditText(text);
        *showing = false;
    };
    // A text just typed stays as it is until the typing ends.
    follow(box, field, [box, show](const QString& t) { if (box->currentText() != t) show(t); });
    QObject::connect(box, &QComboBox::currentTextChanged, box, [&field, showing](const QString& t) {
        if (!*showing) field.set(t);
    });
    // A list that cannot be edited has no line edit, so it never gets this final reformat.
    if (QLineEdit* edit = box->lineEdit())
        QObject::connect(edit, &QLineEdit::editingFinished, box, [&field, show] { show(field()); });
}

void bindSetting(ColorBox* box, ColorSetting& field) {
    follow(box, field, [box](std::int64_t c) {
        // A value isDrawableColor rejects leaves the box's colour as it is.
        if (std::int64_t(box->BackColor()) != c && isDrawableColor(c)) box->setBackColor(c);
    });
    QObject::connect(box, &ColorBox::colorChanged, box, [&field](ColorValue c) { field.set(std::int64_t(c)); });
}
