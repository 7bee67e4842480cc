#pragma once

// Which of its matrices a transform, 3D or 2D, is asked for.

enum class GSpace {
    Local,  ///< Relative to the nearest ancestor with a transform.
    World,
};

/// No stored matrix holds the scale, and children never inherit it.
enum class GScale { Omit, Apply };
