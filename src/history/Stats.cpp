// SPDX-License-Identifier: MIT
#include "history/Stats.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>

namespace tessaron::history {

std::vector<MissionInfo> readManifest(const std::string& path) {
    std::vector<MissionInfo> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        size_t from = 0;
        for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(line.substr(from, tab - from));
        fields.push_back(line.substr(from));
        if (fields.size() < 3 || fields[0].empty() || fields[1].empty()) continue;
        MissionInfo m;
        m.file = fields[0];
        m.grade = fields[1];
        const std::string& b = fields[2];
        auto [p, ec] = std::from_chars(b.data(), b.data() + b.size(), m.proved);
        if (ec != std::errc() || p != b.data() + b.size() || m.proved < 0) continue;
        out.push_back(std::move(m));
    }
    return out;
}

int chainLength(int32_t points) {
    if (points <= 0) return 0;
    // The square root gives n to within one; 64 bits hold n(n+1)/2 for every 32-bit score.
    auto n = static_cast<int64_t>(std::sqrt(2.0 * points));
    while (n * (n + 1) / 2 > points) --n;
    while ((n + 1) * (n + 2) / 2 <= points) ++n;
    return static_cast<int>(n);
}

Progress summarize(const std::vector<MissionInfo>& pack, const std::vector<GameRecord>& games) {
    Progress p;
    std::map<std::string, size_t> byFile;
    for (const auto& m : pack) {
        byFile[m.file] = p.missions.size();
        p.missions.push_back({m, 0, 0, false});
    }
    int64_t sum = 0;
    for (const auto& g : games) {
        if (!g.finished || g.practice || g.solutionUsed) continue;
        if (g.mode == Mode::Mission) {
            auto it = byFile.find(g.missionFile);
            if (it == byFile.end()) continue;
            MissionProgress& m = p.missions[it->second];
            ++m.played;
            m.best = std::max(m.best, g.score);
        } else if (g.mode == Mode::Random) {
            ++p.random.played;
            sum += g.score;
            p.random.best = std::max(p.random.best, g.score);
            p.random.scores.push_back(g.score);
            for (const auto& c : g.clicks)
                p.random.bestChain = std::max(p.random.bestChain, chainLength(c.points));
        }
    }
    if (p.random.played) p.random.mean = static_cast<double>(sum) / p.random.played;
    for (auto& m : p.missions) {
        m.solved = m.played > 0 && m.best >= m.info.proved;
        auto it =
            std::find_if(p.grades.begin(), p.grades.end(), [&](auto& g) { return g.grade == m.info.grade; });
        if (it == p.grades.end()) {
            p.grades.push_back({m.info.grade, 0, 0});
            it = p.grades.end() - 1;
        }
        ++it->total;
        if (m.solved) ++it->solved;
    }
    return p;
}

std::vector<Bin> histogram(const std::vector<int32_t>& scores, int most) {
    if (scores.empty() || most < 1) return {};
    // In 64 bits: the top band of the widest score would pass the 32-bit end.
    const int64_t top = std::max<int32_t>(0, *std::max_element(scores.begin(), scores.end()));
    const int64_t width = std::max<int64_t>(1, (top + most) / most);
    std::vector<Bin> bins(static_cast<size_t>(top / width + 1));
    for (size_t i = 0; i < bins.size(); ++i) {
        const int64_t from = static_cast<int64_t>(i) * width;
        bins[i].from = static_cast<int32_t>(from);
        bins[i].to = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, from + width - 1));
    }
    for (int32_t s : scores) ++bins[static_cast<size_t>(std::max<int32_t>(0, s) / width)].count;
    return bins;
}

}  // namespace tessaron::history
