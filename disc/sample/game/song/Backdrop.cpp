/*
 * Adds the song's camera and night sky, and a glow that jumps to 0.16 on every beat and fades to
 * nothing within one beat length, ready for the next.
 */
#include "disc/sample/game/Pictures.h"
#include "disc/sample/game/kit/Shapes.h"
#include "disc/sample/game/song/SongScene.h"

namespace disc::game {

void AddBackdrop(SongScene& scene)
{
    Screen& screen = scene.screen;
    screen.scene.Add("camera").At(0, 0, 0).With("Camera");

    const Widget layer = screen.Layer("backdrop", Depth::Backdrop);
    layer.Picture(NightSky(screen.FullWidth()));
    const Widget glow = layer.Picture(Glow({560, 440}), {}, palette::kLavender, 0);
    scene.On(catalogue::Event::Beat, {glow.Animation({EaseOut(glow["shpalph"], 0.16, 0, scene.song.BeatLength())})});
}

}  // namespace disc::game
