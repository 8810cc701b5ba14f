#pragma once

// Saving a puzzle: the save dialog's formats, and writing a file whole or
// not at all.

#include "puzzle_writers.h"

#include <QByteArray>
#include <QtGlobal>
#include <QString>

#include <optional>
#include <span>
#include <string_view>

struct SaveFormat {
    const QString* filter;     // the save dialog's filter, one per format, as its source text
    nonagrid::WriteFormat format;
    std::string_view name;     // as the readers name the format they read
    const char* suffix;        // put on a name typed without one
};

// Every format a puzzle is saved in, in the save dialog's order.
std::span<const SaveFormat> saveFormats();
// The format of a filter as the dialog shows it, or of a reader's format
// name; nullptr for none.
const SaveFormat* saveFormatOfFilter(const QString& filter);
const SaveFormat* saveFormatNamed(std::string_view name);

// Writes bytes to path through a temporary file in the same folder, flushed
// and renamed over it, so the file is either the new text or as it was.
// A path that is a symbolic link writes the file it leads to. The file
// keeps its mode, and its owner and group where the user may give them
// (the set-user and set-group bits only with them); a hard link to the old
// file goes on holding the old text. A target that is there but is no
// regular file (a folder, a FIFO, a device) is refused. Nothing when
// written; otherwise why not, in the system's words where it gave them.
std::optional<QString> writeWholeFile(const QString& path, const QByteArray& bytes);

// What a file was when it was read: enough to tell that it changed since.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;   // ns since the epoch
    QByteArray digest;     // of its contents
    bool operator==(const FileStamp&) const = default;
};
// The file's stamp, with its bytes when bytes is given; nothing, with why
// not, when it cannot be read.
std::optional<FileStamp> readStamp(const QString& path, QByteArray* bytes = nullptr, QString* reason = nullptr);
