// SPDX-License-Identifier: MIT
#include "app/DailyWiring.h"

#include "app/CodesWiring.h"
#include "app/MainMenu.h"
#include "app/NewPuzzleWiring.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

#include "app/HistoryWiring.h"
#include "engine/GameLink.h"
#include "forms/BriefNotice.h"
#include "forms/Form1.h"
#include "forms/PlaceBeside.h"
#include "forms/Texts.h"
#include "game/Commands.h"

namespace tessaron {

namespace {

constexpr const char* kContext = "Daily";

QString say(const char* source) { return texts::tx(kContext, source); }

QPushButton* addButton(QDialogButtonBox* box, const char* caption, QDialogButtonBox::ButtonRole role) {
    return box->addButton(say(caption), role);
}

}  // namespace

CivilDate localToday() {
    const QDate d = QDate::currentDate();
    return clampCivilDate(d.year(), d.month(), d.day());
}

QString dailyResultsFile() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return {};
    return base + QStringLiteral("/Tessaron/daily.tsv");
}

DailyMenu::DailyMenu(Form1& form, std::function<CivilDate()> today, QString resultsFile)
    : QObject(&form), form_(form), today_(std::move(today)), resultsFile_(std::move(resultsFile)),
      results_(resultsFile_.toStdString()), game_(form.game()) {
    MainMenu::of(form_).join(this);
    todayEntry = form_.action(MenuId::Daily);
    calendarEntry = form_.action(MenuId::DailyCalendar);
    // Installed once, after the records.
    Game& g = form_.game();
    recordEnd_ = g.recordEnd;
    g.recordEnd = this;
    noRecordEnd_ = g.noRecordEnd;
    g.noRecordEnd = &solvedEnd_;
}

// The records go with the window as this does: the game is left with no end of its own.
DailyMenu::~DailyMenu() {
    if (game_.recordEnd == this) game_.recordEnd = nullptr;
    if (game_.noRecordEnd == &solvedEnd_) game_.noRecordEnd = nullptr;
    // A result still held gets one last try as the program ends.
    if (!resultsFile_.isEmpty()) results_.retry();
}

bool DailyMenu::countsForResult() const {
    return DailySessionOn(form_.game(), session_) && !(practising_ && practising_());
}

void DailyMenu::hintUsed() {
    if (countsForResult()) session_.hints = true;
}

void DailyMenu::undoUsed() {
    if (countsForResult()) session_.undo = true;
}

void DailyMenu::solutionUsed() {
    if (countsForResult()) session_.solution = true;
}

void DailyMenu::GameEnd() {
    Game& g = form_.game();
    if (DailySessionOn(g, session_)) {
        const bool review = showResult(true);
        Replace(g);
        // Over the board started again, as 操作 → 振り返り would open it.
        const QPointer<HistoryWiring> history = MainMenu::of(form_).history;
        if (review && history) history->openReview();
    } else if (recordEnd_) {
        recordEnd_->GameEnd();
    } else {
        Replace(g);
    }
}

// The box first, over the solution's last board; the solution's end then restarts the puzzle.
void DailyMenu::solvedGameEnd() {
    Game& g = form_.game();
    if (DailySessionOn(g, session_) && session_.solution) showResult(false);
    if (noRecordEnd_)
        noRecordEnd_->GameEnd();
    else
        Replace(g);
}

void DailyMenu::openDate(const CivilDate& date) {
    const CivilDate today = today_();
    if (date > today) return;  // never a day still to come
    const bool isToday = date == today;
    // Made on the worker of the new puzzles when the window has one: the window never waits.
    if (NewPuzzleMenu* maker = MainMenu::of(form_).newPuzzles) {
        maker->makeDaily(date, [this, isToday](const DailyPuzzle& p) {
            OpenDailyPuzzle(form_.game(), session_, p, isToday);
        });
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DailyPuzzle p = makeDailyPuzzle(date);
    QApplication::restoreOverrideCursor();
    OpenDailyPuzzle(form_.game(), session_, p, isToday);
}

bool DailyMenu::showResult(bool reviewable) {
    Game& g = form_.game();
    const bool english = form_.english();
    const std::optional<DailyResult> result = finishedResult(
        session_, g.CurScore, QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(), today_());
    QString text = say(QT_TRANSLATE_NOOP("Daily", "得点 %1 / 最高 %2"))
                       .arg(QString::fromStdString(screenScore(g.CurScore)),
                            QString::fromStdString(screenScore(session_.puzzle.best)));
    QString share;
    if (!result) {
        text += QStringLiteral("\n") +
                say(QT_TRANSLATE_NOOP("Daily", "解答を使ったので、この回は記録しません。"));
    } else {
        const DailyKeep kept = results_.keep(*result);
        const auto all = results_.results();
        const auto first = all.find(result->date);
        const DailyResult shown = first != all.end() ? first->second : *result;
        share = QString::fromStdString(dailyShareText(shown, english));
        if (kept == DailyKeep::Taken && first != all.end())
            text += QStringLiteral("\n") + say(QT_TRANSLATE_NOOP("Daily", "この日の記録は最初の結果です:"));
        if (!results_.held().empty())
            text += QStringLiteral("\n") +
                    say(QT_TRANSLATE_NOOP("Daily",
                                          "結果を保存できませんでした（ディスクがいっぱいかもしれません）。"
                                          "結果は覚えておき、次に保存するときに書き込みます。"));
    }

    // The game just played, whose link the box copies and the share text may carry.
    const GameOnBoard game = gameOnBoard(form_);
    const QString link = QString::fromStdString(encodeGameLink(game.start, game.clicks));

    QDialog box(&form_);
    box.setObjectName(QStringLiteral("DailyResult"));
    box.setWindowTitle(QStringLiteral("Tessaron"));
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(text, &box));
    auto* line = new QLineEdit(share, &box);
    line->setObjectName(QStringLiteral("share"));
    line->setReadOnly(true);
    line->setVisible(!share.isEmpty());
    layout->addWidget(line);
    auto* withLink = new QCheckBox(say(QT_TRANSLATE_NOOP("Daily", "ｹﾞｰﾑのﾘﾝｸを付ける")), &box);
    withLink->setObjectName(QStringLiteral("withLink"));
    withLink->setChecked(shareWithLink_ && !link.isEmpty());
    withLink->setVisible(!share.isEmpty() && !link.isEmpty());
    layout->addWidget(withLink);
    const auto shared = [share, link, withLink] {
        return withLink->isChecked() ? share + QLatin1Char(' ') + link : share;
    };
    // Wide enough for the whole line, the link too, where the screen has room.
    const auto fit = [line, shared] {
        line->setText(shared());
        line->setMinimumWidth(std::min(line->fontMetrics().horizontalAdvance(line->text()) + 24,
                                       line->fontMetrics().height() * 48));
        line->setCursorPosition(0);
    };
    fit();
    auto* copied = new BriefNotice(&box);
    copied->setVisible(!share.isEmpty() || !link.isEmpty());
    layout->addWidget(copied);
    auto* buttons = new QDialogButtonBox(&box);
    QPushButton* copy = addButton(buttons, QT_TRANSLATE_NOOP("Daily", "ｺﾋﾟｰ"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("copy"));
    copy->setEnabled(!share.isEmpty());
    QPushButton* copyGame =
        addButton(buttons, QT_TRANSLATE_NOOP("Daily", "ｹﾞｰﾑをｺﾋﾟｰ"), QDialogButtonBox::ActionRole);
    copyGame->setObjectName(QStringLiteral("copyGame"));
    copyGame->setEnabled(!link.isEmpty());
    // The game just played is one step away, beside the result rather than after it.
    constexpr int kReview = 2;
    if (reviewable && MainMenu::of(form_).history) {
        QPushButton* review =
            addButton(buttons, QT_TRANSLATE_NOOP("Daily", "振り返り"), QDialogButtonBox::ActionRole);
        review->setObjectName(QStringLiteral("review"));
        connect(review, &QPushButton::clicked, &box, [&box] { box.done(kReview); });
    }
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(withLink, &QCheckBox::toggled, &box, [this, fit, &box](bool on) {
        shareWithLink_ = on;
        fit();
        box.adjustSize();
    });
    connect(copy, &QPushButton::clicked, &box, [shared, copied] {
        QClipboard* c = QGuiApplication::clipboard();
        if (!c) return;
        c->setText(shared());
        copied->say(say(QT_TRANSLATE_NOOP("Daily", "ｺﾋﾟｰしました")));
    });
    connect(copyGame, &QPushButton::clicked, &box, [link, copied] {
        QClipboard* c = QGuiApplication::clipboard();
        if (!c) return;
        c->setText(link);
        copied->say(say(QT_TRANSLATE_NOOP("Daily", "ｹﾞｰﾑをｺﾋﾟｰしました")));
    });
    connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    placeBeside(box, form_);
    return box.exec() == kReview;
}

void DailyMenu::showCalendar() {
    const CivilDate today = today_();
    const auto kept = results_.results();
    CivilDate first = std::min(kFirstDailyDate, today);
    if (!kept.empty())
        if (auto d = parseCivilDate(kept.begin()->first)) first = std::min(first, *d);
    const bool english = form_.english();

    QDialog dlg(&form_);
    dlg.setObjectName(QStringLiteral("DailyCalendar"));
    dlg.setWindowTitle(say(QT_TRANSLATE_NOOP("Daily", "過去の問題")));
    auto* layout = new QVBoxLayout(&dlg);
    auto* list = new QListWidget(&dlg);
    list->setObjectName(QStringLiteral("dates"));
    // Newest first; a long-wrong clock is kept to a few years of days.
    const int64_t from = std::max(daysFromCivil(first), daysFromCivil(today) - 3660);
    for (int64_t z = daysFromCivil(today); z >= from; --z) {
        const CivilDate d = civilFromDays(z);
        const std::string date = civilDateText(d);
        // A kept result shows as it was kept, with the grade it was played at; one dealt by other
        // rules than today's says so, as its date now opens another board.
        const auto r = kept.find(date);
        const bool played = r != kept.end();
        const int grade = played ? r->second.gradeIndex : dailyGradeIndex(weekdayOf(d));
        QString row = QString::fromStdString(date + "  " + gradeName(grade, english) + "  ");
        if (!played)
            row += QStringLiteral("-");
        else
            row += QString::fromStdString(dailyScoreText(r->second, english));
        if (played && r->second.rules != kDailyRules)
            row += say(QT_TRANSLATE_NOOP("Daily", "（前の規則の盤）"));
        auto* item = new QListWidgetItem(row, list);
        item->setData(Qt::UserRole, QString::fromStdString(date));
    }
    list->setCurrentRow(0);
    list->setMinimumWidth(list->sizeHintForColumn(0) + 40);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dlg);
    QPushButton* open = addButton(buttons, QT_TRANSLATE_NOOP("Daily", "開く"), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("open"));
    addButton(buttons, QT_TRANSLATE_NOOP("Daily", "閉じる"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    connect(list, &QListWidget::itemActivated, &dlg, &QDialog::accept);
    layout->addWidget(buttons);
    placeBeside(dlg, form_);
    if (dlg.exec() != QDialog::Accepted || !list->currentItem()) return;
    if (auto d = parseCivilDate(list->currentItem()->data(Qt::UserRole).toString().toStdString()))
        openDate(*d);
}

DailyMenu* installDaily(Form1& form, std::function<CivilDate()> today, QString resultsFile) {
    return new DailyMenu(form, std::move(today), std::move(resultsFile));
}

}  // namespace tessaron
