#pragma once

/// Converts between RGB (each 0 to 255) and HSV (hue in degrees, saturation and value 0 to 100).
class ColorHelper {
public:
    /// Black has the hue -1, and every other grey the hue 0.
    static void RGBtoHSV(float r, float g, float b, float* h, float* s, float* v);

    /// The hue does not wrap: 360 gives magenta, not red.
    static void HSVtoRGB(float* r, float* g, float* b, float h, float s, float v);
};
