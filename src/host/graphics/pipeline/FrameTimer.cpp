/*
 * Times frames with timestamp queries in a ring of four marks: EndFrame issues one behind the
 * frame's commands, and a later Collect takes up those whose result has come.
 */
#include "host/graphics/pipeline/FrameTimer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <utility>

namespace host {
namespace {

constexpr double kSecondsPerTick = 1e-9;

}  // namespace

FrameTimer::FrameTimer()
{
    for (Mark& mark : m_marks)
        glGenQueries(1, &mark.query);
}

FrameTimer::~FrameTimer()
{
    for (Mark& mark : m_marks)
        glDeleteQueries(1, &mark.query);
}

double FrameTimer::Now()
{
    GLint64 ticks = 0;
    glGetInteger64v(GL_TIMESTAMP, &ticks);
    return static_cast<double>(ticks) * kSecondsPerTick;
}

void FrameTimer::EndFrame(double start)
{
    Mark& mark = m_marks[m_next];
    m_next = (m_next + 1) % m_marks.size();
    // The fifth frame needs the first one's mark again. Reusing the query drops its result, so the
    // time until now has to be counted first.
    if (mark.pending)
        Take(mark, Now());
    glQueryCounter(mark.query, GL_TIMESTAMP);
    mark.start = start;
    mark.pending = true;
}

std::optional<double> FrameTimer::Collect()
{
    for (Mark& mark : m_marks) {
        GLint available = GL_FALSE;
        if (mark.pending)
            glGetQueryObjectiv(mark.query, GL_QUERY_RESULT_AVAILABLE, &available);
        // This stays false for a mark that is not pending, so a query without a frame is not read.
        if (available) {
            GLuint64 ticks = 0;
            glGetQueryObjectui64v(mark.query, GL_QUERY_RESULT, &ticks);
            Take(mark, static_cast<double>(ticks) * kSecondsPerTick);
        }
    }
    return std::exchange(m_longest, std::nullopt);
}

void FrameTimer::Take(Mark& mark, double finished)
{
    m_longest = std::max(m_longest.value_or(0.0), finished - mark.start);
    mark.pending = false;
}

}  // namespace host
