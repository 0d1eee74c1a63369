#pragma once
#include <QLabel>
#include <QStatusBar>
#include <vector>

// The main window's status bar: nine panels, addressed by position (1 based)
// or by key. Panel 2 carries the status line, 3 the plot's start time, 4 to
// 7 the macro, logging, plot and display indicators, 8 and 9 the marks of a
// clicked position. Panel 1 shows nothing and gives its room to the status
// line; a status text too long for its panel shows its start and end, and
// the whole of it as the panel's tip.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kPanelCount = 9;
    explicit StatusBar(QWidget* parent = nullptr);

    QLabel* panel(int index) const;
    QLabel* panel(const QString& key) const;
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);
    // A note in the status line while some work runs ("Refreshing"); at its
    // end the message it covered comes back, unless another came meanwhile.
    void showPassingNote(const QString& text);
    void endPassingNote();

private:
    std::vector<QLabel*> panels_;
    bool passing_ = false;
    QString covered_;    // the message under the passing note
    QString passingNote_;
};
