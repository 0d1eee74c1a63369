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

OriginRef Settings::weakestOrigin() const {
    OriginRef weakest;
    for (const SettingBase* f : all_) weakest = weakerOrigin(weakest, f->origin());
    return weakest;
}

void Settings::restoreDefaults() {
    for (SettingBase* f : all_) f->restoreDefault();
}

// ---------------------------------------------------------------- the stored settings

namespace {
// Each load reads its keys through one store object: the settings file is
// read once, however many keys the load reads.
class StoredSettings {
public:
    QString text(const QString& key, const QString& def) const {
        return file_.value(QStringLiteral("Settings"), key, def);
    }
    bool flag(const QString& key, const QString& def = QStringLiteral("0")) const {
        return textValue(text(key, def)) != 0;
    }
    // A check box's value: a greyed box (2) opens the link otherwise than a
    // checked one, so it is kept; any other number but 0 checks the box.
    int checkValue(const QString& key, const QString& def = QStringLiteral("0")) const {
        const double v = textValue(text(key, def));
        return roundHalfEven(v) == 2 ? 2 : v != 0 ? 1 : 0;
    }
    // A flag stored as "True"/"False" or as a number.
    bool isTrue(const QString& key, const QString& def) const {
        const QString t = text(key, def).trimmed();
        return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || textValue(t) != 0;
    }
    // What a stored position outside its list does to the selection.
    enum class Unlisted { Keep, Default };
    // True when the field now holds a position of the list.
    bool select(IntSetting& field, const QString& key, const QString& def, const QStringList& list,
                Unlisted unlisted) const {
        const std::int64_t pos = roundHalfEven(textValue(text(key, def)));
        if (pos >= 0 && pos < list.size()) field.set(int(pos));
        else if (unlisted == Unlisted::Default) field.set(int(textValue(def)));
        else return false;
        return true;
    }

private:
    SettingsFile file_{appSettingsName()};
};

// The serial lists, the queue size and the two flow boxes; the start-up and
// the new plot differ in what an absent "DTR" means and in what a stored
// position outside its list does (at start-up it gives the default entry).
void loadSerialBoxes(Settings& s, const StoredSettings& stored, const QString& dtrDefault,
                     StoredSettings::Unlisted unlisted) {
    // A rate typed into the box leaves its position where it was; the box
    // shows the stored rate again only when its text is put back as well.
    if (stored.select(s.cboBaud, "Baud", "5", Settings::baudRates(), unlisted))
        s.cboBaudText.set(Settings::baudRates().at(s.cboBaud()));
    // A rate the list lacks is stored by its text beside a position outside
    // the list; files without that text read as they always have.
    const std::int64_t pos = roundHalfEven(textValue(stored.text("Baud", "5")));
    const QString typedRate = stored.text("BaudRate", "").trimmed();
    if ((pos < 0 || pos >= Settings::baudRates().size()) && !typedRate.isEmpty()) s.cboBaudText.set(typedRate);
    stored.select(s.cboBits, "Bits", "4", Settings::dataBits(), unlisted);
    stored.select(s.cboParity, "Parity", "0", Settings::parities(), unlisted);
    stored.select(s.cboStopBits, "StopBits", "0", Settings::stopBits(), unlisted);
    s.txtBuffer.set(stored.text("Queue", "3000"));
    s.chkDTR.set(stored.checkValue("DTR", dtrDefault));
    s.chkRts.set(stored.checkValue("RTS"));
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
    const StoredSettings stored;
    cboCom.set(stored.text("Port", "1"));
    loadSerialBoxes(*this, stored, "0", StoredSettings::Unlisted::Default);
    chkRTS_ON.set(stored.checkValue("RTS_on"));
    chkMicroEcho.set(stored.flag("Echo_On"));
    const QString transport = stored.text("SER_TCP", "SER");
    txtIP.set(stored.text("IP", ""));
    txtPort.set(stored.text("Portnum", "9001"));
    txtPassword.set(stored.text("PSWD", ""));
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
    const StoredSettings stored;
    const QString startup = stored.text("Startup", "True");
    mnuUseStartup.set(startup.compare("True", Qt::CaseInsensitive) == 0 || textValue(startup) != 0);
    Session& s = session();
    s.startUpParams = KeptText{stored.text("startupparams", ""), nullptr};
    s.StartUpMacT = stored.text("startupmac2", "startup.zmc");
    txtSUMacro.set(s.StartUpMacT);
    txtSUParams.set(s.startUpParams.text);
}

void Settings::savePort() const { saveSetting(appSettingsName(), "Settings", "Port", cboCom()); }

bool Settings::saveUseStartup() const {
    return saveSetting(appSettingsName(), "Settings", "Startup", mnuUseStartup() ? "True" : "False");
}

void Settings::loadDataFormat() {
    const StoredSettings stored;
    optACSII.set(stored.isTrue("ASCII", "True"));
    optBinary.set(stored.isTrue("BINARY", "False"));
    optParse.set(stored.isTrue("PARSE", "False"));
    chkUseChecksum.set(stored.flag("CKSUM", "1"));
    txtBinNum.set(stored.text("NUMBYTES", "1"));
    mnuCircBuffer.set(stored.flag("FLUSH", "1"));
    txtParseChar.set(stored.text("PCHAR", ","));
}

void Settings::loadSerial() { loadSerialBoxes(*this, StoredSettings(), "1", StoredSettings::Unlisted::Keep); }

void Settings::loadMaxDataPoints(const QString& absent) { txtMaxDataPoints.set(StoredSettings().text("DPNTS", absent)); }

void Settings::loadFtp() {
    const StoredSettings stored;
    txtFTPServer.set(stored.text("FTPSERVER", ""));
    txtFTPPort.set(stored.text("FTPPORT", "21"));
    txtFTPDir.set(stored.text("FTPDIR", ""));
    txtFTPProxy.set(stored.text("FTPPROXY", ""));
    txtFTPUserName.set(stored.text("FTPUSER", ""));
    txtFTPPassword.set(stored.text("FTPPASS", ""));
}

namespace {
// The keys of one "Set as default" button, gathered and written together.
class Defaults {
public:
    void store(const QString& key, const QString& value) { file_.setValue(QStringLiteral("Settings"), key, value); }
    QString stored(const QString& key) const { return file_.value(QStringLiteral("Settings"), key); }
    bool commit() { return file_.commit(); }
    bool commitPrivately() { return file_.commitPrivately(); }

private:
    SettingsFile file_{appSettingsName()};
};
QString checkText(bool checked) { return checked ? QStringLiteral("1") : QStringLiteral("0"); }
QString optionText(bool selected) { return selected ? QStringLiteral("True") : QStringLiteral("False"); }
} // namespace

bool Settings::saveSerialDefaults() const {
    Defaults d;
    d.store("SER_TCP", "SER");
    d.store("Port", cboCom());
    // The rate the box shows, typed or sent by "!PORT" as well as chosen:
    // the one the link opens at. A rate the list lacks has no position.
    const QString rate = cboBaudText().trimmed();
    const int position = rate.isEmpty() ? cboBaud() : int(baudRates().indexOf(rate));
    d.store("Baud", QString::number(position));
    // A position cannot name a rate the list lacks: its text is kept beside it.
    if (position < 0 && !rate.isEmpty()) d.store("BaudRate", rate);
    else if (!d.stored("BaudRate").isEmpty()) d.store("BaudRate", QString());
    d.store("Bits", QString::number(cboBits()));
    d.store("Parity", QString::number(cboParity()));
    d.store("StopBits", QString::number(cboStopBits()));
    d.store("Queue", txtBuffer());
    d.store("DTR", QString::number(chkDTR()));
    d.store("RTS", QString::number(chkRts()));
    d.store("RTS_On", QString::number(chkRTS_ON()));
    d.store("Echo_On", checkText(chkMicroEcho()));
    return d.commit();
}

bool Settings::saveTcpDefaults() const {
    Defaults d;
    d.store("SER_TCP", "TCP");
    d.store("IP", txtIP());
    d.store("Portnum", txtPort());
    d.store("PSWD", txtPassword());
    d.store("Echo_On", checkText(chkMicroEcho()));
    return d.commitPrivately();
}

bool Settings::saveDataDefaults() const {
    Defaults d;
    d.store("ASCII", optionText(optACSII()));
    d.store("BINARY", optionText(optBinary()));
    d.store("PARSE", optionText(optParse()));
    d.store("CKSUM", checkText(chkUseChecksum()));
    d.store("NUMBYTES", txtBinNum());
    d.store("FLUSH", checkText(mnuCircBuffer()));
    d.store("PCHAR", txtParseChar());
    d.store("DPNTS", txtMaxDataPoints());
    return d.commit();
}
