#pragma once

#include "engine/platform/UrlOpener.h"

// Opens links through SDL (the system's handler, no shell involved).
class SdlUrlOpener : public UrlOpener
{
protected:
    void Launch(const std::string& url) override;
};
