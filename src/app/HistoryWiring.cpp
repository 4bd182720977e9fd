// SPDX-License-Identifier: MIT
#include "app/HistoryWiring.h"

#include "app/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>

#include <ctime>
#include <utility>

#include "app/DailyWiring.h"
#include "app/NewPuzzleWiring.h"
#include "files/DailyResults.h"
#include "forms/BoardWidget.h"
#include "forms/Form1.h"
#include "forms/FrmReview.h"
#include "forms/FrmStats.h"
#include "forms/PlaceBeside.h"
#include "forms/Texts.h"
#include "game/Commands.h"
#include "history/Stats.h"

namespace tessaron {

namespace {

constexpr const char* kContext = "History";

// The data folder is the toolkit's, as for the missions and the daily results; the file in it
// is the history's own, as the tools find it.
std::string historyPath() {
    return history::databasePathIn(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString());
}

}  // namespace

// Between the game and the window: the window hears everything as before, the log hears it too.
class HistoryWiring::ViewTap final : public GameView {
public:
    ViewTap(HistoryWiring& w, GameView* inner) : w_(w), inner_(inner) {}
    void cellShown(int cell) override {
        if (inner_) inner_->cellShown(cell);
    }
    void textsChanged() override {
        w_.practice_.observe();
        w_.log_.textsChanged();
        if (inner_) inner_->textsChanged();
        w_.refresh();
    }
    void chainStarted() override {
        w_.hidePracticeMarks();  // the practice's first click has left the position they mark
        w_.log_.chainStarted();
        if (inner_) inner_->chainStarted();
    }

private:
    HistoryWiring& w_;
    GameView* inner_;
};

HistoryWiring::HistoryWiring(Form1& form)
    : QObject(&form), form_(form), game_(form.game()),
      log_(
          form.game(), [this](history::GameRecord r) { keeper().keep(std::move(r)); },
          [] { return static_cast<int64_t>(std::time(nullptr)); }),
      practice_(form.game()) {
    Game& g = form.game();
    tap_ = std::make_unique<ViewTap>(*this, g.view);
    g.view = tap_.get();
    practice_.finished = [this](const PracticeResult& r) { practiceOver(r); };
    practice_.ended = [this](bool back) {
        hidePracticeMarks();
        log_.endPractice(back);
    };

    // "振り返り" and "成績" are rows of the menu table; it runs them, and tells the log of the
    // hints and solutions asked for.
    MainMenu::of(form).join(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &HistoryWiring::leave);
    form.installEventFilter(this);
    refresh();
}

// Only the window's end takes this with it, and the window is gone by then: the game hears no one.
HistoryWiring::~HistoryWiring() {
    if (game_.view == tap_.get()) game_.view = nullptr;
}

history::HistoryKeeper& HistoryWiring::keeper() {
    if (!keeper_)
        keeper_ =
            std::make_unique<history::HistoryKeeper>(historyPath(), [this](const history::StoreStatus& s) {
                QMetaObject::invokeMethod(
                    this, [this, s] { trouble(s); }, Qt::QueuedConnection);
            });
    return *keeper_;
}

bool HistoryWiring::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Close) leave();
    return QObject::eventFilter(watched, event);
}

void HistoryWiring::leave() {
    if (left_) return;
    left_ = true;
    log_.leave();
    // The program ends without unwinding: what is queued is written now, as far as a file that
    // answers within the end's wait allows; one that never does must not hold the end.
    if (keeper_) keeper_->finish();
}

// The game that ended, while its puzzle is still the one on the board: once another has opened,
// its positions would be painted over a board they were never on.
std::optional<history::GameRecord> HistoryWiring::endedOnBoard() const {
    const std::optional<history::GameRecord>& ended = log_.lastEnded();
    if (!ended || ended->start != game_.MissionBoard.cells) return std::nullopt;
    return ended;
}

bool HistoryWiring::reviewAvailable() const {
    return log_.current().has_value() || endedOnBoard().has_value();
}

void HistoryWiring::refresh() { MainMenu::of(form_).refresh(); }

QAction* HistoryWiring::reviewAction() const { return form_.action(MenuId::Review); }
QAction* HistoryWiring::statsAction() const { return form_.action(MenuId::Stats); }

// The end of a game shows its own windows and nothing more: a history that cannot be kept is
// told once, when the player next looks at the history (成績 or 振り返り), not over the board.
void HistoryWiring::trouble(const history::StoreStatus& s) {
    // The keeper tells of a trouble once until everything waiting has been written, and of every
    // file set aside; each waits here until the player next looks at the history.
    pendingTrouble_.push_back(s);
    sayTrouble();
}

// Over the history window the player has open, so that it is seen; with none open, it waits.
// One box at a time: news takes the place of a box still open, which hands on the files set
// aside it told of, so each stays in sight under its own name until read.
void HistoryWiring::sayTrouble() {
    QWidget* over = nullptr;
    if (reviewWindow_ && reviewWindow_->isVisible())
        over = reviewWindow_;
    else if (statsWindow_ && statsWindow_->isVisible())
        over = statsWindow_;
    if (!over || pendingTrouble_.empty()) return;
    QStringList aside = troubleBox_ ? asideTold_ : QStringList{};
    std::optional<history::StoreStatus> other;
    for (const history::StoreStatus& s : std::exchange(pendingTrouble_, {})) {
        if (s.outcome == history::Outcome::SetAside)
            aside.push_back(QString::fromStdString(s.asidePath));
        else
            other = s;
    }
    QStringList parts;
    if (other) {
        QString text = texts::tx(
            kContext,
            QT_TRANSLATE_NOOP("History", "ゲームの履歴を記録できません。ゲームはこのまま続けられます。"));
        if (other->outcome == history::Outcome::Busy)
            text += QStringLiteral("\n") +
                    texts::tx(kContext, QT_TRANSLATE_NOOP(
                                            "History", "ほかのプログラムが履歴のファイルを使っています。"));
        text += QStringLiteral("\n") +
                texts::tx(kContext,
                          QT_TRANSLATE_NOOP("History",
                                            "終えたゲームは%1ゲームまで覚えておき、ファイルに書けるように"
                                            "なりしだい記録します。"))
                    .arg(history::HistoryKeeper::kMostWaiting);
        if (!other->detail.empty()) text += QStringLiteral("\n\n") + QString::fromStdString(other->detail);
        parts.push_back(text);
    }
    if (!aside.isEmpty())
        parts.push_back(
            texts::tx(
                kContext,
                QT_TRANSLATE_NOOP(
                    "History", "履歴のファイルが壊れていたため、別の名前で残し、新しい履歴を始めました。")) +
            QStringLiteral("\n") + aside.join(QStringLiteral("\n")));
    if (troubleBox_) troubleBox_->close();
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tessaron"),
                                parts.join(QStringLiteral("\n\n")), QMessageBox::Ok, over);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    troubleBox_ = box;
    asideTold_ = aside;
    box->show();
}

void HistoryWiring::openReview() {
    if (reviewWindow_) {
        reviewWindow_->raise();
        reviewWindow_->activateWindow();
        return;
    }
    std::optional<history::GameRecord> game = log_.current();
    if (!game) game = endedOnBoard();
    if (!game) return;
    int32_t reviewedScore = 0;
    for (const auto& c : game->clicks) reviewedScore += c.points;
    const bool reviewedFinished = game->finished;
    auto* w = new FrmReview(
        form_, *game,
        [this, reviewedScore, reviewedFinished](const FrmReview::PlayOn& from) {
            playOn(from, reviewedScore, reviewedFinished);
        },
        reviewSeconds_);
    reviewWindow_ = w;
    placeBeside(*w, form_);
    w->show();
    sayTrouble();
}

// Every row is practice, the first too: the game reviewed waits for it, and comes back after.
void HistoryWiring::playOn(const FrmReview::PlayOn& from, int32_t reviewedScore, bool reviewedFinished) {
    if (!practice_.active()) reviewedFinished_ = reviewedFinished;
    log_.beginPractice(from.position, from.scoreSoFar);
    practice_.begin(from.position, from.scoreSoFar, reviewedScore);
    if (!practicePlayed_) practicePlayed_ = new HintMark(form_.board(), HintMark::Shape::Ring);
    if (!practiceBetter_) practiceBetter_ = new HintMark(form_.board());
    showMark(practicePlayed_, from.played, form_);
    showMark(practiceBetter_, from.better, form_);
}

void HistoryWiring::hidePracticeMarks() {
    if (practicePlayed_) practicePlayed_->hide();
    if (practiceBetter_) practiceBetter_->hide();
}

int HistoryWiring::practicePlayedMark() const {
    return practicePlayed_ && practicePlayed_->isVisible() ? practicePlayed_->cell : -1;
}

int HistoryWiring::practiceBetterMark() const {
    return practiceBetter_ && practiceBetter_->isVisible() ? practiceBetter_->cell : -1;
}

// Beside the practice's last board; the reviewed game comes back once it is answered.
void HistoryWiring::practiceOver(const PracticeResult& r) {
    QString text = texts::tx(kContext, QT_TRANSLATE_NOOP("History", "練習が終わりました。得点 %1"))
                       .arg(QString::fromStdString(screenScore(r.score)));
    if (reviewedFinished_)
        text += QStringLiteral("\n") +
                texts::tx(kContext, QT_TRANSLATE_NOOP("History", "振り返ったゲームの得点 %1"))
                    .arg(QString::fromStdString(screenScore(r.reviewedScore)));
    text +=
        QStringLiteral("\n") +
        texts::tx(kContext, QT_TRANSLATE_NOOP("History", "振り返ったゲームに戻ります。記録には残りません。"));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tessaron"), text, QMessageBox::Ok, &form_);
    box.setObjectName(QStringLiteral("PracticeResult"));
    placeBeside(box, form_);
    box.exec();
}

void HistoryWiring::followDaily(DailyMenu& daily) {
    // The menu goes with the window, as this does; which goes first is the window's business.
    const QPointer<HistoryWiring> self = this;
    daily.setPractising([self] { return self && self->practice_.active(); });
    const QPointer<const DailyMenu> d = &daily;
    log_.setDailyDate([this, d] {
        if (!d) return std::string();
        const DailySession& s = d->session();
        return DailySessionOn(game_, s) ? civilDateText(s.puzzle.date) : std::string();
    });
    dailyProgress_ = [d] {
        history::DailyProgress p;
        if (!d) return p;
        const DailyTally t = dailyTally(d->results(), d->today());
        p.present = true;
        p.streak = t.streak;
        p.played = t.played;
        return p;
    };
}

void HistoryWiring::followNewPuzzles(NewPuzzleMenu& puzzles) {
    const QPointer<const NewPuzzleMenu> m = &puzzles;
    log_.setNewPuzzle([this, m]() -> std::optional<GameLog::NewPuzzleMark> {
        if (!m) return std::nullopt;
        const NewPuzzleSession& s = m->session();
        if (!NewPuzzleOn(game_, s)) return std::nullopt;
        return GameLog::NewPuzzleMark{s.gradeIndex() + 1, s.made.puzzle.best};
    });
}

void HistoryWiring::openStats() {
    if (statsWindow_) {
        statsWindow_->raise();
        statsWindow_->activateWindow();
        return;
    }
    auto* w = new FrmStats(&form_);
    statsWindow_ = w;
    placeBeside(*w, form_);
    const std::string manifest = (form_.appPath() + QStringLiteral("/missions/manifest.tsv")).toStdString();
    QPointer<FrmStats> target = w;
    // The kept results are a small file of the window's thread's own: read here, not beside the history.
    const history::DailyProgress daily = dailyProgress_ ? dailyProgress_() : history::DailyProgress{};
    // Counted by the database: however long the history, no game of it is held here.
    keeper().ask([this, target, manifest, daily](history::HistoryStore& store) {
        history::Progress p;
        const history::StoreStatus s = history::readProgress(store, history::readManifest(manifest), p);
        p.daily = daily;
        p.leftOut = s.leftOut;
        const bool readable = s.outcome == history::Outcome::Kept;
        QMetaObject::invokeMethod(
            this,
            [this, target, p, readable] {
                if (!target) return;
                target->show(p, readable);
                sayTrouble();
            },
            Qt::QueuedConnection);
    });
}

HistoryWiring* installHistory(Form1& form) { return new HistoryWiring(form); }

}  // namespace tessaron
