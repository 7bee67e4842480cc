/*
 * Hands out the engine's services by reference. Ten of them are defined here in the unnamed
 * namespace, so other code reaches these objects only through their connect functions. The audio,
 * input and string services and the database are globals from the included headers, and are merely
 * passed on. No call creates anything, so callers may ask in any order and as often as they like.
 */
#include "engine/services/IMidLayer.h"

#include "engine/core/database/GDatabaseMan.h"
#include "engine/services/IDesignLayer.h"
#include "engine/services/IFontMan.h"
#include "engine/services/ITextureMan.h"
#include "engine/services/IThreadMan.h"
#include "engine/services/animation/IAnimationMan.h"
#include "engine/services/audio/IAudioMan.h"
#include "engine/services/collision/ICollisionMan.h"
#include "engine/services/collision/IPortalMan.h"
#include "engine/services/input/IInputMan.h"
#include "engine/services/physics/IVPhysMan.h"
#include "engine/services/render/IMesh.h"
#include "engine/services/render/IRenderingEngine.h"
#include "engine/services/text/IStringMan.h"

namespace {

// These have static storage, so a reference to one may be kept, and its holder must not delete it.
IAnimationMan g_IAnimationMan;
ICollisionMan g_ICollisionMan;
IDesignLayer g_IDesignLayer;
IFontMan g_IFontMan;
IMeshMan g_IMeshMan;
IPortalMan g_IPortalMan;
IRenderingEngine g_IReneringEngine;
ITextureMan g_ITextureMan;
IThreadMan g_IThreadMan;
IVPhysMan g_IVPhysMan;

}  // namespace

IAnimationMan& IMidLayer::connectToAnimMan()
{
    return g_IAnimationMan;
}

IAudioMan& IMidLayer::connectToAudioMan()
{
    return g_IAudioMan;
}

ICollisionMan& IMidLayer::connectToCollisionMan()
{
    return g_ICollisionMan;
}

IDesignLayer& IMidLayer::connectToDesignLayer()
{
    return g_IDesignLayer;
}

IFontMan& IMidLayer::connectToFontMan()
{
    return g_IFontMan;
}

IInputMan& IMidLayer::connectToInputMan()
{
    return g_IInputMan;
}

IMeshMan& IMidLayer::connectToMeshMan()
{
    return g_IMeshMan;
}

IPortalMan& IMidLayer::connectToPortalMan()
{
    return g_IPortalMan;
}

IRenderingEngine& IMidLayer::connectToRenderingEngine()
{
    return g_IReneringEngine;
}

IStringMan& IMidLayer::connectToStringMan()
{
    return g_IStringMan;
}

ITextureMan& IMidLayer::connectToTextureMan()
{
    return g_ITextureMan;
}

IThreadMan& IMidLayer::connectToThreadMan()
{
    return g_IThreadMan;
}

IVPhysMan& IMidLayer::connectToVPhysMan()
{
    return g_IVPhysMan;
}

const GDatabaseTable* IMidLayer::GetDatabaseTable(std::string_view name)
{
    // Unlike a service, a table may be missing, so this answers a pointer that callers have to
    // test.
    return g_dbMan.GetTable(name);
}
