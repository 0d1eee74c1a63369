#pragma once
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QWidget>

// The log and immediate window: reports and traffic are listed in lstLog.
class frmLog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 1000;
    explicit frmLog(QWidget* parent = nullptr);

    QListWidget* lstLog = nullptr;
    QCheckBox* chkRaw = nullptr;
    QCheckBox* chkComments = nullptr;
    QCheckBox* ChkControl = nullptr;
    QCheckBox* chkDraw = nullptr;
    QCheckBox* chkPOBJ = nullptr; // "POBJ": "!POBJ" lines are listed
    QCheckBox* chkAnalog = nullptr;
    QCheckBox* chkDigital = nullptr;
    QRadioButton* optmicro = nullptr; // "Terminal Mode"

    void addEntry(const QString& text);
    // Drops the oldest entries beyond the list's limit.
    void trimToLimit();
    QStringList entries() const;
};
