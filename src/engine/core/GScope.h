#pragma once

/// The three parts of the engine's world. Each has a scene root and a pool of every data-set type.
enum class GScope {
    Global,     ///< Loaded once, at start-up.
    World,      ///< Replaced at every scene change.
    Spawnable,  ///< Copies made while the game runs.
};

inline constexpr GScope kScopes[] = {GScope::Global, GScope::World, GScope::Spawnable};

/// One T for each scope.
template <class T>
struct PerScope {
    T& operator[](GScope scope) { return items[static_cast<int>(scope)]; }
    const T& operator[](GScope scope) const { return items[static_cast<int>(scope)]; }

    auto begin() { return items + 0; }
    auto end() { return items + 3; }

    T items[3]{};
};
