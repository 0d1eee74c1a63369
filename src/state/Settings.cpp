#include "state/Settings.h"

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
