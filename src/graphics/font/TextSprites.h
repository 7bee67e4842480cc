#pragma once

class FontFace;
class SpriteList;
struct TextLayer;

/// Adds a sprite for each character that a font has recorded, for as long as the list's pool lasts.
void AddTextSprites(SpriteList& list, const FontFace& face, const TextLayer& layer, bool is3D);
