#pragma once

// The markup of the game's texts. A tag holds for all that follows it; one that is not understood is dropped.
//
//     [align="left"]   also "right", "center" and "justify", which is the same as left; a line takes its first blurb's
//     [size=24]        the height of a glyph
//     [font="Title"]
//     [color=FF8000]
//     [i] [/i]         italics
//     [p]              a new line
//     {G_Start|Stats|score}   the value of an attribute, by the names of its scene file, its object and itself

#include <string_view>

class GBlurbList;
class GSceneRoot;

/// Appends a blurb for each run of plain text and each value. A live blurb starts out empty, and a value that cannot
/// be found from `root` gives a plain, empty one. A bracket that is never closed is plain text.
void ParseTextMarkup(std::string_view markup, GSceneRoot& root, GBlurbList& blurbs);
