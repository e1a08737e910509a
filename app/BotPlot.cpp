/*
 * Builds the chart of a bot's run as one string, appending SVG elements from back to front, since
 * SVG paints later elements over earlier ones. Svg first finds the range of dollars in the
 * recorded points and fixes it, with the run's length, in a Chart, whose X and Y then turn the
 * times and amounts to be drawn into pixels. Small helpers format numbers, escape text and write
 * single elements. Run and record are only read.
 */
#include "app/BotPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/BotRecord.h"

namespace
{
// The layout in pixels: the plot covers x 80 to 900 and y 70 to 530. The margins hold the decade
// labels on the left, the titles above, the time axis below and the key on the right.
constexpr double Width = 1200.0;
constexpr double Height = 600.0;
constexpr double Left = 80.0;
constexpr double Top = 70.0;
constexpr double PlotWidth = 820.0;
constexpr double PlotHeight = 460.0;
constexpr const char* MoneyColour = "#c98a00";
// Milestones nearer than this on the chart share one label.
constexpr double GroupPixels = 16.0;
constexpr const char* IncomeColour = "#1f6fc5";
constexpr const char* ResetColour = "#c0392b";
// The key's first milestone line, and the step to the next.
constexpr double KeyMilestonesTop = Top + 113.0;
constexpr double KeyLine = 19.0;

// One decimal is fine enough for pixels. The minute labels in Svg rely on this form, since they
// cut off its last two characters.
std::string Number(double value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

// Text for an SVG document: the few characters XML reserves, escaped.
std::string Escaped(const std::string& text)
{
    std::string escaped;
    // Each source character is looked at once, so the & of an entity just added is not escaped
    // again.
    for (const char c : text)
    {
        switch (c)
        {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// "$0.01" ... "$1", "$10", "$100", "$1k", ... "$100b" for 10 ^ decade.
std::string DecadeLabel(int decade)
{
    // Decade -2 gets one zero after the point, "$0.01", and -1 gets none, "$0.1".
    if (decade < 0)
        return "$0." + std::string(static_cast<std::size_t>(-decade - 1), '0') + "1";
    const char* suffixes[] = {"", "k", "m", "b"};
    // Three decades share a suffix: decade 4 is group 1 with one zero left over, "$10k". Past "b"
    // the zeros pile up instead, so decade 12 reads "$1000b" and the index stays inside the array.
    const int group = std::min(decade / 3, 3);
    return "$1" + std::string(static_cast<std::size_t>(decade - group * 3), '0') + suffixes[group];
}

// A step of whole minutes that gives the time axis about eight ticks.
double TickMinutes(double minutes)
{
    // The first step that leaves at most ten intervals wins: for 60 minutes, 5 would give 12, so
    // the step is 10.
    for (const double step : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 240.0})
    {
        if (minutes / step <= 10.0)
            return step;
    }
    return 480.0;
}

class Chart
{
public:
    // At least one second and one decade, so that neither X nor Y divides by zero.
    Chart(double seconds, int lowDecade, int highDecade)
        : seconds(std::max(seconds, 1.0)), low(lowDecade), high(std::max(highDecade, lowDecade + 1))
    {
    }

    double X(double time) const { return Left + PlotWidth * std::clamp(time / seconds, 0.0, 1.0); }
    // Logarithmic, and turned over because y grows downwards in SVG. With decades -2 to 4, $100
    // lies 4/6 of the way up, at y 223.3. Zero, which has no logarithm, and negative amounts lie
    // on the bottom line.
    double Y(double dollars) const
    {
        const double decade = dollars > 0.0 ? std::log10(dollars) : low;
        return Top + PlotHeight * (1.0 - std::clamp((decade - low) / (high - low), 0.0, 1.0));
    }
    int Low() const { return low; }
    int High() const { return high; }
    double Seconds() const { return seconds; }

private:
    double seconds;
    int low;
    int high;
};

// `style` goes into the element as it is, so it must be well-formed attributes; here and in Text
// it comes from this code, not from the run.
std::string Line(double x1, double y1, double x2, double y2, const char* style)
{
    return "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) +
           "\" " + style + "/>\n";
}

std::string Text(double x, double y, const std::string& text, const char* style)
{
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" " + style + ">" + Escaped(text) + "</text>\n";
}

// `value` picks which amount of a point is drawn, so money and income share the same code and the
// same scale.
template <typename Value>
std::string Series(const Chart& chart, const std::vector<BotRecord::Point>& points, Value value, const char* colour)
{
    std::string path = "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2.5\" points=\"";
    for (const BotRecord::Point& point : points)
        path += Number(chart.X(point.Time)) + "," + Number(chart.Y(value(point))) + " ";
    return path + "\"/>\n";
}
} // namespace

std::string BotPlot::Svg(const BotReport::Run& run, const BotRecord& record)
{
    // Points are spaced out in time, so the last sample is usually later than the last point;
    // adding it takes the curves to the end of the game. It also gives an empty record one point
    // to draw.
    std::vector<BotRecord::Point> points = record.Points;
    if (points.empty() || points.back().Time < record.Last.Time)
        points.push_back(record.Last);
    // These starting values make the axis cover at least $1 to $10, even when nothing was earned.
    double smallest = 1.0;
    double largest = 10.0;
    for (const BotRecord::Point& point : points)
    {
        for (const double value : {point.Money, point.IncomePerSecond})
        {
            // Zero has no logarithm, and an infinite one could not be converted to the int decades
            // below.
            if (value > 0.0 && std::isfinite(value))
            {
                smallest = std::min(smallest, value);
                largest = std::max(largest, value);
            }
        }
    }
    // Rounded outwards to whole decades: amounts from 0.03 to 25000 give -2 to 5, an axis from
    // $0.01 to $100k.
    const Chart chart(run.Seconds, static_cast<int>(std::floor(std::log10(smallest))),
                      static_cast<int>(std::ceil(std::log10(largest))));

    // The chart grows taller for a key that lists more milestones (a day's game has dozens).
    const double height =
        std::max(Height, KeyMilestonesTop + KeyLine * static_cast<double>(record.Milestones.size()) + 20.0);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(Width) + "\" height=\"" +
                      Number(height) + "\" viewBox=\"0 0 " + Number(Width) + " " + Number(height) +
                      "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += Text(Left, 32.0,
                "Ropeline, " + run.Bot + " bot, seed " + std::to_string(run.Seed) + ": money and income per second",
                "font-size=\"20\" font-weight=\"bold\" fill=\"#222\"");
    svg += Text(Left, 54.0, "Tuning: " + (run.Tuning.empty() ? std::string("defaults") : run.Tuning),
                "font-size=\"13\" fill=\"#555\"");

    // Decades across, minutes up.
    for (int decade = chart.Low(); decade <= chart.High(); ++decade)
    {
        const double y = chart.Y(std::pow(10.0, decade));
        svg += Line(Left, y, Left + PlotWidth, y, "stroke=\"#ddd\"");
        svg += Text(Left - 8.0, y + 4.0, DecadeLabel(decade), "font-size=\"13\" fill=\"#444\" text-anchor=\"end\"");
    }
    const double minutes = chart.Seconds() / 60.0;
    const double step = TickMinutes(minutes);
    // The small allowance keeps the last tick when the division by 60 rounds down a little.
    for (double minute = 0.0; minute <= minutes + 1e-9; minute += step)
    {
        const double x = chart.X(minute * 60.0);
        svg += Line(x, Top, x, Top + PlotHeight, "stroke=\"#eee\"");
        // Steps are whole minutes, so the two characters cut off are ".0": "10.0" becomes "10".
        svg += Text(x, Top + PlotHeight + 20.0, Number(minute).substr(0, Number(minute).size() - 2),
                    "font-size=\"13\" fill=\"#444\" text-anchor=\"middle\"");
    }
    svg += Text(Left + PlotWidth / 2.0, Top + PlotHeight + 44.0, "game time (minutes)",
                "font-size=\"14\" fill=\"#333\" text-anchor=\"middle\"");
    svg += "<rect x=\"" + Number(Left) + "\" y=\"" + Number(Top) + "\" width=\"" + Number(PlotWidth) + "\" height=\"" +
           Number(PlotHeight) + "\" fill=\"none\" stroke=\"#888\"/>\n";

    // The milestones: dashed lines, numbered at the top. Those too close to tell apart share
    // one label ("1-6"); a label that would run into the one before goes a row lower.
    const std::vector<BotRecord::Milestone>& milestones = record.Milestones;
    double labelEnd = -100.0;
    int row = 0;
    for (std::size_t first = 0; first < milestones.size();)
    {
        const double x = chart.X(milestones[first].Time);
        std::size_t last = first;
        // Nearness is measured from the group's first milestone, not from the one before, so a
        // long chain of close milestones cannot grow into one wide group. In an hour's game 16
        // pixels are about 70 seconds. This needs the milestones in order of time.
        while (last + 1 < milestones.size() && chart.X(milestones[last + 1].Time) - x < GroupPixels)
            ++last;
        for (std::size_t i = first; i <= last; ++i)
        {
            const double at = chart.X(milestones[i].Time);
            svg += Line(at, Top, at, Top + PlotHeight, "stroke=\"#999\" stroke-dasharray=\"4 4\"");
        }
        std::string label = std::to_string(first + 1);
        if (last > first)
            label.append("-").append(std::to_string(last + 1));
        // Half the label's width, estimated at 7.2 pixels a character: "12-15" takes 18 pixels to
        // each side of its middle.
        const double halfWidth = 3.6 * static_cast<double>(label.size());
        // A label clear of all earlier ones returns to the top row; otherwise the rows are taken
        // in turn, and the third is followed by the first.
        row = x - halfWidth < labelEnd + 4.0 ? (row + 1) % 3 : 0;
        labelEnd = std::max(labelEnd, x + halfWidth);
        // A label at the very start is moved right, so that it does not cross the plot's left
        // edge.
        svg += Text(std::max(x, Left + halfWidth + 2.0), Top + 14.0 + 14.0 * row, label,
                    "font-size=\"12\" fill=\"#333\" text-anchor=\"middle\" font-weight=\"bold\"");
        first = last + 1;
    }

    // The re-spools: solid lines across, each marked with the spools held after it.
    for (std::size_t reset = 0; reset < record.Resets.size(); ++reset)
    {
        const double x = chart.X(record.Resets[reset].Time);
        // The joined style string lives until the end of the whole statement, so the pointer from
        // c_str() holds during the call.
        svg += Line(x, Top, x, Top + PlotHeight,
                    ("stroke=\"" + std::string(ResetColour) + "\" stroke-width=\"2\"").c_str());
        // Three heights in turn, upwards from the bottom, keep the labels of neighbouring
        // re-spools apart and away from the milestone numbers at the top.
        svg += Text(x + 3.0, Top + PlotHeight - 8.0 - 14.0 * static_cast<double>(reset % 3),
                    "R" + std::to_string(reset + 1) + ": " + BotReport::Spools(record.Resets[reset].Spools) + " spools",
                    ("font-size=\"12\" fill=\"" + std::string(ResetColour) + "\"").c_str());
    }

    // Drawn after the grid and the markers, so the curves stay visible where they cross.
    svg += Series(chart, points, [](const BotRecord::Point& p) { return p.Money; }, MoneyColour);
    svg += Series(chart, points, [](const BotRecord::Point& p) { return p.IncomePerSecond; }, IncomeColour);

    // The key: the two series, then the milestones in order.
    const double keyX = Left + PlotWidth + 30.0;
    double y = Top + 10.0;
    svg += Line(keyX, y, keyX + 28.0, y, ("stroke=\"" + std::string(MoneyColour) + "\" stroke-width=\"3\"").c_str());
    svg += Text(keyX + 36.0, y + 5.0, "money", "font-size=\"14\" fill=\"#222\"");
    y += 24.0;
    svg += Line(keyX, y, keyX + 28.0, y, ("stroke=\"" + std::string(IncomeColour) + "\" stroke-width=\"3\"").c_str());
    svg += Text(keyX + 36.0, y + 5.0, "income per second", "font-size=\"14\" fill=\"#222\"");
    y += 24.0;
    svg += Line(keyX, y, keyX + 28.0, y, ("stroke=\"" + std::string(ResetColour) + "\" stroke-width=\"2\"").c_str());
    svg += Text(keyX + 36.0, y + 5.0, "re-spool", "font-size=\"14\" fill=\"#222\"");
    y += 36.0;
    svg += Text(keyX, y, "Milestones", "font-size=\"14\" font-weight=\"bold\" fill=\"#222\"");
    // The loop adds a line before it writes, so the first milestone lands exactly on
    // KeyMilestonesTop, from which the document's height was worked out. That height passes the
    // usual 600 from 21 milestones on: 183 + 21 * 19 + 20 = 602.
    y = KeyMilestonesTop - KeyLine;
    for (std::size_t i = 0; i < record.Milestones.size(); ++i)
    {
        y += KeyLine;
        svg += Text(keyX, y,
                    std::to_string(i + 1) + "  " + BotReport::Clock(record.Milestones[i].Time) + "  " +
                        record.Milestones[i].What,
                    "font-size=\"13\" fill=\"#333\"");
    }
    return svg + "</svg>\n";
}
