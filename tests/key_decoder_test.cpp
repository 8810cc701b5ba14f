/*
 * Feeds scripted bytes to a KeyDecoder and compares the keys it returns, up to and including the
 * end of input. The script stands in for a terminal: the decoder pulls bytes through a callback
 * that takes a wait time, so pauses are simulated without real delays.
 */
#include "key_decoder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace nonagrid::console {
namespace {

// Bytes as they arrive; '~' stands for a pause longer than a sequence takes.
std::vector<int> decode(const std::string& script)
{
    // The cast to unsigned char keeps bytes above 127 from turning negative where char is signed.
    std::deque<int> bytes;
    for (char c : script)
        bytes.push_back(c == '~' ? kNoByte : static_cast<unsigned char>(c));
    KeyDecoder decoder([&](int waitMs) {
        if (bytes.empty())
            return kEndOfInput;
        const int b = bytes.front();
        bytes.pop_front();
        if (b == kNoByte && waitMs < 0)
            return kNoByte; // a pause while waiting for ever: keep waiting
        return b;
    });
    std::vector<int> keys;
    for (;;) {
        // The end key is stored before returning, so each expected list must finish with it.
        const int key = decoder.next();
        keys.push_back(key);
        if (key == kEndOfInput)
            return keys;
    }
}

// The pause decides the meaning of Esc: "\x1b~x" gives Esc and then x, while "\x1bx" is one
// sequence key.
TEST(KeyDecoderTest, EscapeSequencesAreOneKeyAndALoneEscIsEsc)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> keys;
    };
    const int E = kEscKey, S = kSequenceKey, End = kEndOfInput;
    for (const Case& c : std::vector<Case>{
             {"plain keys", "a 7", {'a', ' ', '7', End}},
             {"lone esc then pause", "\x1b~x", {E, 'x', End}},
             {"esc at end of input", "\x1b", {E, End}},
             {"arrow up", "\x1b[A", {S, End}},
             {"f5 with parameters", "\x1b[15~", {S, End}},
             {"modified arrow", "\x1b[1;5C" "q", {S, 'q', End}},
             {"f1 in ss3 form", "\x1bOP", {S, End}},
             {"alt with a key", "\x1bx", {S, End}},
             {"esc twice", "\x1b\x1b~", {E, E, End}},
             {"pause before input", "~~z", {'z', End}},
             {"enter and tab", "\r\t", {'\r', '\t', End}},
         })
        EXPECT_EQ(decode(c.bytes), c.keys) << c.name;
}

} // namespace
} // namespace nonagrid::console
