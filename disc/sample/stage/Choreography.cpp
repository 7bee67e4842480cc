/*
 * Turns the dance moves into keyframe animations on a dancer's skeleton. Choreograph picks a pair
 * of moves for each event in kDance, Perform samples the pair at regular frames, and PoseAt gives
 * the pose at a beat, blending the end of one move into the other so that the pair can loop.
 */
#include "disc/sample/stage/Choreography.h"

#include "disc/sample/stage/Plan.h"
#include "disc/sample/stage/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace disc::stage {
namespace {

using namespace moves;
using catalogue::Event;

// The fraction is dropped: a tempo of 120 gives 15 frames, while 125 would give 14 instead of
// 14.4.
constexpr int kFramesPerBeat = static_cast<int>(30 * 60 / kDanceTempo);
constexpr int kFramesPerKey = 2;
constexpr float kEarLag = 0.15f;      // beats
constexpr float kChangeOver = 0.75f;  // beats at the end of a move that lead into the next

/// Two moves in turn.
using Routine = std::array<Move, 2>;
constexpr int kBeatsPerRoutine = 2 * kBeatsPerMove;

constexpr struct {
    Event event;
    Routine lead, others;
} kDance[] = {
    {Event::Count, {Bob, Bob}, {Bob, Bob}},
    {Event::Intro, {Clap, Bob}, {Bob, Clap}},
    {Event::Verse, {StepTouch, Twist}, {StepTouch, Clap}},
    {Event::Build, {March, Jump}, {March, March}},
    {Event::Chorus, {Point, Twirl}, {Point, March}},
    {Event::Break, {Wave, StepTouch}, {Wave, Clap}},
    {Event::Finale, {Jump, Point}, {Jump, Twirl}},
    {Event::Ending, {Cheer, Cheer}, {Cheer, Cheer}},
};

Pose PoseAt(const Routine& routine, float beat)
{
    // The added round keeps the ears' beat, which starts at -0.15, from giving a negative
    // remainder.
    const float inRoutine = std::fmod(beat + kBeatsPerRoutine, static_cast<float>(kBeatsPerRoutine));
    const bool second = inRoutine >= kBeatsPerMove;
    const float inMove = inRoutine - (second ? kBeatsPerMove : 0);
    const float share = std::max(0.0f, 1 - (kBeatsPerMove - inMove) / kChangeOver);

    // A turn is finished, and not taken back.
    const Pose pose = routine[second](inMove);
    Pose next = routine[!second](inMove);
    // Shifts the next spin by whole turns to the nearest match: between 350 and 0, the 0 becomes
    // 360, so the dancer turns 10 degrees further on.
    next.spin += 360 * std::round((pose.spin - next.spin) / 360);
    return Blend(pose, next, share * share * (3 - 2 * share));
}

Animation Perform(std::string name, const Routine& routine, bool mirrored)
{
    const auto poseAt = [&](float beat) { return mirrored ? PoseAt(routine, beat).Mirrored() : PoseAt(routine, beat); };
    Animation animation{std::move(name), kBeatsPerRoutine * kFramesPerBeat, {}};
    // The beat at lastFrame wraps round to 0, so the routine ends in the pose it began with.
    for (int frame = 0; frame <= animation.lastFrame; frame += kFramesPerKey) {
        const float beat = static_cast<float>(frame) / kFramesPerBeat;
        AddKeys(animation, frame, poseAt(beat), poseAt(beat - kEarLag));
    }
    return animation;
}

}  // namespace

Rig Choreograph(size_t dancer)
{
    const bool mirrored = kDancers[dancer].place.x < 0;
    Rig rig = MakeSkeleton();
    rig.animations.push_back(Perform("wait", {Wait, Wait}, mirrored));
    for (const auto& [event, lead, others] : kDance)
        rig.animations.push_back(Perform(RoutineFor(event), dancer == 0 ? lead : others, mirrored));
    return rig;
}

}  // namespace disc::stage
