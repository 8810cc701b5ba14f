#include "settings_store.h"

#include "escape_controls.h"
#include "resources.h"

#include <QGuiApplication>
#include <QMutex>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// Whether a file is there and is something other than a regular file,
// the link followed as QSettings follows it. A file that cannot be looked
// at is left to QSettings, which fails on it without waiting.
bool isThereButIrregular(const QString& file)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file.toStdString(), error);
    if (error)
        return false;
    return status.type() != std::filesystem::file_type::not_found &&
           status.type() != std::filesystem::file_type::regular;
}

// Says once in a run, for each file, that the store is not used.
void sayNotRegular(const QString& file)
{
    static QMutex guard;
    static QSet<QString> said;
    const QMutexLocker lock(&guard);
    if (said.contains(file))
        return;
    said.insert(file);
    std::fprintf(stderr, "%s: %s is not a regular file: the settings are not read or written in this run\n",
                 qUtf8Printable(res::kAppName), nonagrid::escapeControls(file.toStdString()).c_str());
}

// A store of these names, or null where one of its files is not regular.
std::unique_ptr<QSettings> openStore(const QString& organisation)
{
    const QSettings::Format format = QSettings::defaultFormat();
    const QString bad =
        irregularFile(settingsFilesRead(format, QSettings::UserScope, organisation, res::kAppName));
    if (!bad.isEmpty()) {
        sayNotRegular(bad);
        return nullptr;
    }
    return std::make_unique<QSettings>(format, QSettings::UserScope, organisation, res::kAppName);
}

void sayNotWritten(const QString& what, const QSettings& store)
{
    std::fprintf(stderr, "%s: cannot %s in %s\n", qUtf8Printable(res::kAppName), qUtf8Printable(what),
                 nonagrid::escapeControls(store.fileName().toStdString()).c_str());
}

} // namespace

QStringList settingsFilesRead(QSettings::Format format, QSettings::Scope scope, const QString& organisation,
                              const QString& application)
{
    // QSettings tells the user's folder (QSettings::setPath and the test
    // mode included) and the ending of its format only through the name of
    // a file it has made: a store of a name no one uses gives them, reading
    // nothing but files that are not there.
    const QString probeName = QStringLiteral("Nonagrid settings probe");
    const QString probeFile = QSettings(format, QSettings::UserScope, probeName, application).fileName();
    const QString tail = QLatin1Char('/') + probeName + QLatin1Char('/') + application;
    const qsizetype at = probeFile.lastIndexOf(tail);
    if (at < 0)
        return {}; // a format that keeps no files
    const QString ending = probeFile.mid(at + tail.size());
    QStringList folders;
    if (scope == QSettings::UserScope)
        folders << probeFile.left(at);
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        if (folder != userFolder)
            folders << folder;
    QStringList files;
    for (const QString& folder : std::as_const(folders)) {
        if (!application.isEmpty())
            files << folder + QLatin1Char('/') + organisation + QLatin1Char('/') + application + ending;
        files << folder + QLatin1Char('/') + organisation + ending;
    }
    return files;
}

QString irregularFile(const QStringList& files)
{
    for (const QString& file : files)
        if (isThereButIrregular(file))
            return file;
    return {};
}

std::unique_ptr<QSettings> programSettings() { return openStore(res::kAppName); }

QVariant rememberedValue(const QString& key, const QVariant& otherwise)
{
    const std::unique_ptr<QSettings> store = programSettings();
    if (!store)
        return otherwise;
    if (store->contains(key))
        return store->value(key);
    // Earlier versions kept the search map's size under the organisation
    // named by the application's registry key.
    const std::unique_ptr<QSettings> earlier = openStore(res::kRegistryKey);
    return earlier ? earlier->value(key, otherwise) : otherwise;
}

bool remember(const QString& key, const QVariant& value)
{
    const std::unique_ptr<QSettings> store = programSettings();
    if (!store)
        return false;
    store->setValue(key, value);
    store->sync();
    if (store->status() == QSettings::NoError)
        return true;
    sayNotWritten(QStringLiteral("remember ") + key, *store);
    return false;
}

bool forget(const QString& key)
{
    const std::unique_ptr<QSettings> store = programSettings();
    if (!store)
        return false;
    store->remove(key);
    store->sync();
    if (store->status() == QSettings::NoError)
        return true;
    sayNotWritten(QStringLiteral("forget ") + key, *store);
    return false;
}

QRect fittedToScreens(const QRect& wanted, const QSize& otherwise, const QList<QRect>& areas)
{
    const QSize size = wanted.width() > 0 && wanted.height() > 0 ? wanted.size() : otherwise;
    QRect placed(wanted.topLeft(), size);
    if (areas.isEmpty())
        return QRect(placed.topLeft(), size.expandedTo(QSize(1, 1)));
    const QRect* area = &areas.front();
    long long most = 0;
    for (const QRect& candidate : areas) {
        const QRect common = candidate & placed;
        const long long overlap = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
        if (overlap > most) {
            most = overlap;
            area = &candidate;
        }
    }
    placed.setSize(size.boundedTo(area->size()).expandedTo(QSize(1, 1)));
    placed.moveLeft(std::clamp(placed.left(), area->left(), area->left() + area->width() - placed.width()));
    placed.moveTop(std::clamp(placed.top(), area->top(), area->top() + area->height() - placed.height()));
    return placed;
}

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            areas << screen->availableGeometry();
    return areas;
}

QSize fittedToPrimaryScreen(const QSize& size, const QSize& otherwise)
{
    const QList<QRect> areas = availableScreenAreas().mid(0, 1);
    const QPoint origin = areas.isEmpty() ? QPoint() : areas.front().topLeft();
    return fittedToScreens(QRect(origin, size), otherwise, areas).size();
}

QSize rememberedWindowSize(const QString& key, const QSize& otherwise)
{
    return fittedToPrimaryScreen(rememberedValue(key, otherwise).toSize(), otherwise);
}
