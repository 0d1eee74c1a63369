// The "Controls 1" and "Controls 2" tabs: the palette samples, the list of
// plug-in controls with its preview, and the drags that start from the
// samples, the swatches and the media browser.
#include "core/ErrorLog.h"
#include "core/MediaFiles.h"
#include "object_editor/EditorText.h"
#include "object_editor/PaletteSamples.h"
#include "object_editor/frmObjSet.h"
#include "objects/PlugInHost.h"
#include "objects_runtime/ObjectControls.h"
#include "objects_runtime/ObjectDrag.h"
#include "objects_runtime/PlugInControls.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// kPaletteWidth is the fixed pixel width of each palette canvas. kCell is the gap around and
// between samples. kPictureSide is the square that Blank and Picture samples fill, and larger
// pictures are shrunk to fit it.
constexpr int kPaletteWidth = 180, kCell = 4, kPictureSide = 40;

// Auto-fill must be on, or the Window colour set in the palette is never painted behind the
// label's text.
void colourLabel(QLabel* label, const QColor& back, const QColor& text) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, text);
    label->setPalette(p);
    label->setAutoFillBackground(true);
}

// The Label, Banner, Plot and Blank samples all build on this label with a box frame.
QLabel* boxedLabel(const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setFrameShape(QFrame::Box);
    return label;
}

// Builds the widget that shows one sample's kind, parented to the palette canvas. Kinds that show
// a caption are sized later by buildPalette. The others fix their own size here.
QWidget* makeSample(const PaletteSample& s, QWidget* parent) {
    const QString caption = QString::fromLatin1(s.caption);
    switch (s.look) {
    case SampleLook::Label: return boxedLabel(caption, parent);
    case SampleLook::Text: return new QLineEdit(caption, parent);
    case SampleLook::ScrollText: {
        auto* box = new QPlainTextEdit(caption, parent);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->resize(90, 40);
        return box;
    }
    case SampleLook::Banner: {
        QLabel* label = boxedLabel(caption, parent);
        colourLabel(label, Qt::blue, Qt::yellow);
        return label;
    }
    case SampleLook::Drop: {
        auto* drop = new QComboBox(parent);
        drop->addItem(caption);
        return drop;
    }
    case SampleLook::List: {
        auto* list = new QListWidget(parent);
        list->addItem(caption);
        list->resize(90, 40);
        return list;
    }
    case SampleLook::Button: return new QPushButton(caption, parent);
    case SampleLook::Check: return new QCheckBox(caption, parent);
    case SampleLook::Plot: {
        QLabel* label = boxedLabel(caption, parent);
        colourLabel(label, QColor(0xC0, 0xFF, 0xC0), Qt::black);
        return label;
    }
    case SampleLook::HBar:
    case SampleLook::VBar: {
        auto* bar = new QProgressBar(parent);
        bar->setOrientation(s.look == SampleLook::HBar ? Qt::Horizontal : Qt::Vertical);
        // The bar is filled to 75 with no text, so its direction and fill show at a glance.
        bar->setValue(75);
        bar->setTextVisible(false);
        bar->resize(s.look == SampleLook::HBar ? QSize(90, 16) : QSize(16, 60));
        return bar;
    }
    case SampleLook::HSlider:
    case SampleLook::VSlider: {
        const bool across = s.look == SampleLook::HSlider;
        auto* slider = new QSlider(across ? Qt::Horizontal : Qt::Vertical, parent);
        slider->resize(across ? QSize(90, 20) : QSize(20, 60));
        return slider;
    }
    case SampleLook::Blank: {
        QLabel* label = boxedLabel(QString(), parent);
        label->resize(kPictureSide, kPictureSide);
        return label;
    }
    // Shows the first name samplePictures returns, read from the media folder. A picture over 40
    // pixels on a side is scaled down keeping its aspect ratio, so 80x20 becomes 40x10. With no
    // name, or an unreadable file, the sample falls back to an empty boxed 40x40 square like
    // Blank.
    case SampleLook::Picture: {
        auto* label = new QLabel(parent);
        QImage picture;
        const QStringList names = samplePictures(s);
        if (!names.isEmpty() && readPicture(mediaFolder() + names.first(), picture)) {
            if (picture.width() > kPictureSide || picture.height() > kPictureSide)
                picture = picture.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            label->setPixmap(QPixmap::fromImage(picture));
            label->resize(picture.size());
        } else {
            label->setFrameShape(QFrame::Box);
            label->resize(kPictureSide, kPictureSide);
        }
        return label;
    }
    }
    return nullptr;
}

// Samples that show a caption take the size it needs; the others set their own.
bool sizedByCaption(SampleLook look) {
    switch (look) {
    case SampleLook::Label:
    case SampleLook::Text:
    case SampleLook::Banner:
    case SampleLook::Drop:
    case SampleLook::Button:
    case SampleLook::Check:
    case SampleLook::Plot: return true;
    default: return false;
    }
}

// The sample, file list, preview, plug-in list or swatch a mouse event reached.
QWidget* sourceAbove(QObject* receiver, const QList<QWidget*>& sources) {
    // Walks from the widget that got the event up through its parents, so an event reaching a
    // child inside a sample still finds the sample. The first ancestor with a PaletteKey property
    // or listed in sources wins. nullptr means the event belongs to no drag source.
    for (auto* w = qobject_cast<QWidget*>(receiver); w; w = w->parentWidget())
        if (w->property("PaletteKey").isValid() || sources.contains(w)) return w;
    return nullptr;
}

// An event filter does not cover children, so each child existing now gets it too; children added
// later do not.
void watchAll(QWidget* w, QObject* filter) {
    w->installEventFilter(filter);
    for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(filter);
}

} // namespace

// Lays out the samples whose tab equals number on a freely positioned canvas inside a scroll area.
// Rows fill left to right and wrap at the right margin. Tab 2 also gets a check box that swaps the
// canvas for the plug-in keyword list.
void frmObjSet::buildPalette(QWidget* tab, int number) {
    auto* scroll = new QScrollArea(tab);
    scroll->setObjectName(number == 1 ? QStringLiteral("Picture1Scroll") : QStringLiteral("Picture7Scroll"));
    auto* palette = new QWidget;
    palette->setObjectName(number == 1 ? QStringLiteral("Picture1") : QStringLiteral("Picture7"));
    // group starts at 0. Each change of a sample's group, including the first one away from 0,
    // closes the current row, draws a 3-pixel rule across the canvas and starts a fresh row below
    // it.
    int x = kCell, y = kCell, rowHeight = 0, group = 0;
    for (const PaletteSample& s : paletteSamples()) {
        if (s.tab != number) continue;
        if (s.group != group) {
            y += rowHeight + kCell;
            auto* bar = new QFrame(palette);
            bar->setFrameShape(QFrame::HLine);
            bar->setGeometry(kCell, y, kPaletteWidth - 2 * kCell, 3);
            y += 3 + kCell;
            x = kCell;
            rowHeight = 0;
            group = s.group;
        }
        QWidget* sample = makeSample(s, palette);
        const QString name = QString::fromLatin1(s.key);
        // A non-negative index gives names like key_2, which keeps same-key samples apart. The
        // PaletteKey property keeps the bare key, which is what a drag sends.
        sample->setObjectName(s.index < 0 ? name : name + u'_' + QString::number(s.index));
        sample->setProperty("PaletteKey", name);
        sample->setProperty("Tag", s.tag ? QString::fromLatin1(s.tag) : QString());
        if (s.tip) sample->setToolTip(QString::fromLatin1(s.tip));
        // Captioned samples are at least 90x22 pixels, and larger when their size hint asks for
        // more.
        if (sizedByCaption(s.look))
            sample->resize(std::max(90, sample->sizeHint().width()), std::max(22, sample->sizeHint().height()));
        // Wraps only when the sample is not already first in its row, so a sample wider than the
        // canvas gets a row of its own. Example: at x=94, a 90-wide sample would end at 184, which
        // is past 176, so it moves to x=4 on the next row.
        if (x + sample->width() > kPaletteWidth - kCell && x > kCell) {
            x = kCell;
            y += rowHeight + kCell;
            rowHeight = 0;
        }
        sample->move(x, y);
        x += sample->width() + kCell;
        rowHeight = std::max(rowHeight, sample->height());
        // Samples never take keyboard focus; they exist only to be dragged.
        sample->setFocusPolicy(Qt::NoFocus);
        watchAll(sample, this);
    }
    // The height covers the last row plus the bottom margin. The width is fixed, so the horizontal
    // scroll bar stays off.
    palette->resize(kPaletteWidth, y + rowHeight + kCell);
    scroll->setWidget(palette);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(kCell, kCell, kCell, kCell);
    if (number == 1) {
        Picture1 = palette;
        column->addWidget(scroll);
        return;
    }
    Picture7 = palette;
    chkShowObjList = new QCheckBox(QStringLiteral("Show control list"), tab);
    chkShowObjList->setObjectName(QStringLiteral("chkShowObjList"));
    lstControlFiles = new QListWidget(tab);
    lstControlFiles->setObjectName(QStringLiteral("lstControlFiles"));
    lstControlFiles->hide();
    column->addWidget(chkShowObjList);
    column->addWidget(scroll);
    column->addWidget(lstControlFiles);
    watchAll(lstControlFiles, this);
    // Each time the list is shown it is refilled from plugInKeywords. The list and the sample
    // canvas take turns in the same column.
    connect(chkShowObjList, &QCheckBox::toggled, this, [this, scroll](bool shown) {
        if (shown) editorStep([&] { lstControlFiles->clear(); lstControlFiles->addItems(plugInKeywords()); });
        lstControlFiles->setVisible(shown);
        scroll->setVisible(!shown);
    });
    connect(lstControlFiles, &QListWidget::itemClicked, this, [this] { lstControlFiles_Click(); });
}

// previewControl_ is cleared before unloading, so nothing reached during unloadControl still sees
// the old preview. picControl is hidden whether or not a preview existed.
void frmObjSet::removePlugInPreview() {
    QObject* shown = previewControl_.data();
    previewControl_ = nullptr;
    if (shown) editorStep([&] { unloadControl(shown); });
    picControl->hide();
}

// Any earlier preview goes first, and picControl shows even if nothing loads into it. A loaded
// control is placed 3% in from picControl's top-left corner, so a 200x150 area puts it at 6,4.
void frmObjSet::lstControlFiles_Click() {
    removePlugInPreview();
    QListWidgetItem* item = lstControlFiles->currentItem();
    picControl->show();
    if (!item) return;
    // Only a keyword the plug-ins of the program's own folder declare makes a control.
    const QString keyword = item->text();
    if (!validPlugInKeyword(keyword) || !plugInKeywords().contains(keyword)) return;
    editorStep([&] {
        // The preview may be the first control of the run its plug-in makes.
        setPlugInHost(&plugInHost());
        auto* control = qobject_cast<QWidget*>(loadPlugInControl(keyword, QStringLiteral("test1")));
        if (!control) return;
        previewControl_ = control;
        control->setParent(picControl);
        control->move(picControl->width() * 3 / 100, picControl->height() * 3 / 100);
        control->show();
    });
}

// The drag sources other than samples, which sourceAbove finds by their PaletteKey property
// instead: the media file list, the picture preview, the plug-in list and every standard and
// custom swatch.
QList<QWidget*> frmObjSet::dragSources() const {
    QList<QWidget*> sources{File1, PicImage, lstControlFiles};
    for (QLabel* swatch : picColor) sources << swatch;
    for (QLabel* swatch : picCustomColor) sources << swatch;
    return sources;
}

// Builds a drag's payload, or nullptr when there is nothing to drag. File1 and PicImage both send
// the file selected in File1, under their own object name. The plug-in list sends its current
// keyword. Swatches send their Tag. Anything else is a sample and sends its PaletteKey and Tag.
std::unique_ptr<QMimeData> frmObjSet::dragData(QWidget* source) const {
    if (source == File1 || source == PicImage) {
        const QString path = files_->filePath(File1->currentIndex());
        if (!File1->currentIndex().isValid() || path.isEmpty()) return nullptr;
        return paletteDragData(source->objectName(), path);
    }
    if (source == lstControlFiles) {
        QListWidgetItem* item = lstControlFiles->currentItem();
        return item ? paletteDragData(QStringLiteral("lstControlFiles"), item->text()) : nullptr;
    }
    // picCustomColor is tested first, so a widget found in both lists goes out as a custom swatch.
    const bool custom = picCustomColor.end() != std::find(picCustomColor.begin(), picCustomColor.end(), source);
    const bool standard = picColor.end() != std::find(picColor.begin(), picColor.end(), source);
    if (custom || standard)
        return paletteDragData(custom ? QStringLiteral("picCustomColor") : QStringLiteral("picColor"),
                               source->property("Tag").toString());
    return paletteDragData(source->property("PaletteKey").toString(), source->property("Tag").toString());
}

// Event filter for the drag sources; returning true swallows the event. It also ends the plug-in
// preview when the keyword list loses focus.
bool frmObjSet::dragSourceEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == lstControlFiles && type == QEvent::FocusOut) {
        QWidget* next = QApplication::focusWidget();
        if (QWidget* shown = previewControl_.data(); shown && next && picControl->isAncestorOf(next)) {
            // The focus is on its way into the preview itself, which the click
            // that moves it (and whatever the plug-in does with it) still
            // reaches: the preview goes once that is done.
            previewControl_ = nullptr;
            // The hide waits for the old control to be destroyed. It is skipped if a newer preview
            // was set meanwhile, so clicking another keyword keeps picControl shown.
            connect(shown, &QObject::destroyed, this, [this] {
                if (!previewControl_) picControl->hide();
            });
            shown->deleteLater();
        } else {
            removePlugInPreview();
        }
        return false;
    }
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    // Wheel and key events are swallowed on a sample and passed on for the other sources.
    if (!mouse && type != QEvent::Wheel && type != QEvent::KeyPress) return false;
    QWidget* source = sourceAbove(watched, dragSources());
    if (!source) return false;
    // A sample only shows its kind: it takes no click, key or wheel of its own.
    const bool sample = source->property("PaletteKey").isValid();
    if (!mouse) return sample;
    auto* m = static_cast<QMouseEvent*>(event);
    const QPoint at = m->globalPosition().toPoint();
    // A press remembers the source only for the left button and clears any earlier drag end. The
    // press itself still reaches a source that is not a sample.
    if (type == QEvent::MouseButtonPress) {
        dragFrom_ = m->button() == Qt::LeftButton ? source : nullptr;
        dragEnded_ = nullptr;
        dragPressAt_ = at;
        return sample;
    }
    if (type == QEvent::MouseButtonRelease && dragEnded_ == source) {
        // The release that ends a drag is no click.
        dragEnded_ = nullptr;
        return true;
    }
    if (type != QEvent::MouseMove) return sample;
    // A drag starts only from the pressed source, with the left button still down, once the
    // pointer has moved startDragDistance in Manhattan length. With a distance of 10, a move of 6
    // right and 5 down starts one.
    if (!dragFrom_ || dragFrom_ != source || !(m->buttons() & Qt::LeftButton) ||
        (at - dragPressAt_).manhattanLength() < QApplication::startDragDistance())
        return sample;
    // Cleared before dragData runs, so one press starts at most one drag, even when there is
    // nothing to send.
    dragFrom_ = nullptr;
    std::unique_ptr<QMimeData> data = dragData(source);
    if (!data) return sample;
    // Set before runDrag, so the release that follows the drag on this source is swallowed above.
    dragEnded_ = source;
    runDrag(source, std::move(data));
    return true;
}
