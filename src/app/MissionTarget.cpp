// SPDX-License-Identifier: MIT
#include "app/MissionTarget.h"

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QPalette>

#include "app/DailyWiring.h"
#include "app/NewPuzzleWiring.h"
#include "files/MissionTargets.h"
#include "forms/BoardWidget.h"
#include "forms/Form1.h"
#include "forms/Texts.h"

namespace tessaron {

namespace {

constexpr const char* kTarget = QT_TRANSLATE_NOOP("MissionTarget", "目標 %1");

}  // namespace

MissionTarget::MissionTarget(Form1& form, std::function<QString()> shippedFolder)
    : QObject(&form), form_(form), shippedFolder_(std::move(shippedFolder)) {
    label_ = new QLabel(form_.board());
    label_->setObjectName(QStringLiteral("LblTarget"));
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setPalette(form_.highScoreLabel()->palette());
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->hide();
    form_.highScoreLabel()->installEventFilter(this);
    form_.label(Label3)->installEventFilter(this);
    connect(&form_, &Form1::textsShown, this, &MissionTarget::refresh);
    refresh();
}

void MissionTarget::refresh() {
    const Game& g = form_.game();
    const bool same =
        known_ && path_ == g.FileRequest.path && mode_ == g.Mode && cells_ == g.MissionBoard.cells;
    if (!same) {
        known_ = true;
        path_ = g.FileRequest.path;
        mode_ = g.Mode;
        cells_ = g.MissionBoard.cells;
        best_.reset();
        if (mode_ == GameMode::Mission && shippedFolder_)
            best_ = ShippedMissionBest(shippedFolder_().toStdString(), path_, cells_);
    }
    if (practising_ && practising_()) {
        texts::setAccessibleDescription(
            label_, "MissionTarget",
            QT_TRANSLATE_NOOP("MissionTarget",
                              "振り返りからの練習：記録、ベスト１０、今日の問題の結果に入りません"));
        label_->setText(texts::tx("MissionTarget", QT_TRANSLATE_NOOP("MissionTarget", "練習中")));
        QPalette orange = form_.highScoreLabel()->palette();
        orange.setColor(QPalette::WindowText, QColor(255, 160, 0));
        label_->setPalette(orange);
        place();
        label_->show();
        return;
    }
    label_->setPalette(form_.highScoreLabel()->palette());
    std::optional<int32_t> daily;
    if (!best_ && dailyTarget_) daily = dailyTarget_();
    std::optional<int32_t> made;
    if (!best_ && !daily && newPuzzleTarget_) made = newPuzzleTarget_();
    const std::optional<int32_t> target = best_ ? best_ : daily ? daily : made;
    if (!target) {
        label_->hide();
        return;
    }
    texts::setAccessibleDescription(label_, "MissionTarget",
                                    daily ? QT_TRANSLATE_NOOP("MissionTarget", "この日の問題の最高点")
                                    : made
                                        ? QT_TRANSLATE_NOOP("MissionTarget", "新しい問題の証明された最高点")
                                        : QT_TRANSLATE_NOOP("MissionTarget", "ﾐｯｼｮﾝの最高点"));
    label_->setText(texts::tx("MissionTarget", kTarget).arg(QString::fromStdString(screenScore(*target))));
    place();
    label_->show();
}

void MissionTarget::followDaily(const DailyMenu& daily) {
    // The menu goes with the window, as this does.
    const QPointer<const DailyMenu> d = &daily;
    dailyTarget_ = [this, d]() -> std::optional<int32_t> {
        if (!d || !DailySessionOn(form_.game(), d->session())) return std::nullopt;
        return d->session().puzzle.best;
    };
    refresh();
}

void MissionTarget::followNewPuzzles(const NewPuzzleMenu& puzzles) {
    const QPointer<const NewPuzzleMenu> p = &puzzles;
    newPuzzleTarget_ = [p]() -> std::optional<int32_t> {
        if (!p || !p->on()) return std::nullopt;
        return p->session().made.puzzle.best;
    };
    refresh();
}

void MissionTarget::followPractice(std::function<bool()> practising) {
    practising_ = std::move(practising);
    refresh();
}

// On the high score's line, below the mode's caption: the one free place among the labels.
void MissionTarget::place() {
    const QLabel* high = form_.highScoreLabel();
    const QLabel* modeCaption = form_.label(Label3);
    label_->setFont(high->font());
    const int right = form_.modeLabel()->geometry().right();
    // The designed lines overlap by a sliver; this label keeps clear of the line below.
    const int height = std::max(1, std::min(high->height(), modeCaption->y() - high->y()));
    label_->setGeometry(modeCaption->x(), high->y(), right - modeCaption->x() + 1, height);
}

bool MissionTarget::eventFilter(QObject*, QEvent* event) {
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize ||
         event->type() == QEvent::FontChange) &&
        label_ && label_->isVisible())
        place();
    return false;
}

}  // namespace tessaron
