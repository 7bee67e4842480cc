#pragma once

#include "platform/core/Language.h"

#include <cstdint>

struct Sprite;
class Texture;

/// The first thing on the screen: a reminder to wear the strap, taking turns with a second picture until a button is
/// pressed or their time is up. It runs frames of its own.
class WristStrapScreen {
public:
    /// `acknowledged` is set once the reminder has been up long enough to be read. `secondPicturesShown` counts the
    /// second pictures that ran out their time; the pictures take turns until it reaches 2.
    WristStrapScreen(bool& acknowledged, int32_t& secondPicturesShown)
        : m_acknowledged(acknowledged), m_secondPicturesShown(secondPicturesShown)
    {}

    /// Does nothing when a picture is missing, and then leaves the set loaded.
    void Show(Language language, bool withSecondPicture);

private:
    void Run(Texture* first, Texture* second);
    void Fade(bool in);
    bool ShowPicture(Texture* picture, double deafSeconds);
    bool IsButtonPressed();
    void RunFrame(uint8_t brightness);

    bool& m_acknowledged;
    int32_t& m_secondPicturesShown;
    bool m_listening = false;
    Sprite* m_sprite = nullptr;
};
