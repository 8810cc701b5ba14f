#pragma once

// Saving a puzzle: the save dialog's formats, and writing a file whole or
// not at all.

#include "puzzle_writers.h"

#include <QByteArray>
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
// Nothing when written; otherwise why not.
std::optional<QString> writeWholeFile(const QString& path, const QByteArray& bytes);
