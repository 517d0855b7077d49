#include "game/sim/html_report.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>

namespace {

constexpr double kWidth = 760.0, kHeight = 220.0;
constexpr double kLeft = 64.0, kRight = 16.0, kTop = 12.0, kBottom = 28.0;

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

// Maps a level's time span and a value range onto the plot area.
struct Axes {
    double t0, t1, v1;
    double X(double t) const {
        return kLeft + (t - t0) / std::max(t1 - t0, 1e-9) * (kWidth - kLeft - kRight);
    }
    double Y(double v) const { return kTop + (1.0 - v / std::max(v1, 1e-9)) * (kHeight - kTop - kBottom); }
};

std::string Frame(const Axes& axes, const std::string& label) {
    std::string svg = fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" fill="none" stroke="#999"/>)",
                                  kLeft, kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom);
    for (int i = 0; i <= 4; ++i) {
        const double v = axes.v1 * i / 4.0, t = axes.t0 + (axes.t1 - axes.t0) * i / 4.0;
        svg += fmt::format(R"(<text x="{}" y="{}" text-anchor="end" font-size="10">{:.0f}</text>)", kLeft - 4,
                           axes.Y(v) + 3, v);
        // The first and last time labels stay inside the picture.
        const char* anchor = i == 0 ? "start" : i == 4 ? "end" : "middle";
        svg += fmt::format(R"(<text x="{}" y="{}" text-anchor="{}" font-size="10">{:.1f} min</text>)",
                           axes.X(t), kHeight - 10, anchor, (t - axes.t0) / 60.0);
    }
    svg += fmt::format(R"(<text x="{}" y="{}" font-size="11" font-weight="bold">{}</text>)", kLeft + 6,
                       kTop + 14, Escape(label));
    return svg;
}

std::string Line(const LevelRecord& level, const Axes& axes,
                 const std::function<double(const LevelRecord::Sample&)>& value, const char* colour) {
    std::string points;
    for (const auto& sample : level.samples)
        points += fmt::format("{:.1f},{:.1f} ", axes.X(sample.time), axes.Y(value(sample)));
    return fmt::format(R"(<polyline fill="none" stroke="{}" stroke-width="1.5" points="{}"/>)", colour,
                       points);
}

bool IsOffer(std::string_view what) {
    return what.starts_with("mascot ") || what == "assistant" || what.starts_with("money bag");
}

// Purchases as ticks along the bottom, each with its label and price on hover: spending orange, gifts green,
// offers taken on the playfield (a mascot, the parking assistant, a money bag; no price) blue.
std::string PurchaseMarks(const LevelRecord& level, const Axes& axes) {
    std::string svg;
    for (const auto& purchase : level.purchases) {
        const char* colour = purchase.price < 0.0 ? "#2a2" : IsOffer(purchase.what) ? "#36c" : "#d60";
        const double x = axes.X(purchase.time);
        svg += fmt::format(
            R"(<g><title>{4} at {5:.2f} min ({6:.0f})</title>)"
            R"(<line x1="{0:.1f}" x2="{0:.1f}" y1="{1}" y2="{2}" stroke="{3}" stroke-opacity="0.6"/></g>)",
            x, kTop, kHeight - kBottom, colour, Escape(purchase.what),
            (purchase.time - level.entered) / 60.0, purchase.price);
    }
    return svg;
}

std::string Svg(const std::string& body) {
    return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}">{}</svg>)", kWidth,
                       kHeight, body);
}

std::string LevelSection(const LevelRecord& level) {
    std::string html = fmt::format("<h2>Level {} {}</h2>\n", level.level, Escape(level.city));
    if (level.samples.empty()) return html + "<p>No samples.</p>\n";
    const double t1 =
        level.completed ? std::max(*level.completed, level.samples.back().time) : level.samples.back().time;
    double money = 1.0;
    std::int64_t deliveries = 1;
    for (const auto& sample : level.samples) {
        money = std::max(money, sample.money);
        deliveries = std::max(deliveries, sample.deliveries);
    }
    for (std::int64_t milestone : level.milestones)
        deliveries = std::max(deliveries, milestone);

    const Axes moneyAxes{level.entered, t1, money * 1.05};
    html +=
        Svg(Frame(moneyAxes, "money (orange: purchases, green: gifts)") + PurchaseMarks(level, moneyAxes) +
            Line(
                level, moneyAxes, [](const auto& s) { return s.money; }, "#06c"));
    html += "\n";

    const Axes deliveryAxes{level.entered, t1, static_cast<double>(deliveries) * 1.05};
    std::string marks;
    for (std::int64_t milestone : level.milestones)
        marks += fmt::format(
            R"(<g><title>milestone {3}</title>)"
            R"(<line x1="{0}" x2="{1}" y1="{2:.1f}" y2="{2:.1f}" stroke="#a0a" stroke-dasharray="4 3"/></g>)",
            kLeft, kWidth - kRight, deliveryAxes.Y(static_cast<double>(milestone)), milestone);
    html += Svg(
        Frame(deliveryAxes, "deliveries (dashed: milestones)") + marks + PurchaseMarks(level, deliveryAxes) +
        Line(
            level, deliveryAxes, [](const auto& s) { return static_cast<double>(s.deliveries); }, "#333"));
    html += "\n";
    return html;
}

} // namespace

std::string HtmlReport(const LevelTimeline& timeline, const ReportHeading& heading) {
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Crateworks run</title>"
                       "<style>body{font-family:sans-serif;margin:20px}table{border-collapse:collapse}"
                       "td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}</style></head><body>\n";
    html += fmt::format("<h1>Crateworks run, seed {}</h1>\n<p>Content: {}</p>\n", heading.seed,
                        heading.content.empty() ? "shipped" : Escape(heading.content));
    html += "<table><tr><th>level</th><th>city</th><th>minutes to complete</th><th>purchases</th>"
            "<th>spent</th><th>gifts</th></tr>\n";
    for (const LevelRecord& level : timeline.levels()) {
        double spent = 0.0, gifts = 0.0;
        int bought = 0;
        for (const auto& purchase : level.purchases) {
            if (purchase.price < 0.0) {
                gifts -= purchase.price;
            } else if (purchase.price > 0.0) {
                spent += purchase.price;
                ++bought;
            }
        }
        const auto minutes = level.MinutesToComplete();
        html += fmt::format(
            "<tr><td>{}</td><td>{}</td><td>{}</td><td>{}</td><td>{:.0f}</td><td>{:.0f}</td></tr>\n",
            level.level, Escape(level.city), minutes ? fmt::format("{:.1f}", *minutes) : "not completed",
            bought, spent, gifts);
    }
    html += "</table>\n";
    for (const LevelRecord& level : timeline.levels())
        html += LevelSection(level);
    return html + "</body></html>\n";
}
