// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "Version.h"

namespace tessaron {

GameCommandLine parseGameCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-platform" is one unknown option, not eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version(QStringLiteral("version"), {});
    parser.addOption(help);
    parser.addOption(version);

    GameCommandLine out;
    if (!parser.parse(arguments)) {
        out.action = GameCommandLine::Action::UsageError;
        out.error = parser.errorText().simplified();
        return out;
    }
    if (parser.isSet(help)) {
        out.action = GameCommandLine::Action::Help;
    } else if (parser.isSet(version)) {
        out.action = GameCommandLine::Action::Version;
    }
    for (const QString& a : parser.positionalArguments()) out.files.push_back(a.toStdString());
    return out;
}

QString gameHelpText() {
    return QStringLiteral(
        "Usage: tessaron [OPTION]... [--] [FILE]\n"
        "Tessaron, a puzzle game: launch arrow tiles and set off chains of collisions.\n"
        "\n"
        "FILE is a puzzle (.tsm) to open at start. When a copy of the game is already\n"
        "running, that copy opens FILE and this one ends.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "  --             end of the options: a FILE starting with \"-\" may follow\n");
}

QString gameVersionText() {
    return QStringLiteral("tessaron " TESSARON_VERSION "\n");
}

}  // namespace tessaron
