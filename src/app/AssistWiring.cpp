// SPDX-License-Identifier: MIT
#include "app/AssistWiring.h"

#include "app/HistoryWiring.h"
#include "app/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedValueRollback>

#include "forms/BoardWidget.h"
#include "forms/Form1.h"
#include "forms/HintMark.h"
#include "forms/Texts.h"

namespace tessaron {

namespace {

constexpr int kSolutionTickMs = 100;

constexpr const char* kGivenUp =
    QT_TRANSLATE_NOOP("Assist", "盤面が変わったので、最高点を求めるのをやめました。");
constexpr const char* kCancel = QT_TRANSLATE_NOOP("Assist", "ｷｬﾝｾﾙ");

const char* thinkingText(SolveKind kind) {
    switch (kind) {
        case SolveKind::Hint: return QT_TRANSLATE_NOOP("Assist", "ﾋﾝﾄを探しています...");
        case SolveKind::BestScore: return QT_TRANSLATE_NOOP("Assist", "最高点を探しています...");
        case SolveKind::Solution: return QT_TRANSLATE_NOOP("Assist", "解答を探しています...");
    }
    return "";
}

double jobSeconds(const SolveJob& job) { return job.seconds * static_cast<double>(job.boards.size()); }

void tell(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tessaron"), text, QMessageBox::NoButton, parent);
    box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

std::string sayInTheWindowsLanguage(const char* piece) { return texts::tx("Assist", piece).toStdString(); }

}  // namespace

AssistWiring::AssistWiring(Form1& form)
    : QObject(&form), form_(form), game_(form.game()), assist_(form.game()) {
    worker_ = std::make_unique<SolverWorker>([this](SolveAnswer answer) {
        // Runs on the worker; the answer is taken on the window's thread, or never if the
        // wiring has gone by then.
        ++posted_;
        QMetaObject::invokeMethod(
            this, [this, answer = std::move(answer)] { answered(answer); }, Qt::QueuedConnection);
    });
    mark_ = new HintMark(form_.board());
    assist_.solution().click = [this](int cell) { form_.pressCell(cell); };
    assist_.solution().pauseTicks = 4;
    solutionTimer_.setInterval(kSolutionTickMs);
    connect(&solutionTimer_, &QTimer::timeout, this, [this] {
        assist_.solution().tick();
        if (!assist_.solution().running()) {
            solutionTimer_.stop();
            refresh();
        }
    });

    progressTimer_.setInterval(100);
    connect(&progressTimer_, &QTimer::timeout, this, &AssistWiring::showProgress);
    connect(&form_, &Form1::cellPictureChanged, this, &AssistWiring::boardChanged);
    connect(&form_, &Form1::textsShown, this, [this] {
        assist_.observe();
        assist_.solution().observe();
        refresh();
    });
    // A game opened from a link plays as the solution does: its clicks, then no record.
    form_.game().playClicks = [this](const std::vector<int>& clicks) { playClicks(clicks); };
    // The menu table runs the three entries and stops the solution before the other commands.
    MainMenu::of(form_).join(this);
    qApp->installEventFilter(this);
    refresh();
}

AssistWiring::~AssistWiring() {
    if (game_.playClicks) game_.playClicks = nullptr;
    qApp->removeEventFilter(this);
    worker_.reset();  // stops the search and joins before the game can go
}

int AssistWiring::markedCell() const { return mark_ && mark_->isVisible() ? mark_->cell : -1; }

bool AssistWiring::busy() const { return posted_ > 0 || worker_->busy(); }

void AssistWiring::hint() { ask(assist_.hintJob()); }
void AssistWiring::bestScore() { ask(assist_.bestJob()); }
void AssistWiring::solution() { ask(assist_.solutionJob()); }

QProgressDialog* AssistWiring::progressWindow() const {
    return progress_ && progress_->isVisible() ? progress_.data() : nullptr;
}

void AssistWiring::ask(std::optional<SolveJob> job) {
    if (!job) return;
    if (job->kind != SolveKind::BestScore) hideMark();
    if (!progressTimer_.isActive()) {
        thinkingFor_.start();
        thinkingBudget_ = 0;
        progressTimer_.start();
    }
    thinkingBudget_ += jobSeconds(*job);
    worker_->submit(std::move(*job));
    refresh();
}

// The solver's time is known in advance (a proof may end it early): the bar shows the share of
// it gone.
void AssistWiring::showProgress() {
    if (!assist_.thinking()) {
        closeProgress();
        return;
    }
    // Called again from the events the window's own update runs: that update finishes the job.
    if (updatingProgress_ || thinkingFor_.elapsed() < progressDelayMs_) return;
    if (!progress_) {
        progress_ = new QProgressDialog(&form_);
        progress_->setWindowTitle(QStringLiteral("Tessaron"));
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        progress_->setMinimumDuration(0);
        progress_->setCancelButtonText(texts::tx("Assist", kCancel));
        progress_->setRange(0, 1000);
        connect(progress_, &QProgressDialog::canceled, this, &AssistWiring::cancelled);
    }
    if (const auto kind = assist_.firstAsked())
        progress_->setLabelText(texts::tx("Assist", thinkingText(*kind)));
    const double share = thinkingBudget_ > 0 ? thinkingFor_.elapsed() / 1000.0 / thinkingBudget_ : 0.0;
    {
        // A window-modal progress window runs the events waiting while its bar moves: the
        // answer, a cancel or a change of the board may all be taken in there.
        const QScopedValueRollback updating(updatingProgress_, true);
        progress_->setValue(std::min(999, static_cast<int>(share * 1000)));
    }
    if (!assist_.thinking() || !progress_) {
        closeProgress();
        return;
    }
    if (!progress_->isVisible()) progress_->show();
}

void AssistWiring::closeProgress() {
    progressTimer_.stop();
    if (!progress_) return;
    // Hidden at once: a message box that follows runs its own loop, where the deletion waits.
    progress_->hide();
    // Never deleted under its own update, which is still running: the update ends it.
    if (updatingProgress_) return;
    progress_->disconnect(this);
    progress_->deleteLater();
    progress_.clear();
}

void AssistWiring::cancelled() {
    worker_->cancel();
    assist_.cancelAll();
    showProgress();
    refresh();
}

void AssistWiring::answered(const SolveAnswer& answer) {
    --posted_;
    const Assist::Outcome outcome = assist_.accept(answer);
    if (!assist_.thinking()) showProgress();  // gone before any box
    switch (outcome) {
        case Assist::Outcome::Stale: break;
        case Assist::Outcome::Hint:
            if (const int cell = assist_.hintCell(); cell >= 0) {
                mark_->cell = cell;
                mark_->setGeometry(form_.cellRect(cell));
                mark_->raise();
                mark_->show();
                form_.board()->setHintCell(cell);
            }
            break;
        case Assist::Outcome::Best:
            refresh();
            tell(&form_, QString::fromStdString(assist_.bestMessage(sayInTheWindowsLanguage)));
            break;
        case Assist::Outcome::Solution:
            if (assist_.solution().running()) solutionTimer_.start();
            break;
    }
    refresh();
}

void AssistWiring::boardChanged() {
    const bool waited = assist_.thinking();
    assist_.boardChanged();
    if (waited) {
        worker_->cancel();
        showProgress();
    }
    hideMark();
    assist_.solution().observe();
    refresh();
    // Said once the change is through: a chain plays on meanwhile.
    if (assist_.takeBestGivenUp())
        QMetaObject::invokeMethod(
            this, [this] { tell(&form_, texts::tx("Assist", kGivenUp)); }, Qt::QueuedConnection);
}

void AssistWiring::hideMark() {
    mark_->hide();
    form_.board()->setHintCell(-1);
}

void AssistWiring::playClicks(const std::vector<int>& clicks) {
    hideMark();
    // Kept in the history as a game the solution played in: the clicks are not the player's.
    if (auto* history = MainMenu::of(form_).history.data()) history->log().solutionAsked();
    assist_.solution().start(clicks);
    if (assist_.solution().running()) solutionTimer_.start();
    refresh();
}

void AssistWiring::stopSolution() {
    assist_.solution().stop();
    refresh();
}

void AssistWiring::refresh() {
    MainMenu::of(form_).refresh();
    if (assist_.thinking())
        form_.setCursor(Qt::BusyCursor);
    else
        form_.unsetCursor();
}

bool AssistWiring::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == &form_) {
                if (assist_.solution().running()) stopSolution();
                // The mark goes with the next click (a face toggled counts too).
                if (event->type() == QEvent::MouseButtonPress && watched == form_.board()) hideMark();
            }
            break;
        case QEvent::Close:
            if (watched == &form_) {
                worker_->cancel();
                assist_.cancelAll();
                assist_.solution().stop();
            }
            break;
        case QEvent::Resize:
            if (watched == form_.board() && mark_->cell >= 0) mark_->setGeometry(form_.cellRect(mark_->cell));
            break;
        default: break;
    }
    return false;
}

AssistWiring* installAssist(Form1& form) { return new AssistWiring(form); }

}  // namespace tessaron
