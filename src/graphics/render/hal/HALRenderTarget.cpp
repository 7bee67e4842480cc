/*
 * Prepares render targets and copies finished pictures out of the frame buffer. CreateContext
 * works out the projection and gives texture targets a buffer; BeginFrame then sets the viewport
 * and scissor of the current target, and EndFrame copies into that buffer. The presence of
 * textureBuffer is what decides whether a target is copied or cleared. The buffers come from the
 * second heap, which must still exist when a context is destroyed.
 */
#include "graphics/render/hal/HALRenderTarget.h"

#include "graphics/render/hal/GXConversions.h"
#include "graphics/render/hal/HALRender.h"
#include "graphics/texture/HALTexture.h"
#include "host/graphics/GXPixels.h"
#include "host/os/OSMemory.h"
#include "platform/core/ZRApp.h"
#include "platform/util/Saturate.h"
#include "platform/util/math/Math.h"

#include <cstring>
#include <utility>

namespace {

// Where the frame-buffer texture lies when it is centred in a frame of 640 x 480.
constexpr uint16_t kFrameBufferTextureLeft = 64;
// The texture is 512 x 256, so the margins are (640 - 512) / 2 = 64 and (480 - 256) / 2 = 112.
constexpr uint16_t kFrameBufferTextureTop = 112;

uint16_t Pixels(float length)
{
    return Saturate<uint16_t>(length);
}

bool MakeProjection(_RenderTargetContext& target)
{
    const float width = target.virtualWidth;
    const float height = target.virtualHeight;
    switch (target.function) {
    case RenderTargetFunc::Ortho2D:
        target.projection = Matrix4::Ortho(0.0f, height, 0.0f, width, -target.nearZ, -target.farZ);
        return true;
    case RenderTargetFunc::OrthoCentred:
        // The origin is in the middle and y runs the opposite way to Ortho2D: a virtual size of
        // 640 x 480 spans x from -320 to 320 and y from 240 to -240.
        target.projection = Matrix4::Ortho(height / 2, -height / 2, -width / 2, width / 2, Math::Abs(target.nearZ),
                                           Math::Abs(target.farZ));
        return true;
    case RenderTargetFunc::Perspective:
        // The aspect ratio comes from the real size, not the virtual one: 640 x 480 gives 1.33.
        // The field of view is kept in radians and converted to degrees here.
        target.projection = Matrix4::Perspective(target.fieldOfView * Math::m_Rad2Deg, target.width / target.height,
                                                 target.nearZ, target.farZ);
        return true;
    // The projection is left for the caller to set.
    case RenderTargetFunc::CustomPerspective:
    case RenderTargetFunc::CustomOrtho:
        return true;
    }
    return false;
}

uint32_t TextureBufferSize(const _RenderTargetContext& target)
{
    // An alpha-only target gets the same size, though its copy takes one byte per texel instead of
    // four: at 64 x 64 it fills 4096 of 16384 bytes.
    return GXGetTexBufferSize(Pixels(target.width), Pixels(target.height), GXTexFormat::RGBA8);
}

void AllocateTextureBuffer(_RenderTargetContext& target)
{
    const uint32_t size = TextureBufferSize(target);
    target.textureBuffer = static_cast<uint8_t*>(g_App->secondHeap->InternalMallocAligned(size, kAlign32));
    // CreateContext still succeeds in this case, but EndFrame and ClearTexture then pass the
    // target over.
    if (!target.textureBuffer)
        return;
    std::memset(target.textureBuffer, 0, size);
    if (target.texture)
        target.texture->GetHAL()->SetTextureBuffer(target.textureBuffer);
}

void CopyToTarget(const _RenderTargetContext& target)
{
    const bool alphaOnly = target.textureKind == _TEXTURE_TARGET::Alpha;
    GXSetTexCopySrc(0, 0, Pixels(target.width), Pixels(target.height));
    GXSetTexCopyDst(Pixels(target.width), Pixels(target.height),
                    alphaOnly ? GXTexFormat::CopyAlpha8 : GXTexFormat::RGBA8);
    GXCopyTex(target.textureBuffer, target.clearAfterCopy);
    // This holds back the drawing that follows until the copy is through the pixel pipeline.
    GXPixModeSync();
}

void CopyToFrameBufferTexture()
{
    const TextureImage& image = g_App->render->GetHAL()->GetFrameBufferTexture()->GetImage();
    GXSetTexCopySrc(kFrameBufferTextureLeft, kFrameBufferTextureTop, image.width, image.height);
    GXSetTexCopyDst(image.width, image.height, GXTexFormat::RGBA8);
    GXCopyTex(image.texels.data(), false);
    GXPixModeSync();
}

}  // namespace

bool HALRenderTarget::CreateContext(_RenderTargetContext& context, const RenderTargetSettings& settings)
{
    context = {settings};
    // A virtual width of 0 means that there is no virtual size, so a virtual height given alone is
    // overwritten too. It has to be settled before MakeProjection, which reads both.
    if (context.virtualWidth == 0.0f) {
        context.virtualWidth = context.width;
        context.virtualHeight = context.height;
    }
    if (!MakeProjection(context))
        return false;
    if (context.type == RenderTargetType::Texture)
        AllocateTextureBuffer(context);
    return true;
}

void HALRenderTarget::DestroyContext(_RenderTargetContext& context)
{
    if (m_current == &context)
        m_current = nullptr;
    g_App->secondHeap->Free(std::exchange(context.textureBuffer, nullptr));
}

void HALRenderTarget::ClearTexture(_RenderTargetContext& context)
{
    if (!context.textureBuffer)
        return;
    const uint32_t size = TextureBufferSize(context);
    std::memset(context.textureBuffer, 0, size);
    // The zeros may still be in the processor's cache, while the graphics processor reads the
    // texture from main memory.
    DCStoreRange(context.textureBuffer, size);
}

_RenderTargetContext* HALRenderTarget::SetCurrentContext(_RenderTargetContext* context)
{
    // Fog is loaded only here, so later changes to the context's fog fields show once it is set
    // again. Null leaves the hardware's fog as it was.
    if (context) {
        const bool foggy = context->fogFlags & kTargetLinearFog;
        GXSetFog(foggy ? GXFogType::Linear : GXFogType::None, context->fogStart, context->fogEnd, context->nearZ,
                 context->farZ, ToGX(context->fogColor));
        if (foggy)
            GXSetFogRangeAdj(false);
    }
    return std::exchange(m_current, context);
}

void HALRenderTarget::BeginFrame()
{
    // BeginFrame needs a current target, whereas EndFrame accepts that there is none.
    const _RenderTargetContext& target = *m_current;
    GXSetViewport(target.x, target.y, target.width, target.height, 0.0f, 1.0f);
    GXSetScissor(Pixels(target.x), Pixels(target.y), Pixels(target.width), Pixels(target.height));
}

void HALRenderTarget::EndFrame()
{
    if (m_current && m_current->textureBuffer)
        CopyToTarget(*m_current);
    // Reading the mark also resets it, so one copy answers all the draws of a frame that used the
    // texture. Those draws saw an earlier picture, since the copy comes after them.
    if (std::exchange(m_frameBufferUsed, false))
        CopyToFrameBufferTexture();
}
