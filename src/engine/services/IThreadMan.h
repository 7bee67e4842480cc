#pragma once

#include <cstdint>

class GObject;
class IRenderingList;

/// What a job works on: an object, with the frame step for an update or the list for drawing.
struct SThreadData {
    GObject* object = nullptr;
    float dt = 0.0f;
    IRenderingList* list = nullptr;
};

/// Takes the work that other processors could do. This console has one, so no job overlaps its caller.
class IThreadMan {
public:
    static constexpr int32_t kNoThread = -1;

    /// Runs the job at once, and answers the work thread that took it.
    int32_t AddWork(void (*job)(const SThreadData&), const SThreadData& data) const
    {
        job(data);
        return kNoThread;
    }
};
