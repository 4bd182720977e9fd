// SPDX-License-Identifier: MIT
#include "forms/CodeTexts.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "forms/BoardAccessible.h"

namespace tessaron {

namespace {

QString say(const char* source) { return QCoreApplication::translate("BoardCode", source); }

}  // namespace

QString codeProblemText(const CodeProblem& p) {
    using K = CodeProblem::Kind;
    const QString ch = QString::fromUcs4(&p.character, 1);
    switch (p.kind) {
        case K::None: return {};
        case K::Empty: return say(QT_TRANSLATE_NOOP("BoardCode", "ｺｰﾄﾞがありません"));
        case K::Length:
            return say(QT_TRANSLATE_NOOP(
                           "BoardCode",
                           "ｺｰﾄﾞは%1文字ですが、これは%2文字です。欠けた文字か余分な文字があります"))
                .arg(kBoardCodeLength)
                .arg(p.length);
        case K::Character:
            // A character that shows nothing is named by its kind; the player sees where it is.
            switch (characterLook(p.character)) {
                case CharacterLook::Control:
                    return say(QT_TRANSLATE_NOOP("BoardCode",
                                                 "%1文字目に制御文字があります。ｺｰﾄﾞに使わない文字です"))
                        .arg(p.position);
                case CharacterLook::Invisible:
                    return say(QT_TRANSLATE_NOOP("BoardCode",
                                                 "%1文字目に見えない文字があります。ｺｰﾄﾞに使わない文字です"))
                        .arg(p.position);
                case CharacterLook::Printable: break;
            }
            return say(QT_TRANSLATE_NOOP("BoardCode", "%1文字目の「%2」はｺｰﾄﾞに使わない文字です"))
                .arg(p.position)
                .arg(ch);
        case K::Version:
            return say(QT_TRANSLATE_NOOP("BoardCode", "「%1」で始まるｺｰﾄﾞは、この版のｹﾞｰﾑでは読めません"))
                .arg(ch);
        case K::Check:
            return say(
                QT_TRANSLATE_NOOP("BoardCode", "ｺｰﾄﾞの確認が合いません。打ち間違いがないか確かめてください"));
        case K::NotABoard: return say(QT_TRANSLATE_NOOP("BoardCode", "このｺｰﾄﾞは盤面を表していません"));
        case K::ForeignCell:
            return say(QT_TRANSLATE_NOOP("BoardCode", "この盤面にはｺｰﾄﾞにできない駒があります"));
        case K::NotALink: return say(QT_TRANSLATE_NOOP("BoardCode", "tessaron: のﾘﾝｸにはｺｰﾄﾞだけを書きます"));
        case K::ClicksCharacter:
            switch (characterLook(p.character)) {
                case CharacterLook::Control:
                    return say(QT_TRANSLATE_NOOP(
                                   "BoardCode", "手順の%1文字目に制御文字があります。ｹﾞｰﾑに使わない文字です"))
                        .arg(p.position);
                case CharacterLook::Invisible:
                    return say(QT_TRANSLATE_NOOP(
                                   "BoardCode",
                                   "手順の%1文字目に見えない文字があります。ｹﾞｰﾑに使わない文字です"))
                        .arg(p.position);
                case CharacterLook::Printable: break;
            }
            return say(QT_TRANSLATE_NOOP("BoardCode", "手順の%1文字目の「%2」はｹﾞｰﾑに使わない文字です"))
                .arg(p.position)
                .arg(ch);
        case K::ClicksVersion:
            return say(QT_TRANSLATE_NOOP("BoardCode", "「%1」で始まる手順は、この版のｹﾞｰﾑでは読めません"))
                .arg(ch);
        case K::ClicksLength:
            return say(QT_TRANSLATE_NOOP(
                           "BoardCode", "手順の%1文字ではｹﾞｰﾑになりません。欠けた文字か余分な文字があります"))
                .arg(p.length);
        case K::ClicksCheck:
            return say(
                QT_TRANSLATE_NOOP("BoardCode", "手順の確認が合いません。打ち間違いか、別の盤面の手順です"));
        case K::ClickOffBoard:
            return say(QT_TRANSLATE_NOOP("BoardCode", "%1手目のﾏｽ %2 は盤面の外です"))
                .arg(p.position)
                .arg(p.cell);
        case K::ClickEmpty:
            return say(QT_TRANSLATE_NOOP("BoardCode", "%1手目は空きﾏｽ (%2) で、何も動きません"))
                .arg(p.position)
                .arg(cellPlaceName(p.cell));
        case K::ClickFace:
            return say(QT_TRANSLATE_NOOP("BoardCode", "%1手目は顔 (%2) で、何も動きません"))
                .arg(p.position)
                .arg(cellPlaceName(p.cell));
        case K::ClickAfterEnd:
            return say(QT_TRANSLATE_NOOP("BoardCode", "%1手目 (%2) はｹﾞｰﾑが終わった後の手です"))
                .arg(p.position)
                .arg(cellPlaceName(p.cell));
    }
    return {};
}

void showCodeProblem(QWidget* parent, const CodeProblem& problem) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tessaron"), codeProblemText(problem),
                    QMessageBox::NoButton, parent);
    box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

}  // namespace tessaron
