/*
 * Wraps the console's display for the rest of the game, adding command-line overrides, a virtual
 * size, a frame count and an optional copy of the picture. Init creates the HALDisplay, and the
 * frame calls forward to it without a null check, so they need a successful Init first.
 */
#include "graphics/display/ZRDisplay.h"

#include "graphics/display/HALDisplay.h"
#include "platform/core/AppSettings.h"

#include <utility>

namespace {

int32_t Overridden(int32_t requested, int32_t setting)
{
    // A setting of kUnset keeps the caller's value; any other setting replaces it, even 0.
    return setting != AppSettings::kUnset ? setting : requested;
}

uint32_t FlagsOf(const AppSettings& settings)
{
    const auto when = [](bool set, uint32_t flag) { return set ? flag : 0; };
    return when(settings.force60, kDisplayForce60Hz) | when(settings.force30, kDisplayForce30Hz) |
           when(settings.fullscreen, kDisplayFullScreen) | when(settings.widescreen, kDisplayWide) |
           when(settings.antialias, kDisplayAntiAliased) | when(settings.progressive, kDisplayProgressive) |
           when(settings.progressiveSoft, kDisplayProgressiveSoft);
}

}  // namespace

// Defined here, like the destructor, because the unique_ptr needs the complete HALDisplay, which
// the header only declares.
ZRDisplay::ZRDisplay() = default;

ZRDisplay::~ZRDisplay()
{
    Shutdown();
}

bool ZRDisplay::Init(int32_t /*width*/, int32_t /*height*/, int32_t virtualWidth, int32_t virtualHeight,
                     uint32_t copyBytesPerPixel, uint32_t flags)
{
    Shutdown();
    m_inFrame = false;
    m_virtualWidth = Overridden(virtualWidth, g_AppSettings.virtualWidth);
    m_virtualHeight = Overridden(virtualHeight, g_AppSettings.virtualHeight);

    m_hal = std::make_unique<HALDisplay>();
    // The settings can add flags but not remove any. After a failure m_hal stays set until the
    // next Shutdown.
    if (!m_hal->Init(flags | FlagsOf(g_AppSettings)))
        return false;
    m_width = m_hal->GetRenderMode().fbWidth;
    m_height = m_hal->GetRenderMode().efbHeight;
    m_copyBuffer = HALDisplay::AllocateFrameBufferCopyMem(m_width, m_height, copyBytesPerPixel);
    return true;
}

bool ZRDisplay::Shutdown()
{
    // The hardware is stopped before its object is destroyed, and a null m_hal makes repeated
    // calls harmless.
    if (m_hal)
        m_hal->Shutdown();
    m_hal.reset();
    m_copyBuffer = {};
    return true;
}

bool ZRDisplay::BeginFrame()
{
    const bool begun = m_hal->BeginFrame();
    m_inFrame = true;
    ++m_frameCount;
    return begun;
}

void ZRDisplay::WaitForRetrace()
{
    HALDisplay::WaitForRetrace();
}

bool ZRDisplay::EndFrame()
{
    // Taking the request also clears it, so one request gives one copy. It must come before the
    // HAL's EndFrame, which clears the frame buffer.
    if (const auto rect = std::exchange(m_copyRequest, std::nullopt))
        HALDisplay::CopyFrameBufferToMemory(m_copyBuffer.data(), *rect);
    const bool ended = m_hal->EndFrame();
    m_inFrame = false;
    return ended;
}

bool ZRDisplay::IsAspect16x9() const
{
    return m_hal->IsAspect16x9();
}

void ZRDisplay::SetBackgroundColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    m_hal->SetBackgroundColour({r, g, b, a});
}

void ZRDisplay::GetBackgroundColour(uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) const
{
    const GXColor colour = m_hal->GetBackgroundColour();
    r = colour.r;
    g = colour.g;
    b = colour.b;
    a = colour.a;
}
