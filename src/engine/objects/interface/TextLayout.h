#pragma once

#include "engine/objects/interface/GShape.h"

class GBlurbList;

/// Places the blurbs in lines from the top of the shape down, splitting plain ones at spaces. Those that would start
/// below the shape stay unplaced.
///
/// A word stays on its line whenever any width is left before it, even if it then passes the right edge. The step
/// from line to line is that of the largest blurb so far, and never shrinks again.
void LayOutText(GBlurbList& blurbs, const GCorners& shape);
