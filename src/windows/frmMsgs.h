#pragma once
// The messages window: the plain message lines the controller sends, one
// entry per line. It keeps its placement in the settings store and only hides
// when the user closes it, so the list survives.
#include "shared/Origin.h"
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

class frmMsgs : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 5000;
    explicit frmMsgs(QWidget* parent = nullptr);

    QListWidget* lstMsgs = nullptr;
    QPushButton* cmdClearMsgs = nullptr; // "Clear Messages"

    // Restores the placement; the window stays hidden.
    void Form_Load();
    // Saves the placement (program end).
    void Form_Unload();
    void cmdClearMsgs_Click();

    // Adds one message entry, drops the oldest beyond kMaxEntries and selects
    // the newest; the list scrolls it into view within 50 ms. Each entry keeps
    // the origin of the work that listed it, for a plot save to ask.
    void addEntry(const KeptText& entry);
    QList<KeptText> entries() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showNewest();

    // Scrolling lays out the whole list, so it is done once for all the
    // entries added within this time, not once per entry.
    QTimer newestShown_;
};
