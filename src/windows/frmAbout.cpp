/*
 * Builds a non-modal about dialog whose controls are placed in twips converted to pixels. It shows
 * a drawn logo, a version line taken from the application version, a read-only address box, and a
 * label that acts as a link. The link's caption follows the box's text through Text1_Change. An
 * event filter on the label switches between three looks and opens the home page on a completed
 * click. Timer1 polls the pointer and returns the link to plain once the pointer leaves its frame.
 * showAboutBox keeps at most one dialog through a QPointer, which becomes null once the dialog
 * deletes itself on close.
 */
#include "windows/frmAbout.h"
#include "commands/BringUp.h"
#include "platform/Launcher.h"
#include "platform/SettingsStore.h"
#include "platform/WebAddresses.h"
#include "shared/Units.h"
#include "windows/Forms.h"
#include "windows/frmMain.h"
#include <QCoreApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVersionNumber>
#include <cmath>

namespace {
// While the link shows as hovered, the pointer is checked every 100 ms.
constexpr int kHoverInterval = 100; // ms
QPointer<frmAbout> g_about;
std::function<QPoint()> g_pointer;

// An empty g_pointer falls back to the real cursor position.
QPoint pointerNow() { return g_pointer ? g_pointer() : QCursor::pos(); }

// Each of the four twips values is converted on its own.
QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// The address box selects the address without its scheme when it gets the
// focus; an address without "//" keeps whatever selection it had.
class AddressBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        // Selection and caret are read before the base handler runs, because that handler can
        // change them.
        const int start = selectionStart();
        const qsizetype length = selectedText().size();
        const int caret = cursorPosition();
        QLineEdit::focusInEvent(event);
        const qsizetype slashes = text().indexOf(QStringLiteral("//"));
        // For the text "ab//cd", slashes is 2, so the selection starts at 4 with length 6-2-2=2,
        // which selects "cd". selectionStart() of -1 means there was no selection, so only the
        // caret is restored.
        if (slashes >= 0) setSelection(int(slashes + 2), int(text().size() - slashes - 2));
        else if (start >= 0) setSelection(start, int(length));
        else setCursorPosition(caret);
    }
};

// The logo: a small plot of an analog trace over a digital one, and the
// program's name beside it.
QPixmap drawLogo(QSize size) {
    QPixmap logo(size);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    // The plot is inset 4 px and is 1.6 times the pixmap's height wide. A 40 px high pixmap gives
    // a 64 x 32 plot at (4,4).
    const QRectF plot(4, 4, size.height() * 1.6, size.height() - 8);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    // Three lines each way, at the quarters.
    for (int i = 1; i < 4; ++i) {
        const double x = plot.left() + plot.width() * i / 4, y = plot.top() + plot.height() * i / 4;
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(plot);
    QPainterPath wave;
    // 41 points trace 1.5 sine periods centred at 35% of the plot's height, swinging between 10%
    // and 60% from the top.
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const QPointF at(plot.left() + t * plot.width(),
                         plot.top() + plot.height() * (0.35 - 0.25 * std::sin(t * 2 * M_PI * 1.5)));
        if (i == 0) wave.moveTo(at);
        else wave.lineTo(at);
    }
    p.setPen(QPen(QColor(0, 0, 255), 2));
    p.drawPath(wave);
    QPolygonF bits;
    const double high = plot.top() + plot.height() * 0.72, low = plot.top() + plot.height() * 0.9;
    // Six steps alternate low (90%) and high (72%), starting low. The polyline joins each step to
    // the next with a vertical edge.
    for (int i = 0; i < 6; ++i) {
        const double x0 = plot.left() + plot.width() * i / 6, x1 = plot.left() + plot.width() * (i + 1) / 6;
        const double y = (i % 2) ? high : low;
        bits << QPointF(x0, y) << QPointF(x1, y);
    }
    p.setPen(QPen(QColor(0, 160, 0), 2));
    p.drawPolyline(bits);
    QFont name = p.font();
    name.setBold(true);
    // Pixel size is 2/7 of the height, at least 8. A height of 40 gives 11.
    name.setPixelSize(std::max(8, size.height() * 2 / 7));
    p.setFont(name);
    p.setPen(QColor(0, 0, 128));
    // The text starts 8 px right of the plot and ends 2 px before the right edge.
    p.drawText(QRectF(plot.right() + 8, 0, size.width() - plot.right() - 10, size.height()),
               Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, kAppTitle);
    return logo;
}

// The minor version number, "." and the revision number.
QString releaseText() {
    // "3.2.7" gives "2.7"; a part that is absent reads as 0.
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    return QString::number(v.minorVersion() < 0 ? 0 : v.minorVersion()) + QLatin1Char('.') +
           QString::number(v.microVersion() < 0 ? 0 : v.microVersion());
}

// With points at 0, the label keeps the default font, not bold. adjustSize then fits the label to
// its text.
QLabel* fittedLabel(const QString& caption, QWidget* parent, const QPoint& at, double points = 0) {
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    if (points > 0) {
        QFont f = label->font();
        f.setPointSizeF(points);
        f.setBold(true);
        label->setFont(f);
    }
    label->move(at);
    label->adjustSize();
    return label;
}
} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmAbout");
    // The dialog deletes itself when closed or accepted, which nulls g_about, so the next
    // showAboutBox builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twipsToPixels(4905), twipsToPixels(4170));
    setWindowTitle(QStringLiteral("About ") + kAppTitle);

    Text1 = new AddressBox(this);
    Text1->setObjectName("Text1");
    // Only the program's own address is shown; the box lets it be selected and copied.
    Text1->setReadOnly(true);
    Text1->setGeometry(twipsRect(720, 60, 3945, 315));
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(twipsRect(120, 435, 3045, 645));
    // The pixmap is drawn at the label's size, so the geometry has to be set first.
    Picture1->setPixmap(drawLogo(Picture1->size()));
    // A zero-sized twips rectangle is used only to convert the top-left corner.
    Label1 = fittedLabel(QStringLiteral("Drosvane"), this, twipsRect(120, 1095, 0, 0).topLeft(), 13.5);
    Label1->setObjectName("Label1");
    lblVersion = fittedLabel(QStringLiteral("Version 3 Release:") + releaseText(), this,
                             twipsRect(120, 1455, 0, 0).topLeft(), 9.75);
    lblVersion->setObjectName("lblVersion");
    pichyperlink = new QWidget(this);
    pichyperlink->setObjectName("pichyperlink");
    pichyperlink->move(twipsToPixels(180), twipsToPixels(1740));
    lbhyperlink = new QLabel(pichyperlink);
    lbhyperlink->setObjectName("lbhyperlink");
    lbhyperlink->setTextFormat(Qt::PlainText);
    // Mouse tracking lets moves reach the filter with no button held.
    lbhyperlink->setMouseTracking(true);
    lbhyperlink->installEventFilter(this);
    Label2 = fittedLabel(QStringLiteral("Made by the Halvento Vivi Zaze team."), this,
                         twipsRect(120, 2280, 0, 0).topLeft());
    Label2->setObjectName("Label2");
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(twipsRect(3480, 3600, 1260, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // Connected before setText, so the initial address also sizes the link and its frame.
    connect(Text1, &QLineEdit::textChanged, this, &frmAbout::Text1_Change);
    Text1->setText(webAddress(WebPage::Home));
    lbhyperlink->move(0, 0);
    setLook(Look::Plain);
    Timer1.setInterval(kHoverInterval);
    connect(&Timer1, &QTimer::timeout, this, &frmAbout::Timer1_Timer);
}

// The frame is resized to the caption so that Timer1's bounds test matches what is shown.
void frmAbout::Text1_Change() {
    lbhyperlink->setText(Text1->text());
    lbhyperlink->adjustSize();
    pichyperlink->resize(lbhyperlink->size());
}

void frmAbout::setLook(Look look) {
    look_ = look;
    // Indexed by the enum's order: Plain is black, Hovered blue and Pressed red.
    static const QColor colours[] = {QColor(0, 0, 0), QColor(0, 0, 255), QColor(255, 0, 0)};
    QPalette p = lbhyperlink->palette();
    p.setColor(QPalette::WindowText, colours[int(look)]);
    lbhyperlink->setPalette(p);
    QFont f = lbhyperlink->font();
    f.setUnderline(look != Look::Plain);
    lbhyperlink->setFont(f);
    // repaint draws the link at once rather than waiting for the next paint event.
    lbhyperlink->repaint();
}

void frmAbout::Timer1_Timer() {
    const QPoint at = pichyperlink->mapFromGlobal(pointerNow());
    // The test includes width and height, so the pixel just past the right or bottom edge still
    // counts as inside. Only this timer returns the link to Plain.
    if (at.x() < 0 || at.y() < 0 || at.x() > pichyperlink->width() || at.y() > pichyperlink->height()) {
        setLook(Look::Plain);
        Timer1.stop();
    }
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lbhyperlink) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        // The timer starts only on the first move from Plain, so moves while hovered or pressed do
        // not restart it.
        if (look_ == Look::Plain) {
            setLook(Look::Hovered);
            Timer1.start();
        }
        break;
    case QEvent::MouseButtonPress:
        // The press is recorded whatever the look, so a press before the first move still counts
        // toward a click.
        pressedOnLink_ = true;
        if (look_ == Look::Hovered) setLook(Look::Pressed);
        break;
    case QEvent::MouseButtonRelease: {
        if (look_ == Look::Pressed) setLook(Look::Hovered);
        // A click needs a press on the label and a release inside its rectangle. A release outside
        // still clears the flag, and the Pressed look goes back to Hovered either way.
        const bool click = pressedOnLink_ && lbhyperlink->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        pressedOnLink_ = false;
        // The program's own page, whatever the caption shows: nothing typed or
        // set elsewhere chooses what opens.
        if (click) launcher().openDocument(webAddress(WebPage::Home));
        break;
    }
    default:
        break;
    }
    // Events are passed on, never consumed.
    return QDialog::eventFilter(watched, event);
}

void showAboutBox() {
    // The dialog is centred on the owner's frame only when it is built. With the centre at
    // (500,400) and a 300x250 dialog, it moves to (350,275). Later calls only bring the existing
    // dialog up.
    if (!g_about) {
        frmMain& owner = MainForm();
        g_about = new frmAbout(&owner);
        const QPoint centre = owner.frameGeometry().center();
        g_about->move(centre - QPoint(g_about->width() / 2, g_about->height() / 2));
    }
    bringUp(*g_about);
}

// Null once the dialog has deleted itself.
frmAbout* aboutBox() { return g_about.data(); }

// An empty function restores QCursor::pos().
void setAboutPointer(std::function<QPoint()> where) { g_pointer = std::move(where); }
