#pragma once

#include "disc/formats/ChartWriter.h"
#include "disc/sample/Catalogue.h"

namespace disc {

/// Makes a chart from the song's score.
///
/// Its notes are the tune's, the strongest first and as many as the difficulty has room for; kick and snare fill the
/// gaps. The tune climbs through the lanes from lower left to upper right, and a note changes hands where its own
/// would have no time for it.
Chart MakeChart(const catalogue::Song& song, catalogue::Difficulty difficulty, bool withMiniEvent);

}  // namespace disc
