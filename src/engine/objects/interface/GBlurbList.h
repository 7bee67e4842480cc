#pragma once

#include "engine/core/EngineName.h"
#include "engine/core/GObjectRef.h"
#include "engine/core/containers/CFixedList.h"
#include "platform/util/math/Vector.h"

#include <string_view>

enum class GAlignment { Center, Left, Right, Justify };

/// What a text's markup has set so far.
struct GTextStyle {
    char font[32] = "Default";
    uint32_t color = 0xFFFFFFFF;
    GAlignment alignment = GAlignment::Left;
    uint32_t formatting = 1;  ///< The font service's flags.
    int32_t size = 10;        ///< The height of a glyph.
    float scale = 1.0f;       ///< What brings the font to that size.
};

/// A piece of a text that is drawn in one go: plain characters, or the value of an attribute.
struct _GTEXT_BLURB {
    /// The room in a live blurb's text, with the terminator.
    static constexpr size_t kValueSize = 64;

    bool IsLive() const { return attribute[0] != '\0'; }

    char* text = nullptr;  ///< Never null in a list, which owns it.
    GTextStyle style;
    bool newLine = false;  ///< It follows a "[p]".
    bool placed = false;   ///< False for those that the shape has no room for.
    Vector2 position{0, 0};

    // What a live blurb shows. It is found again by object and name in each frame: a pointer to the attribute would
    // dangle once the object registers another attribute (which may move them all) or is removed.
    GObjectRef source;
    char attribute[kMemberNameLength + 1] = {};
};

/// A text's blurbs in reading order. It may lie in a record that moves.
class GBlurbList {
public:
    ~GBlurbList() { Clear(); }

    /// Before its first use.
    void Init(const AllocHooks& hooks);
    void Clear();
    /// Clears the list and frees its nodes too.
    void Destroy();

    /// Adds a copy of the blurb, with a copy of the text. The others may move. False without memory.
    bool Insert(int32_t index, _GTEXT_BLURB blurb, std::string_view text);
    bool Append(const _GTEXT_BLURB& blurb, std::string_view text) { return Insert(GetCount(), blurb, text); }

    int32_t GetCount() const { return m_blurbs.GetCount(); }
    _GTEXT_BLURB& operator[](int32_t index) { return *m_blurbs.GetAt(index); }
    auto begin() { return m_blurbs.begin(); }
    auto end() { return m_blurbs.end(); }

private:
    CFixedList<_GTEXT_BLURB, 8> m_blurbs;
    const AllocHooks* m_hooks = &kMainHeapHooks;
};
