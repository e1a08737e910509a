#pragma once

class GameObject;
class KnittingSystem;
class Scene;

// Builds the knitting mode's world, well to the side of the production line (out of the main
// camera's sight): a scarf of Columns x Rows stitches knitted row by row over its backing
// card, each stitch a two-strand rope segment bent into a V, the needle with its knitting
// motion, and the knitting camera looking at it.
class KnittingBuilder
{
public:
    static constexpr int Columns = 8;
    static constexpr int Rows = 12;

    struct Built
    {
        // On an inactive object: the level manager shows it with the knitting view.
        KnittingSystem* System = nullptr;
        // Inactive until the knitting view is chosen.
        GameObject* Camera = nullptr;
    };

    static Built Build(Scene& scene);
};
