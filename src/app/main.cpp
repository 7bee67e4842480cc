/*
 * Reads the command line, starts the host with it, and runs the game inside host::Run, whose
 * result goes to host::Exit.
 */
#include "app/Boot.h"
#include "app/CommandLine.h"
#include "host/Session.h"
#include "platform/core/ZRApp.h"

int main(int argc, char** argv)
{
    // With an argc of 0 there is no program name to skip, and subspan(1) would overrun.
    g_AppSettings = ReadCommandLine(std::span(argv, argc).subspan(argc > 0 ? 1 : 0));

    host::Settings settings = host::SettingsFromEnvironment(g_AppSettings.dataPath);
    settings.fullscreen = g_AppSettings.fullscreen;
    host::Start(settings);

    ZRApp app;
    host::Exit(host::Run([&] { RunApplication(app); }), argv);
}
