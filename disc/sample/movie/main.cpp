// The section of the sample disc that holds the opening movie. Each note of the jingle sends a beat to one corner of
// the picture, and the chord draws the four corners together into the emblem.

#include "disc/formats/DiscFolder.h"
#include "disc/formats/picture/MovieWriter.h"
#include "disc/sample/art/Motifs.h"
#include "disc/sample/art/Palette.h"
#include "disc/sample/sound/Songs.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace disc {
namespace {

using namespace palette;
using catalogue::kMovieSeconds;

constexpr float kFrameRate = 29.97f;
constexpr double kNoteSpacing = 0.5;
// The jingle runs at 120 beats a minute, so its notes are half a second apart and the chord comes
// two seconds after the first. A change of tempo in Jingle() needs the same change in
// kNoteSpacing, or picture and sound drift apart.
constexpr double kChord = kJingleFirstNote + 4 * kNoteSpacing;

// From the middle of the picture.
constexpr Point kReach{190, 136};
constexpr Point kEmblemPlace{0, -52};
constexpr double kEmblemSize = 140;
constexpr double kWordmarkBaseline = 106;

/// From 0 to 1, as `time` goes through the `seconds` after `start`.
double Progress(double time, double start, double seconds)
{
    // Outside the span the result rests at 0 or 1, so callers may ask about any moment. `seconds`
    // must not be 0.
    return std::clamp((time - start) / seconds, 0.0, 1.0);
}

double EaseOut(double progress)
{
    // Quick at first, then settling: at 0.5 the result is already 0.875.
    return 1 - std::pow(1 - progress, 3);
}

Color Faded(Color color, double opacity)
{
    // `opacity` has to stay between 0 and 1 for the product to fit a byte; 0.5 gives 127.
    return WithAlpha(color, static_cast<uint8_t>(255 * opacity));
}

Point Between(Point from, Point to, double share)
{
    return {std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)};
}

/// A flash and a spreading ring.
void DrawImpact(Canvas& canvas, Point at, double radius, Color color, double progress)
{
    if (progress <= 0 || progress >= 1)
        return;
    // `left` falls from 1 to 0, so the ring grows from a fifth of the radius to all of it while
    // its line thins from 10 to 1.
    const double left = 1 - EaseOut(progress);
    canvas.Circle(at, radius).Fill(Paint::Glow(at, radius, Faded(color, 0.8 * (1 - progress))));
    canvas.Circle(at, radius * (1 - 0.8 * left)).Stroke(Faded(color, 1 - progress), 1 + 9 * left);
}

void DrawLane(Canvas& canvas, size_t lane, double time)
{
    const Color color = kLanes[lane];
    const Point corner{kReach.x * kCornerDirections[lane].x, kReach.y * kCornerDirections[lane].y};
    const double arrival = kJingleFirstNote + kNoteSpacing * static_cast<double>(lane);

    if (time < arrival) {
        // The beat sets out one spacing before its own note, and squaring `flight` makes it gather
        // speed: at half time it has gone a quarter of the way.
        const double flight = Progress(time, arrival - kNoteSpacing, kNoteSpacing);
        const Point head = Between({}, corner, flight * flight), tail = Between({}, head, 0.5);
        canvas.Line({tail, head})
            .Stroke(Paint::Linear(tail, head, {{0, Faded(color, 0)}, {1, Faded(color, 0.6)}}), 22 * flight);
        canvas.Circle(head, 16 * flight).Fill(color);
        return;
    }

    DrawImpact(canvas, corner, 110, color, Progress(time, arrival, 0.7));
    const double size = kEmblemSize * (1.8 - 0.5 * EaseOut(Progress(time, arrival, 0.35)));
    // Once together the pieces share one centre, so until then each is drawn around a point set
    // back from its corner towards the middle. At the settled size of 182 that is about 64 each
    // way.
    const Point apart{corner.x - 0.35 * size * kCornerDirections[lane].x,
                      corner.y - 0.35 * size * kCornerDirections[lane].y};
    // This reaches 1 at kChord, when every piece has the place and size that DrawName() starts
    // from, so the handover shows no jump.
    const double together = std::pow(Progress(time, kChord - 0.3, 0.3), 3);
    DrawEmblemCorner(canvas, Between(apart, kEmblemPlace, together), std::lerp(size, kEmblemSize, together), lane);
}

void DrawGathering(Canvas& canvas, double time)
{
    for (size_t lane = 0; lane < std::size(kLanes); ++lane)
        DrawLane(canvas, lane, time);

    const Point beat = Between({}, kEmblemPlace, std::pow(Progress(time, kChord - 0.3, 0.3), 3));
    // The dot is 26 wide in radius at each half second of the movie and shrinks to 17 before the
    // next.
    const double radius = 26 - 9 * EaseOut(std::fmod(time, kNoteSpacing) / kNoteSpacing);
    canvas.Circle(beat, 3 * radius).Fill(Paint::Glow(beat, 3 * radius, Faded(kWarmWhite, 0.4)));
    canvas.Circle(beat, radius).Fill(kWarmWhite);
}

void DrawName(Canvas& canvas, double time)
{
    DrawImpact(canvas, kEmblemPlace, 330, kLavender, Progress(time, kChord, 1.3));
    // The sine is 0 at both ends, so the emblem swells by up to 16 percent and returns to its
    // exact size.
    DrawEmblem(canvas, kEmblemPlace,
               kEmblemSize * (1 + 0.16 * std::sin(std::numbers::pi * EaseOut(Progress(time, kChord, 0.6)))));

    const double shown = EaseOut(Progress(time, kChord + 0.1, 0.7));
    canvas.Text("Cornerbeat", {0, kWordmarkBaseline + 26 * (1 - shown)}, {.size = 70, .align = Align::Centre});
    canvas.Fill(Faded(kWarmWhite, shown));
}

void Generate(const DiscFolder& disc)
{
    Canvas sky(kScreen.width, kScreen.height);
    DrawNightSky(sky, kScreen);

    Movie movie(kFrameRate);
    for (int frame = 0; frame < kMovieSeconds * kFrameRate; ++frame) {
        const double time = frame / double{kFrameRate};
        Canvas canvas(kScreen.width, kScreen.height);
        // The sky is painted before the origin moves to the middle, because its own corner belongs
        // at the corner of the frame.
        cairo_set_source_surface(canvas.Cairo(), cairo_get_target(sky.Cairo()), 0, 0);
        cairo_paint(canvas.Cairo());
        cairo_translate(canvas.Cairo(), kScreen.width / 2, kScreen.height / 2);

        (time < kChord ? DrawGathering : DrawName)(canvas, time);
        // The cover is opaque on the first frame, gone after 0.3 seconds and opaque again 0.1
        // seconds before the end.
        canvas.Cover(Faded(kMidnight, 1 - Progress(time, 0, 0.3) + Progress(time, kMovieSeconds - 0.5, 0.4)));
        movie.AddPicture(canvas.ToImage());
    }

    const std::vector<int16_t> jingle = RecordJingle(kMovieSeconds);
    disc.Write(std::string("fmv/") + catalogue::kMovie + ".thp", movie.SetSound(jingle, jingle).Write());
}

}  // namespace
}  // namespace disc

int main(int argc, char** argv)
{
    return disc::RunGenerator(argc, argv, disc::Generate);
}
