#pragma once

class GameObject;
class Text;
class Transform;

// Builds one rope system: the ring of twelve seats with its rotators and money point, and
// the output reel with its roll rotator.
class RopeSystemBuilder
{
public:
    static constexpr int Seats = 12;

    // The labels of the line live on the main canvas; the builder is given them.
    struct Labels
    {
        GameObject* ObjPerSec = nullptr;
        Text* TxtPerSec = nullptr;
        Text* TxtCurrentMoney = nullptr;
    };

    static GameObject& Build(Transform& levelsParent, const char* name, const Labels& labels);
};
