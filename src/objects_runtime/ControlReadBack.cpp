#include "objects_runtime/ControlReadBack.h"
#include "objects_runtime/LevelBar.h"
#include "objects_runtime/ObjectControls.h"
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QWidget>

ControlReading readControl(QObject* ctl) {
    ControlReading r;
    if (!ctl) return r;
    QWidget* w = controlWidget(ctl);
    if (!w) return r;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // Captions are shown with "&" doubled, so that none makes a shortcut.
        r.caption = button->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    }
    // A static text has no "text" property: its lines are read with the line
    // ends it shows them by.
    else if (qobject_cast<QPlainTextEdit*>(w)) r.caption = controlShownText(w);
    // Labels and text boxes: their text as it stands.
    else if (const QVariant text = w->property("text"); text.isValid()) r.caption = text.toString();
    if (qobject_cast<QCheckBox*>(w)) r.value = controlCheckValue(w);
    if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
        r.value = slider->value();
        r.minimum = slider->minimum();
        r.maximum = slider->maximum();
    }
    // A bar shows its level in steps of its own; it is read as the objects
    // keep it, in single precision.
    if (auto* bar = qobject_cast<LevelBar*>(w)) {
        r.value = textValue(singleText(bar->level()));
        r.minimum = textValue(singleText(bar->Min()));
        r.maximum = textValue(singleText(bar->Max()));
    }
    if (auto* list = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < list->count(); ++i) r.items << list->item(i)->text();
    if (auto* drop = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < drop->count(); ++i) r.items << drop->itemText(i);
    if (qobject_cast<QLabel*>(ctl)) r.borderStyle = controlBorderStyle(ctl);
    r.backColor = controlBackColor(ctl);
    r.foreColor = fromQColor(w->palette().color(QPalette::WindowText));
    // A drawn object (a banner) shows the colours its page draws with, which
    // its view's own palette does not follow.
    if (const QVariant back = ctl->property("PageBackColor"); back.canConvert<QColor>())
        r.backColor = fromQColor(back.value<QColor>());
    if (const QVariant fore = ctl->property("PageForeColor"); fore.canConvert<QColor>())
        r.foreColor = fromQColor(fore.value<QColor>());
    r.fontName = w->font().family();
    r.bold = w->font().bold();
    r.italic = w->font().italic();
    // Tips are shown as rich text made from the plain text given, which is
    // kept beside it.
    if (const QVariant tip = w->property("ToolTipText"); tip.isValid()) r.toolTip = tip.toString();
    else if (!w->toolTip().isEmpty()) r.toolTip = QTextDocumentFragment::fromHtml(w->toolTip()).toPlainText();
    r.visible = !w->isHidden();
    return r;
}
