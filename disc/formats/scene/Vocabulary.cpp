/*
 * Holds the data sets and the keywords as two constant tables and finds their rows by name. Both
 * lookups go through one template, over the same spans that SetTypes and Keywords hand out, so
 * what is listed and what is found cannot differ. The tables never change and live as long as the
 * program, so rows and spans can be kept by the caller and the functions called in any order.
 */
#include "disc/formats/scene/Vocabulary.h"

#include <algorithm>

namespace disc::scene {
namespace {

// Gives the bare true in a row's third place a readable name. A row that leaves it out gets the
// default false: Transform reads a block, Mesh does not. The ids are written out because they jump
// from 36 to 64, so a row's position says nothing reliable about its id.
constexpr bool kReadsBlock = true;

// clang-format off
constexpr SetType kSetTypes[] = {
    {1, "Transform", kReadsBlock}, {2, "Mesh"}, {3, "Skeletal"}, {4, "Camera"}, {5, "Emitter"}, {6, "ParticleSystem"},
    {7, "DecalSystem"}, {8, "AssetZone"}, {9, "PathSpline", kReadsBlock}, {10, "Volume"},
    {11, "BSplinePatch", kReadsBlock}, {12, "SceneTransition"}, {13, "RagDoll"}, {14, "SplineBound"},
    {15, "Destructible"}, {16, "VPhysics"}, {17, "VPhysSpring"}, {18, "Projectile"}, {19, "QuadShape", kReadsBlock},
    {20, "Line"}, {21, "2DTransform", kReadsBlock}, {22, "SelectableItem"}, {23, "Text"}, {24, "Table", kReadsBlock},
    {25, "SelectableGroup"}, {26, "Cursor"}, {27, "BSplinePatch2D", kReadsBlock}, {28, "ParticleSystem2D"},
    {29, "Emitter2D"}, {30, "AnchorPoint"}, {31, "Light"}, {32, "SceneMod"}, {33, "CollisionMesh", kReadsBlock},
    {34, "Damage"}, {35, "PathGroup", kReadsBlock}, {36, "AnimTagSet", kReadsBlock}, {64, "RhythmGame_BOP"},
    {65, "RhythmGameMulti_BOP"}, {66, "Note_BOP"}, {67, "NoteMulti_BOP"}, {68, "Actor_BOP"}, {69, "Pickup_BOP"},
    {70, "Rhythmstat_BOP"}, {71, "RhythmstatMulti_BOP"}, {72, "KeyConfig_BOP"}, {73, "Projectile_BOP"},
    {74, "Parametric_BOP"}, {75, "BuildInfo_BOP"},
};

// A signature is read from left to right, a letter for each parameter. RUN_SEQ with "qfi|ii" needs
// a sequence, a float and an integer and may take two more integers, so it has three to five
// parameters; an empty signature takes none. A row that uses v or l has to begin with an attribute
// letter, since both are judged by the attribute in the first place. Similar names need not share
// a signature: the second parameter of ADD_TO_OBJECT may be an attribute, that of ADD_TO_MY only a
// literal. Names count letter for letter, SAVE_HIGN_SCORE included, and the grouping has no effect
// on lookup.
constexpr Keyword kKeywords[] = {
    // Conditions on objects
    {"IF_MY", "Miv"}, {"IF_OTHER", "Oiv"}, {"IF_OBJECT", "Niv"}, {"AM_I", "i"}, {"IS_OTHER", "i"}, {"IS_OBJECT", "oi"},
    {"COMPARE_OBJECTS", "oo"}, {"IF_SPAWNED_OBJECT", "o"},

    // Attributes
    {"SET_MY", "Mvf"}, {"SET_OTHER", "Ovf"}, {"SET_OBJECT", "Nvf"}, {"ADD_TO_MY", "Ml|f"}, {"ADD_TO_OTHER", "Ol|f"},
    {"ADD_TO_OBJECT", "Nv|f"}, {"SUB_FROM_MY", "Ml|f"}, {"SUB_FROM_OTHER", "Ol"}, {"SUB_FROM_OBJECT", "Nl"},
    {"ADD_RAND_TO_OBJECT", "aff|f"}, {"KILL_INTERP", "a"}, {"NORMALIZE_RANGE", "aaaff"},
    {"NORMALIZE_RANGE_MINMAX", "xxxaxx"}, {"NORMALIZE_FLOAT_MINMAX", "affaff"},

    // Scripts and sequences
    {"RUN_MY_BEHAVIOR", "h"}, {"SET_BEHAVIOR", "ost"}, {"RUN_EVENT", "t"}, {"RUN_SEQ", "qfi|ii"}, {"STOP_SEQ", "q"},
    {"STOP_SEQ_OBJ", "o"}, {"RANDOM_CAM_SEQ", "oiofi|i"},

    // Spawning and placing
    {"SPAWN_OBJ", "ooi|*"}, {"SPAWN_2D_OBJ", "ooi"}, {"KILL_OBJ", "o"}, {"KILL_OBJ_BY_ID", "i"}, {"KILL_ALL", ""},
    {"BIND_SUBOBJ", "os"}, {"TELEPORT_OBJECT", "ooi"}, {"TELEPORT_OBJECT2", "offffff"}, {"IS_OBJECT_FACING", "oof"},
    {"IS_OBJ_ZUZIRO", "oo"}, {"CHANGE_SPLINES", "if"}, {"SET_TO_CENTER", ""}, {"RESET_SPLINEBOUNDS", ""},

    // Scenes and the pause
    {"SHUTDOWN", ""}, {"IS_SYS_UI", ""}, {"IS_PAUSED", ""}, {"PAUSE_GAME", "o"}, {"RESUME_GAME", ""},
    {"LOAD_SCENE", "si"}, {"END_SCENE", ""}, {"CHANGE_SCENE", "s"}, {"LOAD_EXTRA_DATA", "ss"},
    {"UNLOAD_EXTRA_DATA", "ss"}, {"SET_BACKGROUND_COLOR", "iiii"},

    // Sound effects
    {"SET_SFX_BANK", "s"}, {"LOAD_SFX_BANK", "*s"}, {"UNLOAD_SFX_BANK", "s"}, {"PLAY_SFX", "s|*iioi"},
    {"PLAY_SFX_WITHBANK", "ss|iioi"}, {"PLAY_SFX_WBANK_MAGIC", "ss|iioi"}, {"CLEAR_SFX_MAGIC", ""}, {"STOP_SFX", "s"},
    {"PAUSE_SFX", "si"}, {"PAUSE_ALL_SFX", "i"}, {"STOP_ALL_SFX", ""}, {"SET_LISTENER", "o"},
    {"PAD_PLAY_SFX_WITHBANK", "ssiif"},

    // Streams, volumes and movies
    {"SET_STREAM_BANK", "s"}, {"LOAD_STREAM_BANK", "s"}, {"UNLOAD_STREAM_BANK", "s"}, {"UNLOAD_ALL_STREAMBANKS", ""},
    {"PLAY_STREAM_AUDIO", "sii"}, {"PLAY_STREAM_WITHBANK", "ssii"}, {"STOP_STREAM_AUDIO", "s"},
    {"PAUSE_STREAM_AUDIO", "ii"}, {"PAUSE_ALL_STREAM_AUDIO", "i"}, {"STOP_ALL_STREAM_AUDIO", ""},
    {"SET_CATEGORY_VOL", "sf"}, {"SET_AUDIO_VOL", "sa"}, {"FADE_IN_CATEGORY_VOL", "sf"},
    {"FADE_OUT_CATEGORY_VOL", "sf"}, {"FADE_IN_CATEGORY_VOL_ALL", "sf"}, {"FADE_OUT_CATEGORY_VOL_ALL", "sf"},
    {"PLAY_FMV", "si"}, {"STOP_FMV", ""},

    // Buttons
    {"IF_BUTTON_RELEASED", "i"}, {"IF_BUTTON_PRESSED", "i"}, {"IF_BUTTON_PRESSED_REPEAT", "i"}, {"IF_BUTTON_HELD", "i"},
    {"START_BUTTON_POLL", "i"}, {"CHECK_BUTTON_POLL", "iii"}, {"TOGGLE_INPUT_ONOFF", "i"}, {"IF_JOYSTICK", ""},
    {"IF_BOP_BTN_RELEASED", "i"}, {"IF_BOP_BUTTON_PRESSED", "i"}, {"IF_BOP_BUTTON_HELD", "i"},
    {"IF_ACTION_BUTTON_PRESSED", "i"}, {"IF_ACTION_BTN_RELEASED", "i"}, {"IF_ACTION_BUTTON_HELD", "i"},
    {"IF_BUTTON_PRESSED_WITHIDX", "ii"}, {"START_BOP_BUTTON_POLL", "i"}, {"CHECK_BOP_BUTTON_POLL", "iii"},
    {"IF_BOP_JOYSTICK", ""},

    // Controllers
    {"PAD_ENABLE_VIBRATIONS", "ii"}, {"PAD_VIBRATE", "iiif"}, {"PAD_STOP_VIBRATION", "i"},
    {"PAD_STOP_ALL_VIBRATIONS", ""}, {"PAD_VIBRATION_ENABLED", "i"}, {"PAD_IS_VIBRATING", "i"},
    {"PAD_ENABLE_DISCONNECT", "i"}, {"PAD_COUNT_ALLOWED", "i"}, {"PAD_ENABLE_POLL_ANALOG", "i"},
    {"PAD_INPUT_ANALOG", "iii"}, {"WII_ENABLE_HOME_MENU", "i"}, {"SET_PC_KEYS", ""}, {"SET_CONTROL_SCHEME", ""},
    {"SAVE_PC_CONTROL_SCHEME", ""},

    // Saving
    {"PS2_INIT", ""}, {"IO_SAVE_CHECKPOINT", ""}, {"IO_SAVE_GAME", ""}, {"IO_LOAD_GAME", ""}, {"IO_SAVE_SETTINGS", "o"},
    {"IO_LOAD_SETTINGS", "oi"}, {"IO_SAVE_BUFFER", ""}, {"IO_LOAD_BUFFER", "i"}, {"BOP_SAVE_BUFFER", "ot"},
    {"IS_CALLBACK_TYPE", "i"},

    // Profiles and scores
    {"LOAD_CONFIGS", ""}, {"SET_PROFILES", "i"}, {"SAVE_GAMER_TAG", "ia"}, {"RESET_GAMEDATA", "o"},
    {"RESET_PROFILE", "oi"}, {"SHOW_INPUT_CHARACTER", ""}, {"INPUT_GAMERTAG", "M"}, {"INPUT_BACKSPACE", ""},
    {"HAS_INPUT_GAMER_TAG", "a"}, {"HAS_DUPLICATE_GAMER_TAG", "a|a"}, {"SAVE_HIGN_SCORE", "aaaaaa"},
    {"IS_HIGNEST_SCORE", "aaaaaa"}, {"LOAD_HIGH_SCORES", "oaa"}, {"LOAD_HIGHEST_SCORES", "o"},
    {"LOAD_HIGHSCORE_TO_OBJECT", "oaas"}, {"ARE_CHEATS_ON", ""},

    // Animation, menus, text and effects
    {"CHANGE_OBJ_ANIM", "osfii|sf"}, {"RANDOM_CHANGE_OBJ_ANIM", "ofiisfioi"}, {"START_CIN_STREAM", "s"},
    {"STOP_CIN_STREAM", ""}, {"TOGGLE_CIN_STREAM", ""}, {"PAUSE_CIN_STREAM", ""}, {"RESUME_CIN_STREAM", ""},
    {"SKIP_CIN", ""}, {"MENU_NEXT", ""}, {"MENU_PREV", ""}, {"LOAD_TXT_BLOCK", "s|s"}, {"UNLOAD_TXT_BLOCK", "s"},
    {"SET_TEXT", "oss"}, {"SIM_PARTICLE_SYSTEM", "of"}, {"CLEAR_ALL_PARTICLES", ""},

    // Damage, actors and pickups
    {"APPLY_DAMAGE", "ii"}, {"SCALE_DAMAGE", "if"}, {"REDUCE_DAMAGE", "ii"}, {"AMPLIFY_DAMAGE", "ii"},
    {"EQUIP_PICKUP", "os"}, {"SPAWN_PICKUP", "ooi|s"}, {"USE_PICKUP", "o"}, {"SET_ACTORSTATE", "oi"},
    {"IS_ACTORSTATE", "oi"},

    // The rhythm games
    {"START_RHYTHMGAME", "os"}, {"START_RTHMGAME_MULTI", "os"}, {"END_RHYTHMGAME", "o"}, {"END_RTHMGAME_MULTI", "o"},
    {"PARAMETRIC_SET_BPM", "f"}, {"PARAMETRIC_SET_TIME", "f"}, {"MINIEVENT_START", "i"}, {"MINIEVENT_COMMAND", "inn"},
};
// clang-format on

template <class Row>
const Row* Find(std::span<const Row> table, std::string_view name)
{
    // Compares just the name member, which both row types have, so one template serves both
    // tables. The whole name has to match, including case: "Emitter" finds id 5 and not Emitter2D,
    // and "mesh" finds nothing. The scan runs from the front and stops at the first match, so a
    // second row of the same name would never be reached.
    const auto row = std::ranges::find(table, name, &Row::name);
    // The end iterator must not be dereferenced, so a miss is turned into null first. Taking the
    // address of the element gives a plain pointer into the table itself, which outlives the span
    // passed in.
    return row != table.end() ? &*row : nullptr;
}

}  // namespace

// The span takes its length from the array, so a new row is counted without any change here.
std::span<const SetType> SetTypes()
{
    return kSetTypes;
}

std::span<const Keyword> Keywords()
{
    return kKeywords;
}

// The row carries the id together with readsBlock, so one lookup answers both. Test for null
// before reading either.
const SetType* FindSetType(std::string_view name)
{
    return Find(SetTypes(), name);
}

// Null means an unknown keyword, which is not the same as one without parameters: KILL_ALL is
// found and has an empty signature. Each call scans the table again, so keep the pointer when
// several checks need the same row.
const Keyword* FindKeyword(std::string_view name)
{
    return Find(Keywords(), name);
}

}  // namespace disc::scene
