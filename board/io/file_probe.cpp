/*
 * Repeats the steps of opening a file, first its status, then its type, then a real open, and
 * gives the reason of the first that fails.
 */
#include "file_probe.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace nonagrid {

std::string cannotOpenReason(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error)
        return error.message();
    if (std::filesystem::is_directory(status))
        return std::strerror(EISDIR);
    if (!std::filesystem::is_regular_file(status))
        return "not a regular file";
    // Cleared so that an older error is not reported as this one's.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::strerror(errno != 0 ? errno : EACCES);
    return "it could not be read";
}

} // namespace nonagrid
