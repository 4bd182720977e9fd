// SPDX-License-Identifier: MIT
#include "platform/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <vector>

namespace tessaron {

namespace {

// One per widget, so the work runs in the order it was asked for.
class FirstPaintWatch final : public QObject {
public:
    static constexpr const char* kName = "tessaron-first-paint";

    explicit FirstPaintWatch(QWidget* widget) : QObject(widget), widget_(widget) {
        setObjectName(QLatin1String(kName));
        widget->installEventFilter(this);
    }

    void add(std::function<void()> then) { work_.push_back(std::move(then)); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_ || event->type() != QEvent::Paint) return false;
        widget_->removeEventFilter(this);
        setObjectName(QString());
        // The paint event comes before the frame is flushed; a zero timer comes after it.
        QTimer::singleShot(0, widget_, [work = std::move(work_)] {
            for (const auto& w : work) w();
        });
        deleteLater();
        return false;
    }

private:
    QWidget* widget_;
    std::vector<std::function<void()>> work_;
};

}  // namespace

void afterFirstPaint(QWidget* widget, std::function<void()> then) {
    if (!widget || !then) return;
    auto* watch = static_cast<FirstPaintWatch*>(
        widget->findChild<QObject*>(QLatin1String(FirstPaintWatch::kName), Qt::FindDirectChildrenOnly));
    if (!watch) watch = new FirstPaintWatch(widget);
    watch->add(std::move(then));
}

}  // namespace tessaron
