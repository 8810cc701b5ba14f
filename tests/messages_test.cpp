/*
 * Checks three text helpers against tables of inputs and the exact strings expected: control
 * characters rewritten as octal escapes, the reason a path cannot be opened, and the wording of
 * reasons that carry a count. Only the second touches the disk, in a directory it makes and
 * removes itself. Rows are compared with EXPECT, so a failing one does not stop those after it.
 */
#include "messages.h"
#include "escape_controls.h"
#include "file_probe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace nonagrid {
namespace {

TEST(EscapeControls, ShowsControlCharactersAsOctalAndKeepsTheRest)
{
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    // Whether a byte from 0x80 to 0x9f is escaped depends on its neighbours: 0x9b is kept inside
    // the UTF-8 for 目 (e7 9b ae), but becomes \233 when stray. Literals are split after \x9b
    // because a hex escape would swallow the 31 that follows; the nul case passes its length, or
    // the string would end at x.
    for (const Case& c : std::vector<Case>{
             {"plain", "data/four-solutions.ss", "data/four-solutions.ss"},
             {"empty", "", ""},
             {"escape sequence", "a\x1b[2Jb", "a\\033[2Jb"},
             {"bell, tab, newline, return", "\a\t\n\r", "\\007\\011\\012\\015"},
             {"nul inside", std::string("x\0y", 3), "x\\000y"},
             {"delete", "\x7f", "\\177"},
             {"utf-8 kept", "題目 ü.txt", "題目 ü.txt"},
             {"c1 csi as utf-8", "a\xc2\x9b" "31mb", "a\\302\\23331mb"},
             {"lone lead byte at the end", "a\xc2", "a\xc2"},
             {"stray c1 byte, as an 8-bit terminal reads it", "a\x9b" "31mb", "a\\23331mb"},
             {"c1 byte after a sequence cut short", "\xe9\x9b" "x", "\xe9\\233x"},
             {"latin-1 byte kept", "caf\xe9", "caf\xe9"},
             {"backslash kept", "a\\b", "a\\b"},
         })
        EXPECT_EQ(escapeControls(c.text), c.shown) << c.name;
}

TEST(CannotOpenReason, SaysWhatTheSystemSays)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("nonagrid-open-reasons-" + std::to_string(::getpid()));
    // The process id keeps concurrent runs apart, but ids are reused, and mkfifo fails on a name
    // left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string locked = (dir / "locked.txt").string();
    std::ofstream(locked) << "0\n";
    // The temporary stream above is already closed, so the file is written before its permissions
    // go.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    struct Case {
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases{{(dir / "missing.txt").string(), "No such file or directory"},
                            {dir.string(), "Is a directory"},
                            {fifo, "not a regular file"},
                            {(dir / "missing" / "inner.txt").string(), "No such file or directory"}};
    if (::geteuid() != 0) // root opens any file
        cases.push_back({locked, "Permission denied"});
    // A mismatch must not leave the test early, or the directory would stay behind.
    for (const Case& c : cases)
        EXPECT_EQ(cannotOpenReason(c.path), c.reason) << c.path;
    std::filesystem::remove_all(dir);
}

// A count in a reason agrees with its noun: one digit, 32 digits.
TEST(EnglishText, CountsAgreeWithTheirNouns)
{
    struct Case {
        ReasonCode code;
        long long count;
        std::string text;
    };
    // The count goes in the first of the reason's three numbers. Only the counted noun changes:
    // "stands" agrees with "a number", so it stays singular at 32 digits.
    for (const Case& c : std::vector<Case>{
             {ReasonCode::LongNumber, 1, "a number of more than 1 digit"},
             {ReasonCode::LongNumber, 32, "a number of more than 32 digits"},
             {ReasonCode::LongNumberWhereCount, 1, "a number of more than 1 digit stands where the count of givens should"},
             {ReasonCode::LongNumberWhereCount, 32,
              "a number of more than 32 digits stands where the count of givens should"},
             {ReasonCode::LongNumberWhereFirstEntry, 1, "a number of more than 1 digit stands where the first entry should"},
             {ReasonCode::LongNumberWhereFirstEntry, 2,
              "a number of more than 2 digits stands where the first entry should"},
             {ReasonCode::LineEndsEarly, 1, "the line ends after 1 cell"},
             {ReasonCode::GridEndsEarly, 8, "the grid ends after 8 rows"},
         })
        EXPECT_EQ(englishText(Reason{c.code, {c.count, 0, 0}, 0}), c.text) << c.text;
}

} // namespace
} // namespace nonagrid
