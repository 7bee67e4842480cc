/*
 * Builds the application on a host that already runs, and clears the globals before the
 * application object itself goes.
 */
#include "tests/support/TestApp.h"

#include "app/Boot.h"
#include "app/Modules.h"
#include "host/os/OSSystem.h"
#include "platform/core/AppSettings.h"
#include "platform/storage/ZRFileIO.h"

#include <utility>

TestApp::TestApp(host::Settings settings) : TestHost(std::move(settings))
{
    OSSetPowerCallback(PowerCallback);
    OSSetResetCallback(ResetCallback);
    CreateApplication(m_app);
    // The file service has to exist before it can mount the disc, so this follows
    // CreateApplication.
    m_app.fileIO->Init();
    m_app.fileIO->MountDevice("", kDiscDevice, kDataFolder, kDeviceUsesArchives);
}

TestApp::~TestApp()
{
    SystemClosedownModules();
    SystemClosedownMemory();
    g_App = nullptr;
    g_AppSettings = {};
}
