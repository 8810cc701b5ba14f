#include "text_input.h"

#include <gtest/gtest.h>

#include <atomic>

namespace nonagrid {
namespace {

// A source that never ends: a stream of blanks, or a wait for bytes that a
// signal breaks off every time. A set cancel flag ends either.
TEST(TextInputCancel, EndsAnEndlessSource)
{
    for (bool waiting : {false, true}) {
        std::atomic<bool> cancel{false};
        int pulls = 0;
        TextInput input([&](char* into, std::size_t room) {
            if (++pulls == 50)
                cancel = true; // Ctrl+C while the input is read
            if (waiting)
                return TextInput::kAgain;
            std::fill(into, into + room, ' ');
            return room;
        });
        input.setCancel(&cancel);
        input.skipSpace();
        EXPECT_TRUE(input.atEnd());
        EXPECT_TRUE(input.cancelled());
        EXPECT_EQ(pulls, 50) << (waiting ? "a wait broken off" : "blanks");
    }
}

// Ctrl+C in a pipeline stops its writer too: the interrupt can land just
// before a read that then finds the input's end. That is still an interrupt.
TEST(TextInputCancel, AnEndThatCameWithTheInterruptIsAnInterrupt)
{
    std::atomic<bool> cancel{false};
    TextInput input([&](char*, std::size_t) -> std::size_t {
        cancel = true;
        return 0;
    });
    input.setCancel(&cancel);
    EXPECT_TRUE(input.atEnd());
    EXPECT_TRUE(input.cancelled());
}

// A wait broken off by a signal that is not a cancel is waited again.
TEST(TextInputCancel, GoesOnAfterOtherSignals)
{
    std::atomic<bool> cancel{false};
    int pulls = 0;
    TextInput input([&](char* into, std::size_t room) -> std::size_t {
        ++pulls;
        if (pulls < 3)
            return TextInput::kAgain;
        if (pulls > 3 || room == 0)
            return 0;
        into[0] = '7';
        return 1;
    });
    input.setCancel(&cancel);
    EXPECT_EQ(input.get(), '7');
    EXPECT_TRUE(input.atEnd());
    EXPECT_FALSE(input.cancelled());
}

} // namespace
} // namespace nonagrid
