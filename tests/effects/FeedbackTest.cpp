/*
 * Runs the feedback components (haptics, sound, timers, scaling, label rotation) frame by frame in
 * a test world and reads back what they did. A test creates objects, adds a component, calls
 * world.Step for a number of frames and then looks at the fake haptics, the audio sources or the
 * transform. A step is a sixtieth of a second, so the frame counts stand for exact times. The
 * settings live in global variables that are refreshed from the preferences, which the fixture
 * does before each test.
 */
#include <memory>

#include <gtest/gtest.h>

#include "economy/GlobalVariables.h"
#include "economy/PrefUtility.h"
#include "effects/HapticUtility.h"
#include "effects/InGameAudioManager.h"
#include "effects/RotationFixer.h"
#include "effects/ScaleUp.h"
#include "effects/ScaleUpDown.h"
#include "effects/TextureUtility.h"
#include "effects/TimerUtility.h"
#include "engine/platform/AudioSource.h"
#include "engine/platform/SilentHaptics.h"
#include "support/TestWorld.h"

using Utility::HapticUtility;
using Utility::PrefUtility;

namespace
{
// The haptics are declared before the world because the world is given their address: they are
// built first and destroyed last. The constructor body runs after both, so the settings are
// refreshed with the world in place.
class FeedbackTest : public ::testing::Test
{
protected:
    FeedbackTest() { GlobalVariables::RefreshSettingsVar(); }

    SilentHaptics haptics;
    TestWorld world{NumberFormat("."), &haptics};
};
} // namespace

TEST_F(FeedbackTest, AHapticSeriesDropsRequestsWhileItRunsUnlessForced)
{
    auto& haptic = world.Create("Haptics").AddComponent<HapticUtility>();
    haptic.Haptic(2, false, false);
    EXPECT_EQ(haptics.PulsesPlayed(), 1) << "the first pulse at once";
    // Three frames are 0.05 s, which falls inside the wait after the first pulse, so the next
    // request meets a running series.
    world.Step(3);
    haptic.Haptic(3, false, false);
    world.Step(6);
    EXPECT_EQ(haptics.PulsesPlayed(), 2) << "a request 0.05 s into a series is dropped";
    EXPECT_FALSE(haptic.IsHapticWorking);

    haptic.Haptic(3, false, false);
    haptic.Haptic(1, true, true);
    world.Step(12);
    // Two pulses from the first series, three from the second and one forced make six; the dropped
    // request adds none.
    EXPECT_EQ(haptics.PulsesPlayed(), 6) << "after the last wait a request plays in full; a forced one alongside";

    haptic.Haptic(0, false, false);
    EXPECT_FALSE(haptic.IsHapticWorking) << "zero pulses clear the flag at once";
}

TEST_F(FeedbackTest, HapticsObeyTheVibrationSetting)
{
    auto& haptic = world.Create("Haptics").AddComponent<HapticUtility>();
    PrefUtility::SetVibrationState(false);
    GlobalVariables::RefreshSettingsVar();
    haptic.Haptic(3, true, false);
    world.Step(20);
    EXPECT_EQ(haptics.PulsesPlayed(), 0);
    EXPECT_FALSE(haptic.IsHapticWorking);
    // Turns the setting back on and refreshes again, so the off state does not stay in the globals
    // after this test.
    PrefUtility::SetVibrationState(true);
    GlobalVariables::RefreshSettingsVar();
}

TEST_F(FeedbackTest, AudioPlaysOnTheFirstFreeSourceAndObeysTheSoundSetting)
{
    GameObject& object = world.Create("Audio");
    auto& audio = object.AddComponent<InGameAudioManager>();
    // The order in this list is the order in which a free source is looked for.
    for (int i = 0; i < 3; ++i)
        audio.source.push_back(&world.Create("Source", &object.GetTransform()).AddComponent<AudioSource>());
    const auto click = std::make_shared<AudioClip>("Click", 0.2f);

    audio.PlayAudio(click);
    audio.PlayAudio(click);
    EXPECT_TRUE(audio.source[1]->IsPlaying());
    EXPECT_FALSE(audio.source[2]->IsPlaying());
    audio.PlayAudio(click);
    EXPECT_TRUE(audio.source[2]->IsPlaying()) << "the third is used while the first two play";
    EXPECT_EQ(audio.source[2]->Volume, 0.5f);
    // Twenty frames are a third of a second, well past the 0.2 s of the clip, so the sources are
    // free again for the checks below.
    world.Step(20);
    EXPECT_FALSE(audio.source[0]->IsPlaying()) << "a clip ends after its length";

    PrefUtility::SetSoundState(false);
    audio.PlayAudio(click);
    EXPECT_FALSE(audio.source[0]->IsPlaying());
    PrefUtility::SetSoundState(true);
    // With sound back on, a search that merely skipped the disabled source would start the second
    // one; the check shows that nothing plays at all.
    audio.source[0]->IsEnabled = false;
    audio.PlayAudio(click);
    EXPECT_FALSE(audio.source[1]->IsPlaying()) << "a disabled first source is the sound switch";
}

TEST_F(FeedbackTest, TimerWaitRunsTheActionAfterItsGameTime)
{
    auto& timer = world.Create("Timer").AddComponent<Utility::TimerUtility>();
    int calls = 0;
    const RoutineHandle handle = timer.TimerWait(0.5f, [&calls] { ++calls; });
    // 29 frames are 0.483 s, just short of the wait; the thirtieth reaches 0.5 s and runs the
    // action once.
    world.Step(29);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(handle.IsRunning());
    world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.IsRunning());
    // A wait without an action must still run out and end by itself.
    const RoutineHandle empty = timer.TimerWait(0.1f, nullptr);
    world.Step(10);
    EXPECT_FALSE(empty.IsRunning());
}

TEST_F(FeedbackTest, ScaleUpPopsInEachTimeItIsShown)
{
    GameObject& object = world.Create("Pop");
    object.AddComponent<ScaleUp>();
    const Transform& transform = object.GetTransform();
    world.Step();
    EXPECT_GT(transform.LocalScale().x, 0.0f);
    EXPECT_LT(transform.LocalScale().x, 1.0f);
    // From zero to one on three axes is a distance of sqrt(3) = 1.732, or 0.173 s at 10 per
    // second: about 10.4 frames, so twelve are enough. The exact comparison needs the movement to
    // stop on the target without passing it.
    world.Step(11);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f)) << "10 per second covers the sqrt(3) in a fifth of a second";
    object.SetActive(false);
    EXPECT_EQ(transform.LocalScale(), glm::vec3(0.0f));
    object.SetActive(true);
    // No frame has run since the object was shown again, so the scale must already start low
    // rather than flash at full size.
    EXPECT_LT(transform.LocalScale().x, 1.0f) << "and again from the start";
}

TEST_F(FeedbackTest, ScaleUpDownBreathesAndAFlatRangeSnapsBackEveryFrame)
{
    GameObject& object = world.Create("Breath");
    object.AddComponent<ScaleUpDown>();
    float highest = 0.0f;
    for (int frame = 0; frame < 240; ++frame)
    {
        world.Step();
        highest = std::max(highest, object.GetTransform().LocalScale().x);
    }
    EXPECT_FLOAT_EQ(highest, 1.15f);
    EXPECT_LT(object.GetTransform().LocalScale().x, 1.15f) << "about 3.5 s a breath: on its way back down by now";

    GameObject& flat = world.Create("Flat");
    // The object is inactive while the component is added, so ScaleTo is set before the component
    // first becomes active.
    flat.SetActive(false);
    auto& pulse = flat.AddComponent<ScaleUpDown>();
    pulse.ScaleTo = 0.5f;
    flat.SetActive(true);
    world.Step(5);
    EXPECT_EQ(flat.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(FeedbackTest, AnUprightLabelKeepsFacingTheSameWayUnderASpinningParent)
{
    GameObject& reel = world.Create("Reel");
    GameObject& label = world.Create("Label", &reel.GetTransform());
    label.AddComponent<RotationFixer>();
    // A turn of 73 degrees gives w = cos(36.5 degrees) = 0.80, which is below the 0.9 checked
    // before drawing.
    reel.GetTransform().SetLocalEulerAngles({0.0f, 73.0f, 0.0f});
    world.Step();
    EXPECT_LT(std::abs(label.GetTransform().Rotation().w), 0.9f) << "a frame nobody draws leaves it as it is";
    world.GetScene().RunWillRender();
    const glm::quat rotation = label.GetTransform().Rotation();
    // The absolute value is taken because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-5f) << "upright when drawn";
}

TEST_F(FeedbackTest, TheTwoColourTextureHasItsRowsAndPointFiltering)
{
    const auto texture = TextureUtility::GenarateTexture(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Filter, Texture::eFilter::POINT);
    // The first colour fills row 0 and the second row 1; exact equality holds because no pixel
    // blends the two.
    EXPECT_EQ(texture->GetPixel(1, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(texture->GetPixel(0, 1), Color(0, 0, 1, 1));
}
