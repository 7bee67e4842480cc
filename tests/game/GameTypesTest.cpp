
/*
 * Compares what the game registers with what scenes rely on: type ids and names, keywords,
 * callbacks, and the attributes each type brings. A TestGame comes first in each test, as the
 * registries, scope roots and note pools are read through globals. The last test follows one
 * scope's note pool as it grows.
 */
#include "disc/formats/scene/Vocabulary.h"
#include "engine/core/GDataSetPool.h"
#include "engine/script/GTweakVSL.h"
#include "game/rhythm/GNote_BOP.h"
#include "tests/support/engine/TestGame.h"

#include <gtest/gtest.h>

namespace {

TEST(GameTypes, EveryTypeAndKeywordThatScenesMayUseIsRegistered)
{
    const TestGame game;
    for (const disc::scene::SetType& type : disc::scene::SetTypes()) {
        // Types are registered with each scope's root separately, so one could be missing from a
        // single scope.
        for (GSceneRoot* root : g_scopes) {
            const SRegistered_Set* registered = root->GetRegisteredSet(GSetType{type.id});
            // A missing type compares as an empty name, so the test reports it and goes on instead
            // of dereferencing null.
            EXPECT_EQ(registered ? registered->setName : "", type.name);
        }
    }
    // Keywords have one registry for all scopes, so a single lookup each is enough.
    for (const disc::scene::Keyword& keyword : disc::scene::Keywords())
        EXPECT_NE(g_actionRegistry.GetCommand(keyword.name), nullptr) << keyword.name;
}

TEST(GameTypes, OnlyTheProjectileTheParametricAnimatorAndTheBuildInformationHaveARender)
{
    const TestGame game;
    // Both outcomes are listed, so a Render callback that is added by mistake fails as well as one
    // that is lost.
    const struct {
        GSetType type;
        bool renders;
    } cases[] = {{GSetType::RhythmGame_BOP, false}, {GSetType::Actor_BOP, false},     {GSetType::KeyConfig_BOP, false},
                 {GSetType::Projectile_BOP, true},  {GSetType::Parametric_BOP, true}, {GSetType::BuildInfo_BOP, true}};
    for (const auto& c : cases) {
        const GDataSetCallbacks& callbacks = *g_pWorldRoot->GetRegisteredSet(c.type)->callbacks;
        EXPECT_EQ(callbacks.Render != nullptr, c.renders) << static_cast<int>(c.type);
        // Expected of all six types, whether or not they render.
        EXPECT_NE(callbacks.GetPriority, nullptr);
    }
}

// Scenes know the attributes by these names, many of which the types put together from parts.
TEST(GameTypes, BringTheirAttributesToObjectsOfEveryScope)
{
    // The names are in the order in which the type adds them, each followed by a space, the last
    // one too. Reordering attributes therefore fails the test just as renaming one does.
    const std::pair<GSetType, const char*> types[] = {
        {GSetType::RhythmGame_BOP,
         "pActive pNotes numTrks nt1Tplt nt2Tplt nt3Tplt nt4Tplt hz1Tplt hz2Tplt hz3Tplt hz4Tplt pPfRgMn pGtRgMn "
         "pGdRgMn pMsRgMn pPfRgMx pGtRgMx pGdRgMx pMsRgMx score pvalPf pvalGt pvalGd pvalMs health hlthMax hlthAdd "
         "hlthSub dirName sngName difName note1x note1y note2x note2y note3x note3y note4x note4y offset1 offset2 "
         "offset3 offset4 pthlnth strtscl alphln zncolor htCmbo htCbSt htCbLm htCbMp dInput eAutoP dSpawn "},
        {GSetType::RhythmGameMulti_BOP,
         "pActive pNotes numTrks nt01Tpt nt02Tpt nt03Tpt nt04Tpt nt11Tpt nt12Tpt nt13Tpt nt14Tpt hz01Tpt hz02Tpt "
         "hz03Tpt hz04Tpt hz11Tpt hz12Tpt hz13Tpt hz14Tpt pPfRgMn pGtRgMn pGdRgMn pMsRgMn pPfRgMx pGtRgMx pGdRgMx "
         "pMsRgMx scoreP1 scoreP2 pvalPf pvalGt pvalGd pvalMs health0 hlthMx0 hlthAd0 hlthSb0 health1 hlthMx1 hlthAd1 "
         "hlthSb1 dirNam sngNam diffP0 diffP1 note01x note01y note02x note02y note03x note03y note04x note04y note11x "
         "note11y note12x note12y note13x note13y note14x note14y offst01 offst02 offst03 offst04 offst11 offst12 "
         "offst13 offst14 pthlth0 srtscl0 alphln0 pthlth1 srtscl1 alphln1 zncolor htCmbo0 htCbSt0 htCbLm0 htCbMp0 "
         "htCmbo1 htCbSt1 htCbLm1 htCbMp1 "},
        {GSetType::NoteMulti_BOP, "pDrop pctDn isCmbo pType hitBtn "},
        {GSetType::Rhythmstat_BOP,
         "HitPer PPer GrPer GoPer MPer PHit GrHit GoHit MHit CHea CScore TLevel TChange Prof ConSch prof1P prof2P "
         "prof3P Rate GamerT GamerT1 GamerT2 GamerT3 MusicV SFXVol miEvent TvScr CutSce hKey1 hKey2 hKey3 hKey4 "},
        {GSetType::RhythmstatMulti_BOP,
         "HitPer0 PPer0 GrPer0 GoPer0 MPer0 PHit0 GrHit0 GoHit0 MHit0 CHea0 CScore0 Rate0 HitPer1 PPer1 GrPer1 GoPer1 "
         "MPer1 PHit1 GrHit1 GoHit1 MHit1 CHea1 CScore1 Rate1 TLevel TChange "},
    };

    TestGame game;
    for (GSceneRoot* root : g_scopes) {
        for (const auto& [type, expected] : types) {
            GObject& object = game.Add("object", {type}, root->GetRootObject());
            std::string names;
            for (const GAttribute& attribute : object.GetAttribList()) {
                // Leaves out the attributes of the set that belongs to objects in general, so that
                // only those of the type under test remain.
                if (std::string_view(attribute.setName) != GObject::m_cGlobalObj_SetName)
                    names.append(attribute.name).append(" ");
            }
            // One string for the whole list also catches an attribute too many, which looking up
            // single names would miss.
            EXPECT_EQ(names, expected);
        }
    }
}

TEST(GameTypes, AScopesNotesStartWithRoomForSixtyFourAndDouble)
{
    TestGame game;
    const auto& notes = g_notes[GScope::World];
    std::vector<GObject*> objects;
    for (int count = 0; count < 65; ++count) {
        objects.push_back(&game.Add("note", {GSetType::Note_BOP}));
        // At count 63 the 64th note has just been added and still fits. The 65th then doubles the
        // room to 128.
        if (count == 63) {
            EXPECT_EQ(notes.GetMaxCount(), 64);
        }
    }
    EXPECT_EQ(notes.GetMaxCount(), 128);
    // The pools grow separately: the notes added to the world leave the other scope's pool at 64.
    EXPECT_EQ(g_notes[GScope::Spawnable].GetMaxCount(), 64);

    // The first note was made before the pool grew. Writing through its attribute and reading
    // through the pool shows that the two still belong together afterwards, and that the entry
    // still names its owner.
    objects.front()->SetAttrib("pctDn", 0.5f);
    EXPECT_EQ(GFn_Note_BOP(objects.front()).Data().progress, 0.5f);
    EXPECT_EQ(GFn_Note_BOP(objects.front()).Data().owner, objects.front());
}

}  // namespace
