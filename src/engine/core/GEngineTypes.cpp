// The table of the engine's data-set types. A new type adds its row here, in the order of the ids.

#include "engine/core/GDataSetPool.h"
#include "engine/core/transform/G2DTransform.h"
#include "engine/core/transform/GAnchorPoint.h"
#include "engine/core/transform/GTransform.h"
#include "engine/objects/GAssetZone.h"
#include "engine/objects/GPathGroup.h"
#include "engine/objects/animation/GAnimTagSet.h"
#include "engine/objects/animation/GSkeletal.h"
#include "engine/objects/effects/GDecalSystem.h"
#include "engine/objects/effects/GEmitter.h"
#include "engine/objects/effects/GEmitter2D.h"
#include "engine/objects/effects/GParticleSystem.h"
#include "engine/objects/effects/GParticleSystem2D.h"
#include "engine/objects/interface/GCursor.h"
#include "engine/objects/interface/GLine.h"
#include "engine/objects/interface/GSceneMod.h"
#include "engine/objects/interface/GSceneTransition.h"
#include "engine/objects/interface/GSelectableGroup.h"
#include "engine/objects/interface/GSelectableItem.h"
#include "engine/objects/interface/GShape.h"
#include "engine/objects/interface/GTable.h"
#include "engine/objects/interface/GText.h"
#include "engine/objects/physical/GCollisionMesh.h"
#include "engine/objects/physical/GDamage.h"
#include "engine/objects/physical/GDestructible.h"
#include "engine/objects/physical/GProjectile.h"
#include "engine/objects/physical/GVolume.h"
#include "engine/objects/spline/GBSPatch.h"
#include "engine/objects/spline/GPathSpline.h"
#include "engine/objects/spline/GSplineBound.h"
#include "engine/objects/view/GCamera.h"
#include "engine/objects/view/GLight.h"
#include "engine/objects/view/GMesh.h"

// Builds, at compile time, the rows that tie each engine data-set type to its view, its record and
// its pools, and hands them out as a read-only span. A row is made from a view and a pool
// variable: the view gives the id and the record type, the record gives the set's name, callbacks
// and size, and the pool variable is compiled into the functions that create, free and allocate
// from it. GRegisterTypes, GCreatePools and GDestroyPools each take such a table, so one row here
// covers a type's registration and its storage in every scope.
GTypeTable GEngineTypes()
{
    // The rows hold only constants and the addresses of callbacks, names and functions, so the
    // table is ready before any start-up code runs and calling this early is harmless. For
    // example, the GFn_Light row takes its id from GFn_Light::m_iType and its allocator becomes
    // Allocate_GDataSet for that view's Record and g_lights. A record that does not derive from
    // GRecord stops the build here.
    static constexpr SRegistered_Set kTypes[] = {
        SRegistered_Set::Of<GFn_Transform, g_transforms>(),
        SRegistered_Set::Of<GFn_Mesh, g_meshes>(),
        SRegistered_Set::Of<GFn_Skeletal, g_skeletal>(),
        SRegistered_Set::Of<GFn_Camera, g_cameras>(),
        SRegistered_Set::Of<GFn_Emitter, g_emitters>(),
        SRegistered_Set::Of<GFn_ParticleSystem, g_particleSys>(),
        SRegistered_Set::Of<GFn_DecalSystem, g_decalSys>(),
        SRegistered_Set::Of<GFn_AssetZone, g_zones>(),
        SRegistered_Set::Of<GFn_PathSpline, g_pathSplines>(),
        SRegistered_Set::Of<GFn_Volume, g_volumes>(),
        SRegistered_Set::Of<GFn_BSPatch, g_bspatches>(),
        SRegistered_Set::Of<GFn_SceneTransition, g_scetrans>(),
        SRegistered_Set::Of<GFn_SplineBound, g_splineBounds>(),
        SRegistered_Set::Of<GFn_Destructible, g_destructibles>(),
        SRegistered_Set::Of<GFn_Projectile, g_projectiles>(),
        SRegistered_Set::Of<GFn_Shape, g_shape>(),
        SRegistered_Set::Of<GFn_Line, g_lines>(),
        SRegistered_Set::Of<GFn_2DTransform, g_2dtransforms>(),
        SRegistered_Set::Of<GFn_SelectableItem, g_selectableitems>(),
        SRegistered_Set::Of<GFn_Text, g_text>(),
        SRegistered_Set::Of<GFn_Table, g_tables>(),
        SRegistered_Set::Of<GFn_SelectableGroup, g_selgroups>(),
        SRegistered_Set::Of<GFn_Cursor, g_cursors>(),
        SRegistered_Set::Of<GFn_BSPatch2D, g_bspatch2d>(),
        SRegistered_Set::Of<GFn_ParticleSystem2D, g_particleSys2D>(),
        SRegistered_Set::Of<GFn_Emitter2D, g_emitters2D>(),
        SRegistered_Set::Of<GFn_AnchorPoint, g_anchorPts>(),
        SRegistered_Set::Of<GFn_Light, g_lights>(),
        SRegistered_Set::Of<GFn_SceneMod, g_sceneMods>(),
        SRegistered_Set::Of<GFn_CollisionMesh, g_collisionMeshes>(),
        SRegistered_Set::Of<GFn_Damage, g_damages>(),
        SRegistered_Set::Of<GFn_PathGroup, g_pathgroups>(),
        SRegistered_Set::Of<GFn_AnimTagSet, g_animTagSet>(),
    };
    // The span points at the array and copies nothing. The array has to be static for that, or the
    // span would dangle as soon as the function returned.
    return kTypes;
}
