/*
 * Follows a remote setting from the text it arrives as to the typed value a lookup returns. The
 * parser cases compare optionals, where an empty one means the text was refused. The lookup cases
 * put such texts into a RemoteConfig and expect the caller's default and one captured error line
 * for a refusal. The cases that call Start share one in-memory file store between several configs,
 * which stand for successive runs, so the order of those calls matters. The last cases feed
 * malformed, nested and mixed JSON to the cache and to ParseValues.
 */
#include <cmath>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryDataFiles.h"
#include "publisher/RemoteConfig.h"
#include "publisher/RemoteValueParser.h"

TEST(RemoteValueParserTest, IntegersAreDigitsWithOneLeadingSignWithinThirtyTwoBits)
{
    struct Case
    {
        const char* text;
        std::optional<int> expected;
    };
    // The limits are tried from both sides: 2147483647 is taken, while 2147483648 is refused and
    // neither wraps nor sticks at the limit. The lowest value is written as -2147483647 - 1
    // because 2147483648 on its own does not fit an int. Spaces around the number are dropped, but
    // a space between sign and digits is not.
    const Case cases[] = {
        {"60", 60},          {" -7 ", -7},         {"+3", 3},           {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},         {"2147483648", std::nullopt},         {"1.5", std::nullopt},
        {"1e3", std::nullopt}, {"", std::nullopt}, {"- 1", std::nullopt}, {"12abc", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoteValueParser::ParseInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(RemoteValueParserTest, RealsTakeAnyNumberStyleButNeverAValueThatIsNotFinite)
{
    struct Case
    {
        const char* text;
        // Empty also for a number that is finite in 64 bits and too large for a float: 1e39 is
        // above the float limit of about 3.4e38, so only the wide column holds it.
        std::optional<float> expected;
        // The same text read in 64 bits.
        std::optional<double> wide;
    };
    constexpr std::nullopt_t none = std::nullopt;
    // A minus may lead, trail or be written as brackets, so "2.5-" is -2.5 and "(4)" is -4. Commas
    // may group digits but not come first. 1e309 is too large even for a double, so both columns
    // are empty.
    const Case cases[] = {
        {"175", 175.0f, 175.0},          {"0.15", 0.15f, 0.15},       {" 1.5e2 ", 150.0f, 150.0},
        {"-2.5", -2.5f, -2.5},           {"2.5-", -2.5f, -2.5},       {"(4)", -4.0f, -4.0},
        {"1,000.5", 1000.5f, 1000.5},    {".5", 0.5f, 0.5},           {"5.", 5.0f, 5.0},
        {"25,800,000,000.5", 2.58e10f, 25800000000.5},                {"1e39", none, 1e39},
        {"-1e300", none, -1e300},        {"1e309", none, none},       {"NaN", none, none},
        {"Infinity", none, none},        {"-Infinity", none, none},   {"abc", none, none},
        {"1.2.3", none, none},           {"", none, none},            {"--1", none, none},
        {"1e", none, none},              {",5", none, none},
    };
    for (const Case& c : cases)
    {
        // The comparison is exact, so the parser must round to the very float that the literal
        // gives.
        EXPECT_EQ(RemoteValueParser::ParseFloat(c.text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(RemoteValueParser::ParseDouble(c.text), c.wide) << '"' << c.text << "\" in 64 bits";
    }
}

TEST(RemoteValueParserTest, BooleansAreTrueOrFalseInAnyCase)
{
    EXPECT_EQ(RemoteValueParser::ParseBool(" True "), true);
    EXPECT_EQ(RemoteValueParser::ParseBool("FALSE"), false);
    // Refused is not the same as false: an empty result lets a lookup fall back on a default of
    // true instead of switching the setting off.
    EXPECT_EQ(RemoteValueParser::ParseBool("1"), std::nullopt);
    EXPECT_EQ(RemoteValueParser::ParseBool("yes"), std::nullopt);
}

TEST(RemoteConfigTest, LookupsGiveTheDefaultWhenTheKeyIsAbsentOrItsTextDoesNotParse)
{
    LogCapture log;
    RemoteConfig config;
    config.Activate({{"IntersitialPeriod", "45"},
                     {"PopupPeriod", "60.5"},
                     {"DefaultRotatingSpeed", "nan"},
                     {"ResetIntersitialAfterRewardedWatch", std::string(5000, 'y')}});
    EXPECT_EQ(config.GetInt("IntersitialPeriod", 60), 45);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(config.GetInt("PopupPeriod", 60), 60) << "a fraction is no integer";
    // Cutting 60.5 down would give 60 as well, the same as the default, so it is this line that
    // tells a refusal from a truncation.
    EXPECT_TRUE(log.Contains("Remote value PopupPeriod = '60.5' is not a whole number; the default is used"));
    EXPECT_EQ(config.GetFloat("DefaultRotatingSpeed", 175.0f), 175.0f);
    EXPECT_EQ(config.GetBool("ResetIntersitialAfterRewardedWatch", true), true);
    EXPECT_TRUE(log.Contains("ResetIntersitialAfterRewardedWatch = '" + std::string(200, 'y') + "...' is not true or false"))
        << "a long text is quoted cut short";
    EXPECT_EQ(config.GetBool("Missing", true), true);
    EXPECT_EQ(log.ErrorCount(), 3) << "one line per value that does not parse; an absent key is no fault";
}

TEST(RemoteConfigTest, ALookupOfZeroOrMoreRefusesANegativeValueAsOneThatDoesNotParse)
{
    struct Case
    {
        const char* text;
        // Nothing: refused, and the default (1 for the reals, 30 for the integer) is used.
        std::optional<float> real;
        std::optional<double> amount;
        std::optional<int> whole;
    };
    constexpr std::nullopt_t none = std::nullopt;
    // "(4)" and "2.5-" have no leading minus yet are negative as reals, so the sign has to be
    // judged on the parsed number. -1e-30 shows that a tiny negative is not rounded up to zero,
    // and "0" itself is allowed.
    const Case cases[] = {
        {"-1000", none, none, none},  {"(4)", none, none, none}, {"2.5-", none, none, none},
        {"-1e-30", none, none, none}, {"0", 0.0f, 0.0, 0},       {"45", 45.0f, 45.0, 45},
        {"1e13", 1e13f, 1e13, none},  {"1e300", none, 1e300, none}, {"abc", none, none, none},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        RemoteConfig config;
        config.Activate({{"Speed", c.text}, {"Gain", c.text}, {"Seconds", c.text}}, RemoteConfig::eOrigin::FETCH);
        EXPECT_EQ(config.GetNonNegativeFloat("Speed", 1.0f), c.real.value_or(1.0f)) << c.text;
        EXPECT_EQ(config.GetNonNegativeDouble("Gain", 1.0), c.amount.value_or(1.0)) << c.text;
        EXPECT_EQ(config.GetNonNegativeInt("Seconds", 30), c.whole.value_or(30)) << c.text;
        // The record exists only once the key has been looked up, so this has to follow the
        // GetNonNegativeDouble call above.
        const RemoteConfig::Lookup& lookup = config.Lookups().at("Gain");
        EXPECT_EQ(lookup.Source, c.amount ? "remote fetch" : "default") << "the overlay shows the value in use: " << c.text;
        EXPECT_EQ(lookup.Value, RemoteValueParser::Format(c.amount.value_or(1.0))) << c.text;
        // For "1e300" the float and the integer lookups refuse and the double takes it, which
        // makes two lines; for "45" there are none.
        EXPECT_EQ(log.ErrorCount(), (c.real ? 0 : 1) + (c.amount ? 0 : 1) + (c.whole ? 0 : 1))
            << "one line per refused value: " << c.text;
    }

    LogCapture log;
    RemoteConfig config;
    config.Activate({{"BaseMoneyPointGain", "-1000"}, {"KnitSellSeconds", "-30"}});
    // The results are dropped on purpose: only the wording and order of the two log lines count
    // here.
    config.GetNonNegativeDouble("BaseMoneyPointGain", 1.0);
    config.GetNonNegativeInt("KnitSellSeconds", 30);
    EXPECT_THAT(log.Texts(),
                ::testing::ElementsAre(
                    "Remote value BaseMoneyPointGain = '-1000' is not a number of 0 or more; the default is used",
                    "Remote value KnitSellSeconds = '-30' is not a whole number of 0 or more; the default is used"));
}

TEST(RemoteConfigTest, AFetchReplacesTheCacheAndARunWithoutOneStartsOnTheCache)
{
    LogCapture log;
    MemoryDataFiles files;
    RemoteConfig config;
    config.Start(files, RemoteConfig::Values{{"IntersitialFirstShow", "30"}});
    EXPECT_EQ(config.GetInt("IntersitialFirstShow", 60), 30);

    RemoteConfig nextRun;
    // This config starts with nothing of its own, so the 30 below can come only from what the
    // first Start left in the shared files.
    nextRun.Start(files, std::nullopt);
    EXPECT_EQ(nextRun.GetInt("IntersitialFirstShow", 60), 30);

    RemoteConfig fetchedAgain;
    fetchedAgain.Start(files, RemoteConfig::Values{{"IntersitialPeriod", "20"}});
    EXPECT_EQ(fetchedAgain.GetInt("IntersitialFirstShow", 60), 60) << "a fetch is the whole configuration";
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(RemoteConfigTest, AFetchTooLargeForTheCacheIsRefusedAndTheCacheStays)
{
    LogCapture log;
    MemoryDataFiles files;
    RemoteConfig first;
    first.Start(files, RemoteConfig::Values{{"IntersitialFirstShow", "30"}});

    RemoteConfig::Values huge{{"IntersitialFirstShow", "45"}};
    // The first key counts towards the 2000, so 1999 are added, with nearly 80,000 characters of
    // values between them.
    for (int i = 0; huge.size() < 2000; ++i)
        huge["Key" + std::to_string(i)] = std::string(40, 'v');
    RemoteConfig flooded;
    flooded.Start(files, huge);
    // Each outcome has its own number: 45 if the large fetch were used, 60 if nothing were active,
    // 30 if the earlier cache is.
    EXPECT_EQ(flooded.GetInt("IntersitialFirstShow", 60), 30) << "the cache of the last fetch it could hold";
    EXPECT_EQ(log.ErrorCount(), 1);
    RemoteConfig next;
    next.Start(files, std::nullopt);
    EXPECT_EQ(next.GetInt("IntersitialFirstShow", 60), 30) << "and the next run reads it";
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(RemoteConfigTest, ABrokenCacheCostsOneErrorLineAndGivesNoValues)
{
    // The second text holds a good IntersitialPeriod of 15 before 20,000 nested lists. The whole
    // file has to be refused by its depth, so the lookup gives 60 and not 15.
    const std::pair<std::string, const char*> cases[] = {
        {"[1, 2", "is not a JSON object"},
        {R"({"IntersitialPeriod": "15", "X": )" + std::string(20000, '[') + std::string(20000, ']') + "}",
         "is nested deeper than 2 levels"},
    };
    for (const auto& [text, problem] : cases)
    {
        LogCapture log;
        MemoryDataFiles files;
        files.Files[std::string(RemoteConfig::CacheFileName)] = text;
        RemoteConfig config;
        config.Start(files, std::nullopt);
        EXPECT_TRUE(config.ActiveValues().empty()) << problem;
        EXPECT_EQ(config.GetInt("IntersitialPeriod", 60), 60) << problem;
        EXPECT_EQ(log.ErrorCount(), 1) << problem;
        EXPECT_TRUE(log.Contains(problem)) << problem;
    }
}

TEST(RemoteConfigTest, AValueListIsSkippedButAFileNestedDeeperIsRefusedWhole)
{
    for (const auto& [text, kept] : {std::pair{R"({"PopupPeriod": "30", "X": [1], "Y": {}})", true},
                                     {R"({"PopupPeriod": "30", "X": [[1]]})", false}})
    {
        LogCapture log;
        const auto values = RemoteConfig::ParseValues(text, "test.json");
        EXPECT_EQ(values.has_value(), kept) << text;
        // The outer object is level one and a list in it level two, so [1] and {} are each skipped
        // with a line of their own, which makes two. [[1]] reaches level three, and the one line
        // is for the whole file.
        EXPECT_EQ(log.ErrorCount(), kept ? 2 : 1) << text;
    }
}

TEST(RemoteConfigTest, ValuesFileTakesTextNumbersAndBooleans)
{
    LogCapture log;
    const auto values = RemoteConfig::ParseValues(
        R"({"IntersitialPeriod": 45, "ResetIntersitialAfterRewardedWatch": false, "PopupPeriod": "30", "X": [1]})",
        "test.json");
    ASSERT_TRUE(values.has_value());
    // Numbers and booleans come back as text, so a lookup parses them just as it parses a value
    // that was quoted in the file.
    EXPECT_EQ(values->at("IntersitialPeriod"), "45");
    EXPECT_EQ(values->at("ResetIntersitialAfterRewardedWatch"), "false");
    EXPECT_EQ(values->at("PopupPeriod"), "30");
    EXPECT_FALSE(values->contains("X"));
    EXPECT_EQ(log.ErrorCount(), 1) << "the list value is reported and skipped";
}
