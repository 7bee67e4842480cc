#pragma once

// What a face of the world knows besides its shape, and how an editor gets at it.

#include "graphics/Color.h"

#include <cstdint>
#include <span>
#include <string_view>

struct ICOL_FACE_INFO {
    /// In a tree, one of the collision mesh's rooms; in the answer to a query, one of the scene's. Negative for none.
    int16_t room = 0;
    int32_t kind = 0;  ///< What it means is up to the game.
};

/// One editable property of the faces.
struct SFaceInfoKind {
    enum class Edit : int16_t { Free = 2, Presets = 3, FlaggedPresets = 4 };

    struct Callbacks {
        int32_t (*get)(const ICOL_FACE_INFO& info) = nullptr;
        void (*set)(ICOL_FACE_INFO& info, int32_t value) = nullptr;
        void (*getText)(const ICOL_FACE_INFO& info, std::span<char> text) = nullptr;
        void (*setText)(ICOL_FACE_INFO& info, std::string_view text) = nullptr;
        Color (*getColor)(const ICOL_FACE_INFO& info) = nullptr;
        const char* (*getPresetName)(int32_t index) = nullptr;  ///< Answers null past the last one.
    };

    char name[32] = {};
    Edit edit = Edit::Free;
    Callbacks callbacks;
};

/// The property "RoomName". Its texts are the room names of the selected object's collision mesh; while no such object
/// is selected, they can be neither read nor written.
extern const SFaceInfoKind::Callbacks kRoomNameCallbacks;
