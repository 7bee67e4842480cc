/*
 * Draws the Home menu as coloured quads from back to front, with no depth test to sort them.
 * DrawHomeMenu sets the pipeline up, lets a short-lived View draw the frame from the menu's state,
 * and selects the first position matrix again; the other pipeline settings stay as they were left.
 * Every picture goes through DrawQuad, and a missing one is either replaced by a plain shape or
 * left out. All motion comes from the menu's frame counts and highlights, so drawing changes
 * nothing in it.
 */
#include "host/home/MenuView.h"

#include "host/graphics/GX.h"

#include <cmath>

namespace host {
namespace {

using Point = KPADVec2;

constexpr GXColor kBlack{0, 0, 0, 255};
constexpr GXColor kMidnight{13, 11, 38, 255};
constexpr GXColor kNight{27, 22, 72, 255};
constexpr GXColor kDusk{54, 44, 122, 255};
constexpr GXColor kLavender{168, 158, 220, 255};
constexpr GXColor kWarmWhite{255, 246, 230, 255};
constexpr GXColor kCoral{255, 111, 105, 255};
constexpr GXColor kAmber{254, 206, 96, 255};
constexpr GXColor kMint{94, 228, 178, 255};
constexpr GXColor kSky{96, 186, 255, 255};

// The sides are signs with y up, so {-1, 1} is the top left.
constexpr struct {
    Point side;
    GXColor color;
} kCorners[] = {{{-1, 1}, kCoral}, {{1, 1}, kAmber}, {{-1, -1}, kMint}, {{1, -1}, kSky}};

constexpr struct {
    MenuPicture icon;
    MenuPicture label;
    GXColor color;
    float
        taper;  ///< Of the sign that stands in for the icon: 1 is a triangle to the right, -1 to the left, 0 a square.
} kCards[HomeMenu::kCardCount] = {
    {MenuPicture::ResumeIcon, MenuPicture::ResumeLabel, kMint, 1.0f},
    {MenuPicture::RestartIcon, MenuPicture::RestartLabel, kAmber, -1.0f},
    {MenuPicture::QuitIcon, MenuPicture::QuitLabel, kCoral, 0.0f},
};

constexpr int kVertexFormat = 0;
constexpr int kFramesPerBeat = 36;

GXColor Mix(GXColor from, GXColor to, float amount)
{
    // The amount must lie between 0 and 1 for the result to fit a byte. The fraction is cut off: 0
    // to 255 at 0.22 gives 56.
    const auto mix = [amount](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lerp(a, b, amount)); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

GXColor Faded(GXColor color, float opacity)
{
    // Starts from the same colour at zero alpha, so that only the opacity changes and the hue does
    // not drift towards black.
    return Mix({color.r, color.g, color.b, 0}, color, opacity);
}

void SetUpPipeline()
{
    GXSetCurrentMtx(GXPosMtx::Matrix1);
    GXClearVtxDesc();
    // DrawQuad must write each vertex in this order: position, colour, texture coordinate.
    for (const GXAttr attribute : {GXAttr::Position, GXAttr::Color0, GXAttr::TexCoord0})
        GXSetVtxDesc(attribute, GXAttrType::Direct);
    GXSetVtxAttrFmt(kVertexFormat, GXAttr::Position, GXCompCount::PositionXYZ, GXCompType::F32, 0);
    GXSetVtxAttrFmt(kVertexFormat, GXAttr::Color0, GXCompCount::ColorRGBA, GXCompType::RGBA8, 0);
    GXSetVtxAttrFmt(kVertexFormat, GXAttr::TexCoord0, GXCompCount::TexCoordST, GXCompType::F32, 0);

    GXSetNumChans(1);
    GXSetChanCtrl(GXChannel::ColorAlpha0, false, GXColorSource::Vertex, GXColorSource::Vertex, 0, GXDiffuseFn::None,
                  GXAttnFn::None);
    GXSetNumTexGens(1);
    GXSetTexCoordGen2(0, GXTexGenType::Matrix2x4, GXTexGenSource::TexCoord0, GXTexMtx::Identity);
    GXSetNumIndStages(0);
    GXSetNumTevStages(1);
    GXSetTevDirect(0);
    GXSetTevSwapMode(0, 0, 0);
    // Multiplies texture and vertex colour, which is how the white pictures get their tints.
    GXSetTevOp(0, GXTevMode::Modulate);

    GXSetFog(GXFogType::None, 0.0f, 0.0f, 0.0f, 0.0f, kBlack);
    GXSetZMode(false, GXCompare::Always, false);
    GXSetBlendMode(GXBlendMode::Blend, GXBlendFactor::SourceAlpha, GXBlendFactor::InverseSourceAlpha);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(false);
}

/// Plain without a texture, and mirrored by a negative size. A taper narrows its right side, or if negative its left.
void DrawQuad(const GXTexObj* texture, Point centre, Point size, GXColor color, float taper = 0.0f)
{
    if (texture)
        GXLoadTexObj(texture, 0);
    // A plain quad samples no texture but still has to write texture coordinates, because the
    // descriptors stay the same.
    GXSetTevOrder(0, 0, texture ? 0 : kGXNone, GXChannel::ColorAlpha0);

    GXBegin(GXPrimitive::Quads, kVertexFormat, 4);
    // Goes round from the top left: top right, bottom right, bottom left.
    for (const Point side : {Point{-1, 1}, Point{1, 1}, Point{1, -1}, Point{-1, -1}}) {
        GXWriteF32(centre.x + side.x * size.x / 2);
        // With a taper of 1 the factor is 0 on the right, where both corners meet at mid-height,
        // and 1 on the left, which makes a triangle pointing right.
        GXWriteF32(centre.y + side.y * size.y / 2 * (1.0f - std::fmax(taper * side.x, 0.0f)));
        GXWriteF32(-1.0f);
        for (const uint8_t component : {color.r, color.g, color.b, color.a})
            GXWriteU8(component);
        GXWriteF32((1.0f + side.x) / 2);
        // Texture rows run downwards while y runs up, so the top edge gets 0.
        GXWriteF32((1.0f - side.y) / 2);
    }
}

class View {
public:
    // m_shown rises fast and settles gently: half opened gives 0.5 * 1.5 = 0.75. Leaving brings it
    // back to 0. m_beat starts at 1 every 36 frames and has fallen to about 0.08 halfway. The
    // references are kept, so menu and art must outlive the View.
    View(const HomeMenu& menu, const MenuArt& art, float halfWidth)
        : m_menu(menu), m_art(art), m_screen{2 * halfWidth, 2 * HomeMenu::kHalfHeight},
          m_shown(menu.GetOpened() * (2.0f - menu.GetOpened()) * (1.0f - menu.GetLeft())),
          m_beat(std::exp(-5.0f * static_cast<float>(menu.GetFrame() % kFramesPerBeat) / kFramesPerBeat))
    {}

    void Draw() const
    {
        DrawBackdrop();
        DrawPicture(MenuPicture::Title, {0.0f, 158.0f}, Faded(kWarmWhite, m_shown));
        DrawPicture(MenuPicture::Hint, {0.0f, -168.0f}, Faded(kLavender, m_shown));
        for (int card = 0; card < HomeMenu::kCardCount; ++card)
            DrawCard(card);
        // Comes last in order to cover everything. Resume skips it, so there the cards and texts
        // fade but the backdrop stays.
        if (m_menu.GetChoice() == HBMSelection::Quit || m_menu.GetChoice() == HBMSelection::Restart)
            DrawQuad(nullptr, {}, m_screen, Faded(kBlack, m_menu.GetLeft()));
    }

private:
    /// False when the layout lacks it.
    bool DrawPicture(MenuPicture picture, Point centre, GXColor color, Point scale = {1.0f, 1.0f}) const
    {
        const GXTexObj* texture = m_art.Find(picture);
        if (texture) {
            // A picture 296 texels wide covers 148 units.
            const Point size{texture->width / MenuArt::kTexelsPerUnit, texture->height / MenuArt::kTexelsPerUnit};
            DrawQuad(texture, centre, {size.x * scale.x, size.y * scale.y}, color);
        }
        return texture != nullptr;
    }

    void DrawGlow(Point centre, Point size, GXColor color) const
    {
        if (const GXTexObj* glow = m_art.Find(MenuPicture::Glow))
            DrawQuad(glow, centre, size, color);
    }

    void DrawBackdrop() const
    {
        DrawQuad(nullptr, {}, m_screen, kMidnight);
        DrawGlow({}, {m_screen.x * 1.8f, m_screen.y * 1.8f}, kNight);
        // Centred on the screen's corners, so about a quarter of each glow is in view.
        for (const auto& [side, color] : kCorners)
            DrawGlow({side.x * m_screen.x / 2, side.y * m_screen.y / 2}, {560.0f, 560.0f}, Faded(color, 0.22f));
        for (int card = 0; card < HomeMenu::kCardCount; ++card) {
            const float strength = 0.45f * m_menu.GetHighlight(card) * m_shown;
            DrawGlow(HomeMenu::CardCentre(card), {380.0f, 400.0f}, Faded(kCards[card].color, strength));
        }
    }

    void DrawCard(int card) const
    {
        const auto& look = kCards[card];
        const float lit = m_menu.GetHighlight(card);
        const float grown = 1.0f + 0.06f * lit;
        const Point scale{grown, grown};
        const Point size{HomeMenu::kCardSize.x * grown, HomeMenu::kCardSize.y * grown};
        // Cards rise the last 24 units into place as they appear, and sink again on leaving.
        const Point centre{HomeMenu::CardCentre(card).x, HomeMenu::CardCentre(card).y - 24.0f * (1.0f - m_shown)};

        // Lighting a card swaps its contrast: the face goes from dusk to the card's own colour,
        // while icon and label darken to night.
        const GXColor face = Faded(Mix(kDusk, look.color, lit), m_shown);
        if (!DrawPicture(MenuPicture::Card, centre, face, scale))
            DrawQuad(nullptr, centre, size, face);

        const Point iconAt{centre.x, centre.y + 20.0f * grown};
        const GXColor ink = Faded(Mix(look.color, kNight, lit), m_shown);
        if (!DrawPicture(look.icon, iconAt, ink, scale))
            DrawQuad(nullptr, iconAt, {56.0f, 56.0f}, ink, look.taper);
        DrawPicture(look.label, {centre.x, centre.y - 52.0f * grown}, Faded(Mix(kWarmWhite, kNight, lit), m_shown),
                    scale);

        // Around a fully lit card the corners sit 2 units inside the edge on the beat and draw in
        // to nearly 5 between beats. They start 14 units further out and close in as the highlight
        // grows.
        const float reach = 3.0f * m_beat + 14.0f * (1.0f - lit) - 5.0f;
        for (const auto& [side, color] : kCorners) {
            const Point at{centre.x + side.x * (size.x / 2 + reach), centre.y + side.y * (size.y / 2 + reach)};
            // The picture shows the top left corner, so the right side mirrors it in x and the
            // bottom in y. On unlit cards the alpha is 0.
            DrawPicture(MenuPicture::Corner, at, Faded(color, lit * m_shown), {-side.x, side.y});
        }
    }

    const HomeMenu& m_menu;
    const MenuArt& m_art;
    Point m_screen;
    float m_shown;  ///< How far the cards and texts have come in.
    float m_beat;   ///< 1 on the beat, and dying away.
};

}  // namespace

void DrawHomeMenu(const HomeMenu& menu, const MenuArt& art, float halfWidth)
{
    SetUpPipeline();
    View(menu, art, halfWidth).Draw();
    GXSetCurrentMtx(GXPosMtx::Matrix0);
}

}  // namespace host
