/*
 * Starts the picture in three stages, which ZRApp::Init calls in turn: the display, then the
 * graphics services, then the main font. The 2D layer ties them together, since it has the
 * display's size and its sprite list is where the text goes.
 */
#include "app/Drawing.h"

#include "graphics/display/ZRDisplay.h"
#include "graphics/font/ZRFont.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/render/ZRLightMgr.h"
#include "graphics/render/ZRMaterialMgr.h"
#include "graphics/render/ZRRender.h"
#include "graphics/render/ZRRenderTarget.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/Device.h"

namespace {

// The display and the 2D layer share this size, so a change here reaches both.
constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 528;

}  // namespace

void StartDisplay(ZRApp& app)
{
    constexpr uint32_t kCopyBytesPerPixel = 4;
    app.display->Init(kScreenWidth, kScreenHeight, kScreenWidth, kScreenHeight, kCopyBytesPerPixel,
                      kDisplayForce30Hz | kDisplayProgressiveSoft);
}

void StartDrawingServices(ZRApp& app)
{
    constexpr uint32_t kMax2DSprites = 600;
    constexpr uint32_t kMax3DSprites = 10;
    app.textureMgr->Init();
    app.render->Init();
    app.renderTarget->Init();
    app.lightMgr->Init();
    app.font->LoadDebugFont();
    app.geoMgr->Init();
    app.materialMgr->Init();
    app.spriteListMgr->Init();
    app.render2D->Init(kScreenWidth, kScreenHeight, kMax2DSprites, kMax3DSprites);
}

void StartText(ZRApp& app)
{
    constexpr const char* kMainFont = "mainfont";
    constexpr uint32_t kMaxCharacters = 1024;
    // Comes from render2D, so StartDrawingServices must have run. The font gets the list and that
    // list's own render target, which keeps text and sprites on the same target.
    SpriteList* layer = app.render2D->GetSpriteList();
    app.font->Load(kDiscDevice, kMainFont, kMainFont, kMaxCharacters, 0);
    // Selects the font by the name it was loaded under, so the load has to come first.
    app.font->SetFont(kMainFont);
    app.font->SetSpriteList(layer);
    app.font->Set2DRenderTarget(layer->Get2DRenderTarget());
}
