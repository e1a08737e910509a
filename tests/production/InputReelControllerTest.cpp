#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "effects/RotationFixer.h"
#include "production/InputReelController.h"
#include "support/LineWorld.h"

TEST(InputReelControllerTest, ThePriceLabelsOfEveryRingStandAPlateApartHoweverTheRingTurns)
{
    // A plate apart: a rise higher or lower, or a track's width to the side.
    constexpr float Rise = InputReelController::LabelTrackRise * 0.999f;
    constexpr float Across = InputReelController::LabelTrackWidth * 0.999f;
    for (int reels = 1; reels <= 12; ++reels)
    {
        LineWorld line;
        line.AddReels(std::vector<int>(static_cast<std::size_t>(reels), 0));
        line.Step(2);
        const InputReelGroup& ring = line.Ring();
        float lowest = 1e9f;
        float highest = -1e9f;
        for (int degrees = 0; degrees < 360; degrees += 2)
        {
            ring.BottomRotatorParent->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), 2.0f);
            line.world.GetScene().RunWillRender();
            std::vector<glm::vec3> labels;
            for (const InputReelController* reel : ring.Ropes)
            {
                ASSERT_TRUE(reel->MRotationFixer->GetGameObject().ActiveSelf()) << "labels show at idle";
                labels.push_back(reel->MRotationFixer->GetTransform().Position());
                lowest = std::min(lowest, labels.back().y);
                highest = std::max(highest, labels.back().y);
            }
            for (std::size_t a = 0; a < labels.size(); ++a)
            {
                for (std::size_t b = a + 1; b < labels.size(); ++b)
                {
                    const glm::vec3 apart = glm::abs(labels[a] - labels[b]);
                    EXPECT_TRUE(apart.y >= Rise || apart.x >= Across)
                        << reels << " reels turned " << degrees << " degrees: labels " << a << " and " << b
                        << " are " << apart.x << " across and " << apart.y << " up";
                }
            }
        }
        EXPECT_NEAR(lowest, InputReelController::LabelTrackLowest, 0.01f) << reels << ": the front label is lowest";
        // Six rises from the front to the back when reels sit on neighbouring seats, else
        // three; a single reel's label has nothing to keep clear of and rises as three's do.
        const float rises = reels > 6 ? 6.0f : 3.0f;
        EXPECT_NEAR(highest - lowest, rises * InputReelController::LabelTrackRise, 0.02f) << reels;
    }
}
