#include "audit/camouflage_table.h"

#include "content/letter_layout.h"

#include <algorithm>
#include <cstdio>

namespace audit {

double pictureColumn(double designX)
{
    return designX + 1.0;
}

double pictureRow(double designY)
{
    return 793.0 - designY;
}

Table camouflageTable(const std::array<PixelView, content::levelCount>& pictures,
    const std::array<PixelView, content::letterCount>& letters)
{
    Table table {};
    for (int level = 1; level <= content::levelCount; ++level) {
        const content::LetterLayout layout = content::letterLayout(level);
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const PixelView& letter = letters[i];
            const PixelPlace place = letterPlace(
                pictureColumn(layout[i].x), pictureRow(layout[i].y), letter.width, letter.height);
            table[static_cast<std::size_t>(level - 1)][i]
                = letterDeltaE(pictures[static_cast<std::size_t>(level - 1)], letter, place).value_or(0.0);
        }
    }
    return table;
}

Summary summarise(const Table& table)
{
    std::vector<double> all;
    for (const auto& level : table)
        all.insert(all.end(), level.begin(), level.end());
    std::sort(all.begin(), all.end());
    Summary s;
    s.count = static_cast<int>(all.size());
    const std::size_t n = all.size();
    s.median = n % 2 ? all[n / 2] : (all[n / 2 - 1] + all[n / 2]) / 2;
    s.min = all.front();
    s.max = all.back();
    for (double d : all) {
        s.under4 += d < 4 ? 1 : 0;
        s.over30 += d > 30 ? 1 : 0;
    }
    return s;
}

std::vector<std::string> missedGoals(const Summary& s)
{
    std::vector<std::string> missed;
    char line[160];
    if (s.median < 8 || s.median > 18) {
        std::snprintf(line, sizeof line, "the median Delta E is %.1f, outside 8..18", s.median);
        missed.emplace_back(line);
    }
    if (s.under4 > 0) {
        std::snprintf(line, sizeof line, "%d placements are under 4 (lowest %.1f)", s.under4, s.min);
        missed.emplace_back(line);
    }
    if (s.over30 > 0) {
        std::snprintf(line, sizeof line, "%d placements are over 30 (highest %.1f)", s.over30, s.max);
        missed.emplace_back(line);
    }
    return missed;
}

std::string formatTable(const Table& table, const Summary& summary)
{
    std::string out = "letter";
    char cell[64];
    for (int level = 1; level <= content::levelCount; ++level) {
        std::snprintf(cell, sizeof cell, " %5s", ("L" + std::to_string(level)).c_str());
        out += cell;
    }
    out += "   mean\n";
    for (int i = 0; i < content::letterCount; ++i) {
        std::snprintf(cell, sizeof cell, "%-6c", 'A' + i);
        out += cell;
        double sum = 0;
        for (const auto& level : table) {
            std::snprintf(cell, sizeof cell, " %5.1f", level[static_cast<std::size_t>(i)]);
            out += cell;
            sum += level[static_cast<std::size_t>(i)];
        }
        std::snprintf(cell, sizeof cell, "  %5.1f\n", sum / content::levelCount);
        out += cell;
    }
    out += "mean  ";
    for (const auto& level : table) {
        double sum = 0;
        for (double d : level)
            sum += d;
        std::snprintf(cell, sizeof cell, " %5.1f", sum / content::letterCount);
        out += cell;
    }
    std::snprintf(cell, sizeof cell, "\n\n%d placements: median %.1f, min %.1f, max %.1f, ", summary.count,
        summary.median, summary.min, summary.max);
    out += cell;
    std::snprintf(cell, sizeof cell, "%d under 4, %d over 30\n", summary.under4, summary.over30);
    out += cell;
    return out;
}

}
