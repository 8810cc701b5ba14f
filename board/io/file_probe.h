#pragma once

// Why a file cannot be opened, in the words the system uses.

#include <string>

namespace nonagrid {

// Why the file at path cannot be opened as a puzzle file, as the system
// says it ("No such file or directory", "Permission denied", "Is a
// directory"), or "not a regular file" for a pipe or a device.
std::string cannotOpenReason(const std::string& path);

} // namespace nonagrid
