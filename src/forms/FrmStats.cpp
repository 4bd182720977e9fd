// SPDX-License-Identifier: MIT
#include "forms/FrmStats.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#include "engine/Board.h"
#include "files/Grades.h"
#include "forms/Language.h"
#include "forms/Texts.h"

namespace tessaron {

namespace {

constexpr const char* kContext = "FrmStats";

QString qs(const std::string& s) { return QString::fromStdString(s); }
QString say(const char* source) { return texts::tx(kContext, source); }

// The pack's grades, named as everywhere else in the game.
QString gradeShown(const std::string& word) { return qs(gradeNameOfWord(word, Language::englishNow())); }

}  // namespace

ScoreCharts::ScoreCharts(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ScoreCharts::setScores(const history::RandomProgress& random) {
    series_ = random.series;
    bins_ = random.bins;
    played_ = random.played;
    best_ = random.best;
    update();
}

QSize ScoreCharts::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {line * 24, line * 12};
}

void ScoreCharts::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    const int gap = line;
    const QColor ink = palette().color(QPalette::Text);
    const QColor bar(70, 130, 200), trend(210, 90, 40);
    p.setPen(ink);
    if (series_.empty() || bins_.empty()) {
        p.drawText(
            rect(), Qt::AlignCenter | Qt::TextWordWrap,
            say(QT_TRANSLATE_NOOP("FrmStats", "ﾗﾝﾀﾞﾑのゲームを終えると、ここに得点のグラフが出ます。")));
        return;
    }
    // Two panels side by side, each with its title above and its axis labels in the font's size.
    const int panelW = (width() - 3 * gap) / 2;
    const QRect left(gap, gap, panelW, height() - 2 * gap);
    const QRect right(2 * gap + panelW, gap, panelW, height() - 2 * gap);

    auto frame = [&](const QRect& r, const QString& title, const QString& xLabel, int32_t yMax,
                     const QString& yTop) {
        p.setPen(ink);
        p.drawText(QRect(r.left(), r.top(), r.width(), line), Qt::AlignHCenter | Qt::AlignVCenter,
                   fm.elidedText(title, Qt::ElideRight, r.width()));
        const int labelW =
            std::max(fm.horizontalAdvance(yTop), fm.horizontalAdvance(QStringLiteral("0"))) + line / 2;
        // Below the plot: the axis's numbers, its name, and a line for a legend.
        const QRect plot(r.left() + labelW, r.top() + line + line / 2, r.width() - labelW,
                         r.height() - 4 * line - line / 2);
        p.drawLine(plot.bottomLeft(), plot.bottomRight());
        p.drawLine(plot.bottomLeft(), plot.topLeft());
        p.drawText(QRect(r.left(), plot.top() - line / 2, labelW - line / 4, line),
                   Qt::AlignRight | Qt::AlignVCenter, yTop);
        p.drawText(QRect(r.left(), plot.bottom() - line / 2, labelW - line / 4, line),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
        p.drawText(QRect(plot.left(), plot.bottom() + line + 2, plot.width(), line),
                   Qt::AlignHCenter | Qt::AlignVCenter, fm.elidedText(xLabel, Qt::ElideRight, plot.width()));
        (void)yMax;
        return plot;
    };

    // The histogram: how many games scored in each band.
    int most = 0;
    for (const auto& b : bins_) most = std::max(most, b.count);
    const QRect h = frame(left, say(QT_TRANSLATE_NOOP("FrmStats", "得点の分布")),
                          say(QT_TRANSLATE_NOOP("FrmStats", "得点")), most, QString::number(most));
    const double bw = static_cast<double>(h.width()) / static_cast<double>(bins_.size());
    for (size_t i = 0; i < bins_.size(); ++i) {
        const double bh = most ? h.height() * static_cast<double>(bins_[i].count) / most : 0;
        const QRectF r(h.left() + i * bw + bw * 0.1, h.bottom() - bh, bw * 0.8, bh);
        p.fillRect(r, bar);
    }
    p.setPen(ink);
    p.drawText(QRect(h.left() - line, h.bottom() + 2, line * 2, line), Qt::AlignCenter, QStringLiteral("0"));
    // The end of the top band; the widest score a game can have has no one past it.
    const int32_t top = bins_.back().to;
    const QString topScore = qs(screenScore(top < INT32_MAX ? top + 1 : top));
    p.drawText(QRect(h.right() - fm.horizontalAdvance(topScore), h.bottom() + 2,
                     fm.horizontalAdvance(topScore) + line, line),
               Qt::AlignLeft | Qt::AlignVCenter, topScore);

    // The scores in the order played, with the running mean of the last ten. A point that stands
    // for a run of games draws the run's extremes, so no game's score is lost in the drawing.
    const int32_t best = best_;
    const QRect t =
        frame(right, say(QT_TRANSLATE_NOOP("FrmStats", "得点の推移")),
              say(QT_TRANSLATE_NOOP("FrmStats", "ゲーム（古い順）")), best, qs(screenScore(best)));
    // The points stand clear of the axis and of the top score's number beside it.
    const double dot = line / 6.0 + 1;
    const double inset = dot + line / 2.0;
    const auto xAt = [&](const history::SeriesPoint& s) {
        if (played_ < 2) return static_cast<double>(t.center().x());
        const double middle = (static_cast<double>(s.first) + static_cast<double>(s.last)) / 2.0;
        return t.left() + inset + (t.width() - 2 * inset) * middle / static_cast<double>(played_ - 1);
    };
    const auto yAt = [&](double v) { return t.bottom() - (best > 0 ? t.height() * v / best : 0); };
    p.setPen(QPen(bar, std::max(1, line / 8)));
    p.setBrush(Qt::NoBrush);
    for (const auto& s : series_) {
        const double x = xAt(s);
        if (s.low == s.high) {
            p.drawEllipse(QPointF(x, yAt(s.low)), dot, dot);
        } else {
            p.setPen(QPen(bar, 2 * dot, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, yAt(s.low)), QPointF(x, yAt(s.high)));
            p.setPen(QPen(bar, std::max(1, line / 8)));
        }
    }
    QPolygonF mean;
    for (const auto& s : series_) {
        const double x = xAt(s);
        const double a = s.meanLowFirst ? s.meanLow : s.meanHigh, b = s.meanLowFirst ? s.meanHigh : s.meanLow;
        mean << QPointF(x, yAt(a));
        if (b != a) mean << QPointF(x, yAt(b));
    }
    p.setPen(QPen(trend, std::max(2, line / 5)));
    p.drawPolyline(mean);
    p.setPen(ink);
    const QString legend = say(QT_TRANSLATE_NOOP("FrmStats", "直近10ゲームの平均"));
    p.setPen(QPen(trend, std::max(2, line / 5)));
    const int legendY = t.bottom() + 2 * line + line / 2 + 2;
    p.drawLine(QPointF(t.left(), legendY), QPointF(t.left() + line, legendY));
    p.setPen(ink);
    p.drawText(QRect(t.left() + line + line / 3, legendY - line / 2, t.width() - line - line / 3, line),
               Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(legend, Qt::ElideRight, t.width() - line - line / 3));
}

FrmStats::FrmStats(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    texts::setText(this, kContext, QT_TRANSLATE_NOOP("FrmStats", "成績"));
    auto* layout = new QVBoxLayout(this);
    missions_ = new QTableWidget(0, 5, this);
    missions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    missions_->verticalHeader()->hide();
    missions_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    missions_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(missions_, 2);
    grades_ = new QLabel(this);
    grades_->setTextFormat(Qt::RichText);
    grades_->setWordWrap(true);
    layout->addWidget(grades_);
    random_ = new QLabel(this);
    random_->setWordWrap(true);
    layout->addWidget(random_);
    daily_ = new QLabel(this);
    daily_->setWordWrap(true);
    daily_->hide();
    layout->addWidget(daily_);
    newPuzzles_ = new QLabel(this);
    newPuzzles_->hide();
    layout->addWidget(newPuzzles_);
    charts_ = new ScoreCharts(this);
    layout->addWidget(charts_, 3);
    resize(QSize(fontMetrics().height() * 40, fontMetrics().height() * 40));
}

void FrmStats::show(const history::Progress& progress, bool readable) {
    progress_ = progress;
    readable_ = readable;
    fill();
    QDialog::show();
}

void FrmStats::fill() {
    missions_->setHorizontalHeaderLabels(
        {say(QT_TRANSLATE_NOOP("FrmStats", "問題")), say(QT_TRANSLATE_NOOP("FrmStats", "級")),
         say(QT_TRANSLATE_NOOP("FrmStats", "自己最高")), say(QT_TRANSLATE_NOOP("FrmStats", "最高点")),
         say(QT_TRANSLATE_NOOP("FrmStats", "達成"))});
    missions_->setRowCount(static_cast<int>(progress_.missions.size()));
    for (int r = 0; r < missions_->rowCount(); ++r) {
        const auto& m = progress_.missions[r];
        QString name = qs(m.info.file);
        if (name.endsWith(QStringLiteral(".tsm"), Qt::CaseInsensitive)) name.chop(4);
        const QString cells[] = {name, gradeShown(m.info.grade),
                                 m.played ? qs(screenScore(m.best)) : QStringLiteral("–"),
                                 qs(screenScore(m.info.proved)), m.solved ? QStringLiteral("✔") : QString()};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c >= 2 ? (Qt::AlignRight | Qt::AlignVCenter)
                                          : (Qt::AlignLeft | Qt::AlignVCenter));
            if (c == 4) item->setTextAlignment(Qt::AlignCenter);
            missions_->setItem(r, c, item);
        }
    }
    // A line breaks between grades only, never inside one ("solved" alone on a line).
    QStringList grades;
    for (const auto& g : progress_.grades)
        grades << QStringLiteral("<span style=\"white-space:nowrap\">%1</span>")
                      .arg(say(QT_TRANSLATE_NOOP("FrmStats", "%1：%2/%3 達成"))
                               .arg(gradeShown(g.grade))
                               .arg(g.solved)
                               .arg(g.total)
                               .toHtmlEscaped());
    grades_->setText(grades.join(QStringLiteral("&nbsp;&nbsp;&nbsp; ")));
    const auto& rnd = progress_.random;
    QString random = say(QT_TRANSLATE_NOOP("FrmStats", "ﾗﾝﾀﾞﾑ：%1ゲーム　平均 %2　最高 %3　最大連鎖 %4"))
                         .arg(rnd.played)
                         .arg(qs(screenScore(static_cast<int32_t>(rnd.mean + 0.5))))
                         .arg(qs(screenScore(rnd.best)))
                         .arg(rnd.bestChain);
    if (!readable_)
        random += QStringLiteral("\n") + say(QT_TRANSLATE_NOOP("FrmStats", "履歴を読めませんでした。"));
    if (progress_.leftOut > 0)
        random += QStringLiteral("\n") +
                  say(QT_TRANSLATE_NOOP("FrmStats", "履歴の%1件はゲームにありえない値のため除きました。"))
                      .arg(progress_.leftOut);
    random_->setText(random);
    const auto& daily = progress_.daily;
    daily_->setVisible(daily.present);
    daily_->setText(say(QT_TRANSLATE_NOOP("FrmStats", "今日の問題：%1日連続　%2日挑戦"))
                        .arg(daily.streak)
                        .arg(daily.played));
    QStringList lines;
    for (const auto& n : progress_.newPuzzles)
        if (n.grade >= 1 && n.grade <= kGradeCount)
            lines << say(QT_TRANSLATE_NOOP("FrmStats", "新しい問題 %1：%2問　解決 %3　最長連続 %4"))
                         .arg(gradeShown(kGradeNames[n.grade - 1].word))
                         .arg(n.played)
                         .arg(n.solved)
                         .arg(n.bestStreak);
    newPuzzles_->setVisible(!lines.isEmpty());
    newPuzzles_->setText(lines.join(QStringLiteral("\n")));
    charts_->setScores(rnd);
}

void FrmStats::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        texts::retext(this);
        fill();
    }
    QDialog::changeEvent(event);
}

}  // namespace tessaron
