#include "puzzle_saving.h"

#include "resources.h"

#include <QSaveFile>

#include <array>

namespace {

const std::array kFormats{
    SaveFormat{&res::kLineFilter, nonagrid::WriteFormat::Line, "line", "txt"},
    SaveFormat{&res::kGridFilter, nonagrid::WriteFormat::Grid, "grid", "sdk"},
    SaveFormat{&res::kSsFilter, nonagrid::WriteFormat::Ss, "ss", "ss"},
    SaveFormat{&res::kNativeFilter, nonagrid::WriteFormat::Native, "native", "txt"},
};

} // namespace

std::span<const SaveFormat> saveFormats() { return kFormats; }

const SaveFormat* saveFormatOfFilter(const QString& filter)
{
    for (const SaveFormat& format : kFormats)
        if (res::translated(*format.filter) == filter)
            return &format;
    return nullptr;
}

const SaveFormat* saveFormatNamed(std::string_view name)
{
    for (const SaveFormat& format : kFormats)
        if (format.name == name)
            return &format;
    return nullptr;
}

std::optional<QString> writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Some folders let a file be changed but not a new one made beside it;
    // a save there fails rather than write in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The bytes are flushed here, not left to commit: a failure of the
    // flush inside commit (a full disk) goes unnoticed there, and the
    // temporary file, short or empty, is renamed over the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
