#include "commands/BringUp.h"

void bringUp(QWidget& window) {
    if (window.isMinimized()) window.showNormal();
    else window.show();
    // The window system need not give a window that comes up the keyboard,
    // nor put one shown before in front again.
    window.raise();
    window.activateWindow();
}
