#pragma once

// The picture of one engine frame.

/// Chooses the cameras that draw, and has the objects fill a rendering list for each. Nothing is drawn yet.
///
/// Cameras that draw into a texture come first, then the others by their "2DPri". Of those that fill the screen, only
/// the last draws. `dt` is the frame's step in seconds, which the choice does not depend on.
void GUpdateRenderGame(float dt);

/// Draws the lists, and readies the GUI's sprites. Call it inside the display's frame, before the sprites are drawn.
void GRenderGame();

/// Drops the lists and the GUI's sprites, which point into the scene. The load screen draws sprites while scenes
/// change.
void GDiscardFrame();
