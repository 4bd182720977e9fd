// SPDX-License-Identifier: MIT
#include "app/MissionTarget.h"

#include <QEvent>
#include <QLabel>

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
    texts::setAccessibleDescription(label_, "MissionTarget",
                                    QT_TRANSLATE_NOOP("MissionTarget", "ﾐｯｼｮﾝの最高点"));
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
    std::optional<int32_t> shown = best_;
    if (!shown && boardTarget) shown = boardTarget();
    if (!shown) {
        label_->hide();
        return;
    }
    label_->setText(texts::tx("MissionTarget", kTarget).arg(QString::fromStdString(screenScore(*shown))));
    place();
    label_->show();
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
