// SPDX-License-Identifier: MIT
#include <iostream>
#include <sstream>

#include "Cli.h"
#include "engine/BoardCode.h"
#include "files/DailyPuzzle.h"

namespace tessaron::cli {

int runDaily(const DailyOptions& options) {
    const auto date = parseCivilDate(options.date);
    if (!date) return fail(kUsage, "\"" + options.date + "\" is no date: " + civilDateProblem(options.date));
    const DailyPuzzle p = makeDailyPuzzle(*date);
    const std::string code = encodeBoardCode(p.cells);

    std::ostringstream out;
    if (options.json) {
        out << "{\"date\":" << jsonString(civilDateText(p.date)) << ",\"code\":" << jsonString(code)
            << ",\"grade\":" << jsonString(p.gradeWord()) << ",\"best\":" << p.best
            << ",\"exact\":true,\"moves\":[";
        for (size_t i = 0; i < p.moves.size(); ++i) out << (i ? "," : "") << p.moves[i];
        out << "]}\n";
    } else {
        out << "date:  " << civilDateText(p.date) << '\n'
            << "code:  " << code << '\n'
            << "grade: " << p.gradeWord() << " (" << gradeName(p.gradeIndex, true) << ")\n"
            << "best:  " << screenScore(p.best) << ", no game does better\n"
            << "moves:";
        for (int m : p.moves) out << ' ' << m;
        out << '\n';
    }
    std::cout << out.str();
    return kOk;
}

}  // namespace tessaron::cli
