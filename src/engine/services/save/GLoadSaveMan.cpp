#include "engine/services/save/GLoadSaveMan.h"

#include "engine/script/GScript.h"
#include "engine/services/scene/GSceneMan.h"
#include "graphics/font/ZRFont.h"
#include "platform/core/ZRApp.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/ZRMemCard.h"
#include "platform/util/String.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <utility>

/// A file in system memory, and what the dialogs call its contents.
struct GLoadSaveMan::File {
    static File Scene(const char* name) { return {name, kProfileDirectory, SaveType::Game}; }
    static File Settings() { return {"SETTINGS", "", SaveType::Settings}; }
    static File GameData(SaveType type) { return {"GAMEDATA", "", type}; }

    const char* name;
    const char* directory;
    SaveType type;
};

namespace {

using Operation = _MEMCARD_OPERATION;
using State = LoadSaveState;

ZRMemCard& Service()
{
    return *g_App->memCard;
}

bool IsServiceFree()
{
    return Service().GetOperation() == Operation::None;
}

bool UsesDefaultFont(State state)
{
    constexpr State kStates[] = {State::Held1,        State::Held2,       State::SaveScene,    State::LoadDialog,
                                 State::AutoSave,     State::DebugDialog, State::SaveSettings, State::SaveBuffer,
                                 State::LoadSettings, State::LoadBuffer};
    return std::ranges::count(kStates, state) > 0;
}

/// What a load of that file is read into: its total size. A damaged header could ask for most of the main heap,
/// which the payload holds until the next load, so a size that no file can have gets nothing and the load fails as
/// damaged.
uint32_t PayloadSize(const SaveHeader& header)
{
    return header.totalSize <= SaveContainer::kMaxFileSize ? header.totalSize : 0;
}

}  // namespace

void GLoadSaveMan::Init()
{
    m_frontEnd.Init();
    String::Copy(Service().comment, kComment);
}

void GLoadSaveMan::destroy()
{
    // The payload is on the main heap, which is gone before the manager is: freed later, it would be freed into a
    // heap that no longer exists. A save may still be writing from it, so the service stops first.
    Service().Shutdown();
    m_frontEnd.payload = {};
    m_saveData.Destroy();
}

void GLoadSaveMan::Update()
{
    if (UsesDefaultFont(m_state))
        g_App->font->SetFont("Default");
    Advance();
    Service().Update();

    StartChecksOnce();
    if (m_waiting && IsServiceFree())
        Begin(*std::exchange(m_waiting, std::nullopt));
}

void GLoadSaveMan::SetCompletionScript(LoadKind load, GScript* script)
{
    m_completions[static_cast<int>(load)] = {script, script ? script->GetRoot() : nullptr};
}

void GLoadSaveMan::ForgetScriptsOf(const GSceneRoot& root)
{
    for (Completion& completion : m_completions) {
        if (completion.root == &root)
            completion = {};
    }
}

void GLoadSaveMan::AddStatusMessage(float seconds, const char* format, ...)
{
    constexpr float kOpaque = 255.0f;
    constexpr size_t kFormattedSize = 2048;

    char text[kFormattedSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    String::Copy(m_status, text);
    m_statusAlpha = kOpaque;
    m_statusTime = seconds;
}

void GLoadSaveMan::ReportResult(MC_RESULT result) const
{
    if (m_callback)
        m_callback(m_request, result);
}

void GLoadSaveMan::LoadSceneFile(const char* name)
{
    String::Copy(m_fileName, name);
    ReadHeader(File::Scene(m_fileName), State::ReadingSceneHeader);
}

void GLoadSaveMan::Request(const PendingRequest& request)
{
    if (IsServiceFree())
        Begin(request);
    else
        m_waiting = request;
}

void GLoadSaveMan::Begin(const PendingRequest& request)
{
    if (request.needsObject && !request.object)
        return;
    m_state = m_request = request.state;
    m_quiet = request.quiet.value_or(m_quiet);

    switch (m_state) {
    case State::SaveScene:
        m_saveData.UpdatePersistentData();
        SaveObjects(File::Scene(gSceneMan.getActiveSceneName()), nullptr);
        return;
    case State::AutoSave:
        // The state is the autosave's before its data is made, not once the save is under way: a refused save is
        // reported at once, and under the request before it, the game would hear that request end in failure (a
        // buffer save that had been written would be told it was not).
        m_saveData.UpdatePersistentData();
        if (SaveObjects(File::Scene("AUTOSAVE"), nullptr))
            AddStatusMessage(kStatusSeconds, "Autosaving...");
        return;
    case State::SaveSettings:
        SaveObjects(File::Settings(), request.object);
        return;
    case State::SaveBuffer:
        Service().SetBuffer(m_customBuffer.data(), m_customBuffer.size());
        Service().dataSize = m_customBuffer.size();
        Service().skipLoadConfirmation = m_quiet;
        return StartOperation(Operation::Save, File::GameData(SaveType::Game));
    case State::ControllerCheck:
        return Service().SetOperation(Operation::ControllerCheck);
    case State::SpaceCheck: {
        // The folder stays the one that the last request named.
        const File file = File::GameData(SaveType::Settings);
        Service().SetFilename(file.name);
        Service().saveType = file.type;
        return Service().SetOperation(Operation::StartupCheck);
    }
    default:
        return;  // The loads begin in the next Update.
    }
}

void GLoadSaveMan::Advance()
{
    switch (m_state) {
    case State::Idle:
    case State::Held1:
    case State::Held2:
    case State::Held7:
        return;
    case State::LoadDialog:
        return m_frontEnd.LoadDialog();
    case State::DebugDialog:
        return m_frontEnd.DebugDialog();
    case State::LoadSettings:
        String::Copy(m_fileName, File::Settings().name);
        return ReadHeader(File::Settings(), State::ReadingSettingsHeader);
    case State::LoadBuffer:
        return LoadCustomBuffer(State::LoadBuffer);
    default:
        if (m_frontEnd.CheckStatus())
            Finish(Service().GetResult());
    }
}

/// The operation that the state was waiting for has ended.
void GLoadSaveMan::Finish(MC_RESULT result)
{
    const State state = std::exchange(m_state, State::Idle);

    if (state == State::BeforeControllerCheck) {
        m_checksStarted = true;
        Service().controllerCheckWord = 0;
        Begin({State::ControllerCheck});
    } else if (state == State::ControllerCheck) {
        Begin({State::SpaceCheck});
    } else if (state == State::SpaceCheck) {
        gControllerStartupCheckDone = true;
        g_App->paused = false;
    } else if (result == MC_RESULT::HeaderRead) {
        if (state == State::ReadingSceneHeader)
            LoadPayload(File::Scene(m_fileName), Service().skipLoadConfirmation, State::LoadingScene);
        else if (state == State::ReadingSettingsHeader)
            LoadPayload(File::Settings(), m_quiet, State::LoadingSettings);
        else if (state == State::ReadingBufferHeader)
            LoadCustomBuffer(State::ReadingBufferHeader);
    } else if (result == MC_RESULT::LoadCompleted) {
        if (state == State::LoadingScene)
            ApplyPayload(LoadKind::Scene);
        else if (state == State::LoadingSettings)
            ApplyPayload(LoadKind::Settings);
        else if (state == State::LoadingBuffer)
            RunCompletionScript(LoadKind::Buffer);
    }
}

void GLoadSaveMan::PS2ControllerInit(int32_t value)
{
    Service().controllerCheckWord = value;
    Request({State::ControllerCheck});
}

void GLoadSaveMan::StartChecksOnce()
{
    // Like a request, the checks wait for an operation under way: the service would run them after it and report
    // only them, so the state that waits for it would be lost and its result never heard of.
    const bool startingUp = g_App->inputManager->alertChecksEnabled;
    if (m_checksStarted || startingUp || !IsServiceFree())
        return;
    m_checksStarted = true;
    g_App->paused = true;
    Service().controllerCheckWord = 0;
    Begin({State::ControllerCheck});
}

void GLoadSaveMan::StartOperation(Operation operation, const File& file)
{
    Service().SetFilename(file.name);
    String::Copy(Service().profileDirectory, file.directory);
    Service().saveType = file.type;
    Service().SetOperation(operation);
}

bool GLoadSaveMan::SaveObjects(const File& file, const GObject* only)
{
    // Without memory for all of the data, or for a payload to hold it, the file would be overwritten with a part of
    // the data, or with none: the save that it held would be lost. So the save is refused and the file kept.
    const CDataBuffer& data = m_saveData.MakeSaveData(only);
    if (!data.IsWhole() || !m_frontEnd.ResizePayload(data.GetWritePos())) {
        m_state = State::Idle;
        ReportResult(MC_RESULT::SaveFailed);
        return false;
    }
    std::ranges::copy(data.GetDataBuffer(), m_frontEnd.payload.begin());
    Service().dataSize = data.GetWritePos();
    StartOperation(Operation::Save, file);
    return true;
}

void GLoadSaveMan::ReadHeader(const File& file, State next)
{
    Service().headerDestination = &m_header;
    StartOperation(Operation::GetHeader, file);
    m_state = next;
}

void GLoadSaveMan::LoadPayload(const File& file, bool quiet, State next)
{
    m_frontEnd.ResizePayload(PayloadSize(m_header));
    Service().skipLoadConfirmation = quiet;
    StartOperation(Operation::Load, file);
    m_state = next;
}

void GLoadSaveMan::LoadCustomBuffer(State waiting)
{
    m_state = waiting;  // until there is a buffer to load into
    if (m_customBuffer.empty())
        return;
    Service().SetBuffer(m_customBuffer.data(), m_customBuffer.size());
    Service().skipLoadConfirmation = m_quiet;
    StartOperation(Operation::Load, File::GameData(SaveType::Settings));
    m_state = State::LoadingBuffer;
}

void GLoadSaveMan::ApplyPayload(LoadKind load)
{
    if (!m_saveData.ParseLoadData(m_frontEnd.payload, load == LoadKind::Settings, m_fileName))
        AddStatusMessage(kStatusSeconds, "Error parsing Save Game data.  It may be corrupt.");
    RunCompletionScript(load);
}

void GLoadSaveMan::RunCompletionScript(LoadKind load) const
{
    if (GScript* script = m_completions[static_cast<int>(load)].script)
        script->ExecuteScript(nullptr, nullptr);
}
