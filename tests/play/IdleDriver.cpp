#include "tests/play/IdleDriver.h"

#include <epoxy/gl.h>

#include <type_traits>
#include <utility>

namespace {

bool g_idle = false;

/// OpenGL is called through pointers. Each gets a partner that does nothing, and the two change places.
template <auto& Call>
void Exchange()
{
    static std::remove_reference_t<decltype(Call)> partner = [](auto...) {};
    std::swap(Call, partner);
}

void Toggle()
{
    Exchange<glBufferData>();
    Exchange<glDrawElements>();
    Exchange<glBindFramebuffer>();
    Exchange<glClear>();
    Exchange<glBlitFramebuffer>();
    Exchange<glFlush>();
    g_idle = !g_idle;
}

}  // namespace

IdleDriver::IdleDriver()
{
    Toggle();
}

IdleDriver::~IdleDriver()
{
    Toggle();
}

bool IdleDriver::Exists()
{
    return g_idle;
}

void FinishDrawing()
{
    glFinish();
}
