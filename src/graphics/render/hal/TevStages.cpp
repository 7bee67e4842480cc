/*
 * Translates a material's passes into TEV stages, texture coordinates and texture maps.
 * StageWriter walks the passes once, and its counters say which stage, coordinate and map the
 * current pass writes; some recipes move them out of step on purpose. CountStages must predict how
 * many stages that walk uses. The stages only name matrix slots: LoadPassMatrices fills the
 * projector and environment slots for each object, while scrolling loads its own. The light plan
 * must be final beforehand, as it decides whether the second channel is a highlight.
 */
#include "graphics/render/hal/TevStages.h"

#include "graphics/render/Material.h"
#include "graphics/render/hal/GXConversions.h"
#include "graphics/render/hal/WiiLightContext.h"
#include "graphics/render/hal/WiiRenderContext.h"
#include "graphics/texture/HALTexture.h"
#include "host/graphics/GXStages.h"
#include "platform/util/Saturate.h"

namespace {

using Arg = GXTevColorArg;
using Alpha = GXTevAlphaArg;

constexpr GXTexMtx kScrollMatrix = GXTexMtx::Matrix0;
constexpr GXTexMtx kProjectorMatrix = GXTexMtx::Matrix1;
constexpr GXTexMtx kEnvironmentMatrix = GXTexMtx::Matrix2;
constexpr GXTexMtx kEnvironmentPostMatrix = GXTexMtx::Post0;

/// A projected pass always generates this coordinate, so it has to be its material's second pass.
constexpr int kProjectedCoordinate = 1;

// Starts at one stage per pass and corrects for recipes that use more or fewer. For VertexLit and
// Specular with spots on the second channel, that is 2 - 1 + 1 = 2: Specular writes nothing and
// VertexLit writes two. Any recipe that changes its number of stages must be matched here.
int CountStages(const Material& material, const WiiLightContext& lights)
{
    int count = static_cast<int>(material.Passes().size());
    if (!lights.secondChannelSpecular) {
        count -= material.HasPass(PassType::Specular);
        count += lights.channelCount == 2 && material.HasPass(PassType::VertexLit);
    }
    return count + material.HasPass(PassType::Emboss) - material.HasPass(PassType::Warp);
}

/// Walks a material's passes, each of which takes the next stage, texture coordinate and texture map.
class StageWriter {
public:
    StageWriter(const WiiRenderContext& context, const WiiLightContext& lights)
        : m_lights(lights), m_textured(context.vertexFormat & kVertexTexCoords),
          m_colorOnly(!m_textured && (context.vertexFormat & kVertexColor)), m_coordinate(context.firstTexCoord)
    {}

    void Write(const Material& material)
    {
        m_stageCount = CountStages(material, m_lights);
        const bool warped = material.HasPass(PassType::Warp);
        // Takes off a warp that an earlier material may have left on the first stage.
        if (!warped)
            GXSetTevDirect(0);
        GXSetNumTevStages(m_stageCount);
        GXSetNumTexGens(m_stageCount);
        GXSetNumIndStages(warped ? 1 : 0);

        for (const MaterialPass& pass : material.Passes()) {
            WritePass(material, pass);
            NextStage();
            ++m_map;
        }
    }

private:
    void WritePass(const Material& material, const MaterialPass& pass)
    {
        switch (pass.type) {
        case PassType::Unlit:
        case PassType::Prelit:
            return Plain(pass, material.HasPass(PassType::Toon));
        case PassType::VertexLit:
            return VertexLit(pass);
        case PassType::Toon:
            return Toon(pass);
        case PassType::Specular:
            return Specular();
        case PassType::Emboss:
            return Emboss(pass);
        case PassType::Projected:
        case PassType::ShadowReceiver:
            return Shadow(pass);
        case PassType::Warp:
            return Warp(pass);
        case PassType::Environment:
            return Environment(pass);
        default:
            return;
        }
    }

    // Under a toon pass the texture goes through unlit, because the toon stage brings in the light
    // through its ramp; modulating here would apply the light twice.
    void Plain(const MaterialPass& pass, bool toonShaded)
    {
        if (m_textured)
            Scroll(pass, GXTexGenType::Matrix2x4);
        UseMode(toonShaded ? GXTevMode::Replace : GXTevMode::Modulate);
    }

    void VertexLit(const MaterialPass& pass)
    {
        if (m_colorOnly)
            GXSetTevOp(m_stage, GXTevMode::PassColor);
        if (!m_textured)
            return;

        Order();
        if (m_lights.secondChannelSpecular) {
            // The texture's alpha is the gloss, so it must not fade the surface.
            Combine(Arg::Zero, Arg::Raster, Arg::Texture, Arg::Zero, Alpha::Raster);
        } else {
            GXSetTevOp(m_stage, GXTevMode::Modulate);
            if (m_lights.channelCount == 2) {
                // Only the stage moves on, as this stage samples the same coordinate and map
                // again. It adds texture times second channel to the result so far: a texture of
                // 0.5 under lights of 0.6 and 0.4 gives 0.3 + 0.2 = 0.5.
                ++m_stage;
                Order(GXChannel::ColorAlpha1);
                Combine(Arg::Zero, Arg::Texture, Arg::Raster, Arg::Previous, Alpha::Previous);
            }
        }
        Scroll(pass, GXTexGenType::Matrix2x4);
    }

    void Toon(const MaterialPass& pass)
    {
        if (m_textured) {
            // The lit vertex colour itself becomes the coordinate, so the texture acts as a ramp
            // from brightness to shade. Clamping keeps full brightness from wrapping round to the
            // dark end.
            Generate(GXTexGenType::Color, GXTexGenSource::Color0, GXTexMtx::Identity);
            if (pass.texture)
                LoadTexture(pass, GXWrapMode::Clamp);
        }
        UseMode(GXTevMode::Modulate);
    }

    void Specular()
    {
        // Without the second channel the pass writes no stage, and CountStages has already left it
        // out.
        if (!m_lights.secondChannelSpecular)
            return;
        Combine(Arg::Zero, Arg::Raster, Arg::TextureAlpha, Arg::Previous, Alpha::Previous);
        // Reads coordinate 0 and map 0 rather than the pass's own, since the gloss is the alpha of
        // the first texture.
        GXSetTevOrder(m_stage, 0, 0, GXChannel::ColorAlpha1);
    }

    /// Adds the texture to the lit colour, and takes it away again a little way towards the light.
    void Emboss(const MaterialPass& pass)
    {
        // A weight of 1 gives 128, about half strength, and larger weights saturate at 255.
        GXSetTevColor(GXTevRegister::Register2, {0, 0, 0, Saturate<uint8_t>(128.0f * pass.weight)});
        const int unshifted = m_coordinate;
        Generate(GXTexGenType::Matrix2x4, GXTexGenSource::TexCoord0, GXTexMtx::Identity);
        Order();
        // The sum is left unclamped so that the next stage can subtract from its true value. With
        // a lit colour of 0.9 and a texture share of 0.3, 1.2 - 0.3 returns to 0.9 on flat areas;
        // clamping to 1 would leave 0.7.
        Combine(Arg::Zero, Arg::Texture, Arg::Register2Alpha, Arg::Raster, Alpha::Zero, GXTevOp::Add, false);

        // The map stays the same, so both stages sample one texture. The shifted coordinate is
        // derived from the unshifted one, which therefore has to be generated first.
        NextStage();
        Generate(GXTexGenType::Emboss, GXEmbossSource(unshifted), GXTexMtx::Identity);
        Order(GXChannel::None);
        Combine(Arg::Zero, Arg::Texture, Arg::Register2Alpha, Arg::Previous, Alpha::Zero, GXTevOp::Subtract);
    }

    void Shadow(const MaterialPass& pass)
    {
        // The stage subtracts the inverse of the shadow colour, scaled by the texture's alpha. A
        // component of 0xC0 inverts to 0x3F, so full alpha takes 63 off; a white shadow colour
        // takes off nothing.
        GXSetTevColor(GXTevRegister::Register1, ToGX(Color::FromPacked(~pass.color.Packed())));
        Combine(Arg::Zero, Arg::TextureAlpha, Arg::Register1, Arg::Previous, Alpha::Previous, GXTevOp::Subtract);
        LoadTexture(pass, GXWrapMode::Clamp);
        Order();
        GXSetTexCoordGen2(kProjectedCoordinate, GXTexGenType::Matrix3x4, GXTexGenSource::Position, kProjectorMatrix);
    }

    void Warp(const MaterialPass& pass)
    {
        // A warp bends the lookup of the stage before it, so it steps back instead of using a new
        // one. After one plain pass it returns to stage 0 but keeps coordinate 1 and map 1 for its
        // own texture, hence one more coordinate than stages. With no stage before it, it does
        // nothing.
        if (--m_stage < 0)
            return;
        LoadTexture(pass, GXWrapMode::Repeat);
        GXSetNumTexGens(m_stageCount + 1);
        Scroll(pass, GXTexGenType::Matrix3x4);
        GXSetIndTexOrder(m_coordinate, m_map);
        GXSetTevIndWarp(m_stage, true);
    }

    void Environment(const MaterialPass& pass)
    {
        const auto strength = Saturate<uint8_t>(255.0f * pass.weight);
        LoadTexture(pass, GXWrapMode::Repeat);
        GXSetTevColor(GXTevRegister::Register2, {strength, strength, strength, strength});
        Generate(GXTexGenType::Matrix3x4, GXTexGenSource::Normal, kEnvironmentMatrix, true, kEnvironmentPostMatrix);
        // Blends from the previous colour to the reflection by the pass's weight: 0.2 towards 1.0
        // at a quarter gives 0.4.
        Combine(Arg::Previous, Arg::Texture, Arg::Register2Alpha, Arg::Zero, Alpha::Previous);
        Order();
    }

    /// A vertex with neither colour nor coordinates keeps the mode of the pass before.
    void UseMode(GXTevMode whenTextured)
    {
        if (m_textured || m_colorOnly)
            m_mode = m_textured ? whenTextured : GXTevMode::PassColor;
        GXSetTevOp(m_stage, m_mode);
        Order();
    }

    /// The stage's colour becomes d + or - ((1 - c) a + c b), and its alpha `alpha`.
    void Combine(Arg a, Arg b, Arg c, Arg d, Alpha alpha, GXTevOp op = GXTevOp::Add, bool clamp = true) const
    {
        GXSetTevColorIn(m_stage, a, b, c, d);
        GXSetTevColorOp(m_stage, op, GXTevScale::One, clamp);
        GXSetTevAlphaIn(m_stage, Alpha::Zero, Alpha::Zero, Alpha::Zero, alpha);
        GXSetTevAlphaOp(m_stage, GXTevOp::Add, GXTevScale::One, true);
    }

    void Order(GXChannel channel = GXChannel::ColorAlpha0) const
    {
        GXSetTevOrder(m_stage, m_coordinate, m_map, channel);
    }

    void Generate(GXTexGenType type, GXTexGenSource source, GXTexMtx matrix, bool normalize = false,
                  GXTexMtx postMatrix = GXTexMtx::PostIdentity) const
    {
        // kGXNone marks a vertex format that gives no coordinates, and NextStage leaves that mark
        // alone so it never turns into a number.
        if (m_coordinate != kGXNone)
            GXSetTexCoordGen2(m_coordinate, type, source, matrix, normalize, postMatrix);
    }

    void Scroll(const MaterialPass& pass, GXTexGenType type) const
    {
        // A pass that does not scroll uses the identity slot and leaves the scroll matrix
        // untouched.
        const bool still = pass.scroll == Vector2{};
        if (!still) {
            Mtx translation;
            PSMTXTrans(translation, pass.scroll.x, pass.scroll.y, 0.0f);
            GXLoadTexMtxImm(translation, kScrollMatrix, GXTexMtxType::Matrix3x4);
        }
        Generate(type, GXTexGenSource::TexCoord0, still ? GXTexMtx::Identity : kScrollMatrix);
    }

    void LoadTexture(const MaterialPass& pass, GXWrapMode wrap) const
    {
        // With no texture or no hardware side to it, the map keeps whatever was loaded there.
        if (pass.texture && pass.texture->GetHAL())
            pass.texture->GetHAL()->Load(m_map, wrap);
    }

    void NextStage()
    {
        ++m_stage;
        if (m_coordinate != kGXNone)
            ++m_coordinate;
    }

    const WiiLightContext& m_lights;
    const bool m_textured;
    const bool m_colorOnly;
    int m_stageCount = 0;
    int m_stage = 0;
    int m_coordinate;
    int m_map = 0;
    // UseMode does not assign this for a vertex with neither colour nor coordinates, so such a
    // vertex stays on PassColor.
    GXTevMode m_mode = GXTevMode::PassColor;
};

/// Looks a normal up in a picture of a mirrored ball.
void LoadEnvironmentMatrices(const Matrix4& localToView)
{
    // The inverse transpose keeps normals perpendicular to surfaces under uneven scaling. The
    // identity is set first because PSMTXInvXpose writes nothing when the matrix cannot be
    // inverted.
    Mtx normalToView;
    PSMTXIdentity(normalToView);
    PSMTXInvXpose(ToGX(localToView).m, normalToView);
    GXLoadTexMtxImm(normalToView, kEnvironmentMatrix, GXTexMtxType::Matrix3x4);

    Mtx toPicture, scale;
    // Together these map x and y from -1..1 to 0..1, with y flipped and the third component fixed
    // at 1. A normal facing the viewer, (0, 0, 1), lands at the centre (0.5, 0.5), and one
    // pointing up lands on the top edge at t = 0.
    PSMTXTrans(toPicture, 0.5f, 0.5f, 1.0f);
    PSMTXScale(scale, 0.5f, -0.5f, 0.0f);
    PSMTXConcat(toPicture, scale, toPicture);
    GXLoadTexMtxImm(toPicture, kEnvironmentPostMatrix, GXTexMtxType::Matrix3x4);
}

void LoadProjectorMatrix(const MaterialPass& pass, const Matrix4& localToWorld)
{
    Mtx projection;
    if (pass.projectionKind == ProjectionKind::Orthographic) {
        // Halves are whole numbers, so a width of 101 covers -50 to 50. Both sizes must be at
        // least 2, since a half of 0 leaves an empty range to divide by.
        const int32_t halfWidth = pass.orthoWidth / 2;
        const int32_t halfHeight = pass.orthoHeight / 2;
        C_MTXLightOrtho(projection, -halfHeight, halfHeight, -halfWidth, halfWidth, 0.5f, 0.5f, 0.5f, 0.5f);
    } else {
        // Half a unit to each side at distance 1 is a view of about 53 degrees.
        C_MTXLightFrustum(projection, -0.5f, 0.5f, -0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f);
    }
    // Takes an object's own positions to the world, then into the projector's space, then to
    // texture coordinates, matching the Position source that the shadow stage uses.
    PSMTXConcat(projection, ToGX(localToWorld * *pass.projector).m, projection);
    GXLoadTexMtxImm(projection, kProjectorMatrix, GXTexMtxType::Matrix3x4);
}

}  // namespace

void SetTevStages(const Material& material, const WiiRenderContext& context, const WiiLightContext& lights)
{
    StageWriter(context, lights).Write(material);
}

void LoadPassMatrices(const Material& material, const Matrix4& localToWorld, const Matrix4& localToView)
{
    if (material.HasPass(PassType::Environment))
        LoadEnvironmentMatrices(localToView);

    // There is a single projector slot, so a shadow receiver takes it ahead of a projected pass.
    const MaterialPass* projected = material.FindPass(PassType::ShadowReceiver);
    if (!projected)
        projected = material.FindPass(PassType::Projected);
    if (projected && projected->projector)
        LoadProjectorMatrix(*projected, localToWorld);
}
