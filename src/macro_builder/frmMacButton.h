#pragma once
// "Macro Button Configuration": the modal editor of one user macro button's
// caption and code. OK changes the live button, its code and its "&User"
// item; the settings store is left to "Set as Default".
#include <QDialog>
#include <cstddef>

class QLineEdit;
class QPushButton;

class frmMacButton : public QDialog {
    Q_OBJECT
public:
    frmMacButton(std::size_t index, QWidget* owner);

    const std::size_t MacButtonIndex; // the button edited
    QLineEdit* txtCaption = nullptr;  // "Caption:"
    QLineEdit* txtCode = nullptr;     // "Macro:", one line
    QPushButton* cmdOK = nullptr;     // the default button
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
};
