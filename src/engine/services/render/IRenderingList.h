#pragma once

#include "engine/services/render/GGuiMan.h"
#include "engine/services/render/GRenderMan.h"
#include "engine/services/render/IRenderTarget.h"

class GFn_BSPatch2D;
class GFn_Light;
struct GLine;
class GFn_Transform;
class IMesh;
struct GSplinePatch;

/// How 2D submissions are to be blended.
struct IRenderState {
    static constexpr uint32_t kSubtract = 0x20;
    static constexpr int32_t kOne = 0;  ///< The blend factor that makes for adding.

    bool operator==(const IRenderState&) const = default;

    uint32_t flags = 0;
    int32_t sourceBlend = kOne;
    int32_t destinationBlend = kOne;
    int32_t others[3] = {};  ///< These only tell states apart.
};

/// An upright rectangle, by its top left and bottom right corners.
struct IRect {
    Vector2 min;
    Vector2 max;
};

/// What a 2D submission has besides its shape.
struct IQuadStyle {
    int32_t priority = 0;
    ITexture texture;                     ///< Plain without one.
    const IRenderState* state = nullptr;  ///< Blended by its alpha without one.
    bool repeat = false;                  ///< Whether the texture repeats beyond its edges.
};

/// One camera's picture of one frame, which the objects' Render callbacks fill.
///
/// What is 3D waits here until the list is drawn, so meshes and bones must last until then. What is 2D goes straight
/// to the one GUI, whichever camera it is for: submit it only to the first list. A list that is not in use takes lights
/// and texts, and answers false to everything else.
class IRenderingList {
public:
    bool IsFirstList() const { return m_slot == 0; }
    IRenderTarget& GetRenderTarget() const { return *m_target; }
    /// The camera's world matrix.
    const Matrix4& GetViewMatrix() const { return m_camera; }
    /// Where the scene's own geometry goes.
    GRenderMan& GetMainRenderMan() { return m_main; }

    void SetPostEffects(const IPostEffects& effects) { m_effects = effects; }
    /// Meshes that come between these two are drawn first, as if the camera stood at `origin`.
    void BeginSky(const Vector3& origin);
    void EndSky() { m_inSky = false; }
    /// After the last submission.
    void EndList();

    // 3D

    void AddLight(const GFn_Light& light, const GFn_Transform& transform);

    /// A dynamic mesh is drawn with the texture. A geometry has its own, and this one only decides whether its first
    /// part is blended. The forms without a texture always answer false, the others whether the list is in use.
    bool AddRenderingObject(IMesh& mesh);
    bool AddRenderingObject(IMesh& mesh, const Matrix4& world);
    bool AddRenderingObject(IMesh& mesh, const ITexture& texture);
    bool AddRenderingObject(IMesh& mesh, const Matrix4& world, const ITexture& texture);
    /// A geometry is drawn skinned, whatever its own mode and also without bones, so it never glows. `box` bounds the
    /// pose, in the mesh's own space.
    bool AddRenderingObject_Skinned(IMesh& mesh, const Matrix4& world, const ITexture& texture,
                                    std::span<const Matrix4> bones, const BBox& box);
    /// Fills the mesh from the patch first, and clears `dirty`, if that is set. False, and nothing is drawn, for a
    /// patch without cells, built or not. A filled mesh uses the local light and takes the colour, whose components
    /// run from 0 to 1 and are packed as IMesh::setMaterialColor packs them; with an opaque texture the patch is drawn
    /// solid and casts no shadow.
    bool AddRenderingObject_Patch(const GSplinePatch& patch, int32_t divisions, IMesh& mesh, const Matrix4& world,
                                  const ITexture& texture, float r, float g, float b, float alpha, bool& dirty);

    // 2D, on the virtual screen

    /// A dynamic mesh of the kind Gui. It is additive if the render state on top of the stack has a source blend of
    /// kOne.
    bool AddRenderingObject_2DMesh(IMesh& mesh, const Matrix3& matrix, const ITexture& texture, int32_t priority);
    /// Fills the patch's mesh first, if it is dirty, and then draws it like a 2D mesh, but blended by its alpha
    /// whatever the render state. The flag is left as it is. The line is not used. False for a patch without cells,
    /// built or not.
    bool AddRenderingObject_Patch2D(const GFn_BSPatch2D& patch, const GLine* line, const Matrix3& matrix);
    /// False for an empty text.
    bool AddRenderingObject_Text(std::string_view text, const Vector2& position, int32_t priority,
                                 const ITextStyle& style);
    /// Always false.
    bool AddRenderingObject_2D(std::string_view name, const IRect& area, const IRect& texCoords, Color color,
                               const IQuadStyle& style);
    bool AddRenderingObject_2D(std::string_view name, IQuad quad, const Matrix3* matrix, const IQuadStyle& style);

    /// Does nothing on this console: the record stays as the caller has it.
    void GetCurrentRenderState(IRenderState&) const {}
    /// Does nothing when the stack is 8 deep, or for a frame's 51st different state.
    void PushRenderState(const IRenderState& state);
    void PopRenderState();

private:
    friend class IRenderingEngine;

    static constexpr int32_t kMaxStates = 50;
    static constexpr int32_t kMaxStateDepth = 8;

    void AllocateLists();
    void FreeLists();
    void Start(int32_t slot, const Matrix4& camera, IRenderTarget& target, const GFrustum& frustum);

    GRenderMan& ManagerFor(IMesh& mesh);
    bool Submit(IMesh& mesh, const Matrix4* world, const SGeoExtras& extras, bool skinned = false);

    bool m_inUse = false;
    int32_t m_slot = 0;
    Matrix4 m_camera = Matrix4::MIDENTITY;
    IRenderTarget* m_target = nullptr;
    IPostEffects m_effects;

    bool m_inSky = false;
    Vector3 m_skyOrigin{};

    CFixedList_Static<IRenderState, kMaxStates> m_states;
    const IRenderState* m_stateStack[kMaxStateDepth] = {};
    int32_t m_stateDepth = 0;

    GRenderMan m_main;
    GRenderMan m_widget;
    GRenderMan m_skybox;
};
