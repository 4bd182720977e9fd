// SPDX-License-Identifier: MIT
#include <iostream>
#include <sstream>

#include "Cli.h"
#include "engine/BoardCode.h"
#include "engine/GameLink.h"
#include "files/DailyPuzzle.h"

namespace tessaron::cli {

int runDaily(const DailyOptions& options) {
    const auto date = parseCivilDate(options.date);
    if (!date) return fail(kUsage, "\"" + options.date + "\" is no date: " + civilDateProblem(options.date));
    const DailyPuzzle p = makeDailyPuzzle(*date);
    const std::string code = encodeBoardCode(p.cells);
    // The proved best game as a link: `launch` on it scores the day's best.
    const std::string link = encodeGameLink(p.cells, p.moves);

    std::ostringstream out;
    if (options.json) {
        out << "{\"date\":" << jsonString(civilDateText(p.date)) << ",\"code\":" << jsonString(code)
            << ",\"grade\":" << jsonString(p.gradeWord()) << ",\"best\":" << p.best
            << ",\"exact\":true,\"moves\":[";
        for (size_t i = 0; i < p.moves.size(); ++i) out << (i ? "," : "") << p.moves[i];
        out << "],\"link\":" << (link.empty() ? "null" : jsonString(link)) << "}\n";
    } else {
        out << "date:  " << civilDateText(p.date) << '\n'
            << "code:  " << code << '\n'
            << "grade: " << p.gradeWord() << " (" << gradeName(p.gradeIndex, true) << ")\n"
            << "best:  " << screenScore(p.best) << ", no game does better\n"
            << "moves:";
        for (int m : p.moves) out << ' ' << m;
        out << '\n' << "link:  " << link << '\n';
    }
    std::cout << out.str();
    return kOk;
}

}  // namespace tessaron::cli
