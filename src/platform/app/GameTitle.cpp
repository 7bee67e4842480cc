/*
 * Picks the game's title by using the language's numeric value as an index into a fixed table,
 * whose rows must therefore keep the order of Language.
 */
#include "platform/app/GameTitle.h"

#include "platform/util/Latin1.h"

#include <iterator>

namespace {

constexpr GameTitle kTitles[] = {
    {"Cornerbeat: Rhythm in Every Corner", "Cornerbeat"},
    {"Cornerbeat : du rythme à tous les coins"_latin1, "Cornerbeat"},
    {"Cornerbeat: Rhythmus an allen Ecken", "Cornerbeat"},
    {"Cornerbeat: ritmo en cada rincón"_latin1, "Cornerbeat"},
    {"Cornerbeat: ritmo in ogni angolo", "Cornerbeat"},
};

}  // namespace

const GameTitle& GetGameTitle(Language language)
{
    const auto index = static_cast<size_t>(language);
    // With five rows, index 5 or above gives row 0; a negative value becomes huge when cast and
    // lands there too.
    return kTitles[index < std::size(kTitles) ? index : 0];
}
