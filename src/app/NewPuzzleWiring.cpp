// SPDX-License-Identifier: MIT
#include "app/NewPuzzleWiring.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <random>

#include "app/MainMenu.h"
#include "forms/Form1.h"
#include "forms/PlaceBeside.h"
#include "forms/Texts.h"

namespace tessaron {

namespace {

constexpr const char* kContext = "NewPuzzle";

QString say(const char* source) { return texts::tx(kContext, source); }

}  // namespace

uint64_t randomPuzzleSeed() { return std::random_device{}() & 0xFFFFFFFFu; }

NewPuzzleMenu::NewPuzzleMenu(Form1& form, std::function<uint64_t()> seeds) : QObject(&form), form_(form) {
    maker_ = std::make_unique<BoardMaker>(
        [this] {
            // Runs on the worker; taken on the window's thread, or never once this has gone.
            QMetaObject::invokeMethod(
                this, [this] { takeArrived(); }, Qt::QueuedConnection);
        },
        std::move(seeds));
    waitTimer_.setSingleShot(true);
    connect(&waitTimer_, &QTimer::timeout, this, &NewPuzzleMenu::showWait);
    MainMenu::of(form_).join(this);
}

NewPuzzleMenu::~NewPuzzleMenu() {
    if (busyCursor_) QApplication::restoreOverrideCursor();
    maker_.reset();
}

bool NewPuzzleMenu::on() const { return NewPuzzleOn(form_.game(), session_); }

void NewPuzzleMenu::deal(int gradeIndex) {
    openDaily_ = nullptr;
    if (std::optional<MadePuzzle> ready = maker_->ask(gradeIndex)) {
        closeWait();
        OpenNewPuzzle(form_.game(), session_, *ready, form_.english());
        MainMenu::of(form_).refresh();
        return;
    }
    startWait();
}

void NewPuzzleMenu::next() { deal(session_.gradeIndex()); }

void NewPuzzleMenu::makeDaily(const CivilDate& date, std::function<void(const DailyPuzzle&)> open) {
    openDaily_ = std::move(open);
    maker_->askDaily(date);
    startWait();
}

bool NewPuzzleMenu::waiting() const { return maker_->waiting(); }

QDialog* NewPuzzleMenu::waitWindow() const {
    return waitWindow_ && waitWindow_->isVisible() ? waitWindow_.data() : nullptr;
}

void NewPuzzleMenu::startWait() {
    if (!busyCursor_) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        busyCursor_ = true;
    }
    if (!waitTimer_.isActive() && !waitWindow()) waitTimer_.start(waitDelayMs_);
}

void NewPuzzleMenu::takeArrived() {
    std::optional<MadePuzzle> made = maker_->arrived();
    if (!made) return;  // a board made ahead, or one no longer waited for
    closeWait();
    if (made->daily) {
        // Taken out first: opening the board may ask for another.
        if (auto open = std::exchange(openDaily_, nullptr)) open(made->puzzle);
    } else {
        OpenNewPuzzle(form_.game(), session_, *made, form_.english());
    }
    MainMenu::of(form_).refresh();
}

// Shown without a loop of its own and never updated: nothing runs inside it but the window's
// events, so an answer or a cancel is taken in one place, after the other.
void NewPuzzleMenu::showWait() {
    if (!maker_->waiting()) return;
    if (!waitWindow_) {
        auto* box = new QDialog(&form_);
        box->setObjectName(QStringLiteral("NewPuzzleWait"));
        box->setWindowTitle(QStringLiteral("Tessaron"));
        box->setWindowModality(Qt::WindowModal);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(new QLabel(say(QT_TRANSLATE_NOOP("NewPuzzle", "問題を作っています...")), box));
        auto* bar = new QProgressBar(box);
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        layout->addWidget(bar);
        auto* buttons = new QDialogButtonBox(box);
        QPushButton* cancel =
            buttons->addButton(say(QT_TRANSLATE_NOOP("NewPuzzle", "ｷｬﾝｾﾙ")), QDialogButtonBox::RejectRole);
        cancel->setObjectName(QStringLiteral("cancel"));
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::rejected, box, &QDialog::reject);
        // The close box and Escape give up the wait as the cancel does.
        connect(box, &QDialog::rejected, this, &NewPuzzleMenu::giveUp);
        waitWindow_ = box;
    }
    placeBeside(*waitWindow_, form_);
    waitWindow_->show();
}

void NewPuzzleMenu::closeWait() {
    waitTimer_.stop();
    if (busyCursor_) {
        QApplication::restoreOverrideCursor();
        busyCursor_ = false;
    }
    if (waitWindow_) {
        waitWindow_->disconnect(this);
        waitWindow_->hide();
        waitWindow_->deleteLater();
        waitWindow_.clear();
    }
}

void NewPuzzleMenu::giveUp() {
    maker_->giveUp();
    openDaily_ = nullptr;
    closeWait();
    MainMenu::of(form_).refresh();
}

NewPuzzleMenu* installNewPuzzles(Form1& form) { return new NewPuzzleMenu(form); }

}  // namespace tessaron
