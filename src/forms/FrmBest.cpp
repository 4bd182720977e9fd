// SPDX-License-Identifier: MIT
#include "forms/FrmBest.h"

#include "forms/Design.h"
#include "forms/Texts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace tessaron {

namespace {

using design::centreOnScreen;
using design::twips;

constexpr const char* kContext = "FrmBest";

QFont gothic(qreal points, bool bold = false) { return design::pGothic(points, bold); }

QLabel* plainLabel(QWidget* parent, const QRect& place) {
    auto* l = new QLabel(parent);
    l->setGeometry(place);
    // Names are the players' own text: never read as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace

FrmBest::FrmBest(Game& g, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      table_(g) {
    setWindowTitle(QStringLiteral("Tessaron"));
    setFont(gothic(9));

    Title = plainLabel(this, twips(120, 120, 3015, 255));
    texts::setText(Title, kContext, QT_TRANSLATE_NOOP("FrmBest", "ランダムモード　ベスト１０"));
    Title->setAlignment(Qt::AlignCenter);
    Title->setFont(gothic(11.25, true));

    for (int i = 0; i < kBestRows; ++i) {
        BestName[i] = plainLabel(this, twips(120, 480 + 360 * i, 1575, 255));
        BestScore[i] = plainLabel(this, twips(2040, 480 + 360 * i, 975, 255));
        BestScore[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        BestName[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The rows show bare names and scores; a reader says which place they are.
        const QString place = texts::tx(kContext, QT_TRANSLATE_NOOP("FrmBest", "%1位")).arg(i + 1);
        BestName[i]->setAccessibleDescription(place);
        BestScore[i]->setAccessibleDescription(place);
    }

    Label1 = plainLabel(this, twips(120, 4080, 1215, 255));
    texts::setText(Label1, kContext, QT_TRANSLATE_NOOP("FrmBest", "あなたの名前"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    EntryName = new QLineEdit(this);
    EntryName->setGeometry(twips(1440, 4080, 1695, 285));
    EntryName->setFont(gothic(9.75));
    Label1->setBuddy(EntryName);
    texts::setAccessibleName(EntryName, kContext, QT_TRANSLATE_NOOP("FrmBest", "あなたの名前"));

    BtnOk = new QPushButton(this);
    texts::setText(BtnOk, kContext, QT_TRANSLATE_NOOP("FrmBest", "OK"));
    BtnOk->setGeometry(twips(1080, 4440, 1095, 375));
    // Enter in an empty name box must not close the window through a default button.
    BtnOk->setAutoDefault(false);
    BtnOk->setDefault(false);

    // The design size includes the frame; the client area holds every control with the
    // 120-twip margin of the left edge.
    setFixedSize(std::max(3195 / 15, EntryName->geometry().right() + 1 + 8),
                 std::max(4845 / 15, BtnOk->geometry().bottom() + 1 + 8));
    centreOnScreen(this, parent);

    refresh();

    connect(EntryName, &QLineEdit::textChanged, this, [this](const QString& text) {
        table_.EntryNameChanged(text.toStdString());
        refresh();
    });
    connect(EntryName, &QLineEdit::returnPressed, this, [this] {
        if (table_.EntryNameEnter()) BestClose();
    });
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        table_.BtnOkClick();
        BestClose();
    });
}

void FrmBest::takeEntry() {
    table_.TakeEntry();
    refresh();
}

void FrmBest::refresh() {
    const QPalette normal = palette();
    QPalette red = normal;
    red.setColor(QPalette::WindowText, Qt::red);
    for (int i = 0; i < kBestRows; ++i) {
        BestName[i]->setText(QString::fromStdString(table_.nameText(i)));
        BestScore[i]->setText(QString::fromStdString(table_.scoreText(i)));
        BestScore[i]->setPalette(i == table_.redRow() ? red : normal);
    }
    const bool entering = table_.entering();
    if (EntryName->isVisibleTo(this) != entering || Label1->isVisibleTo(this) != entering) {
        EntryName->setVisible(entering);
        Label1->setVisible(entering);
        if (entering) EntryName->setFocus();
    }
    BtnOk->setEnabled(table_.okEnabled());
    if (!entering) BtnOk->setFocus();
    // Viewing has no name box: Enter closes the table like a click of OK.
    BtnOk->setDefault(!entering);
}

void FrmBest::BestClose() {
    refresh();
    accept();
}

}  // namespace tessaron
