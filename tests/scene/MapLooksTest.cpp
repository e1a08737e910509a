/*
 * Builds the looks of three maps, each under a system object of its own, and follows what the one
 * shared camera shows as its place. Map 0 must add nothing, while the later maps must each add an
 * environment and a backdrop. The environments are collected along the way so that their skies can
 * be compared at the end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Environment.h"
#include "engine/core/MeshRenderer.h"
#include "scene/MapLooks.h"
#include "support/TestWorld.h"

TEST(MapLooksTest, MapsOneAndTwoBringASkyAndABackdropOfTheirOwnShownThroughTheCameraWhileTheirSystemIsActive)
{
    TestWorld world;
    Camera& camera = world.Create("MainCamera").AddComponent<Camera>();
    std::vector<const Environment*> places;
    for (const int map : {0, 1, 2})
    {
        GameObject& system = world.Create("RopeSystem" + std::to_string(map));
        MapLooks::Build(system.GetTransform(), map, camera);
        const auto environments = system.GetComponentsInChildren<Environment>();
        const auto backdrop = system.GetComponentsInChildren<MeshRenderer>();
        if (map == 0)
        {
            EXPECT_TRUE(environments.empty() && backdrop.empty()) << "map 0 is drawn as a camera with no place";
            EXPECT_FALSE(camera.Place);
            continue;
        }
        ASSERT_EQ(environments.size(), 1u) << "map " << map;
        EXPECT_GE(backdrop.size(), 3u) << "map " << map;
        EXPECT_EQ(camera.Place.Get(), environments.front()) << "map " << map << "'s place, while its system is active";
        // Switching the system off also leaves the camera without a place before the next map is
        // built.
        system.SetActive(false);
        EXPECT_FALSE(camera.Place) << "and none once it is not";
        places.push_back(environments.front());
    }
    ASSERT_EQ(places.size(), 2u);
    // A default-constructed look is the yardstick for a sky that was never set.
    const Environment::Look plain;
    for (const Environment* place : places)
        EXPECT_NE(place->Settings.Sky, plain.Sky);
    EXPECT_NE(places[0]->Settings.Sky, places[1]->Settings.Sky) << "each later map a sky of its own";
}
