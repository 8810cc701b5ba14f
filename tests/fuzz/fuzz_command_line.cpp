// The terminal program's command line on any list of arguments (the input
// split at NUL bytes): it never crashes, and it either gives options that
// make sense or ends with a status and a message.

#include "command_line.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using namespace nonagrid::console;

namespace {

// Aborts by itself instead of using assert, so the checks still run in a build with NDEBUG;
// libFuzzer treats the abort as a crash and keeps the input.
void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "broken guarantee: %s\n", what);
        std::abort();
    }
}

} // namespace

// The first byte only selects the colour setting and the rest becomes the argument list. NO_COLOR
// goes in as a parameter and both streams are strings, so a run depends on nothing but its input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments;
    std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte picks whether NO_COLOR is set.
    const bool noColor = !text.empty() && (text[0] & 1);
    if (!text.empty())
        text.erase(0, 1);
    std::size_t from = 0;
    // An empty remainder gives no arguments at all, while a trailing NUL gives an empty last one:
    // "a\0" becomes "a" and "", because from may equal the size.
    while (from <= text.size() && !text.empty()) {
        const std::size_t end = std::min(text.find('\0', from), text.size());
        arguments.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    std::ostringstream out, err;
    const ParsedCommandLine parsed = parseCommandLine(arguments, noColor ? "1" : nullptr, out, err);
    if (parsed.options) {
        const ConsoleOptions& o = *parsed.options;
        require(err.str().empty(), "options come without a complaint");
        require(o.limit >= 0 && o.jobs >= 0 && o.puzzle >= 0, "counts are never negative");
        require(!noColor || !o.colour, "NO_COLOR turns colour off");
        require(o.count || (!o.solutions && o.limit == 0), "-s and -l only with --count");
        require(o.count || o.compare || o.jobs == 0, "-j only with --count or --compare");
        // Each mode adds 1, so a sum of 0 means the plain board, which --explain below relies on.
        const int modes = int(o.count) + int(o.compare) + int(o.convert.has_value()) + int(o.generate > 0);
        require(modes <= 1, "one mode at a time");
        require(o.generate > 0 || (o.steps == nonagrid::StepRange{} && !o.seed), "--steps and --seed only with --generate");
        require(!o.explain || modes == 0, "--explain only on the board");
    } else {
        require(parsed.status == 0 || parsed.status == 2, "the program ends with 0 or 2");
        require(parsed.status != 0 || !out.str().empty(), "help and version are written");
        require(parsed.status != 2 || !err.str().empty(), "a bad command line says why");
        if (parsed.status == 2) {
            const std::string said = err.str();
            // A raw newline quoted from an argument would make a third one here, which is why the
            // next check can let '\n' pass.
            require(std::count(said.begin(), said.end(), '\n') == 2, "a refusal is its line and where help is");
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // count as control characters.
            require(std::none_of(said.begin(), said.end(),
                                 [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f; }),
                    "a refusal quotes no control character");
        }
    }
    return 0;
}
