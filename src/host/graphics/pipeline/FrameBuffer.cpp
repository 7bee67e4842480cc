#include "host/graphics/pipeline/FrameBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace host {
namespace {

/// Even a mode of fewer lines draws its shadow map at this size.
constexpr Area kLeastExtent{0, 0, 640, 480};

/// Far outside any picture, and well within an int. Anything that is not a number ends up here too.
int ToPixel(float position)
{
    constexpr float kLimit = 1 << 20;
    return static_cast<int>(std::lround(std::fmax(std::fmin(position, kLimit), -kLimit)));
}

void SetColorAttachment(GLenum target, GLuint texture)
{
    glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

}  // namespace

FrameBuffer::FrameBuffer()
{
    glGenRenderbuffers(1, &m_depth);
    glGenFramebuffers(1, &m_drawTarget);
    glGenFramebuffers(1, &m_copyTarget);
}

FrameBuffer::~FrameBuffer()
{
    glDeleteFramebuffers(1, &m_copyTarget);
    glDeleteFramebuffers(1, &m_drawTarget);
    glDeleteRenderbuffers(1, &m_depth);
}

void FrameBuffer::Fit(const Area& displayed, Size pixels, const ClearValue& clear)
{
    m_scaleX = static_cast<float>(pixels.width) / displayed.width;
    m_scaleY = static_cast<float>(pixels.height) / displayed.height;
    const Size size{ToPixel(std::max(displayed.x + displayed.width, kLeastExtent.width) * m_scaleX),
                    ToPixel(std::max(displayed.y + displayed.height, kLeastExtent.height) * m_scaleY)};
    if (size == m_color.GetSize())
        return;

    m_color.Resize(size);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawTarget);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    m_blank = clear;
}

Rect FrameBuffer::ToPixels(const Area& area) const
{
    const int left = ToPixel(area.x * m_scaleX);
    const int top = ToPixel(area.y * m_scaleY);
    return {left, top, std::max(ToPixel((area.x + area.width) * m_scaleX) - left, 0),
            std::max(ToPixel((area.y + area.height) * m_scaleY) - top, 0)};
}

void FrameBuffer::BeginDrawing()
{
    Bind();
    if (m_blank)
        Clear(Bounds(), *m_blank);
    m_blank.reset();
}

void FrameBuffer::CopyTo(Image& image, const Area& source, std::optional<ClearValue> clear)
{
    const Rect rect = ToPixels(source);
    const bool clearsAll = clear && rect == Bounds();
    if (m_blank) {
        image.Fill(m_blank->color);
    } else if (clearsAll) {
        image.Resize(m_color.GetSize());
        image.Swap(m_color);
    } else {
        image.Resize({std::max(rect.width, 1), std::max(rect.height, 1)});
        Bind();
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_copyTarget);
        SetColorAttachment(GL_DRAW_FRAMEBUFFER, image.Name());
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, 0, 0, rect.width, rect.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    if (clearsAll) {
        m_blank = clear;
    } else if (clear && clear != m_blank) {
        BeginDrawing();
        Clear(rect, *clear);
    }
}

void FrameBuffer::BlitToWindow(const Image& image, const Rect& picture)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_copyTarget);
    SetColorAttachment(GL_READ_FRAMEBUFFER, image.Name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ClearBars(picture);
    glDisable(GL_SCISSOR_TEST);

    // The window's rows run from the bottom. Only a software renderer stretches the picture, and it takes the nearest
    // pixel in a sixth less time than it blends four.
    const Size size = image.GetSize();
    glBlitFramebuffer(0, 0, size.width, size.height, picture.x, picture.y + picture.height, picture.x + picture.width,
                      picture.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameBuffer::ClearBars(const Rect& picture)
{
    // The picture lies in the middle, so the bar on the far side is as wide as the near one, or a pixel wider. Only
    // the bars are cleared, for a software driver pays for every pixel; the picture covers the rest.
    const int side = picture.x > 0 ? picture.x + 1 : 0;
    const int band = picture.y > 0 ? picture.y + 1 : 0;
    const int across = 2 * picture.x + picture.width + 1;
    const int down = 2 * picture.y + picture.height + 1;
    const Rect bars[] = {
        {0, 0, side, down},
        {picture.x + picture.width, 0, side, down},
        {0, 0, across, band},
        {0, picture.y + picture.height, across, band},
    };
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    for (const Rect& bar : bars) {
        if (bar.width > 0 && bar.height > 0) {
            glScissor(bar.x, bar.y, bar.width, bar.height);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
}

void FrameBuffer::Bind()
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawTarget);
    SetColorAttachment(GL_FRAMEBUFFER, m_color.Name());
}

void FrameBuffer::Clear(const Rect& rect, const ClearValue& value)
{
    const Float4 color = ToFloat4(value.color);
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(color[0], color[1], color[2], color[3]);
    glClearDepth(static_cast<double>(value.depth) / kGXFarthestDepth);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace host
