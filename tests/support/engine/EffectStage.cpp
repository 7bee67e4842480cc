/*
 * Paints an eight-colour sheet and two white squares, loads them as one texture set, and drops
 * hand-made particles into systems that the test's scene has to hold.
 */
#include "tests/support/engine/EffectStage.h"

EffectStage::EffectStage()
{
    constexpr int kCell = 16;
    constexpr Color kCells[4][2] = {{Color::Red, Color::Green},
                                    {Color::Blue, Color::Yellow},
                                    {Color::Cyan, Color::Magenta},
                                    {Color::White, Color::Orange}};
    ::disc::Image sheet(2 * kCell, 4 * kCell);
    // Integer division picks the cell: texel (20, 35) is in column 20 / 16 = 1 and row 35 / 16 =
    // 2, so it is magenta.
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x)
            sheet.At(x, y) = kCells[y / kCell][x / kCell];
    }
    const ::disc::Image white(4, 4, Color::White);
    LoadModels({},
               {::disc::EncodeTexture("flare", white), ::disc::EncodeTexture("metal", white),
                ::disc::EncodeTexture("sheet", sheet)},
               "effects");
}

GParticle& EffectStage::Put(const Vector3& position, const Vector3& velocity)
{
    // The whole record is assigned, so fields not named here get their defaults.
    return *System().particles.Add() = {{.sizeKeys = {2, 2, 2}}, position, velocity};
}

GParticle2D& EffectStage::Put2D(const Vector2& position, const Vector2& velocity)
{
    return *System2D().particles.Add() = {{.sizeKeys = {10, 10, 10}}, position, velocity};
}
