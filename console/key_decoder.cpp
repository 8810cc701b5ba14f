#include "key_decoder.h"

namespace nonagrid::console {

int KeyDecoder::nextByte(int waitMs)
{
    if (pushedBack != kNoByte) {
        const int b = pushedBack;
        pushedBack = kNoByte;
        return b;
    }
    return source(waitMs);
}

int KeyDecoder::next()
{
    int b = nextByte(-1);
    while (b == kNoByte)
        b = nextByte(-1);
    if (b != kEscKey)
        return b;

    const int second = nextByte(kSequenceWaitMs);
    if (second == kNoByte || second == kEndOfInput)
        return kEscKey;
    if (second == kEscKey) {
        pushedBack = second; // Esc pressed twice: this one is Esc
        return kEscKey;
    }
    if (second == '[') {
        // CSI: parameter and intermediate bytes, then one final byte.
        for (;;) {
            const int c = nextByte(kSequenceWaitMs);
            if (c == kNoByte || c == kEndOfInput || (c >= 0x40 && c <= 0x7E))
                return kSequenceKey;
        }
    }
    if (second == 'O') {
        nextByte(kSequenceWaitMs); // SS3: one more byte (F1..F4, keypad arrows)
        return kSequenceKey;
    }
    return kSequenceKey; // Alt with a key
}

} // namespace nonagrid::console
