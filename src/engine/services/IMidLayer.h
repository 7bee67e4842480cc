#pragma once

#include <string_view>

struct GDatabaseTable;
class IAnimationMan;
class IAudioMan;
class ICollisionMan;
class IDesignLayer;
class IFontMan;
class IInputMan;
class IMeshMan;
class IPortalMan;
class IRenderingEngine;
class IStringMan;
class ITextureMan;
class IThreadMan;
class IVPhysMan;

/// Where object types, actions and the game find the engine's services. There is one of each for the whole run.
class IMidLayer {
public:
    static IAnimationMan& connectToAnimMan();
    static IAudioMan& connectToAudioMan();
    static ICollisionMan& connectToCollisionMan();
    static IDesignLayer& connectToDesignLayer();
    static IFontMan& connectToFontMan();
    static IInputMan& connectToInputMan();
    static IMeshMan& connectToMeshMan();
    static IPortalMan& connectToPortalMan();
    static IRenderingEngine& connectToRenderingEngine();
    static IStringMan& connectToStringMan();
    static ITextureMan& connectToTextureMan();
    static IThreadMan& connectToThreadMan();
    static IVPhysMan& connectToVPhysMan();

    /// Null when there is no table of exactly that name.
    static const GDatabaseTable* GetDatabaseTable(std::string_view name);
};
