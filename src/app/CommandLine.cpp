// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <string_view>

#include "Version.h"

namespace tessaron {

QString argumentText(const char* bytes) {
    QString out;
    const std::string_view s(bytes ? bytes : "");
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const size_t len = lead < 0x80                    ? 1
                           : lead >= 0xC2 && lead <= 0xDF ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                          : 0;
        if (len > 0 && i + len <= s.size()) {
            const QByteArray one(s.data() + i, static_cast<qsizetype>(len));
            const QString decoded = QString::fromUtf8(one);
            // Only a character that encodes back to the same bytes is one (no overlong forms,
            // no encoded surrogates).
            if (!decoded.contains(QChar::ReplacementCharacter) && decoded.toUtf8() == one &&
                !(decoded.size() == 1 && decoded.at(0).isSurrogate())) {
                out += decoded;
                i += len;
                continue;
            }
        }
        out += QChar(static_cast<char16_t>(0xDC00 + lead));
        ++i;
    }
    return out;
}

std::string argumentBytes(const QString& text) {
    std::string out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += QString(text.constData() + i, 2).toStdString();
            ++i;
        } else if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF) {
            out += static_cast<char>(c.unicode() - 0xDC00);
        } else {
            out += QString(c).toStdString();
        }
    }
    return out;
}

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
    for (const QString& a : parser.positionalArguments()) out.files.push_back(argumentBytes(a));
    return out;
}

QString gameHelpText() {
    return QStringLiteral(
        "Usage: tessaron [OPTION]... [--] [FILE]\n"
        "Tessaron, a puzzle game: launch arrow tiles and set off chains of collisions.\n"
        "\n"
        "FILE is a puzzle (.tsm) to open at start, or a board to open from its code:\n"
        "a tessaron:CODE link (also tessaron://CODE), or the CODE alone as the game's\n"
        "Copy Code (ｺｰﾄﾞをｺﾋﾟｰ) gives it (a file of that name is opened instead). White space\n"
        "in a code is left out. When a copy of the game is already running, that copy\n"
        "opens FILE and this one ends.\n"
        "\n"
        "  -h, --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "  --             end of the options: a FILE starting with \"-\" may follow\n");
}

QString gameVersionText() { return QStringLiteral("tessaron " TESSARON_VERSION "\n"); }

}  // namespace tessaron
