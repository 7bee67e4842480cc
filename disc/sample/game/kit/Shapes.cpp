/*
 * Describes sprites by a name, a size and a function that draws them around the origin. Plates,
 * halos and glows are drawn in white, so that a widget's tint gives them their colour, while keys
 * bring their own. KeyCap passes legends made of arrows to ArrowKeys and draws the others as text.
 */
#include "disc/sample/game/kit/Shapes.h"

namespace disc::game {
namespace {

using namespace palette;

/// Leaves room for a shape's edge to fade out.
constexpr double kMargin = 2;

constexpr double kKeySize = 22;
constexpr std::string_view kArrows = "<^>v";  // each a quarter turn on from the last
constexpr Lettering kLegend{.size = 13, .align = Align::Centre};

std::string NameOf(const char* kind, Size size, double radius)
{
    const auto digits = [](double length) { return std::to_string(static_cast<int>(length)); };
    return kind + digits(size.width) + "x" + digits(size.height) + "r" + digits(radius);
}

Rect Centred(Size size)
{
    return {-size.width / 2, -size.height / 2, size.width, size.height};
}

Size Grown(Size size, double margin)
{
    return {size.width + 2 * margin, size.height + 2 * margin};
}

void DrawKey(Canvas& canvas, double x, double width)
{
    canvas.RoundedRect({x - width / 2, -kKeySize / 2, width, kKeySize}, 5).Fill(kLavender);
    canvas.RoundedRect({x - width / 2, -kKeySize / 2, width, kKeySize - 2.5}, 5).Fill(kWarmWhite);
}

void DrawArrowKey(Canvas& canvas, double x, char arrow)
{
    DrawKey(canvas, x, kKeySize);
    // The tip starts out pointing left and makes one quarter turn per place in kArrows: '^' is at
    // 1, so {-1, 0} becomes {0, -1}, which is up because y points down. The arrow must be one of
    // kArrows, or there is no sensible number of turns.
    Point tip{-1, 0};
    for (size_t turn = 0; turn < kArrows.find(arrow); ++turn)
        tip = {-tip.y, tip.x};
    const auto at = [&](double along, double across) {
        return Point{x + tip.x * along - tip.y * across, -1 + tip.y * along + tip.x * across};
    };
    canvas.Line({at(-2, -4.5), at(2.5, 0), at(-2, 4.5)}).Stroke(kNight, 2.2);
}

Sprite ArrowKeys(const std::string& arrows)
{
    constexpr double kPitch = kKeySize + 2;
    const double width = kPitch * static_cast<double>(arrows.size());
    return {"keys " + arrows, Grown({width, kKeySize}, kMargin), [=](Canvas& canvas, int) {
                // Starts at the middle of the first key: two keys make a width of 48, so they sit
                // at -12 and 12.
                for (double x = (kPitch - width) / 2; const char arrow : arrows) {
                    DrawArrowKey(canvas, x, arrow);
                    x += kPitch;
                }
            }};
}

}  // namespace

Sprite Plate(Size size, double radius)
{
    const auto draw = [=](Canvas& canvas, int) { canvas.RoundedRect(Centred(size), radius).Fill(Color::White); };
    return {NameOf("plate", size, radius), Grown(size, kMargin), draw, TexelFormat::IA8};
}

Sprite Halo(Size size, double radius)
{
    constexpr int kReach = 8;
    const auto draw = [=](Canvas& canvas, int) {
        // Seven faint strokes, from 16 wide down to 4, overlap most near the outline, so the light
        // fades outwards. A stroke is centred on its line, so the widest one reaches kReach beyond
        // the plate.
        for (int reach = kReach; reach > 1; --reach)
            canvas.RoundedRect(Centred(size), radius).Stroke(WithAlpha(Color::White, 10), 2 * reach);
        canvas.RoundedRect(Centred(size), radius).Stroke(Color::White, 3);
    };
    return {NameOf("halo", size, radius), Grown(size, kReach + kMargin), draw, TexelFormat::IA8};
}

Sprite Glow(Size size)
{
    const auto draw = [=](Canvas& canvas, int) {
        cairo_scale(canvas.Cairo(), size.width / 2, size.height / 2);
        canvas.Cover(Paint::Glow({0, 0}, 1, Color::White));
    };
    return {NameOf("glow", size, 0), size, draw, TexelFormat::IA8, 0.5};
}

Sprite KeyCap(const std::string& legend)
{
    if (legend.find_first_not_of(kArrows) == legend.npos)
        return ArrowKeys(legend);

    // Longer legends widen the key: "Esc" gives 14 + 7 * 3 = 35.
    const double width = legend.size() == 1 ? kKeySize : 14 + 7 * static_cast<double>(legend.size());
    return {"key " + legend, Grown({width, kKeySize}, kMargin), [=](Canvas& canvas, int) {
                DrawKey(canvas, 0, width);
                canvas.Text(legend, {0, 3.5}, kLegend).Fill(kNight);
            }};
}

}  // namespace disc::game
