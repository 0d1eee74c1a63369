#pragma once
// The thirteen user macro buttons of the configuration window's
// " User/Pop-Up Menu" tab and the "&User" items that mirror them. Their live
// captions and codes are program state (G().MacButtonCaption,
// G().MacButtonCode), shown through the engine view; the stored set is the
// settings store's section "Buttons", read at the start and by "Load
// Default", written only by "Set as Default". A caption or a code a plot
// file's work gave is stored with that file's name beside it
// (state/WorkOrigin.h) and comes back as that file's work.
#include <QtCore/qnamespace.h>
#include <array>
#include <cstddef>

class QLabel;
class QPushButton;
class QWidget;

inline constexpr std::size_t kMacButtons = 13;

// The stored captions and codes (the built-in set for every missing key)
// become the live set; the buttons and the "&User" items show the captions.
void macbuttonload();
// Where the person clicked a user button: the button on the tab, or its
// item of the "&User" menu. The plot file's question names it as clicked.
enum class MacButtonPlace { Tab, UserMenu };
// Runs button index: its code and a line end go in front of everything
// waiting, in braces in framed-line mode.
void cmdMacButton_Click(std::size_t index, MacButtonPlace from = MacButtonPlace::Tab);
// The right mouse button opens the button editor on button index, modally,
// centred on owner; a left click runs the button through its click instead.
void cmdMacButton_MouseUp(std::size_t index, Qt::MouseButton button, QWidget* owner);
// "Set as Default": asked first; Yes stores all 26 keys of the live set.
void cmdDefSet_Click();
// "Load Default": asked first; Yes loads the stored set.
void cmdDefLoad_Click();

// The tab's controls, placed and connected by placeMacButtons.
struct MacButtonsTab {
    std::array<QPushButton*, kMacButtons> cmdMacButton{}; // one column, button 0 on top
    QLabel* lblConfigure = nullptr;                       // "Right-Click to Configure Buttons"
    QPushButton* cmdDefSet = nullptr;
    QPushButton* cmdDefLoad = nullptr;
};
MacButtonsTab placeMacButtons(QWidget* page);

// Connects the "&User" items of the menu tree built last: item i runs button i.
void connectUserItems();
