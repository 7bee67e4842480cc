#include "disc/sample/system/LoadScreens.h"

#include "disc/formats/picture/TextureSetWriter.h"
#include "disc/sample/art/Motifs.h"
#include "disc/sample/art/Palette.h"

namespace disc {
namespace {

using namespace palette;

constexpr struct {
    const char* file;
    const char* caption;
} kLanguages[] = {
    {"Load_Eng", "Loading"},  {"Load_Fre", "Chargement"},  {"Load_Ger", "Wird geladen"},
    {"Load_Spa", "Cargando"}, {"Load_Ita", "Caricamento"}, {"Load_Dut", "Laden"},
};

constexpr int kRecordFrames = 4;
constexpr double kRecordSize = 64.0;
constexpr double kRecordDensity = 1.5;

/// A unit of the 2D layer is less tall than it is wide.
constexpr double kLayerHeight = 528.0;
constexpr double kUnitHeight = kScreen.height / kLayerHeight;

/// The load screen sets the record in from the corner by the size of its texture and a margin.
constexpr double kRecordInset = kRecordSize * kRecordDensity + 32.0;
constexpr Point kRecordLeft{kScreen.width - kRecordInset,
                            (kLayerHeight - kRecordInset + kRecordSize / 2) * kUnitHeight};

Image DrawSplash(const char* caption)
{
    Canvas canvas(kScreen.width, kScreen.height, 1.6);
    DrawNightSky(canvas, kScreen);
    DrawEmblem(canvas, {320, 164}, 112);
    canvas.Text("Cornerbeat", {320, 288}, {.size = 58, .align = Align::Centre}).Fill(kWarmWhite);
    canvas.Text(caption, {kRecordLeft.x - 8, kRecordLeft.y + 7}, {.size = 20, .align = Align::Right}).Fill(kLavender);
    return canvas.ToImage();
}

/// The record looks the same after a quarter turn, so its frames share that quarter and it spins smoothly.
Image DrawRecord(int frame)
{
    constexpr Point kCentre{0, 0};
    Canvas canvas(kRecordSize, kRecordSize, kRecordDensity);
    cairo_translate(canvas.Cairo(), kRecordSize / 2, kRecordSize / 2);
    cairo_scale(canvas.Cairo(), 1.0, 1.0 / kUnitHeight);

    canvas.Circle(kCentre, 26).Fill(kMidnight);
    canvas.Circle(kCentre, 26).Stroke(kLavender, 1.5);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double angle = 90.0 * (quarter + static_cast<double>(frame) / kRecordFrames);
        canvas.Arc(kCentre, 20.5, angle, angle + 42).Stroke(kWarmWhite, 2);
        canvas.Arc(kCentre, 15.5, angle + 8, angle + 34).Stroke(kLavender, 2);
    }
    canvas.Circle(kCentre, 9.5).Fill(kCoral);
    canvas.Circle(kCentre, 2.5).Fill(kMidnight);
    return canvas.ToImage();
}

}  // namespace

void WriteLoadScreens(const DiscFolder& disc)
{
    std::vector<EncodedTexture> record;
    for (int frame = 0; frame < kRecordFrames; ++frame)
        record.push_back(EncodeTexture("disc" + std::to_string(frame + 1), DrawRecord(frame)));

    for (const auto& [file, caption] : kLanguages) {
        std::vector<EncodedTexture> textures = record;
        textures.push_back(EncodeTexture("splash", DrawSplash(caption)));
        disc.Write(std::string("textures/") + file + ".tex", WriteTextureSet(textures));
    }
}

}  // namespace disc
