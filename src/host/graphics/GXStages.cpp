/*
 * Records the settings of the colour stages in g_drawState; nothing here reaches the driver. What
 * decides the text of a program, such as inputs, operations, swaps and warps, goes into the
 * recipe, while colour values go into the uniforms. Per-stage calls find their target through
 * StageAt, and the templates serve the colour half and the alpha half alike. Calls may come in any
 * order, and the last one to touch a field decides it.
 */
#include "host/graphics/GXStages.h"

#include "host/graphics/pipeline/DrawState.h"

#include <algorithm>

using host::g_drawState;

namespace {

/// A stage that does not exist takes its settings without effect, as when a material warps before its first pass.
host::Stage& StageAt(int index)
{
    // Static, because the caller gets a reference that must outlive this call. What is written
    // here stays here and never enters the recipe.
    static host::Stage nowhere;
    return index >= 0 && index < host::kMaxStages ? g_drawState.recipe.stages[index] : nowhere;
}

template <typename Arg>
void SetInputs(host::Combiner<Arg>& half, Arg a, Arg b, Arg c, Arg d)
{
    half.a = a;
    half.b = b;
    half.c = c;
    half.d = d;
}

template <typename Arg>
void SetOperation(host::Combiner<Arg>& half, GXTevOp op, GXTevScale scale, bool clamp)
{
    half.op = op;
    half.scale = scale;
    half.clamp = clamp;
}

// Both argument enums use the same names with different numbers (Texture is 8 for colour but 4 for
// alpha), so the inputs are chosen by name. Modulate puts the texture in b and the incoming value
// in c, which leaves c x b: a texture of 0.5 and an incoming 0.8 give 0.4. The other modes zero a,
// b and c and pass d through.
template <typename Arg>
void SetMode(host::Combiner<Arg>& half, GXTevMode mode, bool isFirstStage)
{
    const Arg incoming = isFirstStage ? Arg::Raster : Arg::Previous;
    if (mode == GXTevMode::Modulate)
        SetInputs(half, Arg::Zero, Arg::Texture, incoming, Arg::Zero);
    else
        SetInputs(half, Arg::Zero, Arg::Zero, Arg::Zero, mode == GXTevMode::Replace ? Arg::Texture : incoming);
    SetOperation(half, GXTevOp::Add, GXTevScale::One, true);
}

}  // namespace

// Clamps before narrowing: 0 becomes 1 and 20 becomes 8, while a count of 256 would otherwise wrap
// to 0.
void GXSetNumTevStages(int count)
{
    g_drawState.recipe.stageCount = static_cast<uint8_t>(std::clamp(count, 1, host::kMaxStages));
}

void GXSetTevOrder(int stage, int coordinate, int map, GXChannel channel)
{
    host::Stage& target = StageAt(stage);
    target.coordinate = static_cast<uint8_t>(coordinate);
    target.map = static_cast<uint8_t>(map);
    target.channel = channel;
}

void GXSetTevOp(int stage, GXTevMode mode)
{
    SetMode(StageAt(stage).color, mode, stage == 0);
    SetMode(StageAt(stage).alpha, mode, stage == 0);
}

void GXSetTevColorIn(int stage, GXTevColorArg a, GXTevColorArg b, GXTevColorArg c, GXTevColorArg d)
{
    SetInputs(StageAt(stage).color, a, b, c, d);
}

void GXSetTevAlphaIn(int stage, GXTevAlphaArg a, GXTevAlphaArg b, GXTevAlphaArg c, GXTevAlphaArg d)
{
    SetInputs(StageAt(stage).alpha, a, b, c, d);
}

void GXSetTevColorOp(int stage, GXTevOp op, GXTevScale scale, bool clamp)
{
    SetOperation(StageAt(stage).color, op, scale, clamp);
}

void GXSetTevAlphaOp(int stage, GXTevOp op, GXTevScale scale, bool clamp)
{
    SetOperation(StageAt(stage).alpha, op, scale, clamp);
}

void GXSetTevColor(GXTevRegister target, GXColor color)
{
    GXSetTevColorS10(target, {color.r, color.g, color.b, color.a});
}

void GXSetTevColorS10(GXTevRegister target, GXColorS10 color)
{
    g_drawState.uniforms.registers[static_cast<size_t>(target)] = host::ToFloat4(color);
}

// `constant` indexes the array directly and must be 0 to 3. A new colour changes only the
// uniforms; choosing another constant for a stage changes the recipe.
void GXSetTevKColor(int constant, GXColor color)
{
    g_drawState.uniforms.constants[constant] = host::ToFloat4(color);
}

void GXSetTevKColorSel(int stage, int constant)
{
    StageAt(stage).color.constant = static_cast<uint8_t>(constant);
}

void GXSetTevKAlphaSel(int stage, int constant)
{
    StageAt(stage).alpha.constant = static_cast<uint8_t>(constant);
}

void GXSetTevSwapModeTable(int table, GXComponent red, GXComponent green, GXComponent blue, GXComponent alpha)
{
    g_drawState.recipe.swapTables[table] = {red, green, blue, alpha};
}

void GXSetTevSwapMode(int stage, int rasterTable, int textureTable)
{
    StageAt(stage).rasterSwap = static_cast<uint8_t>(rasterTable);
    StageAt(stage).textureSwap = static_cast<uint8_t>(textureTable);
}

// There is one indirect stage, so the count is reduced to a switch. Which stages it displaces is
// set apart, by their warp.
void GXSetNumIndStages(int count)
{
    g_drawState.recipe.indirect = count > 0;
}

void GXSetIndTexOrder(int coordinate, int map)
{
    g_drawState.recipe.indirectCoordinate = static_cast<uint8_t>(coordinate);
    g_drawState.recipe.indirectMap = static_cast<uint8_t>(map);
}

void GXSetTevIndWarp(int stage, bool signedOffsets)
{
    StageAt(stage).warp = signedOffsets ? host::Warp::Signed : host::Warp::Unsigned;
}

void GXSetTevDirect(int stage)
{
    StageAt(stage).warp = host::Warp::None;
}
