#include "publisher/SocialSdk.h"

namespace
{
struct State
{
    bool initialized = false;
    bool activated = false;
    SocialSdk::HideCallback onHide;
};

State& Current()
{
    static State state;
    return state;
}
} // namespace

bool SocialSdk::IsInitialized()
{
    return Current().initialized;
}

void SocialSdk::Init(InitCallback onInit, HideCallback onHide)
{
    Current().initialized = true;
    Current().onHide = std::move(onHide);
    if (onInit)
        onInit();
}

void SocialSdk::ActivateApp()
{
    Current().activated = Current().initialized;
}

void SocialSdk::ShowInterface(bool covering)
{
    if (Current().onHide)
        Current().onHide(!covering);
}
