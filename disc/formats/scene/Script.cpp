/*
 * Builds scripts as trees of Statement values: leaves are keyword actions, and control structures
 * hold their children in body. Comparisons, Set, Add and Play come down to Do with a chosen
 * keyword, while If, Loop and Timeline fix the shape of body and the flags or frames beside it.
 * The shape of the tree and the times of its cues are checked as it is built; names and parameter
 * kinds are not.
 */
#include "disc/formats/scene/Script.h"

#include "disc/formats/Require.h"
#include "disc/formats/scene/ScriptGraph.h"

#include <algorithm>
#include <cmath>

namespace disc::scene {
namespace {

using Kind = Statement::Kind;

enum class Comparison { Equal, Less, Greater, AtMost, AtLeast };

constexpr float kTimelineFramesPerSecond = 30;
constexpr float kLongestTime = 24 * 60 * 60;
// Set and Add hand their seconds on without ToFrame, so this negative value is not refused.
constexpr float kPerSecond = -1;  // in the place of a duration

int32_t ToFrame(float seconds)
{
    // NaN fails both comparisons and is refused too. The limit keeps the result small: a day is
    // 2,592,000 frames, and 0.5 seconds are 15.
    Require(seconds >= 0 && seconds <= kLongestTime, "a time on a timeline must lie between zero and a day");
    return static_cast<int32_t>(std::lround(seconds * kTimelineFramesPerSecond));
}

/// The keywords on attributes come in threes, such as SET_MY, SET_OTHER and SET_OBJECT.
std::string KeywordFor(const char* verb, const Attribute& attribute)
{
    // Indexed by the number of the owner, so the order has to match the enumerators of
    // Attribute::Owner.
    constexpr const char* kOwners[] = {"_MY", "_OTHER", "_OBJECT"};
    return std::string(verb) + kOwners[static_cast<int>(attribute.owner)];
}

Statement Compare(const Attribute& left, Comparison comparison, const Value& right)
{
    return Ask(KeywordFor("IF", left), left, comparison, right);
}

Statement Loop(uint32_t over, Role of, Code code)
{
    // Without this, kNobody would pass for kOther below, where the test is for kMe alone.
    Require(of != kNobody, "a loop goes over the relatives of kMe or kOther");
    const uint32_t subject = of == kMe ? Block::kLoopOfMe : Block::kLoopOfOther;
    return {.kind = Kind::Loop, .body = std::move(code), .flags = over | subject};
}

}  // namespace

Statement Statement::Else(Code code) &&
{
    // An If starts with two entries, the condition and its branch; Else adds a third, which is how
    // a second Else is noticed.
    Require(kind == Kind::If && body.size() == 2, "Else must follow an If, and only once");
    body.push_back(Steps(std::move(code)));
    return std::move(*this);
}

Statement Statement::Exclusive() &&
{
    Require(kind == Kind::Timeline, "only a Timeline can be Exclusive");
    flags |= Block::kExclusiveTimeline;
    return std::move(*this);
}

Statement Statement::Lasting(float seconds) &&
{
    Require(kind == Kind::Timeline, "only a Timeline can be Lasting");
    // Compared in whole frames: with a last cue at 0.5 seconds, frame 15, Lasting(0.49) rounds
    // from 14.7 to 15 and passes.
    Require(ToFrame(seconds) >= lastFrame, "a Timeline cannot end before its last cue");
    lastFrame = ToFrame(seconds);
    return std::move(*this);
}

Statement Do(Action action)
{
    return {.kind = Kind::Action, .action = std::move(action)};
}

Statement Set(Attribute target, Value value, float seconds)
{
    return Do(KeywordFor("SET", target), target, value, seconds);
}

Statement Add(Attribute target, Value amount, float seconds)
{
    return Do(KeywordFor("ADD_TO", target), target, amount, seconds);
}

Statement Subtract(Attribute target, Value amount)
{
    return Do(KeywordFor("SUB_FROM", target), target, amount);
}

Statement AddPerSecond(Attribute target, float amount)
{
    return Add(std::move(target), amount, kPerSecond);
}

Statement Call(std::string_view script)
{
    return Do("RUN_EVENT", ScriptNamed(script));
}

Statement CallBehavior(std::string_view behavior)
{
    return Do("RUN_MY_BEHAVIOR", My(behavior));
}

Statement Play(std::string_view sequence, Playback playback, float framesPerSecond)
{
    // At most one of the three flags is true, and Once leaves them all false.
    return Do("RUN_SEQ", SequenceNamed(sequence), framesPerSecond, playback == Playback::Loop,
              playback == Playback::PingPong, playback == Playback::Backwards);
}

Statement operator==(const Attribute& left, const Value& right)
{
    return Compare(left, Comparison::Equal, right);
}

Statement operator==(const Attribute& left, const Attribute& right)
{
    return Compare(left, Comparison::Equal, right);
}

Statement operator!=(const Attribute& left, const Value& right)
{
    // There is no comparison for unequal, so the answer of the equal one is turned round.
    return Not(left == right);
}

Statement operator!=(const Attribute& left, const Attribute& right)
{
    return Not(left == right);
}

Statement operator<(const Attribute& left, const Value& right)
{
    return Compare(left, Comparison::Less, right);
}

Statement operator>(const Attribute& left, const Value& right)
{
    return Compare(left, Comparison::Greater, right);
}

Statement operator<=(const Attribute& left, const Value& right)
{
    return Compare(left, Comparison::AtMost, right);
}

Statement operator>=(const Attribute& left, const Value& right)
{
    return Compare(left, Comparison::AtLeast, right);
}

Statement All(Code conditions)
{
    return {.kind = Kind::All, .body = std::move(conditions)};
}

Statement Any(Code conditions)
{
    return {.kind = Kind::Any, .body = std::move(conditions)};
}

Statement Not(Statement condition)
{
    return {.kind = Kind::Not, .body = {std::move(condition)}};
}

Statement Steps(Code code)
{
    return {.kind = Kind::List, .body = std::move(code)};
}

Statement If(Statement condition, Code code)
{
    // Steps packs the code into one statement, so the branch stays at body[1] however many
    // statements it has, even none.
    return {.kind = Kind::If, .body = {std::move(condition), Steps(std::move(code))}};
}

Statement Once(Code code)
{
    return {.kind = Kind::Once, .body = std::move(code)};
}

Statement ForEachChild(Role of, Code code)
{
    return Loop(Block::kLoopChildren, of, std::move(code));
}

Statement ForParent(Role of, Code code)
{
    return Loop(Block::kLoopParent, of, std::move(code));
}

Statement Timeline(Code cues)
{
    // The cue listed last need not end last: During(0, 2) before At(1) gives frame 60, not 30.
    int32_t lastFrame = 0;
    for (const Statement& cue : cues) {
        Require(cue.kind == Kind::Cue, "a Timeline holds only At and During");
        lastFrame = std::max(lastFrame, cue.lastFrame);
    }
    // The engine can lose a key that is listed behind a later one.
    std::ranges::stable_sort(cues, {}, &Statement::firstFrame);
    return {.kind = Kind::Timeline, .body = std::move(cues), .lastFrame = lastFrame};
}

Statement At(float seconds, Code code)
{
    return During(seconds, seconds, std::move(code));
}

Statement During(float from, float to, Code code)
{
    // NaN slips through this test but not through ToFrame below. Both ends are rounded, so
    // During(0, 0.01) comes out with 0 as first and last frame.
    Require(!(to < from), "During cannot end before it begins");
    return {.kind = Kind::Cue, .body = std::move(code), .firstFrame = ToFrame(from), .lastFrame = ToFrame(to)};
}

Statement After(float seconds, Code code)
{
    return Timeline({At(seconds, std::move(code))});
}

}  // namespace disc::scene
