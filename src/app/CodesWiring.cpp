// SPDX-License-Identifier: MIT
#include "app/CodesWiring.h"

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
    const QString text = clip->text().trimmed();
    if (text.size() > 200) return {};
    std::array<int16_t, kCellCount> cells{};
    const std::string t = text.toStdString();
    const CodeProblem p = isBoardLink(t) ? decodeBoardLink(t, cells) : decodeBoardCode(t, cells);
    return p ? QString() : text;
}

}  // namespace

bool askForCode(QWidget* parent, const QString& preset, QString& out) {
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
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(texts::tx(kContext, QT_TRANSLATE_NOOP("Codes", "ｷｬﾝｾﾙ")));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    edit->selectAll();
    const QMargins margins = layout->contentsMargins();
    dlg.resize(codeWidth + margins.left() + margins.right(), dlg.sizeHint().height());
    if (parent) placeBeside(dlg, *parent->window());
    if (dlg.exec() != QDialog::Accepted) return false;
    out = edit->text();
    return true;
}

void copyBoardCode(Form1& form) {
    CodeProblem p;
    const std::string code = CurrentBoardCode(form.game(), &p);
    if (p) {
        showCodeProblem(&form, p);
        return;
    }
    if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(QString::fromStdString(code));
}

void openBoardCode(Form1& form) {
    QString text;
    if (!askForCode(&form, codeOnClipboard(), text)) return;
    if (const CodeProblem p = OpenBoardCode(form.game(), text.trimmed().toStdString()))
        showCodeProblem(&form, p);
}

CodeActions installCodes(Form1& form) {
    MainMenu::of(form).addCodes();
    return {form.action(MenuId::CopyCode), form.action(MenuId::OpenCode)};
}

}  // namespace tessaron
