#include "state/UserValues.h"
#include "platform/SettingsStore.h"
#include "state/WorkOrigin.h"

namespace {
const QString kSection = QStringLiteral("User");
// The marks have a section of their own: any key may name a user value.
const QString kMarks = QStringLiteral("User Origins");
} // namespace

bool storeUserValue(const QString& key, const QString& value) {
    SettingsFile store(appSettingsName());
    store.setValue(kSection, key, value);
    storeOriginMark(store, kMarks, key, workOrigin());
    return store.commit();
}

OriginText storedUserValue(const QString& key, const QString& defaultValue) {
    const SettingsFile store(appSettingsName());
    QString value = store.value(kSection, key, defaultValue);
    OriginRef origin = storedOrigin(store, kMarks, key, value);
    return {std::move(value), std::move(origin)};
}
