/*
 * Draws the Home menu's pictures, computes its chimes sample by sample, and writes both to the
 * disc along with the menu's texts. WriteHomeMenuFiles goes through the languages, and for each
 * one WriteLayout draws the pictures on canvases with a central origin, encodes them and packs
 * them end to end. The packed files carry no names or index, so the order of the calls in
 * WriteLayout and WriteSounds is part of their format. The struck-out house is separate: it is
 * drawn in colour and goes into a named texture set.
 */
#include "disc/sample/system/HomeMenuFiles.h"

#include "disc/formats/audio/AdpcmEncoder.h"
#include "disc/formats/picture/TextureSetWriter.h"
#include "disc/sample/art/Canvas.h"
#include "disc/sample/art/Palette.h"
#include "host/home/HomeMenu.h"
#include "host/home/MenuArt.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace disc {
namespace {

using namespace palette;

constexpr Color kInk = Color::White;

struct Wording {
    const char* file;
    const char* title;
    const char* hint;
    // Resume, restart, quit, in that order. DrawHint also uses the first as the meaning of Esc,
    // and WriteHomeMenuFiles names indices 0 to 2 outright.
    const char* labels[host::HomeMenu::kCardCount];
    const char* choose;
    const char* accept;
};

// Kept apart from the table because it is written twice: as the English file and as homeBtn.arc,
// which names no language.
constexpr Wording kEnglish{"homeBtn_ENG.arc",
                           "Home Menu",
                           "If you restart or quit, anything not saved is lost.",
                           {"Resume", "Restart", "Quit"},
                           "Choose",
                           "Accept"};

constexpr Wording kWordings[] = {
    kEnglish,
    {"homeBtn_FRA.arc",
     "Menu Home",
     "Si vous redémarrez ou quittez, ce qui n'est pas sauvegardé sera perdu.",
     {"Reprendre", "Redémarrer", "Quitter"},
     "Choisir",
     "Valider"},
    {"homeBtn_GER.arc",
     "Home-Menü",
     "Beim Neustarten oder Beenden geht Ungespeichertes verloren.",
     {"Fortsetzen", "Neustart", "Beenden"},
     "Wählen",
     "Bestätigen"},
    {"homeBtn_SPA.arc",
     "Menú Home",
     "Si reinicias o sales, se perderá lo que no hayas guardado.",
     {"Continuar", "Reiniciar", "Salir"},
     "Elegir",
     "Aceptar"},
    {"homeBtn_ITA.arc",
     "Menu Home",
     "Se riavvii o esci, i progressi non salvati andranno persi.",
     {"Riprendi", "Riavvia", "Esci"},
     "Scegli",
     "Conferma"},
    {"homeBtn_NED.arc",
     "Home-menu",
     "Als je herstart of stopt, gaat alles wat niet is opgeslagen verloren.",
     {"Doorgaan", "Herstarten", "Stoppen"},
     "Kiezen",
     "Bevestigen"},
};

/// A canvas with its origin in the middle.
Canvas Centred(double width, double height, double density = host::MenuArt::kTexelsPerUnit)
{
    Canvas canvas(width, height, density);
    cairo_translate(canvas.Cairo(), width / 2, height / 2);
    return canvas;
}

Canvas DrawGlow()
{
    Canvas canvas = Centred(64, 64);
    canvas.Cover(Paint::Glow({0, 0}, 31, kInk));
    return canvas;
}

Canvas DrawCard()
{
    constexpr KPADVec2 kSize = host::HomeMenu::kCardSize;
    // Two spare units on each side keep the card's smoothed edge from being cut off by the canvas.
    Canvas canvas = Centred(kSize.x + 4, kSize.y + 4);
    canvas.RoundedRect({-kSize.x / 2, -kSize.y / 2, kSize.x, kSize.y}, 16).Fill(kInk);
    return canvas;
}

Canvas DrawCorner()
{
    Canvas canvas = Centred(64, 64);
    // The arc runs from (-14, 10) to (10, -14), exactly where the two lines end, so the three
    // pieces form one unbroken bend. Moving its centre or radius means moving those ends too.
    canvas.Line({{-14, 24}, {-14, 10}}).Arc({10, 10}, 24, 180, 270).Line({{10, -14}, {24, -14}}).Stroke(kInk, 6);
    return canvas;
}

Canvas DrawWords(const char* text, double width, double size, Weight weight)
{
    // Doubling a rounded-up half keeps the height even and the origin on a whole unit: size 42
    // gives 2 * 32 = 64, and size 21 gives 2 * 16 = 32.
    Canvas canvas = Centred(width, 2 * std::ceil(size * 0.75));
    // Text is placed by its baseline, so it is lowered by about a third of its size to look
    // centred: 15 units for size 42.
    canvas.Text(text, {0, std::round(size * 0.35)}, {.size = size, .weight = weight, .align = Align::Centre})
        .Fill(kInk);
    return canvas;
}

/// Keys and what they do, drawn as the game's own screens show them, in the one colour that the menu tints.
struct KeyHint {
    std::string keys;  ///< One key's legend, or arrows from kArrows.
    const char* meaning;
};

constexpr std::string_view kArrows = "<^>v";  // each a quarter turn on from the last
constexpr double kKeySize = 22;
constexpr double kArrowPitch = kKeySize + 2;
constexpr double kAfterKeys = 4;
constexpr double kBetweenHints = 18;
constexpr Lettering kLegend{.size = 13, .align = Align::Centre};
constexpr Lettering kMeaning{.size = 14};

bool IsArrows(const std::string& keys)
{
    // A legend made up wholly of these four characters counts as arrows, and so would a lone
    // lowercase "v" or an empty string.
    return keys.find_first_not_of(kArrows) == std::string::npos;
}

double CapsWidth(const std::string& keys)
{
    // Arrows get one cap each, while any other legend shares a single cap that grows with its
    // length: "<>" takes 2 * 24 = 48 units, "Enter" 14 + 7 * 5 = 49.
    return IsArrows(keys) ? kArrowPitch * static_cast<double>(keys.size()) : 14 + 7 * static_cast<double>(keys.size());
}

/// A cap with its lower edge darker. Its legend is cut out, and so shows the backdrop.
void DrawCap(Canvas& canvas, double x, double y, double width)
{
    // The translucent cap has the full height and the solid one over it stops 2.5 units short,
    // which leaves the strip that reads as the lower edge.
    canvas.RoundedRect({x, y - kKeySize / 2, width, kKeySize}, 5).Fill(WithAlpha(kInk, 150));
    canvas.RoundedRect({x, y - kKeySize / 2, width, kKeySize - 2.5}, 5).Fill(kInk);
}

void CutOut(Canvas& canvas, const std::function<void()>& shape)
{
    // CLEAR erases whatever the shape covers, whatever its colour. The operator stays set on the
    // context, so without the return to OVER all later drawing would erase as well.
    cairo_set_operator(canvas.Cairo(), CAIRO_OPERATOR_CLEAR);
    shape();
    cairo_set_operator(canvas.Cairo(), CAIRO_OPERATOR_OVER);
}

void DrawCaps(Canvas& canvas, double x, double y, const std::string& keys)
{
    if (!IsArrows(keys)) {
        const double width = CapsWidth(keys);
        DrawCap(canvas, x, y, width);
        CutOut(canvas, [&] { canvas.Text(keys, {x + width / 2, y + 3.5}, kLegend).Fill(kInk); });
        return;
    }
    for (const char arrow : keys) {
        // Each cap is 22 wide in a pitch of 24, so starting one unit in leaves equal gaps, and the
        // middle of the pitch is also the middle of the cap.
        DrawCap(canvas, x + 1, y, kKeySize);
        Point tip{-1, 0};
        // Starts pointing left and makes one quarter turn for each place in kArrows: "^" turns
        // once to (0, -1), up on the canvas, and ">" twice to (1, 0). Reordering kArrows would
        // turn the arrows the wrong way.
        for (size_t turn = 0; turn < kArrows.find(arrow); ++turn)
            tip = {-tip.y, tip.x};
        const double centre = x + kArrowPitch / 2;
        // Maps the arrow's own axes to the canvas: `along` runs towards the tip, `across` at right
        // angles to it. One chevron thus serves all four directions.
        const auto at = [&](double along, double across) {
            return Point{centre + tip.x * along - tip.y * across, y - 1 + tip.y * along + tip.x * across};
        };
        CutOut(canvas, [&] { canvas.Line({at(-2, -4.5), at(2.5, 0), at(-2, 4.5)}).Stroke(kInk, 2.2); });
        x += kArrowPitch;
    }
}

/// The warning in the middle, and the keys in a row below it, where the game's screens show theirs.
Canvas DrawHint(const Wording& wording)
{
    constexpr double kWidth = 592, kSize = 16, kKeysBelow = 38;
    const std::vector<KeyHint> hints{{"<>", wording.choose}, {"Enter", wording.accept}, {"Esc", wording.labels[0]}};

    // The height is twice the reach below the middle, 2 * (38 + 11 + 2) = 102, so the warning
    // stays at the canvas centre although the keys are only beneath it.
    Canvas canvas = Centred(kWidth, 2 * (kKeysBelow + kKeySize / 2 + 2));
    canvas
        .Text(wording.hint, {0, std::round(kSize * 0.35)},
              {.size = kSize, .weight = Weight::Medium, .align = Align::Centre})
        .Fill(kInk);

    // Each hint adds a gap after itself, so starting one gap below zero cancels the last: three
    // hints keep two gaps.
    double width = -kBetweenHints;
    for (const KeyHint& hint : hints)
        width += CapsWidth(hint.keys) + kAfterKeys + canvas.Measure(hint.meaning, kMeaning).x_advance + kBetweenHints;
    // The row starts half its width left of the middle. The steps here must add up to the same
    // terms as the sum above, or the row would sit off centre.
    for (double x = -width / 2; const KeyHint& hint : hints) {
        DrawCaps(canvas, x, kKeysBelow, hint.keys);
        x += CapsWidth(hint.keys) + kAfterKeys;
        canvas.Text(hint.meaning, {x, kKeysBelow + 5}, kMeaning).Fill(kInk);
        x += canvas.Measure(hint.meaning, kMeaning).x_advance + kBetweenHints;
    }
    return canvas;
}

// Fills a polygon and strokes its outline in the same paint, which swells it by half of `rounding`
// on every side. The path is laid again for the stroke and closed, so that the first and last
// points meet in a proper join.
void FillRounded(Canvas& canvas, std::initializer_list<Point> outline, const Paint& paint, double rounding)
{
    canvas.Line(outline).Fill(paint);
    canvas.Line(outline);
    cairo_close_path(canvas.Cairo());
    canvas.Stroke(paint, rounding);
}

Canvas DrawResumeIcon()
{
    Canvas canvas = Centred(80, 80);
    FillRounded(canvas, {{-15, -24}, {25, 0}, {-15, 24}}, kInk, 10);
    return canvas;
}

Canvas DrawRestartIcon()
{
    Canvas canvas = Centred(80, 80);
    // Sweeps 295 degrees and leaves a gap at the upper left. The arc begins near (-2, -23), where
    // the base of the arrowhead is centred, and the head points left into the gap.
    canvas.Arc({0, 2}, 25, 265, 560).Stroke(kInk, 9);
    FillRounded(canvas, {{-1, -34}, {-15, -23}, {-1, -12}}, kInk, 5);
    return canvas;
}

Canvas DrawQuitIcon()
{
    Canvas canvas = Centred(80, 80);
    // The sweep from -50 to 230 degrees leaves 80 degrees open, centred on the top, where the
    // upright bar passes through.
    canvas.Arc({0, 2}, 25, -50, 230).Stroke(kInk, 9);
    canvas.Line({{0, -28}, {0, -2}}).Stroke(kInk, 9);
    return canvas;
}

/// In the order of host::MenuPicture.
Bytes WriteLayout(const Wording& wording)
{
    ByteWriter file;
    // Appends width, height and the texels of the first level, with no length or name. A reader
    // has to work out the size of each picture from its dimensions and format before it can find
    // the next.
    const auto add = [&file](const Canvas& canvas) {
        const EncodedTexture texture = EncodeTexture("", canvas.ToImage(), TexelFormat::IA8);
        file.U16(texture.width).U16(texture.height).Raw(texture.levels[0]);
    };
    add(DrawGlow());
    add(DrawCard());
    add(DrawCorner());
    add(DrawWords(wording.title, 320, 42, Weight::Bold));
    add(DrawHint(wording));
    add(DrawResumeIcon());
    add(DrawRestartIcon());
    add(DrawQuitIcon());
    for (const char* label : wording.labels)
        add(DrawWords(label, 144, 21, Weight::Bold));
    return file.Data();
}

/// Appends a clip of bell-like notes, each a few hundredths of a second after the one before.
void AddChime(ByteWriter& file, std::initializer_list<double> pitches, double seconds)
{
    constexpr double kRate = 32000.0;
    constexpr double kStagger = 0.05;
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        double time = static_cast<double>(i) / kRate;
        double level = 0.0;
        // Falls from 1 to almost 0 over the whole clip, so that notes still ringing don't end in a
        // click. It is taken before the loop below moves `time`.
        const double fadeOut = 1.0 - time / seconds;
        for (const double pitch : pitches) {
            // `time` is the note's own age, set back by the stagger for each one, so the third
            // note starts at 0.1 s. Before its start a note must be skipped, as the decay would
            // grow for a negative age. The rise takes 1/400 s, or 80 samples.
            if (time > 0.0)
                level +=
                    std::sin(2 * std::numbers::pi * pitch * time) * std::fmin(time * 400, 1) * std::exp(-14 * time);
            time -= kStagger;
        }
        // The cast doesn't clamp, so the sum has to fit. Each note has decayed to about half when
        // the next begins, which keeps the level below 2 and the sample below 22000. A shorter
        // stagger or slower decay needs this worked out again.
        samples[i] = static_cast<int16_t>(std::lround(11000 * level * fadeOut));
    }

    // The coefficients are fitted to this clip alone and stored before it, since decoding needs
    // the same ones that encoded it. The length that follows counts samples, not bytes.
    const host::adpcm::Coefficients coefficients = FitAdpcmCoefficients({samples});
    for (const int16_t coefficient : coefficients)
        file.U16(coefficient);
    file.U32(static_cast<int64_t>(samples.size())).Raw(EncodeAdpcm(samples, coefficients));
}

void WriteSounds(const DiscFolder& disc)
{
    constexpr double kC5 = 523.25, kE5 = 659.26, kG5 = 783.99, kC6 = 1046.5;
    ByteWriter sounds;
    AddChime(sounds, {kC5, kE5, kG5}, 0.4);
    AddChime(sounds, {kG5, kC6}, 0.2);
    disc.Write("homebtn/HomeButtonSe.brsar", sounds.Data());

    ByteWriter speakerSounds;
    AddChime(speakerSounds, {kC6}, 0.06);
    disc.Write("homebtn/SpeakerSe.arc", speakerSounds.Data());
}

void WriteText(const DiscFolder& disc, std::string_view path, std::string_view text)
{
    disc.Write(path, Bytes(text.begin(), text.end()));
}

/// A house, struck out.
Image DrawBanIcon()
{
    Canvas canvas = Centred(56, 56, 2.0);
    cairo_scale(canvas.Cairo(), 480.0 / 528.0, 1.0);  // the 2D layer's units are wider than tall
    canvas.Circle({0, 0}, 25).Fill(kNight);
    // Painted from the back forwards: disc, house, ring, bar. The bar's ends lie 24 units from the
    // middle, under the ring's stroke, so they merge with it.
    FillRounded(canvas, {{0, -13}, {14, -1}, {9, -1}, {9, 11}, {-9, 11}, {-9, -1}, {-14, -1}}, kWarmWhite, 2);
    canvas.Circle({0, 0}, 24.5).Stroke(kCoral, 5);
    canvas.Line({{-17, -17}, {17, 17}}).Stroke(kCoral, 5);
    return canvas.ToImage();
}

}  // namespace

void WriteHomeMenuFiles(const DiscFolder& disc)
{
    std::string messages;
    for (const Wording& wording : kWordings) {
        disc.Write(std::string("homebtn/") + wording.file, WriteLayout(wording));
        // One row for each language: title, three labels, then the warning in quotes because it
        // may hold commas, as the English one does. Nothing is escaped, so a title or label must
        // have no comma, and a warning no double quote.
        for (const char* text : {wording.title, wording.labels[0], wording.labels[1], wording.labels[2]})
            messages.append(text).append(",");
        messages.append("\"").append(wording.hint).append("\"\n");
    }
    disc.Write("homebtn/homeBtn.arc", WriteLayout(kEnglish));
    WriteText(disc, "homebtn/home.csv", messages);
    WriteText(disc, "homebtn/config.txt",
              "# The Home menu has no settings. This file also tests whether the disc reads.\n");
    WriteSounds(disc);
    disc.Write("textures/homeban.tex", WriteTextureSet({EncodeTexture("homeban", DrawBanIcon())}));
}

}  // namespace disc
