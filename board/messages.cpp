/*
 * Words the messages about puzzles and files, and finds out why a file cannot be opened by testing
 * one cause after another. The order matters: the status comes first, then directories, then other
 * special files, and only then a trial opening. Control characters in outside text are rewritten
 * as octal escapes.
 */
#include "messages.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace nonagrid {

std::string noSuchPuzzleMessage(int puzzle) { return "there is no puzzle " + std::to_string(puzzle); }

std::string cannotOpenMessage(std::string_view path) { return "cannot open the file " + std::string(path) + "!!"; }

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
    // A failed stream need not set errno, so an old value has to be cleared or it would be
    // reported as the reason.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::strerror(errno != 0 ? errno : EACCES);
    return "it could not be read";
}

std::string escapeControls(std::string_view text)
{
    auto octal = [](unsigned char byte) {
        // The digits hold the top 2, middle 3 and low 3 bits: ESC, 27, gives 0, 3 and 3.
        const char digits[] = {'\\', static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
                               static_cast<char>('0' + (byte & 7))};
        return std::string(digits, sizeof digits);
    };
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F) {
            shown += octal(byte);
        } else if (c1) {
            // Both bytes of the pair are written here, so ++i steps over the second.
            shown += octal(byte) + octal(static_cast<unsigned char>(text[++i]));
        } else {
            shown += text[i];
        }
    }
    return shown;
}

} // namespace nonagrid
