/*
 * Checks that CameraManager keeps one of its two camera objects active, starting with the main
 * one, through repeated, unknown and changed views.
 */
#include <gtest/gtest.h>

#include "flow/CameraManager.h"
#include "support/TestWorld.h"

using CameraSystem::CameraManager;
using eCameraView = CameraManager::eCameraView;

TEST(CameraManagerTest, ExactlyOneCameraIsOnAndOtherValuesChangeNothing)
{
    TestWorld world;
    auto& cameras = world.Create("CameraManager").AddComponent<CameraManager>();
    cameras.MainCamera = &world.Create("MainCamera");
    cameras.KnittingCamera = &world.Create("KnittingCamera");
    // Both cameras are assigned before this call, which turns the main one on and the knitting one
    // off.
    cameras.Initialize();
    EXPECT_TRUE(cameras.MainCamera->ActiveSelf());
    EXPECT_FALSE(cameras.KnittingCamera->ActiveSelf());

    cameras.SetCameraView(eCameraView::KNITTING);
    cameras.SetCameraView(eCameraView::KNITTING);
    EXPECT_FALSE(cameras.MainCamera->ActiveSelf()) << "the same view again changes nothing";
    EXPECT_TRUE(cameras.KnittingCamera->ActiveSelf());
    EXPECT_EQ(cameras.CurrentView(), eCameraView::KNITTING);

    // Tried while the knitting camera is on, so that falling back to the main view would show up
    // as a change.
    cameras.SetCameraView(static_cast<eCameraView>(7));
    EXPECT_FALSE(cameras.MainCamera->ActiveSelf()) << "an unknown view changes nothing";
    EXPECT_TRUE(cameras.KnittingCamera->ActiveSelf());

    cameras.SetCameraView(eCameraView::MAIN);
    EXPECT_TRUE(cameras.MainCamera->ActiveSelf());
    EXPECT_FALSE(cameras.KnittingCamera->ActiveSelf());
    EXPECT_EQ(cameras.CurrentView(), eCameraView::MAIN);
}
