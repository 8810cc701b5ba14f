/*
 * Hands out a text byte by byte from a pull function, whether the bytes come from a string, a file
 * or a C stream. More bytes arrive through fill(), which appends chunks to one buffer until enough
 * lie ahead or the source has ended. The member start marks the current byte in that buffer; get()
 * and the skip loops move it together with consumed and pos, and these three must stay in step.
 * Once ended is set no further pull is made, though bytes already buffered can still be read.
 */
#include "text_input.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace nonagrid {

// A chunk of 0 would ask the source for no bytes and take its answer of 0 for the end of the
// input, hence at least 1.
TextInput::TextInput(Pull p, std::size_t c) : pull(std::move(p)), chunk(c == 0 ? 1 : c) {}

TextInput TextInput::fromText(std::string_view text)
{
    // The text and its read offset are shared, so copies of the pull function go on from one
    // common place, and the text outlives the caller's view.
    auto copy = std::make_shared<std::string>(text);
    auto next = std::make_shared<std::size_t>(0);
    return TextInput([copy, next](char* into, std::size_t room) {
        const std::size_t n = std::min(room, copy->size() - *next);
        copy->copy(into, n, *next);
        *next += n;
        return n;
    });
}

std::optional<TextInput> TextInput::openFile(const std::string& path) { return openFile(path, 0, SourcePosition{}); }

std::optional<TextInput> TextInput::openFile(const std::string& path, std::uint64_t from, SourcePosition at)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    if (!*file)
        return std::nullopt;
    if (from > 0 && !file->seekg(static_cast<std::streamoff>(from)))
        return std::nullopt;
    // A read that fails part way (an I/O error) ends the input there.
    TextInput input([file](char* into, std::size_t room) -> std::size_t {
        if (!*file)
            return 0;
        file->read(into, static_cast<std::streamsize>(room));
        return static_cast<std::size_t>(file->gcount());
    });
    input.resumeAt(from, at);
    return input;
}

void TextInput::resumeAt(std::uint64_t offset, SourcePosition at)
{
    consumed = offset;
    pos = at;
}

TextInput TextInput::fromStream(std::FILE* stream)
{
    return TextInput([stream](char* into, std::size_t room) {
        const std::size_t n = std::fread(into, 1, room, stream);
        // A signal that interrupts the read before any byte came is no end of input; the error
        // flag is cleared so that fill() can try again.
        if (n == 0 && std::ferror(stream) && errno == EINTR) {
            std::clearerr(stream);
            return kAgain;
        }
        return n;
    });
}

bool TextInput::fill(std::size_t needed)
{
    while (buffer.size() - start < needed && !ended) {
        // Waiting until the consumed bytes make up half the buffer keeps the bytes moved to about
        // the number dropped.
        if (start > 0 && start >= buffer.size() / 2) {
            buffer.erase(0, start);
            start = 0;
        }
        if (cancel && cancel->load()) {
            ended = wasCancelled = true;
            break;
        }
        const std::size_t old = buffer.size();
        buffer.resize(old + chunk);
        const std::size_t pulled = pull(buffer.data() + old, chunk);
        const std::size_t n = pulled == kAgain ? 0 : pulled;
        buffer.resize(old + n);
        // Going round again checks the cancel flag before the next wait.
        if (pulled == kAgain)
            continue;
        taken += n;
        if (n == 0)
            ended = true;
        peak = std::max(peak, buffer.size() - start);
    }
    return buffer.size() - start >= needed;
}

int TextInput::peek(std::size_t ahead)
{
    if (!fill(ahead + 1))
        return kEnd;
    return static_cast<unsigned char>(buffer[start + ahead]);
}

int TextInput::get()
{
    const int c = peek();
    if (c == kEnd)
        return kEnd;
    ++start;
    ++consumed;
    // A CR ends its line unless an LF follows, which then ends it.
    if (c == '\n' || (c == '\r' && peek() != '\n')) {
        ++pos.line;
        pos.column = 1;
    } else {
        ++pos.column;
    }
    return c;
}

// Runs are skipped in the buffer itself: a file may hold gigabytes of them.
void TextInput::skipBlanks()
{
    while (start < buffer.size() || fill(1)) {
        std::size_t i = start;
        while (i < buffer.size() && (buffer[i] == ' ' || buffer[i] == '\t'))
            ++i;
        consumed += i - start;
        pos.column += static_cast<std::int64_t>(i - start);
        start = i;
        if (i < buffer.size())
            return;
    }
}

void TextInput::skipLineEnds()
{
    while (start < buffer.size() || fill(1)) {
        // With CR LF LF 5 in the buffer, the CR adds one column and each LF one line; the loop
        // stops at the 5 with 3 bytes consumed.
        std::size_t i = start;
        // A CR ends its line unless an LF follows; the last byte of the
        // buffer is left to get(), which looks past it.
        for (; i + 1 < buffer.size() && (buffer[i] == '\n' || buffer[i] == '\r'); ++i) {
            if (buffer[i] == '\r' && buffer[i + 1] == '\n') {
                ++pos.column;
                continue;
            }
            ++pos.line;
            pos.column = 1;
        }
        consumed += i - start;
        start = i;
        if (buffer[i] != '\n' && buffer[i] != '\r')
            return;
        get();
    }
}

bool TextInput::atLineEnd()
{
    const int c = peek();
    return c == '\n' || c == '\r' || c == kEnd;
}

void TextInput::skipSpace()
{
    while (isSpaceChar(peek()))
        get();
}

void TextInput::skipLine()
{
    for (int c = get(); c != kEnd && c != '\n'; c = get())
        if (c == '\r') {
            if (peek() == '\n')
                get();
            return;
        }
}

NumberScan TextInput::scanNumber(int& value)
{
    skipSpace();
    std::size_t length = 0;
    // The scan only looks ahead, so a failed one has nothing to put back. The bytes of a number
    // that was read are then consumed through get(), which keeps the position right.
    const NumberScan result = scanNumberAt([this](std::size_t i) { return peek(i); }, length, value);
    for (std::size_t i = 0; result == NumberScan::Read && i < length; ++i)
        get();
    return result;
}

} // namespace nonagrid
