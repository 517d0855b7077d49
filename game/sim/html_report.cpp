/*
 * Turns recorded runs into one HTML page with its style and SVG charts written inline. The records
 * are first regrouped from series and run to level and series, as pointers into the callers'
 * timelines, and levels without samples are dropped there; later steps take the first run of a set
 * without checking. Each level then gets a row per series in the summary table and a section with
 * money, income and delivery charts, followed by its facts. All charts share one plot area and
 * place their marks through Axes. Several runs are drawn as a percentile band with a median, while
 * the single events come from one representative run.
 */
#include "game/sim/html_report.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "game/sim/level_figures.h"

namespace {

// Asked only about records with a price of zero. The space after "mascot" is part of the prefix,
// "assistant" must match whole, and a money bag may have more text behind it.
bool IsOffer(std::string_view what) {
    return what.starts_with("mascot ") || what == "assistant" || what.starts_with("money bag");
}

// Picture size and margins in SVG units. The plot area left inside them is 780 wide (860 - 64 -
// 16) and 216 high (260 - 14 - 30), with its bottom edge at y = 230.
constexpr double kWidth = 860.0, kHeight = 260.0;
constexpr double kLeft = 64.0, kRight = 16.0, kTop = 14.0, kBottom = 30.0;
// The first series (the content played) and the compared one.
constexpr const char* kColours[] = {"#06c", "#c0392b"};
constexpr std::size_t kMaxPoints = 500; // per line: a sweep's page stays small

// Works through the input once, character by character, so the ampersands it writes are not
// escaped again: "a<b & c" becomes "a&lt;b &amp; c". The quote is covered too, which lets the
// result stand inside a double-quoted attribute.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string ContentName(const std::string& content) {
    return content.empty() ? "shipped content" : content;
}

std::string MinutesText(const std::optional<double>& minutes) {
    return minutes ? fmt::format("{:.1f}", *minutes) : "not reached";
}

// Minutes since the level began against a value range, onto the plot area.
struct Axes {
    // The values at the right and top edges of the plot; both axes start at zero.
    double m1, v1;
    // With m1 = 10, minute 5 lands at 64 + 0.5 * 780 = 454. The floor on m1 prevents a division by
    // zero. Times beyond m1 are not clamped, so the caller has to choose m1 large enough.
    double X(double minutes) const {
        return kLeft + minutes / std::max(m1, 1e-9) * (kWidth - kLeft - kRight);
    }
    // SVG's y grows downwards, hence the 1 - ...: zero lies at 230, half of v1 at 122 and v1
    // itself at 14. Values outside the range are held at the nearest edge, so a negative amount is
    // drawn on the bottom line.
    double Y(double v) const {
        return kTop + (1.0 - std::clamp(v / std::max(v1, 1e-9), 0.0, 1.0)) * (kHeight - kTop - kBottom);
    }
};

// Draws the border, five labels on each axis and the chart's caption. It comes first in a chart's
// body because SVG paints in document order and the data has to lie on top.
std::string Frame(const Axes& axes, const std::string& label) {
    std::string svg = fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" fill="none" stroke="#999"/>)",
                                  kLeft, kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom);
    for (int i = 0; i <= 4; ++i) {
        // Quarter steps: with v1 = 200 the labels read 0, 50, 100, 150 and 200.
        const double v = axes.v1 * i / 4.0, m = axes.m1 * i / 4.0;
        svg += fmt::format(R"(<text x="{}" y="{:.1f}" text-anchor="end" font-size="10">{:.0f}</text>)",
                           kLeft - 4, axes.Y(v) + 3, v);
        // The first and last time labels stay inside the picture.
        const char* anchor = i == 0 ? "start" : i == 4 ? "end" : "middle";
        svg += fmt::format(R"(<text x="{:.1f}" y="{}" text-anchor="{}" font-size="10">{:.1f} min</text>)",
                           axes.X(m), kHeight - 12, anchor, m);
    }
    svg += fmt::format(R"(<text x="{}" y="{}" font-size="11" font-weight="bold">{}</text>)", kLeft + 6,
                       kTop + 14, Escape(label));
    return svg;
}

// The body goes in as it is, so any text within it must have been escaped already. The kind
// becomes a class name beside "chart".
std::string Svg(const char* kind, const std::string& body) {
    return fmt::format(
               R"(<svg class="chart {}" xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">{}</svg>)",
               kind, kWidth, kHeight, body) +
           "\n";
}

using Point = std::pair<double, double>; // minutes, value

// Draws one line, thinned to every step-th point. 1800 points give a step of 3 and 600 vertices;
// the last index, 1799, is no multiple of 3 and is added separately, so that the line ends where
// the data ends. No points give an empty line. The title inside the group is what browsers show as
// a tooltip.
std::string Polyline(const std::vector<Point>& points, const Axes& axes, const char* colour, const char* kind,
                     const std::string& title) {
    std::string text;
    const std::size_t step = std::max<std::size_t>(1, points.size() / kMaxPoints);
    for (std::size_t i = 0; i < points.size(); i += step)
        text += fmt::format("{:.1f},{:.1f} ", axes.X(points[i].first), axes.Y(points[i].second));
    if (!points.empty() && (points.size() - 1) % step != 0)
        text += fmt::format("{:.1f},{:.1f}", axes.X(points.back().first), axes.Y(points.back().second));
    return fmt::format(
        R"(<g><title>{}</title><polyline class="mark {}" fill="none" stroke="{}" stroke-width="1.5" )"
        R"(points="{}"/></g>)",
        Escape(title), kind, colour, text);
}

// The band between two lines of the same times, as one closed shape.
std::string Band(const std::vector<Point>& low, const std::vector<Point>& high, const Axes& axes,
                 const char* colour, const std::string& title) {
    // Goes forwards along the low line and back along the high one, so the outline closes without
    // crossing itself. Both directions keep the same indices, the multiples of step, and this
    // relies on the two lists being equally long, as PercentileLines makes them.
    std::string text;
    const std::size_t step = std::max<std::size_t>(1, low.size() / kMaxPoints);
    for (std::size_t i = 0; i < low.size(); i += step)
        text += fmt::format("{:.1f},{:.1f} ", axes.X(low[i].first), axes.Y(low[i].second));
    for (std::size_t i = high.size(); i-- > 0;)
        if (i % step == 0)
            text += fmt::format("{:.1f},{:.1f} ", axes.X(high[i].first), axes.Y(high[i].second));
    return fmt::format(R"(<g><title>{}</title><polygon class="mark band" fill="{}" fill-opacity="0.18" )"
                       R"(stroke="none" points="{}"/></g>)",
                       Escape(title), colour, text);
}

// One level as each run of a series played it.
struct LevelRuns {
    // Empty for the content the game ships with; ContentName supplies the words for it.
    std::string content;
    // The records belong to the timelines given to HtmlReport and must outlive this set.
    std::vector<std::pair<std::uint64_t, const LevelRecord*>> runs; // seed, record
};

// Record times are in seconds; the result is in minutes.
double Span(const LevelRecord& level) {
    return (level_figures::LevelEnd(level) - level.entered) / 60.0;
}

// The run a series' details are drawn from: the one whose minutes to the key are the median.
std::pair<std::uint64_t, const LevelRecord*> Representative(const LevelRuns& set) {
    // Sorts a copy, so the set keeps its run order. The sort is stable, which makes the choice
    // among equally long runs repeatable: the one listed first stays first.
    auto runs = set.runs;
    std::stable_sort(runs.begin(), runs.end(),
                     [](const auto& a, const auto& b) { return Span(*a.second) < Span(*b.second); });
    // The lower middle for an even count, since a real run is needed and not an average: index 1
    // of 3 runs and also index 1 of 4. The set must not be empty.
    return runs[(runs.size() - 1) / 2];
}

// The 10th, 50th and 90th percentile lines of a value sampled once a second, over the runs still in the
// level at each second.
struct Bands {
    std::vector<Point> p10, median, p90;
};
Bands PercentileLines(const std::vector<std::vector<Point>>& lines) {
    Bands out;
    std::size_t longest = 0;
    for (const auto& line : lines)
        longest = std::max(longest, line.size());
    // Samples are matched by index, not by time, so the lines must share one sampling rhythm. A
    // run that has ended simply drops out: with runs of 300 and 200 samples both count up to index
    // 199, and from 200 on the three lines follow the longer run alone.
    for (std::size_t i = 0; i < longest; ++i) {
        std::vector<double> values;
        double minutes = 0.0;
        for (const auto& line : lines)
            if (i < line.size()) {
                values.push_back(line[i].second);
                // The time comes from the last run that still has this sample. At least one does,
                // because i stays below the longest length, so the percentiles always get a value.
                minutes = line[i].first;
            }
        out.p10.push_back({minutes, level_figures::Percentile(values, 10.0)});
        out.median.push_back({minutes, level_figures::Percentile(values, 50.0)});
        out.p90.push_back({minutes, level_figures::Percentile(values, 90.0)});
    }
    return out;
}

// Stops at the level's end, so money changes recorded afterwards stay out of the chart. The small
// tolerance keeps a sample that falls on the end itself despite rounding.
std::vector<Point> MoneyLine(const LevelRecord& level) {
    std::vector<Point> out;
    const double end = level_figures::LevelEnd(level);
    for (const auto& s : level.samples)
        if (s.time <= end + 1e-9) out.push_back({(s.time - level.entered) / 60.0, s.money});
    return out;
}

std::vector<Point> IncomeLine(const LevelRecord& level) {
    std::vector<Point> out;
    const auto income = level_figures::IncomeByMinute(level);
    // Each minute's income is placed at the middle of that minute: the first value at 0.5, the
    // second at 1.5.
    for (std::size_t i = 0; i < income.size(); ++i)
        out.push_back({static_cast<double>(i) + 0.5, income[i]});
    return out;
}

// A series' lines of one value: the band and the median with several runs, else the run's own line.
std::string SeriesLines(const LevelRuns& set, const Axes& axes, const char* colour, const char* what,
                        const std::function<std::vector<Point>(const LevelRecord&)>& line) {
    const std::string name = ContentName(set.content);
    if (set.runs.size() == 1)
        return Polyline(line(*set.runs.front().second), axes, colour, "line",
                        fmt::format("{}, {} (seed {})", what, name, set.runs.front().first));
    // The line function is applied to every run before any percentile is taken, so the same code
    // serves money, income and deliveries.
    std::vector<std::vector<Point>> lines;
    for (const auto& run : set.runs)
        lines.push_back(line(*run.second));
    const Bands bands = PercentileLines(lines);
    // The band is written before the median so that the median is painted over it.
    return Band(bands.p10, bands.p90, axes, colour,
                fmt::format("{}, {}: 10th to 90th percentile over {} seeds", what, name, set.runs.size())) +
           Polyline(bands.median, axes, colour, "line median",
                    fmt::format("{}, {}: median over {} seeds", what, name, set.runs.size()));
}

// The longest wait shaded, the purchases as labelled ticks and the gifts as income, from one run.
std::string RunMarks(const LevelRecord& level, const Axes& axes) {
    // The marks are placed by time alone and don't follow the money line. Times count from
    // entering the level, as on the axis.
    std::string svg;
    if (const auto wait = level_figures::LongestWait(level)) {
        const double x0 = axes.X((wait->from - level.entered) / 60.0),
                     x1 = axes.X((wait->to - level.entered) / 60.0);
        // The shaded box is at least one unit wide, so that a very short wait can still be seen.
        svg += fmt::format(
            R"(<g><title>longest wait with nothing affordable: {:.1f} min</title>)"
            R"(<rect class="mark wait" x="{:.1f}" y="{}" width="{:.1f}" height="{}" fill="#f5b041" )"
            R"(fill-opacity="0.3"/><text x="{:.1f}" y="{}" font-size="10" text-anchor="middle">)"
            R"(nothing affordable {:.1f} min</text></g>)",
            wait->Minutes(), x0, kTop, std::max(1.0, x1 - x0), kHeight - kTop - kBottom, (x0 + x1) / 2.0,
            kTop + 28, wait->Minutes());
    }
    // The numbered placeholders let one argument serve several times: {1} is both ends' x, which
    // makes the line vertical.
    if (const auto key = level.MinutesToComplete())
        svg += fmt::format(
            R"(<g><title>key collected at {0:.1f} min</title><line class="mark keyed" x1="{1:.1f}" )"
            R"(x2="{1:.1f}" y1="{2}" y2="{3}" stroke="#8e44ad" stroke-width="2"/></g>)",
            *key, axes.X(*key), kTop, kHeight - kBottom);
    // Counts paid purchases only; free records and gifts leave the loop's turn before it rises.
    // The label heights thus run 54, 63, 72, 81 and then 54 again, without gaps.
    int n = 0;
    for (const auto& purchase : level.purchases) {
        const double minutes = (purchase.time - level.entered) / 60.0;
        const double x = axes.X(minutes);
        // Zero-priced records that are no offers draw nothing.
        if (purchase.price == 0.0) {
            // An offer taken on the playfield (a mascot, the assistant, a money bag): a blue dot low down.
            if (IsOffer(purchase.what))
                svg += fmt::format(R"(<g><title>{0} at {1:.2f} min</title><circle class="mark offer" )"
                                   R"(cx="{2:.1f}" cy="{3:.1f}" r="4" fill="#2e86c1"/></g>)",
                                   Escape(purchase.label), minutes, x, kHeight - kBottom - 24.0);
            continue;
        }
        // A gift is stored as a negative price, so the sign is turned for display: -50 reads
        // "+50". The triangle's tip is 10 units above the plot's bottom edge and its base 1 unit
        // above it.
        if (purchase.gift()) {
            const std::string text = fmt::format("+{:.0f}", -purchase.price);
            svg += fmt::format(
                R"(<g><title>{0} at {1:.2f} min: {2}</title><path class="mark gift" )"
                R"(d="M{3:.1f} {4:.1f} l-5 9 h10 z" fill="#27ae60"/>)"
                R"(<text x="{3:.1f}" y="{5:.1f}" font-size="10" fill="#1e8449" text-anchor="middle">)"
                R"({2}</text></g>)",
                Escape(purchase.label), minutes, text, x, kHeight - kBottom - 10.0, kHeight - kBottom - 13.0);
            continue;
        }
        // Names stand upright along the top, staggered so neighbours stay apart.
        const double y = kTop + 40.0 + static_cast<double>(n++ % 4) * 9.0;
        // The raw string with the rotation needs its own delimiter x, because the text contains a
        // closing bracket followed by a quote, which would end a plain raw string. Turned by -90
        // degrees and anchored at its end, the name reads upwards and finishes just above the top
        // of its tick.
        svg += fmt::format(
            R"(<g><title>{0} at {1:.2f} min: {2:.0f}</title><line class="mark purchase" x1="{3:.1f}" x2="{3:.1f}" )"
            R"(y1="{4}" y2="{5}" stroke="#d35400" stroke-opacity="0.5"/><text class="label" x="{3:.1f}" y="{6:.1f}" )"
            R"x(font-size="8" fill="#a04000" transform="rotate(-90 {3:.1f} {6:.1f})" text-anchor="end">)x"
            R"({0} {2:.0f}</text></g>)",
            Escape(purchase.label), minutes, purchase.price, x, y, kHeight - kBottom, y - 2.0);
    }
    return svg;
}

// The price goes through the money axis, so the place where a money line crosses this one shows
// when the key could be paid for.
std::string KeyLine(double price, const Axes& axes, const char* colour) {
    return fmt::format(
        R"(<g><title>the key costs {0:.0f}</title><line class="mark key" x1="{1}" x2="{2}" y1="{3:.1f}" )"
        R"(y2="{3:.1f}" stroke="{5}" stroke-dasharray="6 3"/><text x="{2}" y="{4:.1f}" )"
        R"(font-size="10" fill="{5}" text-anchor="end">key {0:.0f}</text></g>)",
        price, kLeft, kWidth - kRight, axes.Y(price), axes.Y(price) - 3.0, colour);
}

// Takes the colours by position in the level's sets, the same index the charts and the facts use.
std::string Legend(const std::vector<LevelRuns>& sets) {
    std::string html = "<p class=\"legend\">";
    for (std::size_t i = 0; i < sets.size(); ++i)
        html += fmt::format(R"(<span style="color:{}">&#9632; {} ({} run{})</span> )", kColours[i],
                            Escape(ContentName(sets[i].content)), sets[i].runs.size(),
                            sets[i].runs.size() == 1 ? "" : "s");
    return html + "</p>\n";
}

// What one series did on the level, in words and a table.
std::string SeriesFacts(const LevelRuns& set, const char* colour) {
    // One run stands for the series in the text and lists below; the table, if there is one,
    // covers all the runs.
    const auto [seed, level] = Representative(set);
    std::string html =
        fmt::format(R"(<h3 style="color:{}">{}</h3>)", colour, Escape(ContentName(set.content)));
    // Percentiles of a single run would repeat one number three times, so the table needs at least
    // two runs.
    if (set.runs.size() > 1) {
        html += "<table><tr><th>figure</th><th>10th pct</th><th>median</th><th>90th pct</th></tr>";
        for (const auto& counter : level_figures::Counters()) {
            std::vector<double> values;
            // A counter may have no value for a run, and such runs are left out of its
            // percentiles. With no value from any run the row is omitted.
            for (const auto& run : set.runs)
                if (const auto value = counter.value(*run.second)) values.push_back(*value);
            if (values.empty()) continue;
            // The inner braces take the number of decimals from the following argument, so each
            // value is paired with its precision: 12.36 with 1 decimal prints as 12.4.
            html += fmt::format("<tr><td>{}</td><td>{:.{}f}</td><td>{:.{}f}</td><td>{:.{}f}</td></tr>",
                                counter.heading, level_figures::Percentile(values, 10.0), counter.decimals,
                                level_figures::Percentile(values, 50.0), counter.decimals,
                                level_figures::Percentile(values, 90.0), counter.decimals);
        }
        html += fmt::format(
            "</table><p>The ticks, labels and the shaded wait are seed {}'s, the run with the median "
            "time in the level.</p>",
            seed);
    }
    std::string milestones;
    const auto reached = level_figures::MilestoneMinutes(*level);
    // The reached times run parallel to the level's milestones, and a milestone without a time is
    // written as "not reached".
    for (std::size_t i = 0; i < reached.size(); ++i)
        milestones += fmt::format("{}{} deliveries: {} min", i ? "; " : "", level->milestones[i],
                                  MinutesText(reached[i]));
    const auto wait = level_figures::LongestWait(*level);
    html +=
        fmt::format("<p class=\"facts\">Seed {}: key at <b>{}</b> min (price {:.0f}). Milestones: {}. "
                    "Longest wait with nothing affordable: <b>{:.1f}</b> min{}. Income {:.0f} a minute. "
                    "Ads shown: {}.</p>",
                    seed, MinutesText(level->MinutesToComplete()), level->keyPrice,
                    milestones.empty() ? "none" : milestones, wait ? wait->Minutes() : 0.0,
                    wait ? fmt::format(" (from {:.1f} to {:.1f} min)", (wait->from - level->entered) / 60.0,
                                       (wait->to - level->entered) / 60.0)
                         : "",
                    level_figures::IncomePerMinute(*level), level->adsShown);
    std::string bought, gifts;
    for (const auto& purchase : level->purchases) {
        // The absolute price serves both lists: -50 becomes "+50" among the gifts and 120 stays
        // "120" among the purchases. A zero price goes into neither, so free offers appear only as
        // dots in the chart.
        const std::string row = fmt::format("<tr><td>{:.2f}</td><td>{}</td><td>{}{:.0f}</td></tr>",
                                            (purchase.time - level->entered) / 60.0, Escape(purchase.label),
                                            purchase.gift() ? "+" : "", std::abs(purchase.price));
        if (purchase.gift())
            gifts += row;
        else if (purchase.price > 0.0)
            bought += row;
    }
    html +=
        "<div class=\"lists\"><table class=\"purchases\"><tr><th>min</th><th>bought</th><th>price</th></tr>" +
        bought + "</table>";
    html += "<table class=\"gifts\"><tr><th>min</th><th>gift</th><th>income</th></tr>" + gifts + "</table>";
    const auto never = level_figures::NeverBought(*level);
    html += "<table class=\"never\"><tr><th>never bought</th></tr>";
    for (const std::string& name : never)
        html += "<tr><td>" + Escape(name) + "</td></tr>";
    if (never.empty()) html += "<tr><td>(everything was bought)</td></tr>";
    return html + "</table></div>\n";
}

std::string LevelSection(int number, const std::vector<LevelRuns>& sets) {
    // City and milestone lines are taken from the first run of the first set; HtmlReport stores no
    // set without a run.
    const LevelRecord& first = *sets.front().runs.front().second;
    std::string html =
        fmt::format("<section class=\"level\"><h2>Level {} {}</h2>\n", number, Escape(first.city));
    html += Legend(sets);
    // The starting values are lower limits for the axes, so a level where nothing was earned or
    // delivered still gets a usable scale. The ranges cover all sets and runs, which puts both
    // contents on the same axes and makes their lines comparable.
    double minutes = 0.1, money = 1.0, income = 1.0, deliveries = 1.0;
    for (const LevelRuns& set : sets)
        for (const auto& [seed, level] : set.runs) {
            minutes = std::max(minutes, Span(*level));
            // The key's price and the milestones widen the ranges as well. Without them a goal
            // that nobody reached would be clamped onto the top edge and seem lower than it is.
            money = std::max(money, level->keyPrice);
            for (const auto& s : level->samples) {
                money = std::max(money, s.money);
                deliveries = std::max(deliveries, static_cast<double>(s.deliveries));
            }
            for (double value : level_figures::IncomeByMinute(*level))
                income = std::max(income, value);
            for (std::int64_t milestone : level->milestones)
                deliveries = std::max(deliveries, static_cast<double>(milestone));
        }

    // The extra 8 percent leaves room above the peak: a maximum of 1000 gives an axis up to 1080,
    // and the peak is drawn at y = 30, 16 units below the frame's top.
    const Axes moneyAxes{minutes, money * 1.08};
    std::string body =
        Frame(moneyAxes, "money: purchases named with their price, gifts in green, the key's price "
                         "dashed, the longest wait shaded");
    // Only the first set's representative run is marked, since the marks of two contents would
    // cover each other. They are written before the lines, so the shaded wait lies underneath.
    body += RunMarks(*Representative(sets.front()).second, moneyAxes);
    for (std::size_t i = 0; i < sets.size(); ++i)
        body += SeriesLines(sets[i], moneyAxes, kColours[i], "money", MoneyLine);
    for (std::size_t i = 0; i < sets.size(); ++i)
        body += KeyLine(Representative(sets[i]).second->keyPrice, moneyAxes, kColours[i]);
    html += Svg("money", body);

    const Axes incomeAxes{minutes, income * 1.1};
    body = Frame(incomeAxes, "income per minute from packing (gifts left out)");
    for (std::size_t i = 0; i < sets.size(); ++i)
        body += SeriesLines(sets[i], incomeAxes, kColours[i], "income per minute", IncomeLine);
    html += Svg("income", body);

    const Axes deliveryAxes{minutes, deliveries * 1.05};
    body = Frame(deliveryAxes, "deliveries against the milestones (dashed)");
    for (std::int64_t milestone : first.milestones)
        body +=
            fmt::format(R"(<g><title>milestone {3}</title><line class="mark milestone" x1="{0}" x2="{1}" )"
                        R"(y1="{2:.1f}" y2="{2:.1f}" stroke="#a0a" stroke-dasharray="4 3"/></g>)",
                        kLeft, kWidth - kRight, deliveryAxes.Y(static_cast<double>(milestone)), milestone);
    {
        // The same run that supplies the money chart's marks, so the dots here can be read against
        // the purchases there.
        const LevelRecord& shown = *Representative(sets.front()).second;
        const auto reached = level_figures::MilestoneMinutes(shown);
        // Milestones this run did not reach get no dot; their dashed line remains.
        for (std::size_t i = 0; i < reached.size(); ++i)
            if (reached[i])
                body += fmt::format(
                    R"(<g><title>milestone {0} reached at {1:.1f} min</title><circle class="mark )"
                    R"(reached" cx="{2:.1f}" cy="{3:.1f}" r="4" fill="#a0a"/></g>)",
                    shown.milestones[i], *reached[i], deliveryAxes.X(*reached[i]),
                    deliveryAxes.Y(static_cast<double>(shown.milestones[i])));
    }
    for (std::size_t i = 0; i < sets.size(); ++i)
        body += SeriesLines(sets[i], deliveryAxes, kColours[i], "deliveries", [](const LevelRecord& level) {
            std::vector<Point> out;
            for (const auto& s : level.samples)
                out.push_back({(s.time - level.entered) / 60.0, static_cast<double>(s.deliveries)});
            return out;
        });
    html += Svg("deliveries", body);
    // The facts follow after all the charts, one block per set in the legend's order.
    for (std::size_t i = 0; i < sets.size(); ++i)
        html += SeriesFacts(sets[i], kColours[i]);
    return html + "</section>\n";
}

// One row per level and set. The map keeps the levels in ascending order whatever order they were
// played in.
std::string Overview(const std::map<int, std::vector<LevelRuns>>& levels) {
    std::string html = "<table class=\"overview\"><tr><th>level</th><th>city</th><th>content</th>";
    for (const auto& counter : level_figures::Counters())
        html += fmt::format("<th>{}</th>", counter.heading);
    html += "</tr>\n";
    for (const auto& [number, sets] : levels)
        for (const LevelRuns& set : sets) {
            html += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td>", number,
                                Escape(set.runs.front().second->city), Escape(ContentName(set.content)));
            for (const auto& counter : level_figures::Counters()) {
                std::vector<double> values;
                for (const auto& run : set.runs)
                    if (const auto value = counter.value(*run.second)) values.push_back(*value);
                // Medians cover only the runs that have a value, so two cells of a row may rest on
                // different numbers of runs. Here a missing figure gets a cell of its own, as
                // leaving it out would shift the rest of the row under the wrong headings.
                html += values.empty()
                            ? std::string("<td>not completed</td>")
                            : fmt::format("<td>{:.{}f}</td>", level_figures::Percentile(values, 50.0),
                                          counter.decimals);
            }
            html += "</tr>\n";
        }
    return html + "</table>\n";
}

} // namespace

std::string HtmlReport(const std::vector<ReportSeries>& series) {
    std::map<int, std::vector<LevelRuns>> levels;
    std::size_t seeds = 0;
    // Stops at the number of colours, two, which keeps every later use of kColours by set index
    // within the array.
    for (std::size_t i = 0; i < series.size() && i < std::size(kColours); ++i) {
        seeds = std::max(seeds, series[i].runs.size());
        // Collects one series at a time, so its runs of a level end up in a single set and the
        // sets of a level stand in series order.
        std::map<int, LevelRuns> byLevel;
        for (const auto& run : series[i].runs)
            for (const LevelRecord& level : run.timeline->levels()) {
                // This is what guarantees that each set holds at least one run with samples.
                if (level.samples.empty()) continue;
                // Creates the set at the level's first record and merely repeats the same text for
                // later ones.
                byLevel[level.level].content = series[i].content;
                byLevel[level.level].runs.push_back({run.seed, &level});
            }
        for (auto& [number, set] : byLevel)
            levels[number].push_back(std::move(set));
    }
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Crateworks run</title>"
        "<style>body{font-family:sans-serif;margin:20px;max-width:900px}table{border-collapse:collapse;"
        "margin:4px 12px 8px 0}td,th{border:1px solid #ccc;padding:2px 6px;text-align:right;"
        "font-size:12px}.lists{display:flex;align-items:flex-start;flex-wrap:wrap}"
        "svg{display:block;margin:6px 0}</style></head><body>\n";
    // Stays empty when the first series has no runs, because there is no first or last seed to
    // name.
    std::string seedText;
    // The range names the first and last run as listed, so it describes the seeds properly when
    // the runs come in ascending order.
    if (!series.empty() && !series.front().runs.empty())
        seedText = seeds == 1 ? fmt::format("seed {}", series.front().runs.front().seed)
                              : fmt::format("seeds {} to {}", series.front().runs.front().seed,
                                            series.front().runs.back().seed);
    html += fmt::format("<h1>Crateworks run, {}</h1>\n<p>Content: ", seedText);
    for (std::size_t i = 0; i < series.size(); ++i)
        html += (i ? " compared with " : "") + Escape(ContentName(series[i].content));
    html += ". Minutes count from entering each level; the table gives medians over the seeds.</p>\n";
    html += Overview(levels);
    for (const auto& [number, sets] : levels)
        html += LevelSection(number, sets);
    return html + "</body></html>\n";
}

// Wraps a single timeline as one series with one run. Only its address is stored, which is enough
// because the page is finished before the call returns.
std::string HtmlReport(const LevelTimeline& timeline, const ReportHeading& heading) {
    return HtmlReport(std::vector<ReportSeries>{{heading.content, {{heading.seed, &timeline}}}});
}
