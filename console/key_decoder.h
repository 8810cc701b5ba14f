#pragma once

// Input bytes to keys: an arrow or function key's escape sequence is one
// key, a lone ESC is Esc.

#include <functional>

namespace nonagrid::console {

// Key codes besides plain bytes.
inline constexpr int kEscKey = 27;
inline constexpr int kEndOfInput = -1;
inline constexpr int kSequenceKey = 0x100; // an arrow, function or other escape-sequence key

// Delivers the next input byte, kNoByte when none arrives within waitMs
// (a negative wait waits for ever), kEndOfInput at the end of the input.
inline constexpr int kNoByte = -2;
using ByteSource = std::function<int(int waitMs)>;

class KeyDecoder {
public:
    // How long the byte after an ESC may take to count as part of a sequence.
    static constexpr int kSequenceWaitMs = 50;

    explicit KeyDecoder(ByteSource source) : source(std::move(source)) {}
    // The next key: a byte value, kEscKey, kSequenceKey or kEndOfInput.
    int next();

private:
    int nextByte(int waitMs);

    ByteSource source;
    int pushedBack = kNoByte;
};

} // namespace nonagrid::console
