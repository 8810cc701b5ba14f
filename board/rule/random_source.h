#pragma once

// Random numbers whose sequence is fixed by the seed alone, on every run and
// every machine: xoshiro256** seeded through splitmix64, with our own rules
// for bounded integers and shuffling (the standard library's distributions
// and std::shuffle leave their results to the implementation).

#include <array>
#include <chrono>
#include <random>
#include <cstdint>
#include <span>
#include <utility>

namespace nonagrid {

// splitmix64: one step from state, which it advances.
inline std::uint64_t splitMix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A seed for a run that was given none: from the system's entropy and the
// clock, so that two runs differ. Only the seed is left to chance; what it
// makes is not.
inline std::uint64_t freshSeed()
{
    std::random_device device;
    std::uint64_t mix = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return splitMix64(mix);
}

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed)
    {
        std::uint64_t mix = seed;
        for (auto& word : s)
            word = splitMix64(mix);
    }

    // The generator's state itself, as its authors' test vectors give it.
    explicit RandomSource(const std::array<std::uint64_t, 4>& state)
    {
        for (std::size_t i = 0; i < 4; ++i)
            s[i] = state[i];
    }

    // xoshiro256**: the next 64 random bits.
    std::uint64_t next()
    {
        const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }

    // A uniform integer in 0 .. bound - 1 (bound > 0), by Lemire's
    // multiply-and-reject on the high 32 bits of each draw.
    std::uint32_t below(std::uint32_t bound)
    {
        std::uint64_t product = (next() >> 32) * bound;
        auto low = static_cast<std::uint32_t>(product);
        if (low < bound) {
            const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
            while (low < threshold) {
                product = (next() >> 32) * bound;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

    // Fisher-Yates from the back: every order equally likely.
    template <typename T>
    void shuffle(std::span<T> items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[below(static_cast<std::uint32_t>(i))]);
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t s[4]{};
};

} // namespace nonagrid
