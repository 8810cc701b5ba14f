#include "settings_store.h"

#include "resources.h"

QSettings programSettings()
{
    return QSettings(QSettings::defaultFormat(), QSettings::UserScope, res::kAppName, res::kAppName);
}

QVariant rememberedValue(const QString& key, const QVariant& otherwise)
{
    const QSettings store = programSettings();
    if (store.contains(key))
        return store.value(key);
    // Earlier versions kept the search map's size under the organisation
    // named by the application's registry key.
    const QSettings earlier(QSettings::defaultFormat(), QSettings::UserScope, res::kRegistryKey, res::kAppName);
    return earlier.value(key, otherwise);
}
