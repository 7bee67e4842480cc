// Requests to the load/save manager, which carries them out over the following frames.

#include "engine/script/GActionCall.h"
#include "engine/script/actions/Actions.h"
#include "engine/services/save/GLoadSaveMan.h"

namespace {

bool action_IO_Autosave(const GActionCall&)
{
    gLoadSaveMan.AutoSave();
    return true;
}

bool action_IO_Save(const GActionCall&)
{
    gLoadSaveMan.Save();
    return true;
}

bool action_IO_Load(const GActionCall&)
{
    gLoadSaveMan.Load();
    return true;
}

/// The object to save; none means all of them. The request is a quiet one.
bool action_IO_Save_Settings(const GActionCall& call)
{
    gLoadSaveMan.SaveSettings(call.Object(0), true);
    return true;
}

/// An object, which means nothing because the file names its own; and whether to load without asking.
bool action_IO_Load_Settings(const GActionCall& call)
{
    gLoadSaveMan.LoadSettings(call.Object(0), call.Bool(1));
    return true;
}

bool action_IO_Save_Buffer(const GActionCall&)
{
    gLoadSaveMan.SaveBuffer(false);
    return true;
}

/// Whether to load without asking.
bool action_IO_Load_Buffer(const GActionCall& call)
{
    gLoadSaveMan.LoadBuffer(call.Bool(0));
    return true;
}

bool action_PS2Init(const GActionCall&)
{
    gLoadSaveMan.PS2ControllerInit(0);
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"IO_SAVE_CHECKPOINT", action_IO_Autosave},
    {"IO_SAVE_GAME", action_IO_Save},
    {"IO_LOAD_GAME", action_IO_Load},
    {"IO_SAVE_SETTINGS", action_IO_Save_Settings},
    {"IO_LOAD_SETTINGS", action_IO_Load_Settings},
    {"IO_SAVE_BUFFER", action_IO_Save_Buffer},
    {"IO_LOAD_BUFFER", action_IO_Load_Buffer},
    {"PS2_INIT", action_PS2Init},
};

}  // namespace

constexpr GActionTable g_saveActions = kActions;
