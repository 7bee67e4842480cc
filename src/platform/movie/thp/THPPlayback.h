#pragma once

// Plays one movie at a time. The retrace chooses the picture, and the audio DMA mixes the sound in.
//
//     Init, Open, CalcNeedMemory, SetBuffer, Prepare, Play, then each frame DrawCurrentFrame and DrawDone;
//     Stop, Close, Quit.
//
// A call that comes out of turn answers false and changes nothing.

#include "platform/movie/thp/THPDraw.h"
#include "platform/movie/thp/THPFile.h"

#include <array>

/// A movie plays at this volume, the top of the scale.
constexpr float kTHPFullVolume = 127.0f;

/// The gain of each volume, in 32768ths: it grows with the square of the volume, so 127 passes the sound as it is.
extern const std::array<uint16_t, 128> VolumeTable;

enum class THPState : uint8_t { Stopped = 0, Prepared = 1, Playing = 2, Played = 3, Error = 5 };

/// Who drives the audio DMA.
enum class THPAudioSystem { Player = 0, AudioLibrary = 1 };

/// False if the audio library is named but does not run.
bool THPPlayerInit(THPAudioSystem audioSystem);
void THPPlayerQuit();

/// With `inMemory` the movie is read whole by Prepare, and otherwise streamed.
bool THPPlayerOpen(const char* path, bool inMemory);
bool THPPlayerClose();

/// The size of the block, aligned to 32 bytes, that SetBuffer needs and that must last until Stop.
size_t THPPlayerCalcNeedMemory();
bool THPPlayerSetBuffer(uint8_t* buffer);

/// Waits until the first picture has been decoded. No thread is left running if that fails.
bool THPPlayerPrepare(uint32_t frame, bool loop, uint32_t audioTrack);
bool THPPlayerPlay();
void THPPlayerStop();

/// Answers the number of the frame that it drew, or -1 if there is no picture yet.
int32_t THPPlayerDrawCurrentFrame(const GXRenderModeObj& mode, const THPRect& rect);

/// Gives the pictures that are no longer shown back to the decoder.
void THPPlayerDrawDone();

bool THPPlayerGetVideoInfo(THPVideoInfo* info);
bool THPPlayerGetAudioInfo(THPAudioInfo* info);
THPState THPPlayerGetState();
