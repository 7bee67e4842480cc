#pragma once

class ZRAnimationMgr;
class ZRAudio;
class ZRDbgConsole;
class ZRDebugOut;
class ZRDebugPopups;
class ZRDiscError;
class ZRDisplay;
class ZRDMA;
class ZRException;
class ZRFileIO;
class ZRFmv;
class ZRFont;
class ZRGeoMgr;
class ZRInputManager;
class ZRLightMgr;
class ZRLoadScrn;
class ZRMaterialMgr;
class ZRMemCard;
class ZRMemory;
class ZRMemoryManager;
class ZRNetwork;
class ZRPopups;
class ZRProfiling;
class ZRRandom;
class ZRRender;
class ZRRender2D;
class ZRRenderTarget;
class ZRSpriteListMgr;
class ZRSystem;
class ZRTextureMgr;
class ZRTimer;
class ZRUI;

/// The application: the one record through which every layer reaches the platform's services.
///
/// The services are created by SystemStartupModules and deleted by SystemClosedownModules. The record is declared
/// here, below everything that reads it; its operations drive the whole game and are defined in app/.
class ZRApp {
public:
    /// Fills in the settings that are needed before any service exists.
    void SystemInit();

    /// Starts the services, the engine and the game, and loads the first scenes.
    bool Init();

    /// Runs one frame. `dt` is the time since the last one and `time` the timer's reading, both in seconds.
    /// False once the game has asked to quit.
    bool Update(float dt, double time);

    /// Stops and frees everything, the heaps last.
    bool Shutdown();

    ZRMemory* GetMainHeap() const { return mainHeap; }
    bool IsEnginePaused() const { return enginePaused && *enginePaused; }

    ZRAudio* audio = nullptr;
    ZRDisplay* display = nullptr;
    ZRFont* font = nullptr;
    ZRInputManager* inputManager = nullptr;
    ZRSystem* system = nullptr;
    ZRMemoryManager* memoryManager = nullptr;
    ZRFileIO* fileIO = nullptr;
    ZRMemCard* memCard = nullptr;
    ZRTimer* timer = nullptr;
    ZRDiscError* discError = nullptr;
    ZRDebugOut* debugOut = nullptr;
    ZRDebugPopups* debugPopups = nullptr;
    ZRPopups* popups = nullptr;
    ZRException* exception = nullptr;
    ZRProfiling* profiling = nullptr;
    ZRFmv* fmv = nullptr;
    ZRRandom* random = nullptr;
    ZRRender* render = nullptr;
    ZRRenderTarget* renderTarget = nullptr;
    ZRTextureMgr* textureMgr = nullptr;
    ZRMaterialMgr* materialMgr = nullptr;
    ZRAnimationMgr* animationMgr = nullptr;
    ZRGeoMgr* geoMgr = nullptr;
    ZRLightMgr* lightMgr = nullptr;
    ZRDMA* dma = nullptr;
    ZRSpriteListMgr* spriteListMgr = nullptr;
    ZRRender2D* render2D = nullptr;
    ZRUI* ui = nullptr;
    ZRNetwork* network = nullptr;
    ZRDbgConsole* dbgConsole = nullptr;
    ZRLoadScrn* loadScreen = nullptr;

    float frameStep = 0.0f;  ///< Seconds since the last frame, as measured: not clamped.
    double frameTime = 0.0;  ///< The timer's reading at the start of this frame, in seconds.

    ZRMemory* mainHeap = nullptr;    ///< Pools, tables, strings and the save text.
    ZRMemory* secondHeap = nullptr;  ///< Asset data.

    bool quit = false;
    bool paused = false;                 ///< Set while a system screen holds the game; the engine follows it.
    const bool* enginePaused = nullptr;  ///< The engine's own pause flag; null until the engine has started.
    bool resetRequested = false;
    bool powerRequested = false;
};

inline ZRApp* g_App = nullptr;
