#pragma once

#include "engine/core/containers/CFixedList.h"
#include "platform/audio/Audio3D.h"

#include <array>

class GObject;
struct Matrix4;
struct SFXVoice;

/// A sound or a listener that stands still in that pose. It has no range yet.
_Audio3D Audio3DAt(const Matrix4& pose);

/// Makes sound effects and the listener follow objects. An object without a transform is not followed.
class GMovingSoundMan {
public:
    static constexpr size_t kVoicesPerObject = 4;

    void Init();
    void Destroy();

    void SetListener(GObject& object);

    /// Follows the voice until it ends. One that its object has no room for stays where it started.
    void AddMovingSound(SFXVoice& voice, GObject& object);

    /// Stops following the object, also as the listener. Its voices play on where they are.
    void StopSounds(const GObject& object);

    /// Gives the audio service each object's pose, and its velocity since the last call.
    void Update(float dt);

private:
    struct Follower {
        void Attach(GObject& to);

        /// False while the object has no transform.
        bool Advance(float dt, _Audio3D& place);

        GObject* object = nullptr;
        Vector3 lastPosition{};
    };

    struct SMovingSound : Follower {
        /// Whether any of the voices is still playing.
        bool MoveVoices(float dt);

        std::array<SFXVoice*, kVoicesPerObject> voices{};
    };

    Follower m_listener;
    CFixedList<SMovingSound, 2> m_sounds;
};

inline GMovingSoundMan g_movingSounds;
