/*
 * Turns a Reason into a text still to be translated and the strings that fill its placeholders.
 * The code selects an entry of kByCode and the first number selects its wording; then codes that
 * name a character draw their arguments from that character, and the others from the numbers.
 */
#include "reason_sources.h"

#include <cstdio>
#include <string_view>

namespace nonagrid {

namespace {

// Whether the code names a character of the text rather than numbers.
bool namesCharacter(ReasonCode code)
{
    return code == ReasonCode::NotACell || code == ReasonCode::FollowsLastCell ||
           code == ReasonCode::StandsWhereCount || code == ReasonCode::StandsWhereFirstEntry;
}

} // namespace

ReasonWording reasonWording(const Reason& reason)
{
    // The code is used as an index, so the table must follow the enum's order; its static_assert
    // checks only the length.
    const ReasonSources& sources = reason_sources::kByCode[static_cast<int>(reason.code)];
    ReasonWording wording{reason.numbers[0] == 1 ? sources.one : sources.several, std::nullopt, {}};
    if (namesCharacter(reason.code)) {
        const int c = reason.character;
        switch (characterKind(c)) {
        case CharacterKind::Printable:
            wording.args.push_back(std::string("'") + static_cast<char>(c) + "'");
            break;
        case CharacterKind::Blank:
            wording.characterName = reason_sources::kBlank;
            break;
        case CharacterKind::Tab:
            wording.characterName = reason_sources::kTab;
            break;
        case CharacterKind::Byte: {
            wording.characterName = reason_sources::kByte;
            // Two digits and the terminator; the mask keeps a negative value from printing more.
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", c & 0xFF);
            wording.args.emplace_back(hex);
            break;
        }
        }
        return wording;
    }
    // Only the placeholders the text holds, from %1 on.
    const std::string_view text = wording.text.source;
    // A text with %1 and %2 but no %3 takes two numbers, in number order even where %2 stands
    // first.
    for (std::size_t i = 0; i < reason.numbers.size(); ++i) {
        const char placeholder[] = {'%', static_cast<char>('1' + i), '\0'};
        if (text.find(placeholder) == std::string_view::npos)
            break;
        wording.args.push_back(std::to_string(reason.numbers[i]));
    }
    return wording;
}

} // namespace nonagrid
