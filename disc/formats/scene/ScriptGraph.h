#pragma once

#include "disc/formats/scene/Script.h"

namespace disc::scene {

/// One control block of a script, as the file stores it.
struct Block {
    /// The enumerators are the letters that the file stores.
    enum class Kind : char { Actions = 'B', Timeline = 'T', Name = 'N', Loop = 'F', Splitter = 'S' };

    struct Key {
        int32_t frame;
        int32_t window;
        int32_t link;
    };

    static constexpr int32_t kNoLink = -1;

    static constexpr uint32_t kAnyAction = 1;
    static constexpr uint32_t kDisarmWhenTrue = 8;
    static constexpr uint32_t kDisarmWhenFalse = 16;
    static constexpr uint32_t kExclusiveTimeline = 1;
    static constexpr uint32_t kLoopChildren = 1;
    static constexpr uint32_t kLoopParent = 2;
    static constexpr uint32_t kLoopOfMe = 4;
    static constexpr uint32_t kLoopOfOther = 8;

    Kind kind = Kind::Actions;
    bool entry = false;
    uint32_t flags = 0;
    std::vector<Action> actions;  ///< an empty keyword makes an empty record
    /// Positions in the graph: true and false, loop and continue, a name block's one link, or all of a splitter's.
    /// Those left out lead nowhere.
    std::vector<int32_t> links;
    int32_t frames = 0;  ///< a timeline's length
    std::vector<Key> keys;
};

/// A script block by block, for the shapes that structured code does not give, such as cycles.
struct ScriptGraph {
    std::vector<Block> blocks;
};

/// The graph that runs the code. Each statement of the outermost list becomes an entry.
ScriptGraph Lower(const Code& code);

}  // namespace disc::scene
