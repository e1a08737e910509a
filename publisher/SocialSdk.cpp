/*
 * Keeps the initialised and activated flags and the hide callback; ActivateApp takes effect only
 * after Init.
 */
#include "publisher/SocialSdk.h"

void SocialSdk::Init(InitCallback onInit, HideCallback onHide)
{
    initialized = true;
    this->onHide = std::move(onHide);
    if (onInit)
        onInit();
}

void SocialSdk::ActivateApp()
{
    activated = initialized;
}

void SocialSdk::ShowInterface(bool covering)
{
    if (onHide)
        onHide(!covering);
}
