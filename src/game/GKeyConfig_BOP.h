#pragma once

#include "engine/core/GFunctionSet.h"

/// Two values and a behaviour, all of them for scripts.
struct GKeyConfig_BOP : GRecord {
    static constexpr const char* m_cSetName = "KeyConfig_BOP";
    static const GDataSetCallbacks m_callbacks;

    enum class Type : int32_t {};

    float drop = 1.0f;
    Type type{};
};

inline GPools<GKeyConfig_BOP, 1> g_keyconfigs;

class GFn_KeyConfig_BOP : public GFunctionSetOf<GKeyConfig_BOP, GSetType::KeyConfig_BOP, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
};
