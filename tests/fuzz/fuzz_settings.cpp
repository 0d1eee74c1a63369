// A settings file: the input is the program's stored settings and the saved
// plot set-ups at once. The program starts anew on it, then "!GSET" restores
// each set-up it holds, with a button and a text box there to take the
// object values a set-up keeps.
#include "FuzzEngine.h"
#include "platform/SettingsStore.h"
#include <QSettings>

namespace {
// More set-ups than this in one input add nothing the fuzzer cannot find
// with fewer.
constexpr int kSetUps = 8;
} // namespace

// The start is done before the first input, outside its time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startProgramOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString setUps = settingsFilePath(exeSettingsName());
    if (!fuzz::writeFile(settingsFilePath(appSettingsName()), data, size) || !fuzz::writeFile(setUps, data, size))
        return 0;
    fuzz::restartProgram();
    QString queued = QStringLiteral("!POBJ OBUTTON.b1=10,90\r!POBJ OTEXT.t1=10,50\r");
    const QStringList sections = QSettings(setUps, QSettings::IniFormat).childGroups();
    for (const QString& section : sections.mid(0, kSetUps)) queued += QStringLiteral("!GSET ") + section + u'\r';
    fuzz::run(queued);
    fuzz::endRun();
    return 0;
}
