#pragma once

#include "disc/formats/ChartWriter.h"
#include "disc/sample/Catalogue.h"

namespace disc {

/// Makes a chart from the song's score.
///
/// Its notes are the tune's, the strongest first and as many as the difficulty has room for; kick and snare fill the
/// gaps. High notes go to the upper lanes, a rising tune to the right hand and a falling one to the left.
Chart MakeChart(const catalogue::Song& song, catalogue::Difficulty difficulty, bool withMiniEvent);

}  // namespace disc
