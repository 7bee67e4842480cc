#pragma once

// For looking at pixels. host::ReadFinishedFrame gives those of the latest frame, and host::WritePng saves them.

#include "host/graphics/Picture.h"

#include <gtest/gtest.h>

/// An empty picture if the file is not a PNG image.
host::Picture LoadPng(const std::string& path);

/// Whether no component is further off than `tolerance`: drivers round differently.
testing::AssertionResult IsNear(GXColor actual, GXColor expected, int tolerance = 1);

/// The same without the alpha.
testing::AssertionResult IsNearRgb(GXColor actual, GXColor expected, int tolerance = 1);

void PrintTo(const GXColor& color, std::ostream* out);
