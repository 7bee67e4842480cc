#pragma once

class ZRApp;

/// The console's button callbacks: each asks the system service to act on its button.
void ResetCallback();
void PowerCallback();

/// Makes `app` the application and gives it its heaps and its services, which have yet to be started.
void CreateApplication(ZRApp& app);

/// The game's whole life on a running host: start-up, frames until it quits, and shutdown.
/// The reset and power buttons leave it by way of host::Run instead.
void RunApplication(ZRApp& app);

/// The steps of RunApplication, for whoever runs the frames itself. RunFrame is false once the game quits.
void StartApplication(ZRApp& app);
bool RunFrame(ZRApp& app);
