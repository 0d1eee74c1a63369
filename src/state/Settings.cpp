#include "state/Settings.h"
#include "platform/SettingsStore.h"
#include "shared/Value.h"
#include "state/Session.h"

SettingBase::SettingBase(Settings* owner, const char* name) : owner_(owner), name_(name) {
    owner_->all_.push_back(this);
}

void SettingBase::notify() { owner_->emitChanged(this); }

namespace {
// Names of the per-channel fields; they must outlive the fields.
template <std::size_t N>
std::array<QByteArray, N> channelNames(const char* base) {
    std::array<QByteArray, N> names;
    for (std::size_t i = 0; i < N; ++i) names[i] = QByteArray(base) + '_' + QByteArray::number(int(i));
    return names;
}
const auto kAnalogColorNames = channelNames<Settings::kChannels>("PicColorAnalog");
const auto kShowAnalogNames = channelNames<Settings::kChannels>("chkShowAnalog");
const auto kAinSpanNames = channelNames<Settings::kChannels>("txtAinSpan");
const auto kAinOffsetNames = channelNames<Settings::kChannels>("txtAinOffset");
} // namespace

Settings::Settings() {
    for (std::size_t i = 0; i < std::size_t(kChannels); ++i) {
        analogColors_[i] = std::make_unique<ColorSetting>(this, kAnalogColorNames[i].constData(), kPalette[i]);
        showAnalog_[i] = std::make_unique<BoolSetting>(this, kShowAnalogNames[i].constData(), true);
        ainSpan_[i] = std::make_unique<TextSetting>(this, kAinSpanNames[i].constData(), QStringLiteral("1.0"));
        ainOffset_[i] = std::make_unique<TextSetting>(this, kAinOffsetNames[i].constData(), QStringLiteral("0"));
        PicColorAnalog[i] = analogColors_[i].get();
        chkShowAnalog[i] = showAnalog_[i].get();
        txtAinSpan[i] = ainSpan_[i].get();
        txtAinOffset[i] = ainOffset_[i].get();
    }
}

Settings::~Settings() = default;

void Settings::restoreDefaults() {
    for (SettingBase* f : all_) f->restoreDefault();
}

Settings& settings() {
    static Settings s;
    return s;
}

// ---------------------------------------------------------------- the stored settings

namespace {
QString stored(const QString& key, const QString& def) {
    return getSetting(appSettingsName(), QStringLiteral("Settings"), key, def);
}

bool storedFlag(const QString& key, const QString& def = QStringLiteral("0")) {
    return textValue(stored(key, def)) != 0;
}

// A flag stored as "True"/"False" or as a number.
bool storedTrue(const QString& key, const QString& def) {
    const QString text = stored(key, def).trimmed();
    return text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || textValue(text) != 0;
}

// A stored position outside the list leaves the selection as it is.
void selectStored(IntSetting& field, const QString& key, const QString& def, const QStringList& list) {
    const std::int64_t pos = roundHalfEven(textValue(stored(key, def)));
    if (pos >= 0 && pos < list.size()) field.set(int(pos));
}

// The serial lists, the queue size and the two flow boxes; the start-up and
// the new plot differ only in what an absent "DTR" means.
void loadSerialBoxes(Settings& s, const QString& dtrDefault) {
    selectStored(s.cboBaud, "Baud", "5", Settings::baudRates());
    selectStored(s.cboBits, "Bits", "4", Settings::dataBits());
    selectStored(s.cboParity, "Parity", "0", Settings::parities());
    selectStored(s.cboStopBits, "StopBits", "0", Settings::stopBits());
    s.txtBuffer.set(stored("Queue", "3000"));
    s.chkDTR.set(storedFlag("DTR", dtrDefault) ? 1 : 0);
    s.chkRts.set(storedFlag("RTS") ? 1 : 0);
}
} // namespace

const QStringList& Settings::baudRates() {
    static const QStringList list = {"300", "600", "1200", "2400", "4800", "9600",
                                     "14400", "19200", "28800", "38400", "56000"};
    return list;
}

const QStringList& Settings::dataBits() {
    static const QStringList list = {"4", "5", "6", "7", "8"};
    return list;
}

const QStringList& Settings::parities() {
    static const QStringList list = {"N", "E", "O"};
    return list;
}

const QStringList& Settings::stopBits() {
    static const QStringList list = {"1", "1.5", "2"};
    return list;
}

void Settings::loadOptions() {
    cboCom.set(stored("Port", "1"));
    loadSerialBoxes(*this, "0");
    chkRTS_ON.set(storedFlag("RTS_on") ? 1 : 0);
    chkMicroEcho.set(storedFlag("Echo_On"));
    const QString transport = stored("SER_TCP", "SER");
    txtIP.set(stored("IP", ""));
    txtPort.set(stored("Portnum", "9001"));
    txtPassword.set(stored("PSWD", ""));
    loadMaxDataPoints();
    // The chosen transport first, so that whoever reacts to it finds the
    // other one already off; an unknown choice leaves both as they are.
    if (transport == "SER") {
        optSer.set(true);
        optTCP.set(false);
    }
    if (transport == "TCP") {
        optTCP.set(true);
        optSer.set(false);
    }
}

void Settings::loadStartup() {
    const QString startup = stored("Startup", "True");
    mnuUseStartup.set(startup.compare("True", Qt::CaseInsensitive) == 0 || textValue(startup) != 0);
    Session& s = session();
    s.startUpParams = stored("startupparams", "");
    s.StartUpMacT = stored("startupmac2", "startup.zmc");
    txtSUMacro.set(s.StartUpMacT);
    txtSUParams.set(s.startUpParams);
}

void Settings::savePort() const { saveSetting(appSettingsName(), "Settings", "Port", cboCom()); }

void Settings::savePassword() const { saveSecretSetting(appSettingsName(), "Settings", "PSWD", txtPassword()); }

void Settings::saveUseStartup() const {
    saveSetting(appSettingsName(), "Settings", "Startup", mnuUseStartup() ? "True" : "False");
}

void Settings::loadDataFormat() {
    optACSII.set(storedTrue("ASCII", "True"));
    optBinary.set(storedTrue("BINARY", "False"));
    optParse.set(storedTrue("PARSE", "False"));
    chkUseChecksum.set(storedFlag("CKSUM", "1"));
    txtBinNum.set(stored("NUMBYTES", "1"));
    mnuCircBuffer.set(storedFlag("FLUSH", "1"));
    txtParseChar.set(stored("PCHAR", ","));
}

void Settings::loadSerial() { loadSerialBoxes(*this, "1"); }

void Settings::loadMaxDataPoints() { txtMaxDataPoints.set(stored("DPNTS", txtMaxDataPoints.defaultValue())); }
