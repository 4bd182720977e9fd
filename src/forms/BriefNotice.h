// SPDX-License-Identifier: MIT
#pragma once
// A line that says a thing was done and goes by itself: nothing to answer, nothing to close,
// no focus taken. Over the foot of a window (the board's copy of its code) or as a window's
// status line (the result box's copy).
#include <QLabel>
#include <QTimer>

namespace tessaron {

class BriefNotice : public QLabel {
    Q_OBJECT
public:
    // A status line for a layout: its height is kept while it says nothing.
    explicit BriefNotice(QWidget* parent);

    // Says `text` for a few seconds, and tells a screen reader.
    void say(const QString& text);

    // The notice over the foot of `window`, made the first time.
    static BriefNotice* over(QWidget* window);

    static constexpr int kShownMs = 3000;

private:
    void place();
    bool floating_ = false;
    QTimer timer_;
};

}  // namespace tessaron
