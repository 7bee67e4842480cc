#pragma once

#include "disc/formats/picture/TextureEncoder.h"
#include "graphics/display/ZRDisplay.h"
#include "graphics/sprite/SpriteList.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestApp.h"

#include <functional>

/// A TestApp whose display and drawing services run, as after start-up, against a black background.
///
/// The picture is 640 x 480 and the 2D layer 640 x 528, so 11 of its units are 10 pixels down. With `kPal` they agree.
class TestGraphics : public TestApp {
public:
    static const host::Settings kPal;

    explicit TestGraphics(host::Settings settings = {});
    ~TestGraphics();

    /// Runs a frame: `draw`, then the text and the sprite lists.
    void RunFrame(const std::function<void()>& draw = {});

    /// Runs a frame and gives its picture.
    host::Picture Shoot(const std::function<void()>& draw = {});

    /// Loads the texture from a texture set of the same name.
    Texture* LoadTexture(const ::disc::EncodedTexture& texture);

    /// Adds a sprite to the 2D layer; without a texture it is a plain colour. The newest is drawn first:
    /// nothing sorts them by depth while no font is loaded.
    static Sprite* AddSprite(const Vector3& position, const Vector2& size, Texture* texture,
                             Color color = Color::White);

    /// Puts the sample disc's main font on this disc, and makes it the current font.
    void LoadMainFont();

    /// Copies a file, such as "fonts/mainfont.fnt", from the sample disc.
    void CopyFromSampleDisc(std::string_view path);
};
