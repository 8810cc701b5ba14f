#pragma once

// A puzzle text read as a stream: bytes are taken from their source in
// chunks as the readers look at them, never all at once, so a reader that
// stops once its puzzle is complete reads no more of a large file than that.

#include "scan_number.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nonagrid {

// Where a character stands: both counted from 1, the column in bytes. A line
// ends at LF, CR LF or a bare CR. 64 bits: a file may hold more than 2^31
// lines.
struct SourcePosition {
    std::int64_t line = 1;
    std::int64_t column = 1;
    bool operator==(const SourcePosition&) const = default;
};

class TextInput {
public:
    // Fills up to room bytes at into; 0 at the end of the input, kAgain
    // when a signal broke off the wait for bytes before any came.
    using Pull = std::function<std::size_t(char* into, std::size_t room)>;
    static constexpr std::size_t kAgain = static_cast<std::size_t>(-1);
    static constexpr int kEnd = -1;
    static constexpr std::size_t kChunk = 4096;

    explicit TextInput(Pull pull, std::size_t chunk = kChunk);
    // The input over a copy of text.
    static TextInput fromText(std::string_view text);
    // The file at path, or nothing when it cannot be opened. Anything but a
    // regular file (a directory, a pipe, a device) counts as one that cannot
    // be opened, so a read never waits on a writer.
    static std::optional<TextInput> openFile(const std::string& path);
    // The same from byte from on; positions and offsets then count as if
    // the bytes before had been read, as resumeAt sets them.
    static std::optional<TextInput> openFile(const std::string& path, std::uint64_t from, SourcePosition at);
    // What an open C stream delivers (standard input, for one).
    static TextInput fromStream(std::FILE* stream);

    // The byte ahead bytes past the current one (0..255), or kEnd.
    int peek(std::size_t ahead = 0);
    // Consumes and returns the current byte, or kEnd.
    int get();
    bool atEnd() { return peek() == kEnd; }

    // Consumes white space, then reads a number as "%d" does; on failure
    // the offending character is left unread.
    NumberScan scanNumber(int& value);
    // Consumes white space.
    void skipSpace();
    // Consumes the rest of the line and its line end.
    void skipLine();
    // Consumes blanks and tabs.
    void skipBlanks();
    // Consumes line ends (LF, CR), blank lines included.
    void skipLineEnds();
    // True at a line end (LF, CR) or the end of the input.
    bool atLineEnd();

    // A set flag ends the input before the next pull from its source, and
    // at once when a signal breaks off a wait for bytes.
    void setCancel(const std::atomic<bool>* flag) { cancel = flag; }
    // True when the input ended because of the cancel flag.
    bool cancelled() const { return wasCancelled; }

    SourcePosition position() const { return pos; }
    // Bytes consumed so far.
    std::uint64_t offset() const { return consumed; }
    // Bytes taken from the source so far (consumed or looked at).
    std::uint64_t bytesTaken() const { return taken; }
    // The most bytes ever held ahead of the current one: how far the
    // readers looked ahead.
    std::size_t lookAheadPeak() const { return peak; }
    // Counts on from a place further into the text: the current byte is
    // then byte offset of the text, standing at at.
    void resumeAt(std::uint64_t offset, SourcePosition at);

private:
    bool fill(std::size_t needed);

    Pull pull;
    std::size_t chunk;
    std::string buffer;
    std::size_t start = 0; // first unconsumed byte of buffer
    bool ended = false;
    const std::atomic<bool>* cancel = nullptr;
    bool wasCancelled = false;
    std::uint64_t consumed = 0;
    std::uint64_t taken = 0;
    std::size_t peak = 0;
    SourcePosition pos;
};

} // namespace nonagrid
