#pragma once
// A test's result must not depend on the machine it runs on. Before the
// application object is made: one locale, one time zone, the headless
// platform with one screen size, and none of the desktop's scaling, theme or
// style; once it is made: the drawing face loaded from its own file and made
// the widgets' face as well, so that pictures and text widths do not follow
// the machine's font configuration.
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <cstdio>
#include <ctime>

namespace testsupport {

// The face's files as the set-up installs them (fonts-dejavu-core).
inline const char* const kPinnedFontFiles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                               "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
inline const char* const kPinnedFamily = "DejaVu Sans";
constexpr int kPinnedPointSize = 9;

// screenFile: a configuration of the headless platform's screen, or none
// for its own fixed screen.
inline void pinMachineBeforeApp(const char* screenFile = nullptr) {
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    qputenv("TZ", "UTC");
    tzset();
    for (const char* desktop : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                                "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI",
                                "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"})
        qunsetenv(desktop);
    QByteArray platform("offscreen");
    if (screenFile) platform += QByteArray(":configfile=") + screenFile;
    qputenv("QT_QPA_PLATFORM", platform);
}

// Loads the face; false, with the reason on stderr, when a file of it
// cannot be loaded. The caller makes pinnedFont() the application's font.
inline bool loadPinnedFace() {
    for (const char* file : kPinnedFontFiles) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) {
            std::fprintf(stderr, "The tests draw with the font file %s, which is missing (package fonts-dejavu-core).\n",
                         file);
            return false;
        }
    }
    return true;
}

inline QFont pinnedFont() { return QFont(QString::fromLatin1(kPinnedFamily), kPinnedPointSize); }

} // namespace testsupport
