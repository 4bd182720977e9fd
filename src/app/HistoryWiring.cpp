// SPDX-License-Identifier: MIT
#include "app/HistoryWiring.h"

#include "app/MainMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <ctime>

#include "app/DailyWiring.h"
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

QString historyPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tessaron/history.sqlite");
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
        if (w_.offer_) w_.offer_->close();  // the next game is under way
        if (inner_) inner_->chainStarted();
    }

private:
    HistoryWiring& w_;
    GameView* inner_;
};

HistoryWiring::HistoryWiring(Form1& form)
    : QObject(&form), form_(form), game_(form.game()),
      log_(
          form.game(),
          [this](history::GameRecord r) {
              const bool ended = r.finished;
              keeper().keep(std::move(r));
              if (ended) QTimer::singleShot(0, this, &HistoryWiring::gameOver);
          },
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
    MainMenu::of(form).setHistory(this);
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
        keeper_ = std::make_unique<history::HistoryKeeper>(
            historyPath().toStdString(), [this](const history::StoreStatus& s) {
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
    // answers allows; one that never does must not hold the end.
    if (keeper_) keeper_->flushFor(history::HistoryKeeper::kEndWait);
}

bool HistoryWiring::reviewAvailable() const {
    return log_.current().has_value() || log_.lastEnded().has_value();
}

void HistoryWiring::refresh() { MainMenu::of(form_).refresh(); }

QAction* HistoryWiring::reviewAction() const { return form_.action(MenuId::Review); }
QAction* HistoryWiring::statsAction() const { return form_.action(MenuId::Stats); }

void HistoryWiring::trouble(const history::StoreStatus& s) {
    // Every file set aside is told of, under its own name; other trouble once.
    const bool aside = s.outcome == history::Outcome::SetAside;
    if (troubleShown_ && !aside) return;
    if (!aside) troubleShown_ = true;
    QString text =
        aside ? texts::tx(kContext,
                          QT_TRANSLATE_NOOP(
                              "History",
                              "履歴のファイルが壊れていたため、別の名前で残し、新しい履歴を始めました。"))
              : texts::tx(kContext,
                          QT_TRANSLATE_NOOP("History",
                                            "ゲームの履歴を記録できません。ゲームはこのまま続けられます。"));
    const QString detail = QString::fromStdString(aside ? s.asidePath : s.detail);
    if (!detail.isEmpty()) text += QStringLiteral("\n\n") + detail;
    auto* box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Tessaron"), text, QMessageBox::Ok, &form_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

// The end-of-game windows are modal: the offer waits until the last of them has closed.
void HistoryWiring::gameOver() {
    if (left_) return;
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(200, this, &HistoryWiring::gameOver);
        return;
    }
    offerReview();
}

void HistoryWiring::offerReview() {
    if (!log_.lastEnded() || reviewWindow_) return;
    if (offer_) offer_->close();
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Tessaron"),
                        texts::tx(kContext, QT_TRANSLATE_NOOP("History", "今のゲームを振り返りますか？")),
                        QMessageBox::NoButton, &form_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowModality(Qt::NonModal);
    QPushButton* yes = box->addButton(texts::tx(kContext, QT_TRANSLATE_NOOP("History", "振り返り")),
                                      QMessageBox::AcceptRole);
    box->addButton(texts::tx(kContext, QT_TRANSLATE_NOOP("History", "閉じる")), QMessageBox::RejectRole);
    connect(yes, &QPushButton::clicked, this,
            [this] { QTimer::singleShot(0, this, &HistoryWiring::openReview); });
    offer_ = box;
    box->show();
}

void HistoryWiring::openReview() {
    if (offer_) offer_->close();
    if (reviewWindow_) {
        reviewWindow_->raise();
        reviewWindow_->activateWindow();
        return;
    }
    std::optional<history::GameRecord> game = log_.current();
    if (!game) game = log_.lastEnded();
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
        const QString file = d->resultsFile();
        const DailyTally t = dailyTally(
            file.isEmpty() ? std::map<std::string, DailyResult>{} : readDailyResults(file.toStdString()),
            d->today());
        p.present = true;
        p.streak = t.streak;
        p.played = t.played;
        return p;
    };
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
    keeper().read([this, target, manifest, daily](const history::StoreStatus& s,
                                                  std::vector<history::GameRecord> games) {
        history::Progress p = history::summarize(history::readManifest(manifest), games);
        p.daily = daily;
        p.leftOut = s.leftOut;
        const bool readable = s.outcome == history::Outcome::Kept;
        QMetaObject::invokeMethod(
            this,
            [target, p, readable] {
                if (target) target->show(p, readable);
            },
            Qt::QueuedConnection);
    });
}

HistoryWiring* installHistory(Form1& form) { return new HistoryWiring(form); }

}  // namespace tessaron
