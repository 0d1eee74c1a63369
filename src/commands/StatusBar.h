#pragma once
#include <QLabel>
#include <QStatusBar>
#include <vector>

// The main window's status bar: nine panels, addressed by position (1 based)
// or by key. Panel 2 carries the status line, 3 the plot's start time, 4 to
// 7 the macro, logging, plot and display indicators, 8 and 9 the marks of a
// clicked position.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kPanelCount = 9;
    explicit StatusBar(QWidget* parent = nullptr);

    QLabel* panel(int index) const;
    QLabel* panel(const QString& key) const;
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

private:
    std::vector<QLabel*> panels_;
};
