#pragma once

#include "engine/platform/UrlOpener.h"

// Tests and headless runs: links are only remembered.
class RecorderUrlOpener : public UrlOpener
{
protected:
    void Launch(const std::string&) override {}
};
