#pragma once

#include "disc/formats/scene/Value.h"

#include <vector>

/// Visual scripts, written as structured code:
///
///     If(All({Ask("IF_BUTTON_PRESSED", 4), My("choice") == 2}), {
///         Do("PLAY_SFX", "accept"),
///         Set(Of("curtain", "2Dty"), 0.0f, 0.5f),
///         After(0.5f, {Do("CHANGE_SCENE", "Stage")}),
///     }).Else({Add(My("idle"), 1)})
///
/// Every statement of a list runs, whatever the one before it answered.
namespace disc::scene {

/// One call of a keyword.
struct Action {
    std::string keyword;
    std::vector<Value> parameters;
    bool checked = true;
};

struct Statement;
using Code = std::vector<Statement>;

/// A command, a condition or a control structure. Made by the functions below.
struct Statement {
    enum class Kind { Action, List, If, All, Any, Not, Once, Loop, Timeline, Cue };

    /// What an If does when its condition fails.
    Statement Else(Code code) &&;
    /// Keeps a Timeline from starting again for an object that it is still running for.
    Statement Exclusive() &&;
    /// Keeps a Timeline running after its last cue, which matters to an exclusive one.
    Statement Lasting(float seconds) &&;

    Kind kind;
    Action action;
    Code body;  ///< of an If: the condition and its one or two branches
    uint32_t flags = 0;
    int32_t firstFrame = 0;
    int32_t lastFrame = 0;
};

// Actions. Vocabulary.cpp lists what each one takes.

Statement Do(Action action);

template <class... Parameters>
Statement Do(std::string_view keyword, const Parameters&... parameters)
{
    return Do(Action{std::string(keyword), {Value(parameters)...}});
}

/// The same as Do, for where the answer matters.
template <class... Parameters>
Statement Ask(std::string_view keyword, const Parameters&... parameters)
{
    return Do(keyword, parameters...);
}

/// An action whose keyword and parameters are written as given, for trying the engine with what it does not expect.
template <class... Parameters>
Statement Unchecked(std::string_view keyword, const Parameters&... parameters)
{
    return Do(Action{std::string(keyword), {Value(parameters)...}, false});
}

/// Changes an attribute at once, or evenly over some seconds.
Statement Set(Attribute target, Value value, float seconds = 0);
Statement Add(Attribute target, Value amount, float seconds = 0);
Statement Subtract(Attribute target, Value amount);
/// For a script that runs every frame.
Statement AddPerSecond(Attribute target, float amount);

/// Runs another script for the same two objects.
Statement Call(std::string_view script);
Statement CallBehavior(std::string_view behavior);

enum class Playback { Once, Loop, PingPong, Backwards };
Statement Play(std::string_view sequence, Playback playback = Playback::Once, float framesPerSecond = 30);

// Conditions.

Statement operator==(const Attribute& left, const Value& right);
Statement operator==(const Attribute& left, const Attribute& right);
Statement operator!=(const Attribute& left, const Value& right);
Statement operator!=(const Attribute& left, const Attribute& right);
Statement operator<(const Attribute& left, const Value& right);
Statement operator>(const Attribute& left, const Value& right);
Statement operator<=(const Attribute& left, const Value& right);
Statement operator>=(const Attribute& left, const Value& right);

/// All and Any stop at the first condition that decides.
Statement All(Code conditions);
Statement Any(Code conditions);
Statement Not(Statement condition);

// Control.

/// Several statements as one, so that a function can return them.
Statement Steps(Code code);
Statement If(Statement condition, Code code);
/// Runs the first time it is reached after the scene has loaded, whichever object reaches it.
Statement Once(Code code);

/// Runs the code with each child and attached object, or with the parent, in the place of kMe or kOther.
Statement ForEachChild(Role of, Code code);
Statement ForParent(Role of, Code code);

/// Starts a clock and goes on at once. Its cues, made by At and During, run in later frames.
/// Times are rounded to thirtieths of a second.
Statement Timeline(Code cues);
Statement At(float seconds, Code code);
/// Runs in every frame between the two times.
Statement During(float from, float to, Code code);
/// A timeline with one cue.
Statement After(float seconds, Code code);

}  // namespace disc::scene
