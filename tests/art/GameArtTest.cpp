/*
 * Keeps the registered art and the names the game draws by equal in both directions. The test
 * builds the line's scene, adds a copy of each template its factories and flows hold, and then
 * walks the whole scene to collect mesh and sprite names. Icons that no object shows yet are added
 * by hand from the configuration. The collected names are compared with those of the mesh library
 * and the sprite art, so a new template or a new icon source has to be added here as well.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "art/GameMeshes.h"
#include "art/GameSprites.h"
#include "economy/GameConfigManager.h"
#include "effects/FactoryEffect.h"
#include "engine/core/LineRenderer.h"
#include "engine/core/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "objectflow/ObjectFlow.h"
#include "production/FactoryRope.h"
#include "support/LineWorld.h"
#include "ui/FactoryPopup.h"

namespace
{
// The names the scene's renderers and images draw by, with the objects that name them.
struct NamesUsed
{
    // Maps a name to the first object found using it, since try_emplace keeps the earlier entry.
    // The object's name serves only the failure message.
    std::map<std::string, std::string> Meshes;
    std::map<std::string, std::string> Sprites;

    void Collect(const Scene& scene)
    {
        for (GameObject* root : scene.RootObjects())
        {
            for (const MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true))
            {
                // A line is drawn between its ends, by no name.
                if (dynamic_cast<const LineRenderer*>(renderer) == nullptr && !renderer->MeshName.empty())
                    Meshes.try_emplace(renderer->MeshName, renderer->GetGameObject().GetName());
            }
            for (const Image* image : root->GetComponentsInChildren<Image>(true))
            {
                // An image without a sprite names nothing and is passed over, as is a mesh
                // renderer with an empty name.
                if (image->SourceSprite != nullptr)
                    Sprites.try_emplace(image->SourceSprite->Name, image->GetGameObject().GetName());
            }
        }
    }
};

// Drops the users, so that the names alone can be compared with the registered ones.
std::set<std::string> Keys(const std::map<std::string, std::string>& names)
{
    std::set<std::string> keys;
    for (const auto& [name, user] : names)
        keys.insert(name);
    return keys;
}

// Makes the comparison independent of the order in which a library lists its names; a name listed
// twice counts once.
std::set<std::string> Set(const std::vector<std::string>& names)
{
    return {names.begin(), names.end()};
}
} // namespace

TEST(GameArtTest, EveryMeshAndSpriteTheSceneNamesIsRegisteredAndTheArtHoldsNoOtherName)
{
    LineWorld line;
    Scene& scene = line.world.GetScene();
    // The scene as built, and one of everything its factories and flows make later: the
    // reels, ropes and rolls of every rope type, the effects, the popups, the flying coins.
    std::vector<const Template*> templates;
    // The list holds addresses inside the factories and flows, not copies, so the world must live
    // until the last template is instantiated.
    const FactoryRope& ropes = *FactoryRope::Instance;
    templates.insert(templates.end(), {&ropes.PrfInputReelController, &ropes.PrfCustomRoll, &ropes.PrfCustomRope});
    for (const PrefabRope& type : ropes.RopePrefabs)
        templates.insert(templates.end(), {&type.PrfRopePart, &type.PrfRollPart});
    const FactoryEffect& effects = *FactoryEffect::Instance;
    templates.insert(templates.end(), {&effects.prfText, &effects.PrfMerge, &effects.PrfUIText, &effects.PrfKnitting,
                                       &effects.PrfUpgrade});
    const FactoryPopup* popups = nullptr;
    for (GameObject* root : scene.RootObjects())
    {
        // The first FactoryPopup found on a root object is kept, but the loop goes on, because
        // projectiles are gathered from the flows under all the roots.
        popups = popups != nullptr ? popups : root->GetComponent<FactoryPopup>();
        for (const ObjectFlow* flow : root->GetComponentsInChildren<ObjectFlow>(true))
            templates.push_back(&flow->Projectile);
    }
    ASSERT_NE(popups, nullptr);
    templates.insert(templates.end(), {&popups->PrfExtraRopeAfterMergePopup, &popups->Prf2xMoneyFirstOfferPopup,
                                       &popups->PrfAutoClickFirstOfferPopup, &popups->Prf2xSpeedFirstOfferPopup,
                                       &popups->PrfSpecialRopeAddFirstOfferPopup, &popups->PrfRateUs,
                                       &popups->PrfOfflineEarnings, &popups->PrfPrestige});
    // The copies hang under one object of the scene, where the walk from the roots finds them.
    Transform& made = scene.CreateGameObject("Made").GetTransform();
    for (const Template* each : templates)
    {
        ASSERT_TRUE(each->IsSet()) << each->Name();
        scene.Instantiate(*each, {0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0), &made);
    }

    // Collecting must wait until the copies are made, or names used only by templates would look
    // like art that nothing draws.
    NamesUsed used;
    used.Collect(scene);
    // The rope levels' icons, which the panels and offers show once they open.
    for (const RopeReelMaterial& material : GameConfigManager::Instance->RopeReelMaterials)
        used.Sprites.try_emplace(material.MaterialSprite->Name, "RopeReelMaterials");
    used.Sprites.try_emplace(GameConfigManager::Instance->SpecialRopeReelMaterial.MaterialSprite->Name,
                             "SpecialRopeReelMaterial");

    MeshLibrary meshes = GameMeshes::Library();
    const SpriteArt sprites = GameSprites::Art();
    // These loops come before the set comparisons because they can say which object uses a missing
    // name; the sets add the other direction, a registered name without a user.
    for (const auto& [name, user] : used.Meshes)
        EXPECT_TRUE(meshes.IsRegistered(name)) << "the mesh '" << name << "' of " << user;
    for (const auto& [name, user] : used.Sprites)
        EXPECT_TRUE(sprites.IsRegistered(name)) << "the sprite '" << name << "' of " << user;
    EXPECT_EQ(Set(meshes.Names()), Keys(used.Meshes)) << "no mesh is registered that nothing draws";
    EXPECT_EQ(Set(sprites.Names()), Keys(used.Sprites)) << "no sprite is registered that nothing shows";
    for (const std::string& name : meshes.Names())
    {
        // A registered name is not enough: the mesh must have triangles with a single strand as
        // well as with twelve.
        for (const int strands : {1, 12})
            EXPECT_FALSE(meshes.Get(name, strands).Indices.empty()) << name << " of " << strands << " strands";
    }
}
