#pragma once

/// For the length of a scope the graphics driver gets no vertices and touches no pixels. All our own drawing code still
/// runs, so a frame costs what we spend on it, and nothing else.
class IdleDriver {
public:
    IdleDriver();
    IdleDriver(const IdleDriver&) = delete;
    IdleDriver& operator=(const IdleDriver&) = delete;
    ~IdleDriver();

    static bool Exists();
};

/// Returns when the real driver has drawn all that it was given.
void FinishDrawing();
