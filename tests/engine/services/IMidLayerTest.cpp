/*
 * Checks the services that the engine reaches through `IMidLayer`: textures, input and the design
 * layer. Each test starts an engine of its own, asks for a service and looks at what it returns or
 * prints. The texture tests use files written for them and count the lines on the error stream.
 */
#include "engine/services/IMidLayer.h"

#include "disc/formats/picture/TargaWriter.h"
#include "engine/services/IDesignLayer.h"
#include "engine/services/ITextureMan.h"
#include "engine/services/input/IInputMan.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/Device.h"
#include "platform/util/Report.h"
#include "tests/support/engine/TestEngine.h"

#include <algorithm>
#include <filesystem>

namespace {

TEST(SingleTextures, AreReadOnceAndAMissingOneEmptiesTheHandle)
{
    TestEngine engine;
    engine.data.Write("textures/badge.tga", disc::WriteTarga({16, 8, Color::Red}));
    const ITextureMan& textures = IMidLayer::connectToTextureMan();

    ITexture first;
    ASSERT_TRUE(textures.getTexture("badge", first));
    EXPECT_EQ(first.GetWidth(), 16);
    EXPECT_EQ(first.GetHeight(), 8);

    // With the file gone, the second request can succeed only from what the first one loaded.
    std::filesystem::remove(engine.data.PathOf("textures/badge.tga"));
    ITexture second;
    ASSERT_TRUE(textures.getTexture("badge", second));
    EXPECT_EQ(second.Get(), first.Get());

    // `second` still holds the badge here, so this shows that a failed request clears the handle
    // and does not leave the old texture in it.
    EXPECT_FALSE(textures.getTexture("nothing", second));
    EXPECT_EQ(second.Get(), nullptr);
}

TEST(SingleTextures, AMissingOneIsNamedUnlessALostTextureSetExplainsIt)
{
    TestEngine engine;
    const ITextureMan& textures = IMidLayer::connectToTextureMan();
    ITexture texture;
    // Counts line ends, one for each message. Every call below uses a new name, so a name that was
    // reported before cannot keep a later one quiet.
    const auto linesSaidWhileLookingFor = [&](const char* name) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(textures.getTexture(name, texture));
        return std::ranges::count(testing::internal::GetCapturedStderr(), '\n');
    };

    // A sound names no texture: a texture missing after it is a fault of its own.
    testing::internal::CaptureStderr();
    ReportBadFile("AUDIO/SFX/SOUNDS.SBK", "is cut short");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesSaidWhileLookingFor("first"), 1);

    // A set that is lost would have held textures that are then looked for in files of their own.
    testing::internal::CaptureStderr();
    g_App->textureMgr->LoadTextureSet(kDiscDevice, "lost", "lost");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesSaidWhileLookingFor("second"), 0);

    // Forgets the lost set too, so the next missing texture is reported again.
    ForgetReportedFiles();
    EXPECT_EQ(linesSaidWhileLookingFor("third"), 1);
}

TEST(EngineInput, HoldsTheControllersUntilTheEngineStops)
{
    TestEngine engine;
    const ZRInputManager& input = *g_App->inputManager;
    EXPECT_STREQ(input.GetFocus(), "Midlayer");
    EXPECT_EQ(input.GetDefaultInput(), &IMidLayer::connectToInputMan().GetInput());

    // Stopping has to hand the focus and the default input back to "Main". Otherwise the manager
    // would keep pointing at the input of an engine that has stopped.
    engine.Stop();
    EXPECT_STREQ(input.GetFocus(), "Main");
    ASSERT_NE(input.GetDefaultInput(), nullptr);
    EXPECT_STREQ(input.GetDefaultInput()->GetName(), "Main");
}

TEST(DesignLayer, TakesEveryMessageAndShowsNone)
{
    IDesignLayer& design = IMidLayer::connectToDesignLayer();
    // Each call gives the same object.
    EXPECT_EQ(&design, &IMidLayer::connectToDesignLayer());

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    design.PrintToErrorLog("No room for a timeline of blink on lamp\n");
    design.DebugMsgf("WARN: %s.%s = %s:%s. Couldn't find root %s!\n", "lamp", "target", "Elsewhere", "sun",
                     "Elsewhere");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
