#include "host/graphics/pipeline/DrawingSize.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace host {
namespace {

constexpr int kLeastLines = 480;
constexpr double kStep = 0.85;  // of the lines, each way: a step up draws 1.38 times the pixels

/// A field lasts 16.7 ms. Beyond this, a passing load on the machine would make the frame miss its retrace.
constexpr double kTooLong = 0.012;

/// A step up from here stays short of kTooLong.
constexpr double kEasy = 0.007;

/// Two seconds of easy frames before a step up. A step up that soon has to be taken back doubles the wait, up to half a
/// minute, so that the size does not swing to and fro.
constexpr int kFirstPatience = 120;
constexpr int kMostPatience = 1800;

/// The frames that the driver may still be working on when the size changes.
constexpr int kFramesInFlight = 4;

}  // namespace

DrawingSize::DrawingSize(bool adapts)
    : m_adapts(adapts), m_mostLines(INT_MAX), m_framesSinceGrowth(kMostPatience), m_patience(kFirstPatience)
{}

Size DrawingSize::Choose(Size picture)
{
    m_pictureLines = picture.height;
    m_lines = std::min(picture.height, m_mostLines);
    if (m_lines == picture.height)
        return picture;
    return {static_cast<int>(std::lround(static_cast<double>(picture.width) * m_lines / picture.height)), m_lines};
}

void DrawingSize::Measured(double seconds)
{
    if (!m_adapts)
        return;
    if (m_unsettled > 0) {
        --m_unsettled;
        return;
    }
    m_framesSinceGrowth = std::min(m_framesSinceGrowth + 1, kMostPatience);
    if (seconds > kTooLong) {
        m_easyFrames = 0;
        if (m_lines <= kLeastLines)
            return;
        m_mostLines = std::max(kLeastLines, static_cast<int>(m_lines * kStep));
        m_unsettled = kFramesInFlight;
        m_patience = m_framesSinceGrowth < m_patience ? std::min(2 * m_patience, kMostPatience) : kFirstPatience;
        return;
    }
    m_easyFrames = seconds < kEasy ? m_easyFrames + 1 : 0;
    if (m_easyFrames < m_patience || m_lines >= m_pictureLines)
        return;
    m_mostLines = static_cast<int>(std::lround(m_lines / kStep));
    m_unsettled = kFramesInFlight;
    m_easyFrames = 0;
    m_framesSinceGrowth = 0;
}

}  // namespace host
