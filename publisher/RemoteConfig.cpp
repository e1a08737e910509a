/*
 * Fills one active map of key to text in Start, from the fetched values or else from the cache
 * file, and answers typed lookups out of it. Each getter goes through Parsed, which finds the
 * text, converts it with the parser it is handed and records the outcome in lookups. ReportUnread
 * compares the active keys with those records. Text is parsed again on every call, so values given
 * to Activate show at the next read.
 */
#include "publisher/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"
#include "engine/platform/IDataFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "publisher/RemoteValueParser.h"

RemoteConfig& RemoteConfig::GetInstance()
{
    static RemoteConfig instance;
    return instance;
}

// The view points into the string held by the active map, so it is good only until Activate
// replaces that map.
std::optional<std::string_view> RemoteConfig::Find(std::string_view key) const
{
    const auto found = active.find(key);
    if (found == active.end())
        return std::nullopt;
    return std::string_view(found->second);
}

namespace
{
const char* SourceName(RemoteConfig::eOrigin origin)
{
    return origin == RemoteConfig::eOrigin::CACHE ? "cache" : "remote fetch";
}

// `value`, or nothing when it is negative. Two overloads, not a template: emscripten's
// compiler turned the template's calls of the parsers into calls through a mismatched
// signature, which the browser build would trap on.
std::optional<int> NonNegative(std::optional<int> value)
{
    // An empty optional passes through unchanged, so a text that did not parse and a negative
    // number reach Parsed as the same failure.
    return value && *value < 0 ? std::nullopt : value;
}

std::optional<float> NonNegative(std::optional<float> value)
{
    // Minus zero is not below zero, so "-0" is accepted here.
    return value && *value < 0.0f ? std::nullopt : value;
}

std::optional<double> NonNegative(std::optional<double> value)
{
    return value && *value < 0.0 ? std::nullopt : value;
}
} // namespace

// The text under a key as `parse` reads it. A text that does not parse is a fault of the
// configuration, not of the player: one error line, and the game plays on the default.
template <class Value, class Parse>
Value RemoteConfig::Parsed(std::string_view key, Value defaultValue, Parse parse, std::string_view failure,
                           std::string_view kindName) const
{
    // The entry is made or overwritten on each lookup, so it describes the latest one. The map is
    // mutable because the getters are const.
    Lookup& lookup = lookups[std::string(key)];
    // The default is recorded first as the outcome, so the early return for an absent key and the
    // failure path below both leave a correct record. Only a successful parse overwrites Value and
    // Source.
    lookup = {std::string(kindName), RemoteValueParser::Format(defaultValue), RemoteValueParser::Format(defaultValue), "default"};
    const std::optional<std::string_view> text = Find(key);
    if (!text)
        return defaultValue;
    if (const std::optional<Value> value = parse(*text))
    {
        lookup.Value = RemoteValueParser::Format(*value);
        lookup.Source = SourceName(origin);
        return *value;
    }
    Log::Error(std::string("Remote value ")
                   .append(key)
                   .append(" = ")
                   .append(Log::Quoted(*text))
                   .append(" is not ")
                   .append(failure)
                   .append("; the default is used"));
    return defaultValue;
}

int RemoteConfig::GetInt(std::string_view key, int defaultValue) const
{
    return Parsed(key, defaultValue, RemoteValueParser::ParseInt, "a whole number", "integer");
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const
{
    return Parsed(key, defaultValue, RemoteValueParser::ParseFloat, "a number", "real");
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) const
{
    return Parsed(key, defaultValue, RemoteValueParser::ParseBool, "true or false", "boolean");
}

int RemoteConfig::GetNonNegativeInt(std::string_view key, int defaultValue) const
{
    // The sign check sits inside the parser that is passed in, so "-3" takes the same path as
    // "abc": one error line, then the default. The default itself is not checked.
    return Parsed(
        key, defaultValue, [](std::string_view text) { return NonNegative(RemoteValueParser::ParseInt(text)); },
        "a whole number of 0 or more", "integer of 0 or more");
}

float RemoteConfig::GetNonNegativeFloat(std::string_view key, float defaultValue) const
{
    return Parsed(
        key, defaultValue, [](std::string_view text) { return NonNegative(RemoteValueParser::ParseFloat(text)); },
        "a number of 0 or more", "real of 0 or more");
}

double RemoteConfig::GetNonNegativeDouble(std::string_view key, double defaultValue) const
{
    return Parsed(
        key, defaultValue, [](std::string_view text) { return NonNegative(RemoteValueParser::ParseDouble(text)); },
        "a number of 0 or more", "real of 0 or more");
}

std::string RemoteConfig::GetLink(std::string_view key, const std::string& defaultValue) const
{
    return Parsed(
        key, defaultValue,
        [](std::string_view text) {
            // An empty text is a valid answer meaning no link, so it replaces the default instead
            // of falling back to it.
            return text.empty() || UrlOpener::IsLink(text) ? std::optional<std::string>(text) : std::nullopt;
        },
        "a link (scheme://...) or empty", "link");
}

void RemoteConfig::ReportUnread() const
{
    for (const auto& [key, text] : active)
    {
        // Parsed records a key before it reads the text, so a key whose text failed to parse still
        // counts as read and is not reported a second time here.
        if (!lookups.contains(key))
            Log::Error("Remote key " + Log::Quoted(key) + " (" + SourceName(origin) +
                       ") is not one the game reads; ignored, and kept with the configuration");
    }
}

void RemoteConfig::Start(IDataFiles& files, const std::optional<Values>& fetched)
{
    if (fetched)
    {
        // The limit applies to the JSON as it would be written, with its quotes and escapes, not
        // to the raw values.
        const std::string json = ToJson(*fetched);
        // The cache is read back with the file limit: a fetch it could not hold is refused
        // rather than cached for the next run to reject.
        if (json.size() <= MaxFileBytes)
        {
            // Activated before the write, so a cache that cannot be written costs this run nothing
            // but the error line.
            Activate(*fetched, eOrigin::FETCH);
            if (!files.Write(CacheFileName, json))
                Log::Error("Remote configuration cache " + Log::Quoted(files.PathOf(CacheFileName)) + " cannot be written");
            return;
        }
        Log::Error("The fetched remote configuration takes " + std::to_string(json.size()) + " bytes, more than the " +
                   std::to_string(MaxFileBytes) + " a cache may; it is refused and the cache is used");
    }
    // Reached when nothing was fetched or when the fetch was refused for its size.
    const auto text = files.Read(CacheFileName, MaxFileBytes);
    if (!text)
    {
        // With no cache text the active map is emptied and every getter gives its default.
        Activate({});
        return;
    }
    // A cache that is refused as a whole becomes an empty set of values, so the game still starts,
    // on its defaults.
    Activate(ParseValues(*text, files.PathOf(CacheFileName)).value_or(Values{}), eOrigin::CACHE);
}

std::optional<RemoteConfig::Values> RemoteConfig::ParseValues(std::string_view json, std::string_view source)
{
    // Nesting is checked on the raw text, before the parser builds anything from it.
    if (!JsonNesting::IsWithin(json, MaxNesting))
    {
        Log::Error("Remote configuration " + Log::Quoted(source) + " is nested deeper than " +
                   std::to_string(MaxNesting) + " levels; its values are ignored");
        return std::nullopt;
    }
    // The false argument turns exceptions off: malformed text comes back as a discarded value,
    // which the next test catches.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object())
    {
        Log::Error("Remote configuration " + Log::Quoted(source) + " is not a JSON object of key to text; its values are ignored");
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : document.items())
    {
        // Numbers and booleans are stored as their JSON text so that the getters can parse them
        // like any other: 5 becomes "5" and true becomes "true". A null, list or object is skipped
        // on its own and the other keys are kept.
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            values[key] = value.dump();
        else
            Log::Error("Remote configuration " + Log::Quoted(source) + ": the value of " + Log::Quoted(key) +
                       " is not text, a number or a boolean; ignored");
    }
    return values;
}

std::string RemoteConfig::ToJson(const Values& values)
{
    // Bytes that are not UTF-8 (the command line refuses them) are replaced rather than thrown.
    return nlohmann::json(values).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
