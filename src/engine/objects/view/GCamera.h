#pragma once

#include "engine/core/GDataSetPool.h"
#include "engine/core/GFunctionSet.h"
#include "engine/services/render/GFrustum.h"
#include "engine/services/render/IRenderTarget.h"

#include <optional>

/// Any other value leaves the camera's transform alone.
enum class GCameraMotion : int32_t { None = 0, Spring = 2, Fixed = 3 };

/// Any other value draws to the screen too, but does not count as filling it.
enum class GCameraBuffer : int32_t { Screen = 0, Texture1 = 1, Texture2 = 2 };

/// A view of the scene along the -Z of its object's transform. Nothing is drawn without one, not even the GUI.
///
/// With a 2D transform it fills the rectangle that has that transform's position and scale.
struct GCamera : GRecord {
    static constexpr const char* m_cSetName = "Camera";
    static const GDataSetCallbacks m_callbacks;

    static constexpr float kNear = 1.0f;

    /// All but the first are orthographic, and fix the way the camera looks. Any other value is as Top.
    enum class eViewType : int32_t { Perspective = 0, Front = 1, Side = 2, Top = 3 };

    float fieldOfView = 30.0f;                     ///< "cFov": half of the horizontal one, in degrees.
    float farPlane = 1000.0f;                      ///< "cFarpl".
    float zoom = 1.0f;                             ///< "cZoom": an orthographic view's units to one of the screen.
    GBool renders = true;                          ///< "cRen".
    eViewType view = eViewType::Perspective;       ///< "cView".
    GCameraBuffer buffer = GCameraBuffer::Screen;  ///< "cBType".
    GObjectRef skybox;                             ///< "skybox".

    GCameraMotion motion = GCameraMotion::None;  ///< "cType".
    GObjectRef followed;                         ///< "cTarg".
    GObjectRef aim;                              ///< "cAim": looked at in place of what is followed,
    GBool useAim;                                ///< "cUseAim": if this is set.
    float lag = 5.0f;                            ///< "cLag": the stiffness of the spring.
    float followDistance = 30.0f;                ///< "cFollow".
    float verticalAngle = 0.0f;                  ///< "cVAng", in degrees.
    float horizontalAngle = 0.0f;                ///< "cHAng", in degrees from the heading of what is followed.
    Vector3 tolerance{};                         ///< The dead zone of the look point. Its y is "cyTol".
    float smoothing = 0.0f;                      ///< "cSmooth".
    Vector3 velocity{};
    float heading = 0.0f;  ///< The fixed follow's, in radians. 0 stands for none yet.
    float headingVelocity = 0.0f;
    Vector3 lookPoint{};

    /// "cExposr", "cHDRadp" and "cBright", and the blur that follows from "cMBlur".
    IPostEffects effects{.exposure = 0.8f, .adaptation = 1.0f, .brightness = 2.0f, .shadowDistance = 30.0f};
    float blurStrength = 0.0f;             ///< "cMBlur".
    std::optional<Vector3> lastBlurPoint;  ///< None before the first update.

    int32_t room = -1;                    ///< Of the active scene, that it stands in.
    std::optional<SEngineTime> roomTime;  ///< When that was looked up.

    GFrustum frustum;
    IRenderTarget target;

    GAttributeIndex polledIndex[3];  ///< The attributes that are read in every frame, changed or not.
    GAttributeIndex viewIndex;
    GAttributeIndex bufferIndex;
};

inline GPools<GCamera, 2> g_cameras;

class GFn_Camera : public GFunctionSetOf<GCamera, GSetType::Camera, 1> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update(float dt, SEngineTime time);

    /// Its 2D transform's scale, or else its render texture's size, or else the virtual screen's.
    Vector2 getViewportSize() const;

private:
    void setViewType(GCamera::eViewType view);
    void updateOrthoRotate();
    void Turn(const Vector3& degrees);
    void ChooseBuffer();

    // In GCameraFollow.cpp.
    void Follow(float dt);
    Vector3 UpdateSpring(Vector3 position, const Vector3& target, const Vector3& direction, float dt);
    Vector3 UpdateFixedMotion(const Vector3& target, const Vector3& direction, float dt);
    Vector3 PlaceAround(const Vector3& target, float heading) const;
    Vector3 CheckTolerance(Vector3 value, const Vector3& old) const;

    void updateProjectionNFrustum();
    void buildFrustum(const Matrix4& world);
    void FindRoom(SEngineTime time);
    void UpdateMotionBlur(const Matrix4& world, float dt);
};
