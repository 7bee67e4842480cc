#pragma once

#include "tests/support/TestGraphics.h"

/// A TestGraphics that is ready for popups: the main font, the sample disc's frame and cursor, and the controllers with
/// their focus "Main". No controller alert starts by itself.
class TestPopups : public TestGraphics {
public:
    explicit TestPopups(host::Settings settings = {});
    ~TestPopups();

    /// A sixtieth of a second, not drawn: the controllers, `update`, and the workers' turn.
    void Step(const std::function<void()>& update);

    Texture* frame = nullptr;
    Texture* cursor = nullptr;
};
