// SPDX-License-Identifier: MIT
#include "forms/FrmReview.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/GameLink.h"
#include "forms/BoardAccessible.h"
#include "forms/BoardWidget.h"
#include "forms/BriefNotice.h"
#include "forms/CodeTexts.h"
#include "forms/Form1.h"
#include "forms/HintMark.h"
#include "forms/Language.h"
#include "forms/Texts.h"

namespace tessaron {

namespace {

constexpr const char* kContext = "FrmReview";

QString qs(const std::string& s) { return QString::fromStdString(s); }

enum Column { Number, Cell, Points, Best, Lost, ColumnCount };

}  // namespace

void showMark(HintMark* mark, int cell, Form1& form) {
    if (!mark) return;
    mark->cell = cell;
    if (cell < 0) {
        mark->hide();
        return;
    }
    mark->setGeometry(form.cellRect(cell));
    mark->show();
    mark->raise();
    mark->update();
}

FrmReview::FrmReview(Form1& form, history::GameRecord game, PlayFrom playFrom, double seconds)
    : QDialog(&form), form_(form), game_(std::move(game)), playFrom_(std::move(playFrom)) {
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    texts::setText(this, kContext, QT_TRANSLATE_NOOP("FrmReview", "振り返り"));

    std::vector<int> clicks;
    positions_.push_back(game_.start);
    int32_t score = 0;
    for (const auto& c : game_.clicks) {
        clicks.push_back(c.cell);
        scoreBefore_.push_back(score);
        score += c.points;
        positions_.push_back(ResolveClick(positions_.back(), c.cell).cells);
    }

    auto* layout = new QVBoxLayout(this);
    status_ = new QLabel(this);
    layout->addWidget(status_);
    table_ = new QTableWidget(static_cast<int>(clicks.size()), ColumnCount, this);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);
    legend_ = new QLabel(this);
    legend_->setWordWrap(true);
    layout->addWidget(legend_);
    marks_ = new QLabel(this);
    marks_->setObjectName(QStringLiteral("marks"));
    marks_->setWordWrap(true);
    layout->addWidget(marks_);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, static_cast<int>(clicks.size()));
    progress_->setValue(0);
    layout->addWidget(progress_);
    auto* buttons = new QHBoxLayout;
    cancel_ = new QPushButton(this);
    texts::setText(cancel_, kContext, QT_TRANSLATE_NOOP("FrmReview", "中止"));
    playOn_ = new QPushButton(this);
    texts::setText(playOn_, kContext, QT_TRANSLATE_NOOP("FrmReview", "ここから"));
    playOn_->setEnabled(false);
    copyGame_ = new QPushButton(this);
    copyGame_->setObjectName(QStringLiteral("copyGame"));
    texts::setText(copyGame_, kContext, QT_TRANSLATE_NOOP("FrmReview", "ｹﾞｰﾑをｺﾋﾟｰ"));
    close_ = new QPushButton(this);
    texts::setText(close_, kContext, QT_TRANSLATE_NOOP("FrmReview", "閉じる"));
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    buttons->addWidget(copyGame_);
    buttons->addWidget(playOn_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    review_.clicks.resize(clicks.size());
    for (size_t i = 0; i < clicks.size(); ++i) {
        review_.clicks[i].cell = game_.clicks[i].cell;
        review_.clicks[i].points = game_.clicks[i].points;
    }
    for (int r = 0; r < table_->rowCount(); ++r) fillRow(r);
    retextStatus();

    connect(cancel_, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        stop_ = true;
        cancel_->setEnabled(false);
        retextStatus();
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(copyGame_, &QPushButton::clicked, this, [this] {
        std::vector<int> cells;
        for (const auto& c : game_.clicks) cells.push_back(c.cell);
        CodeProblem p;
        const std::string link = encodeGameLink(game_.start, cells, &p);
        if (p) {
            showCodeProblem(this, p);
            return;
        }
        if (QClipboard* clip = QGuiApplication::clipboard()) {
            clip->setText(qs(link));
            BriefNotice::over(this)->say(
                texts::tx(kContext, QT_TRANSLATE_NOOP("FrmReview", "ｹﾞｰﾑをｺﾋﾟｰしました")));
        }
    });
    connect(playOn_, &QPushButton::clicked, this, [this] {
        const int row = table_->currentRow();
        if (row < 0 || row >= static_cast<int>(scoreBefore_.size())) return;
        const PlayOn from{positions_[row], scoreBefore_[row], row, playedCell(), markedCell()};
        PlayFrom play = playFrom_;
        accept();
        if (play) play(from);
    });
    connect(table_, &QTableWidget::itemSelectionChanged, this, &FrmReview::rowChosen);

    mark_ = new HintMark(form_.board());
    played_ = new HintMark(form_.board(), HintMark::Shape::Ring);
    resize(sizeHint().expandedTo(QSize(420, 360)));

    history::ReviewOptions options;
    options.seconds = seconds;
    // Every processor but one, which the window keeps.
    options.threads = std::max(2u, std::thread::hardware_concurrency()) - 1;
    options.stop = &stop_;
    const BoardCells start = game_.start;
    worker_ = std::thread([this, start, clicks, options] {
        int count = 0;
        const history::Review r =
            history::reviewGame(start, clicks, options, [this, &count](int, const history::Review& sofar) {
                ++count;
                QMetaObject::invokeMethod(
                    this, [this, sofar, n = count] { progressed(sofar, n); }, Qt::QueuedConnection);
            });
        QMetaObject::invokeMethod(
            this, [this, r] { finished(r); }, Qt::QueuedConnection);
    });
}

FrmReview::~FrmReview() {
    stopWork();
    restoreBoard();
    delete mark_.data();
    delete played_.data();
}

void FrmReview::stopWork() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

int FrmReview::markedCell() const { return mark_ && mark_->isVisible() ? mark_->cell : -1; }

int FrmReview::playedCell() const { return played_ && played_->isVisible() ? played_->cell : -1; }

void FrmReview::progressed(const history::Review& sofar, int doneCount) {
    if (done_) return;
    review_ = sofar;
    doneCount_ = doneCount;
    progress_->setValue(doneCount);
    for (int r = 0; r < table_->rowCount(); ++r) fillRow(r);
    rowChosen();
}

void FrmReview::finished(const history::Review& r) {
    if (!r.complete) {
        // The positions worked out so far stay; the rest keep their dashes.
    } else {
        review_ = r;
        doneCount_ = static_cast<int>(r.clicks.size());
        progress_->setValue(doneCount_);
    }
    done_ = true;
    cancel_->setEnabled(false);
    for (int row = 0; row < table_->rowCount(); ++row) fillRow(row);
    retextStatus();
    rowChosen();
    emit reviewFinished();
}

void FrmReview::fillRow(int row) {
    const history::ClickReview& c = review_.clicks[row];
    // Worked out from the last click back: a row is known once the count reaches it.
    const bool known = row >= table_->rowCount() - doneCount_;
    const bool worst = known && review_.worst == row;
    auto set = [&](int col, const QString& text) {
        QTableWidgetItem* item = table_->item(row, col);
        if (!item) {
            item = new QTableWidgetItem;
            table_->setItem(row, col, item);
        }
        item->setText(text);
        item->setTextAlignment(col == Cell ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
        QFont f = item->font();
        f.setBold(worst);
        item->setFont(f);
        item->setForeground(worst ? QBrush(QColor(200, 0, 0)) : QBrush());
    };
    set(Number, QString::number(row + 1));
    set(Cell, cellPlaceName(c.cell));
    const QString dash = QStringLiteral("–");
    if (c.idle) {
        // Nothing launched: no points, nothing given away, and it is named for what it was.
        set(Points, dash);
        set(Best, known ? qs(screenScore(c.bestBefore)) + (c.exact ? QString() : QStringLiteral("*")) : dash);
        set(Lost, texts::tx(kContext, QT_TRANSLATE_NOOP("FrmReview", "空振り")));
        return;
    }
    set(Points, qs(screenScore(c.points)));
    set(Best, known ? qs(screenScore(c.bestBefore)) + (c.exact ? QString() : QStringLiteral("*")) : dash);
    set(Lost, known ? qs(screenScore(c.lost)) +
                          (worst ? QStringLiteral(" ◀ ") +
                                       texts::tx(kContext, QT_TRANSLATE_NOOP("FrmReview", "最大"))
                                 : QString())
                    : dash);
}

void FrmReview::rowChosen() {
    const int row = table_->currentRow();
    const bool chosen =
        row >= 0 && row < static_cast<int>(review_.clicks.size()) && !table_->selectedItems().isEmpty();
    playOn_->setEnabled(chosen);
    if (!chosen) {
        restoreBoard();
        return;
    }
    showPosition(row);
}

void FrmReview::showPosition(int row) {
    Game& g = form_.game();
    if (!previewing_) {
        for (int i = 0; i < kCellCount; ++i) savedPictures_[i] = g.cellPictureCode(i);
        previewing_ = true;
    }
    for (int i = 0; i < kCellCount; ++i) g.showCell(i, positions_[row][i]);
    const bool known = row >= table_->rowCount() - doneCount_;
    const int better = known ? review_.clicks[row].better : -1;
    showMark(played_, review_.clicks[row].cell, form_);
    showMark(mark_, better, form_);
}

void FrmReview::restoreBoard() {
    if (mark_) mark_->hide();
    if (played_) played_->hide();
    if (!previewing_) return;
    previewing_ = false;
    Game& g = form_.game();
    for (int i = 0; i < kCellCount; ++i) g.showCell(i, savedPictures_[i]);
}

void FrmReview::done(int result) {
    stopWork();
    restoreBoard();
    QDialog::done(result);
}

void FrmReview::retextStatus() {
    const char* state = done_ ? (cancelled_ || doneCount_ < table_->rowCount()
                                     ? QT_TRANSLATE_NOOP("FrmReview", "中止しました。")
                                     : QT_TRANSLATE_NOOP("FrmReview", "完了しました。"))
                              : QT_TRANSLATE_NOOP("FrmReview", "最善手を計算しています...");
    status_->setText(texts::tx(kContext, state));
    legend_->setText(texts::tx(
        kContext, QT_TRANSLATE_NOOP("FrmReview",
                                    "最善：その手の前の局面から取れた最高点（＊は探索で見つけた最高点、証明な"
                                    "し）。損：最善から、その手の得点と次の局面の最善を引いたもの。行を選ぶと"
                                    "その局面を盤に表示し、よりよい手を枠で示します。")));
    marks_->setText(texts::tx(
        kContext,
        QT_TRANSLATE_NOOP("FrmReview", "盤の印　○：打った手（だいだい色）　□：よりよい手（水色）")));
    table_->setHorizontalHeaderLabels({texts::tx(kContext, QT_TRANSLATE_NOOP("FrmReview", "手")),
                                       texts::tx(kContext, QT_TRANSLATE_NOOP("FrmReview", "位置")),
                                       texts::tx(kContext, QT_TRANSLATE_NOOP("FrmReview", "得点")),
                                       texts::tx(kContext, QT_TRANSLATE_NOOP("FrmReview", "最善")),
                                       texts::tx(kContext, QT_TRANSLATE_NOOP("FrmReview", "損"))});
}

void FrmReview::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        texts::retext(this);
        retextStatus();
        for (int r = 0; r < table_->rowCount(); ++r) fillRow(r);
    }
    QDialog::changeEvent(event);
}

}  // namespace tessaron
