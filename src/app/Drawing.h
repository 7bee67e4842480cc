#pragma once

// The stages of start-up that bring the picture to life, in their order.

class ZRApp;

void StartDisplay(ZRApp& app);

/// Everything from the textures to the 2D layer. Reads nothing from the disc.
void StartDrawingServices(ZRApp& app);

/// Loads the main font, makes it current, and has text drawn into the 2D layer.
void StartText(ZRApp& app);
