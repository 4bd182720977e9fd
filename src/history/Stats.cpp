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

namespace {

bool countsForRandom(const GameRecord& g) {
    return g.finished && !g.practice && !g.solutionUsed && g.mode == Mode::Random;
}

void gradeUp(Progress& p) {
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
}

}  // namespace

ScoreSeries::ScoreSeries(int64_t count, int32_t best, int points, int bands)
    : count_(count), points_most_(std::max(1, points)) {
    if (count_ <= 0) return;
    const int64_t top = std::max<int32_t>(0, best);
    bands = std::max(1, bands);
    width_ = std::max<int64_t>(1, (top + bands) / bands);
    bins_.resize(static_cast<size_t>(top / width_ + 1));
    for (size_t i = 0; i < bins_.size(); ++i) {
        bins_[i].from = static_cast<int32_t>(static_cast<int64_t>(i) * width_);
        bins_[i].to = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, bins_[i].from + width_ - 1));
    }
    points_.reserve(static_cast<size_t>(std::min<int64_t>(count_, points_most_)));
}

void ScoreSeries::add(int32_t score) {
    if (bins_.empty()) return;
    const auto band =
        std::min<size_t>(bins_.size() - 1, static_cast<size_t>(std::max<int32_t>(0, score) / width_));
    ++bins_[band].count;
    const size_t slot = static_cast<size_t>(seen_ % 10);
    if (seen_ >= 10) sumTen_ -= lastTen_[slot];
    lastTen_[slot] = score;
    sumTen_ += score;
    const double mean = static_cast<double>(sumTen_) / static_cast<double>(std::min<int64_t>(seen_ + 1, 10));
    const auto at = static_cast<size_t>(
        std::min<int64_t>(points_most_ - 1, seen_ * points_most_ / std::max<int64_t>(count_, 1)));
    if (points_.empty() || at > points_.size() - 1) {
        points_.push_back({seen_, seen_, score, score, mean, mean, true});
    } else {
        SeriesPoint& p = points_.back();
        p.last = seen_;
        p.low = std::min(p.low, score);
        p.high = std::max(p.high, score);
        if (mean < p.meanLow) {
            p.meanLow = mean;
            p.meanLowFirst = false;
        }
        if (mean > p.meanHigh) {
            p.meanHigh = mean;
            p.meanLowFirst = true;
        }
    }
    ++seen_;
}

std::vector<Bin> ScoreSeries::bins() const { return bins_; }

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
            for (const auto& c : g.clicks)
                p.random.bestChain = std::max(p.random.bestChain, chainLength(c.points));
        }
    }
    if (p.random.played) p.random.mean = static_cast<double>(sum) / p.random.played;
    std::map<int, NewPuzzleProgress> byGrade;
    std::map<int, int> run;
    for (const auto& g : games) {
        if (!g.finished || g.practice || g.solutionUsed || g.mode != Mode::New) continue;
        NewPuzzleProgress& n = byGrade[g.grade];
        n.grade = g.grade;
        ++n.played;
        const bool solved = g.score >= g.target;
        n.solved += solved;
        run[g.grade] = solved ? run[g.grade] + 1 : 0;
        n.bestStreak = std::max(n.bestStreak, run[g.grade]);
    }
    for (const auto& [grade, n] : byGrade) p.newPuzzles.push_back(n);
    ScoreSeries series(p.random.played, p.random.best);
    for (const auto& g : games)
        if (countsForRandom(g)) series.add(g.score);
    p.random.bins = series.bins();
    p.random.series = series.series();
    gradeUp(p);
    return p;
}

StoreStatus readProgress(HistoryStore& store, const std::vector<MissionInfo>& pack, Progress& out) {
    out = Progress{};
    std::map<std::string, size_t> byFile;
    for (const auto& m : pack) {
        byFile[m.file] = out.missions.size();
        out.missions.push_back({m, 0, 0, false});
    }
    const StoreStatus s = store.query([&](int version, const Query& ask, int& leftOut) {
        // A hand-edited row is never trusted, here as in the reading of the games: a game off the
        // rules is left out, and so is a click off them (its game stays).
        const std::string within = gameWithinRulesSql(version);
        const std::string clickWithin = clickWithinRulesSql();
        ask(("SELECT COUNT(*) AS off_the_rules FROM games WHERE NOT " + within).c_str(), {},
            [&](const Row& r) {
                leftOut += static_cast<int>(r.integer("off_the_rules"));
                return true;
            });
        ask(("SELECT COUNT(*) AS off_the_rules FROM clicks WHERE NOT " + clickWithin +
             " AND EXISTS (SELECT 1 FROM games WHERE id = clicks.game_id AND " + within + ")")
                .c_str(),
            {}, [&](const Row& r) {
                leftOut += static_cast<int>(r.integer("off_the_rules"));
                return true;
            });
        // A file of an earlier schema has no practice games, and no most points kept with each
        // game: they are found among its clicks (until the next game brings it up to date). The
        // points kept are not taken either where a click was edited off the rules since.
        const std::string practice = version >= 2 ? "practice" : "0";
        const std::string fromClicks =
            "(SELECT COALESCE(MAX(points), 0) FROM clicks WHERE game_id = games.id AND " + clickWithin + ")";
        const std::string most =
            version >= 4 ? "CASE WHEN typeof(most_points) = 'integer' AND most_points BETWEEN 0 AND " +
                               std::to_string(kMostClickPoints) +
                               " AND id NOT IN (SELECT game_id FROM clicks WHERE NOT " + clickWithin +
                               ") THEN most_points ELSE " + fromClicks + " END"
                         : fromClicks;
        const std::string own = " AND finished <> 0 AND " + practice + " = 0 AND solution = 0 AND " + within;
        const std::string missions =
            "SELECT mission_file, COUNT(*) AS played, MAX(score) AS best FROM games WHERE mode = 'mission'" +
            own + " GROUP BY mission_file";
        ask(missions.c_str(), {}, [&](const Row& r) {
            auto it = byFile.find(r.text("mission_file"));
            if (it != byFile.end()) {
                out.missions[it->second].played = static_cast<int>(r.integer("played"));
                out.missions[it->second].best = static_cast<int32_t>(r.integer("best"));
            }
            return true;
        });
        const std::string random = "FROM games WHERE mode = 'random'" + own;
        int64_t count = 0, sum = 0, mostPoints = 0;
        ask(("SELECT COUNT(*) AS played, TOTAL(score) AS total, MAX(score) AS best, MAX(" + most +
             ") AS most " + random)
                .c_str(),
            {}, [&](const Row& r) {
                count = r.integer("played");
                sum = static_cast<int64_t>(r.real("total"));
                out.random.best = static_cast<int32_t>(r.integer("best"));
                mostPoints = std::clamp<int64_t>(r.integer("most"), 0, kMostClickPoints);
                return true;
            });
        out.random.played = static_cast<int>(count);
        if (count) out.random.mean = static_cast<double>(sum) / static_cast<double>(count);
        out.random.bestChain = chainLength(static_cast<int32_t>(mostPoints));
        ScoreSeries series(count, out.random.best);
        ask(("SELECT score " + random + " ORDER BY played_at, id").c_str(), {}, [&](const Row& r) {
            series.add(static_cast<int32_t>(r.integer("score")));
            return true;
        });
        out.random.bins = series.bins();
        out.random.series = series.series();
        // New puzzles, a grade's games in the order played: each that falls short of its best
        // begins a run, and the run's solved games are a streak.
        if (version < 5) return;
        const std::string newPuzzles =
            "WITH kept AS (SELECT grade, score >= target AS solved, SUM(score < target) OVER (PARTITION BY "
            "grade ORDER BY played_at, id ROWS UNBOUNDED PRECEDING) AS falls FROM games WHERE mode = 'new'" +
            own +
            "), runs AS (SELECT grade, COUNT(*) AS played, SUM(solved) AS solved FROM kept GROUP BY grade, "
            "falls)"
            " SELECT grade, SUM(played) AS played, SUM(solved) AS solved, MAX(solved) AS streak FROM runs "
            "GROUP "
            "BY grade ORDER BY grade";
        ask(newPuzzles.c_str(), {}, [&](const Row& r) {
            out.newPuzzles.push_back(
                {static_cast<int>(r.integer("grade")), static_cast<int>(r.integer("played")),
                 static_cast<int>(r.integer("solved")), static_cast<int>(r.integer("streak"))});
            return true;
        });
    });
    if (s.outcome != Outcome::Kept) {
        Progress empty;
        for (const auto& m : pack) empty.missions.push_back({m, 0, 0, false});
        out = std::move(empty);
    }
    gradeUp(out);
    return s;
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
