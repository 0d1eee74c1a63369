#include "commands/StatusBar.h"
#include "shared/Units.h"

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

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName("sbStatusBar");
    for (const Panel& p : kPanels) {
        auto* label = new PanelLabel(QString::fromLatin1(p.text), twipsToPixels(p.widthTwips), this);
        label->setTextFormat(Qt::PlainText); // controller text is shown, never interpreted
        label->setObjectName(QString::fromLatin1(p.key));
        if (p.tip) label->setToolTip(QString::fromLatin1(p.tip));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The two wide panels share what the others leave, so a long status
        // text never widens the window.
        const bool wide = p.widthTwips > 5000;
        if (wide) label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        addWidget(label, wide ? p.widthTwips : 0);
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
    if (auto* p = panel(index)) p->setText(text);
}
