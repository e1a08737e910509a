/*
 * Checks the sampling of curves and gradients at, between and outside their keys, and the
 * projection of world points to the screen. Curves and gradients are plain values evaluated at a
 * time, while the camera needs an object in a scene, since it projects from that object's
 * transform.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Camera.h"
#include "engine/core/Gradient.h"
#include "support/TestWorld.h"

TEST(AnimationCurveTest, KeysAreMetExactlyAndTangentsShapeTheWayBetween)
{
    const AnimationCurve linear = AnimationCurve::Linear();
    const AnimationCurve ease = AnimationCurve::EaseInOut();
    for (const float t : {0.0f, 0.25f, 0.5f, 1.0f})
        EXPECT_NEAR(linear.Evaluate(t), t, 1e-6f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "flat at the start";
    EXPECT_EQ(ease.Evaluate(-1.0f), 0.0f) << "held outside the keys";
    EXPECT_EQ(ease.Evaluate(2.0f), 1.0f);
    // The keys are given in reverse order. Flat tangents at both ends make the middle the mean of
    // the values, (2 + 4) / 2 = 3.
    const AnimationCurve custom({{1.0f, 4.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f, 0.0f}});
    EXPECT_EQ(custom.Evaluate(0.0f), 2.0f) << "keys are sorted by time";
    EXPECT_FLOAT_EQ(custom.Evaluate(0.5f), 3.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    // Every ordered comparison with NaN is false, so a search for the surrounding keys cannot be
    // left to find a place for it.
    EXPECT_EQ(custom.Evaluate(std::nanf("")), 2.0f) << "a time that is no number reads as the first key";
}

TEST(GradientTest, BlendsBetweenItsKeys)
{
    const Gradient gradient({{1.0f, Color(0, 0, 1, 1)}, {0.0f, Color(1, 0, 0, 1)}});
    EXPECT_EQ(gradient.Evaluate(0.5f), Color(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(gradient.Evaluate(-1.0f), Color(1, 0, 0, 1));
    // Without keys a gradient gives full channels, where an empty curve gives 0.
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color(1.0f));
    EXPECT_EQ(gradient.Evaluate(std::nanf("")), Color(1, 0, 0, 1)) << "a time that is no number reads as the first key";
}

TEST(CameraTest, ProjectsWhatItLooksAtToTheScreenCentreWithYDown)
{
    TestWorld world;
    GameObject& object = world.Create("Camera");
    object.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    auto& camera = object.AddComponent<Camera>();
    camera.IsMain = true;
    const glm::vec2 screen(540.0f, 960.0f);
    // The camera stands at z = 10 and looks down the negative z axis, so the origin falls on half
    // of 540 by 960, and z returns the distance of 10.
    const glm::vec3 centre = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}, screen);
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_LT(camera.WorldToScreenPoint({0.0f, 1.0f, 0.0f}, screen).y, 480.0f) << "up in the world is up on the screen";
    EXPECT_GT(camera.WorldToScreenPoint({1.0f, 0.0f, 0.0f}, screen).x, 270.0f);
    EXPECT_EQ(Camera::FindMain(world.GetScene()), &camera);
}
