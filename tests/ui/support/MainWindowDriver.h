#pragma once

#include "ui/MainForm.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <functional>
#include <vector>

namespace tabvane::test {

// Plays the steps one by one from a timer while the main window's message
// loop runs; a step returns false to be tried again at the next tick. When
// the steps are done, or they take too long, every window closes.
class MainWindowDriver {
public:
    using Step = std::function<bool(TMainForm&)>;

    explicit MainWindowDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(10);
    }
    bool Finished() const { return next_ == steps_.size(); }

private:
    void Tick() {
        TMainForm* form = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<TMainForm*>(widget); candidate && candidate->isVisible()) form = candidate;
        }
        if (form && next_ < steps_.size() && steps_[next_](*form)) ++next_;
        if (form && (Finished() || std::chrono::steady_clock::now() > deadline_)) {
            timer_.stop();
            form->close();
        }
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(30);
};

}  // namespace tabvane::test
