#include "platform/FirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace tessaron {

namespace {

class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget* widget, std::function<void()> then)
        : QObject(widget), widget_(widget), then_(std::move(then)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_ || event->type() != QEvent::Paint) return false;
        widget_->removeEventFilter(this);
        // The paint event comes before the frame is flushed; a zero timer comes after it.
        QTimer::singleShot(0, widget_, std::move(then_));
        deleteLater();
        return false;
    }

private:
    QWidget* widget_;
    std::function<void()> then_;
};

}  // namespace

void afterFirstPaint(QWidget* widget, std::function<void()> then) {
    if (!widget || !then) return;
    new FirstPaintWatch(widget, std::move(then));
}

}  // namespace tessaron
