// The stage behind the lanes: what stands on it, and how the dancers, the lights and the camera follow the song.

#include "disc/sample/game/song/SongScene.h"
#include "disc/sample/stage/Plan.h"
#include "engine/objects/view/GLight.h"
#include "engine/services/render/SDrawStyle.h"

#include <cmath>

namespace disc::game {
namespace {

using namespace stage;
using catalogue::Event;

/// The camera circles a point above the floor. Angles are degrees.
struct View {
    float turn, pitch, distance;
};

struct Lighting {
    float key;  ///< The share of the song's colour that the main light has.
    float sides;
};

/// From an event on. The camera cuts to one view, and drifts to the other and back.
constexpr struct Section {
    Event event;
    View from, to;
    Lighting lighting;
} kSections[] = {
    {Event::Intro, {0, 20, 380}, {0, 13, 320}, {0.7f, 0.3f}},
    {Event::Verse, {-16, 14, 330}, {12, 16, 330}, {0.8f, 0.45f}},
    {Event::Build, {0, 22, 380}, {0, 8, 290}, {0.4f, 0.9f}},
    {Event::Chorus, {18, 9, 310}, {-14, 12, 310}, {1, 0.8f}},
    {Event::Break, {-24, 26, 380}, {24, 22, 380}, {0.35f, 0.6f}},
    {Event::Finale, {-20, 7, 300}, {20, 14, 320}, {1, 1}},
    {Event::Ending, {0, 8, 280}, {0, 18, 400}, {1, 0.5f}},
};
constexpr int kBeatsPerDrift = 32;
constexpr Lighting kBeforeTheSong{0.55f, 0};

// Two players' lanes leave only the middle free, so the dancers close up and the camera stands back.
constexpr float kDuetSpread = 0.6f;
constexpr float kDuetDistance = 1.2f;

/// By the songs' ids.
constexpr struct Mood {
    Color key, left, right;
    float travellerFrom, travellerTo;  ///< Along x.
    int travellerBeats;
    Playback travellerPlayback;
} kMoods[] = {
    {{180, 170, 165}, {140, 70, 100}, {120, 100, 70}, -150, -70, 16, Playback::PingPong},
    {{150, 154, 180}, {50, 80, 170}, {150, 90, 50}, -560, 1100, 48, Playback::Loop},
    {{165, 155, 180}, {170, 40, 110}, {40, 110, 170}, -520, 900, 32, Playback::Loop},
};
static_assert(std::size(kMoods) == catalogue::kSongs.size());

Value Dimmed(Color color, float share)
{
    const auto dim = [share](uint8_t channel) { return static_cast<uint8_t>(channel * share); };
    return Rgba(dim(color.r), dim(color.g), dim(color.b));
}

Object& Place(Object& object, const Vector3& at)
{
    return object.At(at.x, at.y, at.z);
}

class Stage {
public:
    explicit Stage(SongScene& scene)
        : m_scene(scene), m_mood(kMoods[scene.song.id]), m_stage(scene.screen.scene.Add("stage")),
          m_beat(static_cast<float>(scene.song.BeatLength()))
    {}

    void Build()
    {
        StaticScene& statics = m_scene.screen.statics;
        statics.textureSets = statics.geoSets = {kCommonSets, m_scene.song.name};

        AddCamera();
        AddLights();
        AddScenery();
        for (const Dancer& dancer : kDancers)
            AddDancer(dancer);
        AddFountains();
        AddStars();
    }

private:
    /// Sequences here have a frame to a beat, and start at frame 1.
    Statement PlayInTime(std::string_view sequence, Playback playback) const
    {
        return Play(sequence, playback, 1 / m_beat);
    }

    Object& AddModel(const char* name, const Vector3& at, GMaterial material) const
    {
        return Place(m_stage.Add(name), at).With("Mesh", {{"mesh0", name}, {"meshMt", material}});
    }

    void AddCamera() const
    {
        // Like the interface, the view is squeezed by as much as the television will stretch it.
        const Point stretch = m_scene.screen.Stretch();
        const auto widening = static_cast<float>(stretch.y / stretch.x);

        const float reach = m_scene.duet ? kDuetDistance : 1;
        const View& first = kSections[0].from;
        Object& crane = m_stage.Add("crane").At(0, 40, 0).Set({{"ry", first.turn}, {"rx", -first.pitch}});
        Object& camera = crane.Add("camera").At(0, 0, reach * first.distance).With("Camera", {{"cFov", 24.0f}});
        camera.Offset({widening, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

        for (const auto& [event, from, to, lighting] : kSections) {
            const auto drift = [](const Attribute& attribute, float start, float end) {
                return Track(attribute, {{1, start}, {1 + kBeatsPerDrift, end}}).Eased();
            };
            const std::string shot = m_scene.screen.UniqueName("shot");
            crane.Sequence(shot, {drift(crane["ry"], from.turn, to.turn), drift(crane["rx"], -from.pitch, -to.pitch),
                                  drift(camera["tz"], reach * from.distance, reach * to.distance)});
            m_scene.On(event, {Do("STOP_SEQ_OBJ", crane), PlayInTime(shot, Playback::PingPong)});
        }
    }

    /// A main light, which throws the shadows, and one from either side. Those two swell in turn with the beat, as the
    /// bulbs around the floor change places.
    void AddLights() const
    {
        Object& key = m_stage.Add("keyLight").At(0, 0, 0).Set({{"rx", 46.0f}, {"ry", 148.0f}});
        key.With("Light", {{"lType", GLightKind::Directional}, {"lColor", Dimmed(m_mood.key, kBeforeTheSong.key)}});
        const auto addSideLight = [&](const char* name, float x) -> Object& {
            constexpr float kRange = 2000;
            return m_stage.Add(name).At(x, 130, 20).Set("sx", kRange).With("Light", {{"lColor", Tint(Color::Black)}});
        };
        const Object& left = addSideLight("leftLight", -300);
        const Object& right = addSideLight("rightLight", 300);

        Object& bulbs = m_stage.Add("bulbs").At(0, 0, 0).Var("section", 0);
        bulbs.With("Mesh", {{"mesh0", model::kBulbs[0]},
                            {"mesh1", model::kBulbs[1]},
                            {"ern1", false},
                            {"meshMt", GMaterial::NonLit},
                            {"mGlow", true}});

        for (int number = 0; const Section& section : kSections) {
            m_scene.On(section.event, {Set(bulbs["section"], number++),
                                       Set(key["lColor"], Dimmed(m_mood.key, section.lighting.key), m_beat)});
        }
        const auto swell = [&](const Object& light, Color color, bool odd) {
            const Statement flash = Switch(bulbs["section"], 0, std::size(kSections), [&](int section) -> Code {
                const float level = kSections[section].lighting.sides;
                return {Set(light["lColor"], Dimmed(color, level)),
                        Set(light["lColor"], Dimmed(color, level / 2), 1.5f * m_beat)};
            });
            return Code{flash, Set(bulbs["ern0"], !odd), Set(bulbs["ern1"], odd)};
        };
        m_scene.On(Event::Beat,
                   {If(bulbs["ern0"] == true, swell(left, m_mood.left, true)).Else(swell(right, m_mood.right, false))});
    }

    void AddScenery() const
    {
        AddModel(model::kFloor, {}, GMaterial::VertexLitShadow);
        AddModel(model::kFittings, {}, GMaterial::VertexLit);
        AddModel(model::kSurroundings, {}, GMaterial::VertexLit);

        Object& traveller = AddModel(model::kTraveller, {m_mood.travellerFrom, 0, -230}, GMaterial::NonLit);
        const Track way(traveller["tx"], {{1, m_mood.travellerFrom}, {1 + m_mood.travellerBeats, m_mood.travellerTo}});
        traveller.Sequence("journey", {m_mood.travellerPlayback == Playback::Loop ? way : Track(way).Eased()});
        traveller.On("onLoad", {PlayInTime("journey", m_mood.travellerPlayback)});
    }

    void AddDancer(const Dancer& dancer) const
    {
        constexpr float kBlendSeconds = 0.2f;
        constexpr int kLayer = 0;
        constexpr bool kLoop = true;

        Object& figure = Place(m_stage.Add(dancer.name), dancer.place).Set("ry", -dancer.place.x / 8);
        if (m_scene.duet)
            figure.Set("tx", kDuetSpread * dancer.place.x);
        figure.With("Skeletal", {{"animlib", dancer.name}, {"skTrans", false}});
        figure.With("Mesh", {{"mesh0", dancer.name}, {"mShad", true}});
        figure.Set("spdOvr", static_cast<float>(m_scene.song.tempo) / kDanceTempo);

        // A routine that is playing already goes on, so only the first click of the count-in starts one.
        const auto dance = [&](Event event) {
            m_scene.On(event, {Do("CHANGE_OBJ_ANIM", figure, RoutineFor(event), kBlendSeconds, kLayer, kLoop)});
        };
        dance(Event::Count);
        for (const Section& section : kSections)
            dance(section.event);
    }

    Object& AddParticles(const char* texture, Color color, float size, int most) const
    {
        Object& particles = m_stage.Add(m_scene.screen.UniqueName("particles")).At(0, 0, 0);
        return particles.With("ParticleSystem", {{"tex", texture},
                                                 {"mxpart", most},
                                                 {"szs", size},
                                                 {"szm", size},
                                                 {"sze", size / 2},
                                                 {"colstrt", Tint(color)},
                                                 {"colmid", Tint(color)},
                                                 {"colend", Tint(color)}});
    }

    /// An emitter works only while it is in view, which one as large as the floor always is.
    Object& AddEmitter(const Object& particles, const Vector3& at) const
    {
        Object& emitter = Place(m_stage.Add(particles.Name() + ".emitter"), at).Set("sx", 2 * kFloorRadius);
        return emitter.With("Emitter", {{"sys", particles}, {"rat", 0.0f}});
    }

    static Statement Burst(const Object& emitter, float particles, float seconds)
    {
        return Steps({Set(emitter["rat"], 2 * particles / seconds), Set(emitter["rat"], 0.0f, seconds)});
    }

    /// A hit sends up sparks in its lane's colour, from its corner of the floor.
    void AddFountains() const
    {
        constexpr int kUpwards = 0;
        constexpr Lane kLanes[] = {Lane::UpLeft, Lane::UpRight, Lane::DownLeft, Lane::DownRight};
        for (size_t i = 0; i < std::size(kFountains); ++i) {
            Object& sparks = AddParticles(kSparkTexture, palette::kLanes[i], 3.2f, 64);
            sparks.Set({{"gravy", 190.0f}, {"fdlow", 0.9f}, {"fdhigh", 1.4f}});
            Object& emitter = AddEmitter(sparks, kFountains[i]);
            const bool isBehindDancers = kFountains[i].z < 0;
            emitter.Set({{"typ", Enum(kUpwards)}, {"frc", isBehindDancers ? 215.0f : 125.0f}, {"bst", 28.0f}});
            m_scene.onHit[kLanes[i]].push_back(Burst(emitter, 18, 0.15f));
        }
    }

    /// Stars rain down when a combo has grown, and on the last chord.
    void AddStars() const
    {
        constexpr int kRectangle = 2;
        Object& stars = AddParticles(kStarTexture, palette::kLavender, 4.5f, 120);
        stars.Set({{"gravy", 30.0f}, {"fdlow", 0.4f}, {"fdhigh", 0.6f}, {"psrot", 20.0f}, {"psrndro", true}});
        Object& emitter = AddEmitter(stars, {0, 140, -10}).Set("sz", kFloorRadius);
        emitter.Set({{"typ", Enum(kRectangle)}, {"frc", -45.0f}, {"bst", 18.0f}});
        m_scene.onCombo.push_back(Burst(emitter, 40, 0.7f));
        m_scene.On(Event::Ending, {Burst(emitter, 160, 2.5f)});
    }

    SongScene& m_scene;
    const Mood& m_mood;
    Object& m_stage;
    const float m_beat;  ///< In seconds.
};

}  // namespace

void AddStage(SongScene& scene)
{
    Stage(scene).Build();
}

}  // namespace disc::game
