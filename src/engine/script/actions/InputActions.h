#pragma once

/// Counts this frame's presses for the scripts' button polls. Call once a frame, after the scripts, paused or not.
void GUpdateInputActions();
