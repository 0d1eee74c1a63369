#pragma once
// The about box: the product name, the version, a notice, the program's web
// address as a text box and as a link that opens it, and "OK". It is shown
// without being modal, loaded afresh on each showing and unloaded by "OK".
#include <QDialog>
#include <QLineEdit>
#include <QPoint>
#include <QTimer>
#include <functional>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* Picture1 = nullptr;       // the logo
    QLineEdit* Text1 = nullptr;       // the web address
    QLabel* Label1 = nullptr;         // "Drosvane"
    QLabel* lblVersion = nullptr;     // "Version 3 Release:" minor "." revision
    QLabel* Label2 = nullptr;         // the notice
    QWidget* pichyperlink = nullptr;  // the link's frame: its bounds are the hover area
    QLabel* lbhyperlink = nullptr;    // the link; its caption is Text1's text
    QPushButton* cmdOK = nullptr;     // "OK"
    QTimer Timer1;                    // watches for the pointer leaving the link

    void Text1_Change();
    void Timer1_Timer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Look { Plain, Hovered, Pressed };
    void setLook(Look look);

    Look look_ = Look::Plain;
    bool pressedOnLink_ = false;
};

// "&About ": brings the about box up, loading it when none is open.
void showAboutBox();
// The about box now open, or nullptr.
frmAbout* aboutBox();

// Where the pointer is on the screen, as the link's timer reads it; null
// restores the real pointer (QCursor::pos()).
void setAboutPointer(std::function<QPoint()> where);
