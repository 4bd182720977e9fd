// SPDX-License-Identifier: MIT
#include "files/DailyResults.h"

#include "files/WholeFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <vector>

#include "engine/BoardCode.h"
#include "files/BoardLinks.h"

namespace tessaron {

namespace {

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t pos = 0;
    for (;;) {
        const size_t tab = line.find('\t', pos);
        out.push_back(line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos));
        if (tab == std::string::npos) return out;
        pos = tab + 1;
    }
}

bool number(const std::string& text, int32_t& out, int32_t lo, int32_t hi) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty() && out >= lo && out <= hi;
}

// A result is written on its date or after it: one written before (a line typed by hand ahead
// of the day) would take the day's place from the game really played then.
bool writtenOnOrAfterItsDate(const DailyResult& r) {
    const auto written = parseCivilDate(std::string_view(r.when).substr(0, 10));
    const auto date = parseCivilDate(r.date);
    return written && date && daysFromCivil(*written) >= daysFromCivil(*date);
}

std::optional<DailyResult> parseLine(const std::string& line) {
    const auto f = fields(line);
    DailyResult r;
    // Seven fields before the date played was kept, eight before the board and its rules were;
    // any after the tenth are a later game's.
    if (f.size() < 7 || !parseCivilDate(f[0])) return std::nullopt;
    if (f.size() >= 8 && !parseCivilDate(f[7])) return std::nullopt;
    // A board or rules that do not read leave the result as an older game's: the score stays.
    std::array<int16_t, kCellCount> cells{};
    if (f.size() >= 9 && !decodeBoardCode(f[8], cells)) r.code = f[8];
    if (f.size() >= 10 && !number(f[9], r.rules, 1, 1'000'000)) r.rules = 1;
    int32_t grade = 0, hints = 0, undo = 0;
    if (!number(f[1], grade, 0, kGradeCount - 1) || !number(f[2], r.score, 0, 1'000'000'000) ||
        !number(f[3], r.best, 0, 1'000'000'000) || !number(f[4], hints, 0, 1) || !number(f[5], undo, 0, 1))
        return std::nullopt;
    for (char c : f[6])
        if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    r.date = f[0];
    r.gradeIndex = grade;
    r.hints = hints != 0;
    r.undo = undo != 0;
    r.when = f[6];
    if (!writtenOnOrAfterItsDate(r)) return std::nullopt;
    // An older game kept no date played; the local time it wrote begins with it.
    r.playedOn = f.size() >= 8 ? f[7] : r.when.substr(0, 10);
    return r;
}

std::string lineOf(const DailyResult& r) {
    std::string when;
    for (char c : r.when) when += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    return r.date + '\t' + std::to_string(r.gradeIndex) + '\t' + std::to_string(r.score) + '\t' +
           std::to_string(r.best) + '\t' + (r.hints ? "1" : "0") + '\t' + (r.undo ? "1" : "0") + '\t' + when +
           '\t' + (parseCivilDate(r.playedOn) ? r.playedOn : r.date) + '\t' +
           (r.code.empty() ? "-" : r.code) + '\t' + std::to_string(r.rules) + '\n';
}

std::map<std::string, DailyResult> parseDailyResults(const std::string& text) {
    std::map<std::string, DailyResult> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (auto r = parseLine(line)) out.emplace(r->date, *r);
    }
    return out;
}

}  // namespace

std::map<std::string, DailyResult> readDailyResults(const std::string& path) {
    return parseDailyResults(readWhole(path).value_or(std::string()));
}

namespace {

DailyKeep writeDailyResult(const std::string& path, const DailyResult& r) {
    // No date of the calendar, or written before its own day: never a result.
    if (!parseCivilDate(r.date) || !writtenOnOrAfterItsDate(r)) return DailyKeep::Taken;
    std::error_code ec;
    std::string old;
    if (std::filesystem::exists(path, ec)) {
        auto text = readWhole(path);
        if (!text) return DailyKeep::Held;  // never replace what could not be read
        if (parseDailyResults(*text).count(r.date)) return DailyKeep::Taken;
        old = std::move(*text);
    }
    if (!old.empty() && old.back() != '\n') old += '\n';
    return writeWhole(path, old + lineOf(r)) ? DailyKeep::Kept : DailyKeep::Held;
}

}  // namespace

bool keepDailyResult(const std::string& path, const DailyResult& r) {
    return writeDailyResult(path, r) == DailyKeep::Kept;
}

bool DailyResultsKeeper::retry() {
    // In the order of their dates, which is the order they were played in but for a past day.
    for (auto it = held_.begin(); it != held_.end();) {
        if (writeDailyResult(path_, it->second) == DailyKeep::Held) return false;
        it = held_.erase(it);  // written, or the file has that day's result after all
    }
    return true;
}

DailyKeep DailyResultsKeeper::keep(const DailyResult& r) {
    if (!parseCivilDate(r.date) || !writtenOnOrAfterItsDate(r)) return DailyKeep::Taken;
    if (held_.count(r.date)) {
        retry();
        return DailyKeep::Taken;
    }
    if (!retry()) {
        // The file takes nothing yet: this one waits behind the others, unless its day is done.
        if (readDailyResults(path_).count(r.date)) return DailyKeep::Taken;
        held_.emplace(r.date, r);
        return DailyKeep::Held;
    }
    const DailyKeep k = writeDailyResult(path_, r);
    if (k == DailyKeep::Held) held_.emplace(r.date, r);
    return k;
}

std::map<std::string, DailyResult> DailyResultsKeeper::results() const {
    auto out = readDailyResults(path_);
    for (const auto& [date, r] : held_) out.emplace(date, r);
    return out;
}

std::string dailyScoreText(const DailyResult& r, bool english) {
    std::string out = screenScore(r.score) + " / " + screenScore(r.best);
    if (r.score >= r.best && r.best > 0) out += " ★";
    if (r.hints) out += english ? " hint" : " ﾋﾝﾄ";
    if (r.undo) out += english ? " undo" : " 戻す";
    return out;
}

std::string dailyShareText(const DailyResult& r, bool english) {
    return "Tessaron " + r.date + " " + gradeName(r.gradeIndex, english) + " " + dailyScoreText(r, english);
}

std::string dailyCaption(const DailyPuzzle& p, bool /*today*/) {
    // Short enough for the window's narrow title bar.
    return "Tessaron - " + civilDateText(p.date) + " " + p.gradeWord();
}

std::string shownCaption(const std::string& caption, bool english) {
    static constexpr std::string_view kHead = "Tessaron - ";
    const size_t dateEnd = kHead.size() + 10;
    if (!english || caption.size() <= dateEnd + 1 || caption.compare(0, kHead.size(), kHead) != 0 ||
        caption[dateEnd] != ' ' || !parseCivilDate(std::string_view(caption).substr(kHead.size(), 10)))
        return caption;
    const std::string word = caption.substr(dateEnd + 1);
    const std::string name = gradeNameOfWord(word, true);
    return name == word ? caption : caption.substr(0, dateEnd + 1) + name;
}

void OpenDailyPuzzle(Game& g, DailySession& s, const DailyPuzzle& p, bool today) {
    OpenBoardCells(g, p.cells);
    g.MissionBoard.best = p.best;
    g.GameHigh = p.best;
    g.setScoreTexts("0", screenScore(p.best));
    g.setCaption(dailyCaption(p, today));
    s = DailySession{};
    s.active = true;
    s.puzzle = p;
    s.today = today;
    g.textsChanged();
}

bool DailySessionOn(const Game& g, const DailySession& s) {
    return s.active && g.Mode == GameMode::Mission && g.FileRequest.path.empty() &&
           g.MissionBoard.cells == s.puzzle.cells && g.Caption == dailyCaption(s.puzzle, s.today);
}

std::optional<DailyResult> finishedResult(const DailySession& s, int32_t score, const std::string& when,
                                          const CivilDate& playedOn) {
    if (!s.active || s.solution) return std::nullopt;
    DailyResult r;
    r.date = civilDateText(s.puzzle.date);
    r.gradeIndex = s.puzzle.gradeIndex;
    r.score = score;
    r.best = s.puzzle.best;
    r.hints = s.hints;
    r.undo = s.undo;
    r.when = when;
    r.playedOn = civilDateText(playedOn);
    r.code = encodeBoardCode(s.puzzle.cells);
    r.rules = kDailyRules;
    return r;
}

DailyTally dailyTally(const std::map<std::string, DailyResult>& results, const CivilDate& today) {
    DailyTally p;
    p.played = static_cast<int>(results.size());
    // A day filled in later from the calendar is a day played, never a day of the streak.
    const auto kept = [&](int64_t day) {
        if (day < daysFromCivil(kFirstCivilDate) || day > daysFromCivil(kLastCivilDate)) return false;
        const std::string date = civilDateText(civilFromDays(day));
        const auto r = results.find(date);
        return r != results.end() && (r->second.playedOn.empty() || r->second.playedOn == date);
    };
    int64_t day = daysFromCivil(today);
    if (!kept(day)) --day;
    for (; p.streak < p.played && kept(day); --day) ++p.streak;
    return p;
}

}  // namespace tessaron
