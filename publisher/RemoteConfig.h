#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class IDataFiles;

// The publisher SDK's remote configuration: tuning values as text under string keys, read by
// the game with a default for each. The SDK keeps the values of its last fetch in a cache
// file in the data directory, so a run that fetches nothing starts on what the last fetch
// gave. In this program a "fetch" is what the command line supplies (--remote-file, then
// --remote pairs on top); a fetch is the whole configuration and replaces the cache.
class RemoteConfig
{
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    // Where the active values came from.
    enum class eOrigin
    {
        NONE,
        FETCH,
        CACHE,
    };
    // What one lookup of the game found: the key, the kind of value it wants, the default it
    // gave, the value it got (all as text) and where that came from ("default" when the key
    // is absent or its text does not parse).
    struct Lookup
    {
        std::string Kind;
        std::string Default;
        std::string Value;
        std::string Source;
    };

    static constexpr std::string_view CacheFileName = "remote_config.json";
    // Remote files are outside input: anything larger is refused before parsing.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;

    // The one configuration object; it exists (empty) even when nothing was ever fetched.
    static RemoteConfig& GetInstance();

    // The value under `key` parsed as a 32-bit integer, a 32-bit real or a boolean (see
    // RemoteValueParser); `defaultValue` when the key is absent or its text does not parse
    // (which costs one error line naming the key).
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    // As GetInt and GetFloat, for a value that must not be negative: a negative one is
    // refused as a text that does not parse is (one error line naming the key, the default).
    // GetNonNegativeDouble reads a 64-bit real: the values money is made of.
    int GetNonNegativeInt(std::string_view key, int defaultValue) const;
    float GetNonNegativeFloat(std::string_view key, float defaultValue) const;
    double GetNonNegativeDouble(std::string_view key, double defaultValue) const;
    // The text under `key` as a link (UrlOpener::IsLink), or empty for none; anything else is
    // refused as a text that does not parse is.
    std::string GetLink(std::string_view key, const std::string& defaultValue) const;

    // SDK start-up: activates `fetched` and writes it to the cache when this run fetched
    // values; otherwise activates the cache. A cache file that is not a JSON object of
    // key -> text costs one error line and is ignored.
    void Start(IDataFiles& files, const std::optional<Values>& fetched);
    // Replaces the active values.
    void Activate(Values values, eOrigin from = eOrigin::NONE)
    {
        active = std::move(values);
        origin = from;
    }
    const Values& ActiveValues() const { return active; }
    // Every key the game has looked up since the start, with what the last lookup found.
    const std::map<std::string, Lookup, std::less<>>& Lookups() const { return lookups; }
    // One error line for each active key that no lookup has read: a misspelt key, or one a
    // later build reads. It changes nothing here and stays where it is, in the active values
    // and the cache. For the start-up sequence, once the game has read its values.
    void ReportUnread() const;

    // The object of values, and a list or object given as a value (skipped by its key); a
    // text that nests deeper is refused whole before it is parsed.
    static constexpr int MaxNesting = 2;

    // Reads a JSON object of key -> text; numbers and booleans are taken as their JSON text.
    // Anything else costs one error line naming `source` and the problem, and gives nothing.
    static std::optional<Values> ParseValues(std::string_view json, std::string_view source);
    static std::string ToJson(const Values& values);

private:
    std::optional<std::string_view> Find(std::string_view key) const;
    // The lookup of `key`: recorded, parsed, and on failure logged as "is not `failure`".
    template <class Value, class Parse>
    Value Parsed(std::string_view key, Value defaultValue, Parse parse, std::string_view failure,
                 std::string_view kindName) const;

    Values active;
    eOrigin origin = eOrigin::NONE;
    // Lookups are reads; what they found is kept for the designer's overlay.
    mutable std::map<std::string, Lookup, std::less<>> lookups;
};
