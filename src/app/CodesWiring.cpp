// SPDX-License-Identifier: MIT
#include "app/CodesWiring.h"

#include "app/AssistWiring.h"
#include "app/HistoryWiring.h"
#include "app/MainMenu.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "files/BoardLinks.h"
#include "forms/BriefNotice.h"
#include "forms/CodeTexts.h"
#include "forms/Form1.h"
#include "forms/PlaceBeside.h"
#include "forms/Texts.h"

namespace tessaron {

namespace {

constexpr const char* kContext = "Codes";

// The clipboard's text when it holds a code or a link, to offer in the dialog.
QString codeOnClipboard() {
    const QClipboard* clip = QGuiApplication::clipboard();
    if (!clip) return {};
    // Offered on one line, however a chat wrapped it.
    const QString text = clip->text().simplified();
    // A game link grows with its clicks: about 1.2 characters each.
    if (text.size() > 1000) return {};
    std::array<int16_t, kCellCount> cells{};
    std::vector<int> clicks;
    return decodeGame(text.toStdString(), cells, clicks) ? QString() : text;
}

}  // namespace

bool askForCode(QWidget* parent, const QString& preset,
                const std::function<CodeProblem(const QString&)>& take) {
    QDialog dlg(parent);
    dlg.setWindowTitle(QStringLiteral("Tessaron"));
    auto* layout = new QVBoxLayout(&dlg);
    auto* label =
        new QLabel(texts::tx(kContext, QT_TRANSLATE_NOOP("Codes", "盤面のｺｰﾄﾞを入れてください:")), &dlg);
    auto* edit = new QLineEdit(preset, &dlg);
    edit->setObjectName(QStringLiteral("code"));
    // The whole code shows where there is room; beside a large main window the box narrows and
    // the code scrolls inside it.
    const int codeWidth =
        edit->fontMetrics().horizontalAdvance(QString(kBoardCodeLength + 4, QLatin1Char('W')));
    edit->setMinimumWidth(std::min(codeWidth, edit->fontMetrics().height() * 16));
    label->setBuddy(edit);
    auto* reason = new QLabel(&dlg);
    reason->setObjectName(QStringLiteral("reason"));
    reason->setWordWrap(true);
    reason->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(texts::tx(kContext, QT_TRANSLATE_NOOP("Codes", "ｷｬﾝｾﾙ")));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, [&] {
        const CodeProblem p = take(edit->text());
        if (!p) {
            dlg.accept();
            return;
        }
        reason->setText(codeProblemText(p));
        reason->show();
        edit->setAccessibleDescription(reason->text());
        edit->setFocus();
        if ((p.kind == CodeProblem::Kind::Character || p.kind == CodeProblem::Kind::ClicksCharacter) &&
            p.offset >= 0) {
            // The offset counts characters; the line counts UTF-16 units.
            const QList<uint> chars = edit->text().toUcs4();
            int at = 0;
            for (int i = 0; i < p.offset && i < chars.size(); ++i)
                at += QChar::requiresSurrogates(chars[i]) ? 2 : 1;
            const int length = p.offset < chars.size() && QChar::requiresSurrogates(chars[p.offset]) ? 2 : 1;
            edit->setSelection(at, length);
        }
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(reason);
    layout->addWidget(buttons);
    edit->selectAll();
    const QMargins margins = layout->contentsMargins();
    dlg.resize(codeWidth + margins.left() + margins.right(), dlg.sizeHint().height());
    if (parent) placeBeside(dlg, *parent->window());
    return dlg.exec() == QDialog::Accepted;
}

void copyBoardCode(Form1& form) {
    CodeProblem p;
    const std::string code = CurrentBoardCode(form.game(), &p);
    if (p) {
        showCodeProblem(&form, p);
        return;
    }
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip) return;
    clip->setText(QString::fromStdString(code));
    BriefNotice::over(&form)->say(
        codeIsOfEarlierBoard(form.game())
            ? texts::tx(kContext, QT_TRANSLATE_NOOP("Codes", "ｹﾞｰﾑ開始時の盤面のｺｰﾄﾞをｺﾋﾟｰしました"))
            : texts::tx(kContext, QT_TRANSLATE_NOOP("Codes", "ｺｰﾄﾞをｺﾋﾟｰしました")));
}

GameOnBoard gameOnBoard(Form1& form) {
    const Game& g = form.game();
    const auto fromRecord = [](const history::GameRecord& r) {
        GameOnBoard game{r.start, {}};
        for (const auto& c : r.clicks) game.clicks.push_back(c.cell);
        return game;
    };
    MainMenu& menu = MainMenu::of(form);
    if (menu.history) {
        const GameLog& log = menu.history->log();
        if (const auto now = log.current()) return fromRecord(*now);
        // A finished game has restarted its puzzle: the game the player has just played is the
        // one on the board still.
        if (const auto& last = log.lastEnded(); last && last->start == g.MissionBoard.cells)
            return fromRecord(*last);
    }
    if (menu.assist)
        if (const std::vector<int>* line = menu.assist->assist().line()) return {g.MissionBoard.cells, *line};
    return {g.MissionBoard.cells, {}};
}

void copyGameLink(QWidget* over, const BoardCells& start, const std::vector<int>& clicks) {
    CodeProblem p;
    const std::string link = encodeGameLink(start, clicks, &p);
    if (p) {
        showCodeProblem(over, p);
        return;
    }
    QClipboard* clip = QGuiApplication::clipboard();
    if (!clip) return;
    clip->setText(QString::fromStdString(link));
    BriefNotice::over(over)->say(texts::tx(kContext, QT_TRANSLATE_NOOP("Codes", "ｹﾞｰﾑをｺﾋﾟｰしました")));
}

void copyGame(Form1& form) {
    const GameOnBoard game = gameOnBoard(form);
    copyGameLink(&form, game.start, game.clicks);
}

void openBoardCode(Form1& form) {
    askForCode(&form, codeOnClipboard(),
               [&form](const QString& text) { return OpenBoardCode(form.game(), text.toStdString()); });
}

CodeActions installCodes(Form1& form) {
    MainMenu::of(form).join(BoardCodes{});
    return {form.action(MenuId::CopyCode), form.action(MenuId::OpenCode), form.action(MenuId::CopyGame)};
}

}  // namespace tessaron
