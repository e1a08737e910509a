/*
 * Loads or creates the installation's identifier in Awake, then flushes the shared analytics log
 * periodically from Update and once more in OnDestroy. Records queued since the last periodic
 * flush depend on that final one.
 */
#include "publisher/TavrinCore.h"

#include <random>

#include "engine/core/Clock.h"
#include "engine/platform/IDataFiles.h"
#include "engine/platform/Services.h"
#include "publisher/AnalyticsLog.h"

namespace
{
// A random identifier in the usual 8-4-4-4-12 hex form.
std::string NewIdentifier()
{
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (const int group : {8, 4, 4, 4, 12})
    {
        if (!id.empty())
            id += '-';
        for (int i = 0; i < group; ++i)
            id += "0123456789ABCDEF"[digit(source)];
    }
    return id;
}

bool IsIdentifier(const std::string& text)
{
    // Checks length and characters but not where the dashes stand. A trailing line break makes 37
    // characters, so such a file is replaced by a new identifier.
    return text.size() == 36 && text.find_first_not_of("0123456789ABCDEF-") == std::string::npos;
}
} // namespace

void TavrinCore::Awake()
{
    Instance = this;
    IDataFiles& files = Services::Files();
    const auto stored = files.Read(IdFileName, 64);
    if (stored && IsIdentifier(*stored))
    {
        idfa = *stored;
        return;
    }
    idfa = NewIdentifier();
    files.Write(IdFileName, idfa);
}

void TavrinCore::Update()
{
    const float now = Time().RealtimeSinceStartup();
    if (now - lastUpload < UploadPeriod)
        return;
    lastUpload = now;
    AnalyticsLog::GetInstance().Flush();
}

void TavrinCore::OnDestroy()
{
    // Flushed before the base class does its own teardown.
    AnalyticsLog::GetInstance().Flush();
    SceneSingleton::OnDestroy();
}
