#include "commands/StatusBar.h"
#include "shared/Units.h"
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {

struct Panel {
    const char* key;
    const char* text;
    const char* tip;
    int widthTwips;
};

constexpr Panel kPanels[StatusBar::kPanelCount] = {
    {"", "", nullptr, 6165},
    {"Status2", "Status", "Displays last status or error messages", 5500},
    {"", "", nullptr, 1440},
    {"Macro", "Macro", "Displays Macro Settings", 900},
    {"logging", "logging", "Indicates which logging features are on", 800},
    {"Plot", "Plot", "Displays information about plot configuration", 600},
    {"Display", "Display", "Indicates what information is displayed", 1005},
    {"", "", "Indicates outgoing data in the X position buffer", 300},
    {"", "", "Indicates outgoing data in the Y position buffer", 300},
};

// A panel is as wide as its width, or its text where that is wider; it gives
// way in a narrow window rather than widening the window.
class PanelLabel : public QLabel {
public:
    PanelLabel(const QString& text, int width, QWidget* parent) : QLabel(text, parent), width_(width) {}
    QSize sizeHint() const override { return QLabel::sizeHint().expandedTo(QSize(width_, 0)); }
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

private:
    int width_;
};

// The status line. A text wider than the panel shows its start and its end
// around an ellipsis (the time and what the message is about at the start,
// its outcome often at the end), and the panel's tip is then the whole text.
class MessagePanel : public PanelLabel {
public:
    using PanelLabel::PanelLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        drawFrame(&painter);
        style()->drawItemText(&painter, textRoom(), int(alignment()), palette(), isEnabled(), shownText(),
                              foregroundRole());
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip && shownText() != text()) {
            // Always rich text, escaped: a message may carry what looks like markup.
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(),
                               QStringLiteral("<p>") + text().toHtmlEscaped() + QStringLiteral("</p>"), this);
            return true;
        }
        return PanelLabel::event(e);
    }

private:
    // Where a plain label would put its text: inside the frame, indented
    // from it by half an "x" on either side.
    QRect textRoom() const {
        const int indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        return contentsRect().adjusted(margin() + indent, margin(), -margin() - indent, -margin());
    }
    QString shownText() const { return fontMetrics().elidedText(text(), Qt::ElideMiddle, textRoom().width()); }
};

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("sbStatusBar");
    for (const Panel& p : kPanels) {
        const bool statusLine = QLatin1String(p.key) == QLatin1String("Status2");
        const int width = twipsToPixels(p.widthTwips);
        auto* label = statusLine ? new MessagePanel(QString::fromLatin1(p.text), width, this)
                                 : new PanelLabel(QString::fromLatin1(p.text), width, this);
        label->setTextFormat(Qt::PlainText); // controller text is shown, never interpreted
        label->setObjectName(QString::fromLatin1(p.key));
        if (p.tip) label->setToolTip(QString::fromLatin1(p.tip));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The status line takes what the others leave, so a long status
        // text never widens the window; the first panel, which nothing
        // writes, leaves it all the room.
        if (statusLine) label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        addWidget(label, statusLine ? 1 : 0);
        if (panels_.empty()) label->hide();
        panels_.push_back(label);
    }
}

QLabel* StatusBar::panel(int index) const {
    if (index < 1 || index > kPanelCount) return nullptr;
    return panels_[static_cast<size_t>(index - 1)];
}

QLabel* StatusBar::panel(const QString& key) const {
    for (int i = 0; i < kPanelCount; ++i)
        if (!key.isEmpty() && key == QLatin1String(kPanels[i].key)) return panels_[static_cast<size_t>(i)];
    return nullptr;
}

QString StatusBar::panelText(int index) const {
    auto* p = panel(index);
    return p ? p->text() : QString();
}

void StatusBar::setPanelText(int index, const QString& text) {
    if (index == 2 && passing_) covered_ = text; // what the passing note gives way to at its end
    if (auto* p = panel(index)) p->setText(text);
}

void StatusBar::showPassingNote(const QString& text) {
    QLabel* line = panel(2);
    if (!passing_) covered_ = line->text();
    passing_ = true;
    passingNote_ = text;
    line->setText(text);
}

void StatusBar::endPassingNote() {
    if (!passing_) return;
    passing_ = false;
    QLabel* line = panel(2);
    if (line->text() == passingNote_) line->setText(covered_);
}
