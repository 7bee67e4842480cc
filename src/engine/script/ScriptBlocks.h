#pragma once

// The five kinds of block that a script is made of, and the links between them. Running a block gives true or false.
//
// A script's blocks are allocated together when it is read and never move, so links and running timelines simply
// point at them. A run keeps its state on the call stack and allocates nothing; runs may nest.

#include "engine/script/GActionParam.h"
#include "engine/script/GVSLCommand.h"
#include "platform/core/HeapArray.h"

#include <cstdint>
#include <variant>

class GTweakVSL;
struct SControl;

/// The next element of a list that was sized beforehand, counted in `used`; null once every one is in use.
template <class T>
T* NextUnused(HeapArray<T>& list, size_t& used)
{
    return used < list.size() ? &list[used++] : nullptr;
}

struct SControlLink {
    /// How deep links may nest, and how many one outermost link may lead to, with those of the scripts that its
    /// actions run. A run that goes beyond either is taken to be endless: it is reported, and unwinds with false.
    static constexpr int32_t kMaxDepth = 512;
    static constexpr int32_t kMaxSteps = 1'000'000;

    /// Runs the target. A link that leads nowhere gives true.
    bool FollowLink(GObjectRef my, GObjectRef other) const;

    SControl* target = nullptr;
};

struct SAction {
    const GVSLCommand* command = nullptr;  ///< Null for an empty or unknown keyword; such an action is passed over.
    HeapArray<GActionParam> params;
};

/// Evaluates actions until one decides, and goes on through its true or its false link.
struct GActionBlock_VSL {
    static constexpr uint32_t kOr = 0x1;  ///< The first true action decides; otherwise the first false one.
    static constexpr uint32_t kDisarmOnTrue = 0x8;
    static constexpr uint32_t kDisarmOnFalse = 0x10;

    bool ExecuteBlock(GObjectRef my, GObjectRef other);

    /// For the reader: the next action, without command or parameters, in the list that was sized for them. Null once
    /// all exist. The slots that are never taken stay empty actions, which are passed over.
    SAction* CreateAction() { return NextUnused(actions, createdActions); }

    HeapArray<SAction>& GetActions() { return actions; }
    SControlLink& GetTrueLink() { return trueLink; }
    SControlLink& GetFalseLink() { return falseLink; }
    uint32_t& Attribs() { return attribs; }

    HeapArray<SAction> actions;
    size_t createdActions = 0;
    uint32_t attribs = 0;
    SControlLink trueLink;
    SControlLink falseLink;
    bool armed = true;  ///< Once disarmed, the block gives false and does nothing until it is loaded again.
};

struct SControlLink_Key {
    int32_t frame = 0;
    int32_t window = 0;  ///< With 1 the key fires once; with more, in every pass for that many frames.
    SControlLink link;
};

/// Fires its keys over the frames that follow. Running it only hands it to GTweakVSL.
struct GTimeline_VSL {
    static constexpr uint32_t kOncePerObject = 0x1;
    static constexpr int32_t kFramesWhenCreated = 200;

    /// For the reader: appends `key` to the list that was sized for the keys; with `sort`, the keys are then ordered
    /// by frame, those of one frame as they came. False once the list is full.
    bool CreateKey(bool sort, const SControlLink_Key& key);

    HeapArray<SControlLink_Key>& GetKeys() { return keys; }
    void SetNumFrames(int32_t frames) { numFrames = frames; }
    uint32_t& Attribs() { return attribs; }

    HeapArray<SControlLink_Key> keys;
    size_t createdKeys = 0;
    int32_t numFrames = kFramesWhenCreated;
    uint32_t attribs = 0;
    GTweakVSL* registry = nullptr;  ///< That plays it.
    const GScript* script = nullptr;
};

/// A labelled junction.
struct GNameBlock_VSL {
    bool ExecuteBlock(GObjectRef my, GObjectRef other) const;

    SControlLink& GetLink() { return link; }
    uint32_t& Attribs() { return attribs; }

    SControlLink link;
    uint32_t attribs = 0;  ///< As the file gives them. None has an effect.
};

/// Follows its loop link with each relative of MY or OTHER in that object's place, and then its continue link.
struct GForEvery_VSL {
    static constexpr uint32_t kChildren = 0x1;  ///< And the attached objects. Wins over kParent.
    static constexpr uint32_t kParent = 0x2;
    static constexpr uint32_t kOverMy = 0x4;  ///< Wins over kOverOther.
    static constexpr uint32_t kOverOther = 0x8;
    static constexpr uint32_t kAttribsWhenCreated = kChildren | kOverMy;

    bool ExecuteLoop(GObjectRef my, GObjectRef other) const;

    SControlLink& GetLoopLink() { return loopLink; }
    SControlLink& GetContinueLink() { return continueLink; }
    uint32_t& Attribs() { return attribs; }

    uint32_t attribs = kAttribsWhenCreated;
    SControlLink loopLink;
    SControlLink continueLink;
};

/// Follows all of its links, and gives true if any did.
struct GSplitter_VSL {
    bool ExecuteSplitter(GObjectRef my, GObjectRef other) const;

    /// For the reader: the next link, leading nowhere, in the list that was sized for them. Null once all exist.
    SControlLink* CreateLink() { return NextUnused(links, createdLinks); }

    HeapArray<SControlLink>& GetLinks() { return links; }
    uint32_t& Attribs() { return attribs; }

    HeapArray<SControlLink> links;
    size_t createdLinks = 0;
    uint32_t attribs = 0;  ///< No file sets them, and none has an effect.
};

/// A block in its script.
struct SControl {
    std::variant<GActionBlock_VSL, GTimeline_VSL, GNameBlock_VSL, GForEvery_VSL, GSplitter_VSL> block;
    GScript* script = nullptr;
    bool entry = false;  ///< Whether a run of the script starts here.
};
