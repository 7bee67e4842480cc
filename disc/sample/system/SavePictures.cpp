#include "disc/sample/system/SavePictures.h"

#include "disc/formats/picture/TextureSetWriter.h"
#include "disc/sample/art/Motifs.h"
#include "disc/sample/art/Palette.h"

namespace disc {
namespace {

using namespace palette;

constexpr Color kPopupBlue{0, 118, 188};  // that of a popup's title and its selected option

/// Drawn at the size of a short question; a popup stretches it to fit its text.
Image DrawPopupFrame()
{
    // A popup adds all of its margin on the right, so the panel stops short of that to sit centred behind the text.
    constexpr Rect kPanel{2, 2, 418, 220};
    constexpr double kOverhang = 10;

    Canvas canvas(2 * kPanel.x + kPanel.width + kOverhang, 2 * kPanel.y + kPanel.height, 1.5);
    canvas.RoundedRect(kPanel, 16).Fill(Color::White);
    canvas.RoundedRect(kPanel, 16).Stroke(kPopupBlue, 3);
    return canvas.ToImage();
}

Image DrawCursor()
{
    const std::initializer_list<Point> arrow = {{4, 3.5}, {12, 8}, {4, 12.5}, {4, 3.5}};
    Canvas canvas(16, 16, 4.0);
    canvas.Line(arrow).Fill(kPopupBlue);
    canvas.Line(arrow).Stroke(kPopupBlue, 2.5);
    return canvas.ToImage();
}

Image DrawBanner()
{
    constexpr Rect kBanner{0, 0, 192, 64};
    Canvas canvas(kBanner.width, kBanner.height);
    DrawNightSky(canvas, kBanner);
    DrawEmblem(canvas, {30, 32}, 38);
    canvas.Text("Cornerbeat", {57, 40}, {.size = 22}).Fill(kWarmWhite);
    return canvas.ToImage();
}

/// The icon's frames show the emblem swelling to a beat.
Image DrawIcon(int frame)
{
    Canvas canvas(48, 48);
    canvas.Cover(kNight);
    DrawEmblem(canvas, {24, 24}, 30 + 3 * frame);
    return canvas.ToImage();
}

}  // namespace

void WriteSavePictures(const DiscFolder& disc)
{
    disc.Write("textures/memcard.tex",
               WriteTextureSet({EncodeTexture("popupframe", DrawPopupFrame()), EncodeTexture("cursor", DrawCursor())}));

    std::vector<EncodedTexture> pictures = {EncodeTexture("banner", DrawBanner(), TexelFormat::RGB565)};
    for (int frame = 0; frame < 4; ++frame)
        pictures.push_back(EncodeTexture("icon" + std::to_string(frame), DrawIcon(frame), TexelFormat::RGB565));
    disc.Write("textures/SaveIcon.tex", WriteTextureSet(pictures));
}

}  // namespace disc
