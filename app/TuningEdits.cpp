/*
 * Lays a designer's edits over a copy of the active remote values whenever a merge is asked for.
 * Apply starts the configuration from that merge and then drops the edits; Save writes the same
 * merge and keeps them.
 */
#include "app/TuningEdits.h"

#include "engine/platform/IDataFiles.h"

// Returns a reference into the map or to `valueNow` itself, so `valueNow` must outlive the
// result's use.
const std::string& TuningEdits::TextOf(const std::string& key, const std::string& valueNow) const
{
    const auto edited = edits.find(key);
    return edited != edits.end() ? edited->second : valueNow;
}

RemoteConfig::Values TuningEdits::Values() const
{
    RemoteConfig::Values values = RemoteConfig::GetInstance().ActiveValues();
    for (const auto& [key, text] : edits)
        values[key] = text;
    return values;
}

void TuningEdits::Apply(IDataFiles& files)
{
    RemoteConfig::GetInstance().Start(files, Values());
    edits.clear();
}

bool TuningEdits::Save(IDataFiles& files, std::string_view fileName) const
{
    return files.Write(fileName, RemoteConfig::ToJson(Values()));
}
