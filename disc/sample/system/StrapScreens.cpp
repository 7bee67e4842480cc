/*
 * Draws two opening pages, one on the wrist strap and one on the keys, and writes them as a
 * texture set for each language and screen shape. WriteStrapScreens makes the sets and passes each
 * page's function to DrawPage, which paints the sky, shifts the origin, calls that function and
 * adds the prompt at the bottom. The pages are composed from shared helpers: Write shrinks text to
 * its room, so one layout serves all languages, and DrawKeyCap and DrawLaneKeys draw the keys on
 * both pages. Positions are in 4:3 coordinates with the middle at x = 320, and whatever is drawn
 * later covers what came before.
 */
#include "disc/sample/system/StrapScreens.h"

#include "disc/formats/picture/TextureSetWriter.h"
#include "disc/sample/art/Motifs.h"
#include "disc/sample/art/Palette.h"

#include <algorithm>
#include <numbers>

namespace disc {
namespace {

using namespace palette;

struct Wording {
    // The stem of the file name, to which the wide version adds "_16x9".
    const char* set;
    // The prompt at the foot of both pages.
    const char* goOn;

    const char* strapTitle;
    // Two separate lines, since Write doesn't wrap. Each is fitted on its own, so a long one may
    // come out smaller than the other.
    const char* strapAdvice[2];
    const char* keyboardTitle;
    const char* keyboardAdvice;

    const char* controlsTitle;
    const char* player;
    const char* enterKey;
    const char* actions[4];  ///< Move, confirm, pause, Home menu.
    const char* gamepadAdvice;
};

constexpr Wording kWordings[] = {
    {"WEU_Eng",
     "Press Enter or the A Button",
     "Strap in, then swing out",
     {"Wear the wrist strap, hold on tight", "and leave room around you."},
     "No remote? No problem",
     "One key for each corner.",
     "Hit each corner on the beat",
     "Player",
     "Enter",
     {"Move", "Confirm", "Pause", "Home Menu"},
     "On a gamepad: triggers for the top corners, shoulder buttons for the bottom."},
    {"WEU_Fre",
     "Appuyez sur Entrée ou sur le bouton A",
     "D'abord la dragonne !",
     {"Mettez la dragonne, tenez bon", "et faites de la place autour de vous."},
     "Pas de télécommande ?",
     "Une touche pour chaque coin.",
     "Frappez chaque coin en rythme",
     "Joueur",
     "Entrée",
     {"Déplacer", "Valider", "Pause", "Menu Home"},
     "À la manette : gâchettes pour les coins du haut, boutons de tranche pour ceux du bas."},
    {"WEU_Ger",
     "Drücke Enter oder den A-Knopf",
     "Erst die Schlaufe, dann der Schwung",
     {"Lege die Schlaufe an, halte gut fest", "und schaffe Platz um dich herum."},
     "Keine Fernbedienung?",
     "Eine Taste für jede Ecke.",
     "Triff jede Ecke im Takt",
     "Spieler",
     "Enter",
     {"Bewegen", "Bestätigen", "Pause", "Home-Menü"},
     "Am Gamepad: Trigger für die oberen Ecken, Schultertasten für die unteren."},
    {"WEU_Spa",
     "Pulsa Intro o el Botón A",
     "¡Primero, la correa!",
     {"Ponte la correa, sujeta bien el mando", "y deja espacio a tu alrededor."},
     "¿No tienes mando?",
     "Una tecla para cada esquina.",
     "Golpea cada esquina al ritmo",
     "Jugador",
     "Intro",
     {"Mover", "Aceptar", "Pausa", "Menú Home"},
     "Con un gamepad: gatillos para las esquinas de arriba, botones superiores para las de abajo."},
    {"WEU_Ita",
     "Premi Invio o il pulsante A",
     "Prima di tutto, il laccetto!",
     {"Indossa il laccetto, tieni ben saldo", "e fai spazio intorno a te."},
     "Niente telecomando?",
     "Un tasto per ogni angolo.",
     "Colpisci ogni angolo a tempo",
     "Giocatore",
     "Invio",
     {"Sposta", "Conferma", "Pausa", "Menu Home"},
     "Con un gamepad: grilletti per gli angoli in alto, tasti dorsali per quelli in basso."},
    {"WEU_Dut",
     "Druk op Enter of op de A-knop",
     "Eerst het bandje, dan zwaaien",
     {"Doe het polsbandje om, houd goed vast", "en maak ruimte om je heen."},
     "Geen afstandsbediening?",
     "Eén toets voor elke hoek.",
     "Raak elke hoek op de maat",
     "Speler",
     "Enter",
     {"Bewegen", "Bevestigen", "Pauze", "Home-menu"},
     "Op een gamepad: triggers voor de bovenste hoeken, schouderknoppen voor de onderste."},
};

/// By lane, for each player.
constexpr const char* kLaneKeys[2][4] = {{"Q", "E", "A", "D"}, {"U", "O", "J", "L"}};

constexpr double kWideWidth = 856.0;
constexpr double kDensity = 1.5;  // a pixel of the window as it opens
constexpr Color kSkin{240, 184, 150};
constexpr Color kSkinShade{214, 150, 120};

/// Centred on `at`, and smaller than `size` if it would be wider than `room`.
void Write(Canvas& canvas, const std::string& text, Point at, double size, Color color, double room,
           Weight weight = Weight::Bold)
{
    Lettering lettering{.size = size, .weight = weight, .align = Align::Centre};
    // Measured at full size and then scaled in proportion, never up: text of size 32 that measures
    // 760 in a room of 570 becomes size 24. The baseline below uses the reduced size, so shrunken
    // text stays centred on `at`.
    lettering.size *= std::min(1.0, room / canvas.Measure(text, lettering).width);
    canvas.Text(text, {at.x, at.y + lettering.size * 0.35}, lettering).Fill(color);
}

void DrawPanel(Canvas& canvas, const Rect& rect)
{
    canvas.RoundedRect(rect, 20).Fill(WithAlpha(kMidnight, 150));
    canvas.RoundedRect(rect, 20).Stroke(WithAlpha(kLavender, 60), 1.2);
}

// `centre` is that of the top face; the key's side shows for another tenth of the height beneath
// it. The side is the same shape moved down, painted in the key's colour and darkened, so any
// colour gets a matching shade.
void DrawKeyCap(Canvas& canvas, Point centre, double width, double height, Color color)
{
    const Rect top{centre.x - width / 2, centre.y - height / 2, width, height};
    const Rect side{top.x, top.y + height * 0.1, width, height};
    canvas.RoundedRect(side, height * 0.22).Fill(color);
    canvas.RoundedRect(side, height * 0.22).Fill(WithAlpha(kMidnight, 110));
    canvas.RoundedRect(top, height * 0.22).Fill(color);
}

/// A player's four keys, each in its corner around the beat.
void DrawLaneKeys(Canvas& canvas, Point centre, int player, double size)
{
    for (int lane = 0; lane < 4; ++lane) {
        // The low bit of the lane picks right over left, the next bit bottom over top. Lane 2
        // gives (-1, 1), the lower left, where the first player's key is "A". kLaneKeys and kLanes
        // have to follow the same order.
        const Point way{lane % 2 ? 1.0 : -1.0, lane / 2 ? 1.0 : -1.0};
        // `reach` is measured in key sizes from the centre, and stretched by 1.15 sideways: at
        // size 56, a reach of 0.92 is about 59 across and 52 down.
        const auto along = [&](double reach) {
            return Point{centre.x + way.x * size * reach * 1.15, centre.y + way.y * size * reach};
        };
        // The glow goes under its own key. Keys are at least 1.84 sizes apart and a glow reaches
        // 1.1, so it ends short of its neighbours and can't tint a key that is already drawn.
        canvas.Circle(along(0.92), size * 1.1).Fill(Paint::Glow(along(0.92), size * 1.1, WithAlpha(kLanes[lane], 90)));
        // Two dots, the outer one larger, lead from the beat towards the key.
        canvas.Circle(along(0.24), size * 0.04).Circle(along(0.36), size * 0.055).Fill(kLanes[lane]);
        DrawKeyCap(canvas, along(0.92), size, size, kLanes[lane]);
        Write(canvas, kLaneKeys[player][lane], along(0.92), size * 0.58, kNight, size);
    }
    canvas.Circle(centre, size * 0.17).Fill(kWarmWhite);
}

void DrawArrowKeys(Canvas& canvas, Point centre)
{
    // `place` is the key's offset in the cluster, `way` the direction of its arrow. Neighbours
    // stand 20 apart and are 17 wide, which leaves gaps of 3.
    constexpr struct {
        Point place, way;
    } kArrows[] = {{{0, -10}, {0, -1}}, {{-20, 10}, {-1, 0}}, {{0, 10}, {0, 1}}, {{20, 10}, {1, 0}}};
    for (const auto& [place, way] : kArrows) {
        const Point at{centre.x + place.x, centre.y + place.y};
        DrawKeyCap(canvas, at, 17, 17, kWarmWhite);
        // An end of the chevron, 1.5 behind the key's middle and `side` across. For the up key,
        // wing(3.5) is 3.5 left and 1.5 down, while the tip is 2 up. The explicit copy of `way`
        // also suits compilers that can't capture a structured binding.
        const auto wing = [&, way = way](double side) {
            return Point{at.x - 1.5 * way.x + side * way.y, at.y - 1.5 * way.y + side * way.x};
        };
        canvas.Line({wing(3.5), {at.x + 2 * way.x, at.y + 2 * way.y}, wing(-3.5)}).Stroke(kNight, 1.8);
    }
}

/// Upright, around the origin.
void DrawRemote(Canvas& canvas)
{
    // The lower edge is at -92 + 138 = 46, where DrawStrappedHand attaches the strap. Change the
    // two together.
    canvas.RoundedRect({-17, -92, 34, 138}, 11).Fill(kWarmWhite);
    canvas.Line({{-7, -72}, {7, -72}}).Stroke(kDusk, 5);
    canvas.Line({{0, -79}, {0, -65}}).Stroke(kDusk, 5);
    canvas.Circle({0, -47}, 7.5).Fill(kSky);
}

/// A forearm and a fist that hold the remote, with the strap around the wrist.
void DrawStrappedHand(Canvas& canvas)
{
    // The order makes the grip: forearm, the wider dark stroke over its far end, and palm go
    // behind the remote, then fingers and thumb in front of it.
    canvas.Line({{-14, 12}, {-150, 96}}).Stroke(kSkin, 40);
    canvas.Line({{-110, 71}, {-150, 96}}).Stroke(kDusk, 54);
    canvas.RoundedRect({-42, -24, 50, 58}, 24).Fill(kSkin);
    DrawRemote(canvas);

    // Each finger is a wide shaded stroke under a narrower one in skin colour, and the 1.25 units
    // left on either side separate it from the next.
    for (const double y : {-14.0, -1.0, 12.0, 25.0}) {
        canvas.Line({{2, y}, {19, y}}).Stroke(kSkinShade, 14.5);
        canvas.Line({{2, y}, {19, y}}).Stroke(kSkin, 12);
    }
    canvas.Line({{-28, -4}, {-21, -20}, {-7, -31}}).Stroke(kSkin, 16);

    // The cord hangs from the bottom of the remote and curves round to the end of the band. The
    // band crosses the forearm at a right angle and is slightly longer than the arm is wide, so it
    // appears to go round the wrist.
    cairo_move_to(canvas.Cairo(), 0, 46);
    cairo_curve_to(canvas.Cairo(), 2, 78, -28, 84, -43, 58);
    canvas.Stroke(kCoral, 4);
    canvas.Line({{-67, 19}, {-44, 56}}).Stroke(kCoral, 11);
    canvas.Circle({-39, 65}, 6.5).Fill(kWarmWhite);
}

void DrawSwing(Canvas& canvas, Point centre, double radius)
{
    cairo_t* cairo = canvas.Cairo();
    canvas.Circle(centre, radius).Fill(Paint::Radial(centre, radius, {{0, kDusk}, {1, kNight}}));
    // The save is undone after the hand is drawn, which removes the clip and the transforms
    // together. Without that, the rim and the rest of the page would be clipped, tilted and
    // shrunk.
    cairo_save(cairo);
    canvas.Circle(centre, radius);
    // Cuts the forearm off at the circle, since it runs well beyond the radius.
    cairo_clip(cairo);
    // Cairo applies the last transform to the shapes first: the hand is tilted 20 degrees
    // clockwise about its own origin, then scaled, then moved near the circle's centre.
    cairo_translate(cairo, centre.x + 4, centre.y + 6);
    cairo_scale(cairo, 0.84, 0.84);
    cairo_rotate(cairo, 20 * std::numbers::pi / 180);
    canvas.Arc({0, 30}, 112, 228, 254).Stroke(kAmber, 4.5);
    canvas.Arc({0, 30}, 96, 230, 251).Stroke(kMint, 4.5);
    canvas.Arc({0, 30}, 80, 232, 248).Stroke(kSky, 4.5);
    DrawStrappedHand(canvas);
    cairo_restore(cairo);
    // Drawn once the clip is gone, so that the full width of the rim shows and covers the cut
    // edge.
    canvas.Circle(centre, radius).Stroke(WithAlpha(kLavender, 90), 1.5);
}

void DrawStrapPage(Canvas& canvas, const Wording& words)
{
    Write(canvas, words.strapTitle, {320, 56}, 32, kWarmWhite, 570);

    // Panels span 28 to 352 and 368 to 612, so their contents centre on 190 and 490. The room
    // given to the text is the panel's width less 10 on each side.
    DrawPanel(canvas, {28, 98, 324, 310});
    DrawSwing(canvas, {190, 218}, 102);
    Write(canvas, words.strapAdvice[0], {190, 352}, 16, kWarmWhite, 304);
    Write(canvas, words.strapAdvice[1], {190, 376}, 16, kWarmWhite, 304);

    DrawPanel(canvas, {368, 98, 244, 310});
    DrawLaneKeys(canvas, {490, 216}, 0, 56);
    Write(canvas, words.keyboardTitle, {490, 352}, 16, kWarmWhite, 224);
    Write(canvas, words.keyboardAdvice, {490, 376}, 16, kLavender, 224, Weight::Medium);
}

void DrawControlsPage(Canvas& canvas, const Wording& words)
{
    Write(canvas, words.controlsTitle, {320, 56}, 32, kWarmWhite, 570);

    for (int player = 0; player < 2; ++player) {
        const Rect panel{28.0 + 300 * player, 98, 284, 196};
        const double middle = panel.x + panel.width / 2;
        DrawPanel(canvas, panel);
        // The parentheses matter: they make a std::string first, as two plain character pointers
        // can't be added.
        Write(canvas, words.player + (" " + std::to_string(player + 1)), {middle, 120}, 17, kWarmWhite, 200);
        DrawLaneKeys(canvas, {middle, 208}, player, 46);
    }

    DrawPanel(canvas, {28, 306, 584, 102});
    // In the order of Wording::actions. The null entry stands for moving, which has a cluster of
    // arrows instead of one legend.
    const char* const keys[] = {nullptr, words.enterKey, "P", "H"};
    for (int action = 0; action < 4; ++action) {
        const Point at{110.0 + 140 * action, 336};
        if (keys[action]) {
            // A second byte in the legend means a word and gets the wide cap; "P" has its
            // terminator there and gets the square one. A legend must therefore not be empty, and
            // a single accented letter would count as a word.
            DrawKeyCap(canvas, at, keys[action][1] ? 72 : 32, 32, kWarmWhite);
            Write(canvas, keys[action], at, 16, kNight, 60);
        } else {
            DrawArrowKeys(canvas, at);
        }
        // Columns are 140 apart and the room is 130, so neighbouring labels can't touch, however
        // long the translation.
        Write(canvas, words.actions[action], {at.x, 368}, 14, kWarmWhite, 130);
    }
    Write(canvas, words.gamepadAdvice, {320, 392}, 13, kLavender, 556, Weight::Medium);
}

/// A page is laid out for 4:3, and on a wide screen has more sky on either side.
Image DrawPage(void (*draw)(Canvas&, const Wording&), const Wording& words, double width)
{
    Canvas canvas(width, kScreen.height, kDensity);
    // The sky is painted before the shift, so that it starts at the canvas's real left edge and
    // fills the full width. The page and the prompt come after it and share the 4:3 coordinates.
    DrawNightSky(canvas, {0, 0, width, kScreen.height});
    cairo_translate(canvas.Cairo(), (width - kScreen.width) / 2, 0);
    draw(canvas, words);
    Write(canvas, words.goOn, {320, 442}, 18, kAmber, 570);
    return canvas.ToImage();
}

}  // namespace

void WriteStrapScreens(const DiscFolder& disc)
{
    for (const Wording& words : kWordings) {
        for (const bool wide : {false, true}) {
            const double width = wide ? kWideWidth : kScreen.width;
            const std::string suffix = wide ? "16" : "";
            // Both the file and its textures are named for the shape: "WEU_Fre.tex" holds wrista
            // and wristb, "WEU_Fre_16x9.tex" holds wrista16 and wristb16.
            disc.Write(std::string("textures/") + words.set + (wide ? "_16x9" : "") + ".tex",
                       WriteTextureSet({EncodeTexture("wrista" + suffix, DrawPage(DrawStrapPage, words, width)),
                                        EncodeTexture("wristb" + suffix, DrawPage(DrawControlsPage, words, width))}));
        }
    }
}

}  // namespace disc
