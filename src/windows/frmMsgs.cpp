#include "windows/frmMsgs.h"
#include "windows/Placement.h"
#include "platform/SettingsStore.h"
#include "shared/Units.h"
#include "shared/Value.h"
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("Messages");
constexpr int kOriginRole = Qt::UserRole;
constexpr int kScrollInterval = 50; // ms
} // namespace

frmMsgs::frmMsgs(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmMsgs");
    setWindowTitle("Messages");
    // The list takes what the button below it leaves; the button is as wide
    // and high as its caption needs in the font in use.
    auto* rows = new QVBoxLayout(this);
    lstMsgs = new QListWidget(this);
    lstMsgs->setObjectName("lstMsgs");
    // Every entry is one line of text: the list need not measure each one.
    lstMsgs->setUniformItemSizes(true);
    rows->addWidget(lstMsgs, 1);
    newestShown_.setSingleShot(true);
    newestShown_.setInterval(kScrollInterval);
    connect(&newestShown_, &QTimer::timeout, this, &frmMsgs::showNewest);
    cmdClearMsgs = new QPushButton("Clear Messages", this);
    cmdClearMsgs->setObjectName("cmdClearMsgs");
    cmdClearMsgs->setToolTip("Clears messages in listbox");
    rows->addWidget(cmdClearMsgs, 0, Qt::AlignLeft);
    connect(cmdClearMsgs, &QPushButton::clicked, this, &frmMsgs::cmdClearMsgs_Click);
    resize(twipsToPixels(7845), twipsToPixels(3270));
}

void frmMsgs::Form_Load() {
    const StoredPlacement p = readPlacement(kSection, {840, 1545, 7965, 2160});
    move(twipsToPixels(p.left), twipsToPixels(p.top));
    resize(storedSize(p));
    fitLayout(*this);
    // Saved on a screen that is gone, left of or above this one.
    move(reachablePlace(QRect(pos(), size())));
    placeFirstTime(*this, kSection);
    const auto state = roundHalfEven(storedWindowNumber(kSection, "Min", 0));
    if (state == 1) setWindowState(Qt::WindowMinimized);
    else if (state == 2) setWindowState(Qt::WindowMaximized);
}

void frmMsgs::Form_Unload() {
    if (!isMinimized()) {
        savePlacement(*this, kSection);
    }
    storeWindowNumber(kSection, "Min", isMinimized() ? 1 : isMaximized() ? 2 : 0);
}

void frmMsgs::cmdClearMsgs_Click() { lstMsgs->clear(); }

void frmMsgs::addEntry(const KeptText& entry) {
    // QListWidgetItem shows controller text as plain text, never as markup.
    auto* item = new QListWidgetItem(entry.text);
    if (entry.origin) item->setData(kOriginRole, QVariant::fromValue(entry.origin));
    lstMsgs->addItem(item);
    while (lstMsgs->count() > kMaxEntries) delete lstMsgs->takeItem(0);
    {
        // The newest entry is selected at once; the view hears of it, and
        // scrolls, when the timer runs, since each scroll lays out the list.
        QItemSelectionModel* selection = lstMsgs->selectionModel();
        const QSignalBlocker quiet(selection);
        selection->setCurrentIndex(lstMsgs->model()->index(lstMsgs->count() - 1, 0),
                                   QItemSelectionModel::ClearAndSelect);
    }
    if (!newestShown_.isActive()) newestShown_.start();
}

void frmMsgs::showNewest() {
    lstMsgs->scrollToBottom();
    lstMsgs->viewport()->update();
}

QList<KeptText> frmMsgs::entries() const {
    QList<KeptText> out;
    out.reserve(lstMsgs->count());
    for (int i = 0; i < lstMsgs->count(); ++i) {
        const QListWidgetItem* item = lstMsgs->item(i);
        out.append({item->text(), item->data(kOriginRole).value<OriginRef>()});
    }
    return out;
}

void frmMsgs::closeEvent(QCloseEvent* event) {
    // The user's close only hides the window; the program unloads it at its end.
    event->ignore();
    hide();
}
