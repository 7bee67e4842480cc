#pragma once

#include <string_view>

class GDatabaseTable;
class IAudioMan;
class IFontMan;
class IInputMan;
class IMeshMan;
class IRenderingEngine;
class IStringMan;
class ITextureMan;
class IThreadMan;

/// Where object types, actions and the game find the engine's services. There is one of each for the whole run.
class IMidLayer {
public:
    static IAudioMan& connectToAudioMan();
    static IFontMan& connectToFontMan();
    static IInputMan& connectToInputMan();
    static IMeshMan& connectToMeshMan();
    static IRenderingEngine& connectToRenderingEngine();
    static IStringMan& connectToStringMan();
    static ITextureMan& connectToTextureMan();
    static IThreadMan& connectToThreadMan();

    /// Null when there is no table of exactly that name.
    static const GDatabaseTable* GetDatabaseTable(std::string_view name);
};
