// "PWAV" and "IWAV" play wave files of the program's media folder while
// "Play WAV Files" is checked: "PWAV" leaves a sound that is playing alone
// (and plays nothing), "IWAV" stops it and plays its own.
#include "core/ErrorLog.h"
#include "links/Links.h"
#include "core/FileGuard.h"
#include "core/MediaFiles.h"
#include "drawing/DrawCall.h"
#include "platform/SerialControl.h"
#include "platform/Sound.h"
#include "drawing/BackgroundImage.h"
#include "state/EngineView.h"
#include "state/Settings.h"

namespace {

// A name without a folder is one of the media folder's sounds.
QString soundPath(const QString& written) {
    const QString name = mediaName(written);
    if (isFullPath(name)) return pathFromLine(mediaFolder(), name);
    const bool inSounds = name.contains(QLatin1String("sounds"), Qt::CaseInsensitive);
    return pathFromLine(mediaFolder(), inSounds ? name : QStringLiteral("sounds/") + name);
}

void waveCode(DrawCall& c, bool interrupt) {
    if (!settings().mnuPlayWav()) return;
    const QString path = soundPath(c.args());
    if (path.isEmpty()) {
        c.setErrorText(QStringLiteral("Sound name refused (outside the media and documents folders): "));
        throw RuntimeError(QStringLiteral("Permission denied"));
    }
    Sound& player = sound();
    if (interrupt) {
        player.stop();
        player.play(path, true);
    } else if (!player.playing()) {
        player.play(path, true);
    }
    c.result = c.Dtype + c.code() + u' ' + c.args();
    if (SerialControl* port = links().SerialComm) port->setRThreshold(1);
}

} // namespace

// Playing a file reaches outside the program as opening a document does:
// a plot file's work plays it only as the person allows. With sounds off the
// code plays nothing, so there is nothing to ask about.
void registerSoundCodes() {
    const auto soundsOn = [] { return settings().mnuPlayWav(); };
    registerDrawCode("PWAV", [](DrawCall& c) { waveCode(c, false); }, Reach::Outside, soundsOn);
    registerDrawCode("IWAV", [](DrawCall& c) { waveCode(c, true); }, Reach::Outside, soundsOn);
}
