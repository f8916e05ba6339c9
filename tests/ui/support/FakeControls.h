/*
 * Fakes for each kind of wizard-page control, each deriving from its interface and from
 * FakeControl, which supplies visibility, enabled state and a focus counter through the virtual
 * base TControl. Setters only store values. The User* methods change state as a user would and
 * then call the registered handler, so code under test sees a handler run only for simulated user
 * actions. FakeChoice keeps its index and text in step, and FakeProgressBar keeps its position
 * inside its range.
 */
#pragma once

#include "uilogic/wizard/Controls.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tabvane::test {

// Controls of a wizard page without any widget: they keep what is set on
// them, and the test plays the user through UserChoose / UserClick (which
// run the handlers, as a widget does for the user's actions only).
class FakeControl : public virtual TControl {
public:
    void SetVisible(bool visible) override { visible_ = visible; }
    bool Visible() const override { return visible_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    // Focus only counts calls, so a test can check how often a control was focused.
    void Focus() override { ++focused; }

    int focused = 0;

private:
    bool visible_ = true;
    bool enabled_ = true;
};

class FakeLabel : public TLabelControl, public FakeControl {
public:
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }
    std::string Hint() const override { return hint_; }
    void SetHint(const std::string& hint) override { hint_ = hint; }

private:
    std::string text_;
    std::string hint_;
};

class FakeButton : public TButtonControl, public FakeControl {
public:
    void OnClick(std::function<void()> handler) override { onClick_ = std::move(handler); }
    // With no handler registered the click does nothing, like a button nobody listens to.
    void UserClick() const {
        if (onClick_) onClick_();
    }

private:
    std::function<void()> onClick_;
};

class FakeCheck : public TCheckControl, public FakeControl {
public:
    bool Checked() const override { return checked_; }
    void SetChecked(bool checked) override { checked_ = checked; }
    void OnClick(std::function<void()> handler) override { onClick_ = std::move(handler); }
    // The tick flips before the handler runs, so the handler reads the new state through
    // Checked(); SetChecked never calls the handler.
    void UserClick() {
        checked_ = !checked_;
        if (onClick_) onClick_();
    }

private:
    bool checked_ = false;
    std::function<void()> onClick_;
};

// A drop-down list: choosing an entry shows its text; typed text chooses
// the entry equal to it, if any.
class FakeChoice : public TChoiceControl, public FakeControl {
public:
    // A non-empty list starts with entry 0 chosen; an empty list leaves index -1 and empty text.
    explicit FakeChoice(std::vector<std::string> items = {}) { FakeChoice::SetItems(std::move(items)); }

    void SetItems(const std::vector<std::string>& items) override {
        items_ = items;
        // Replacing the items resets the choice: items {"a","b"} give index 0 and text "a", and an
        // empty list gives -1 and "".
        SetIndex(items_.empty() ? -1 : 0);
    }
    std::vector<std::string> Items() const override { return items_; }
    int Index() const override { return index_; }
    void SetIndex(int index) override {
        // Any index outside 0..size-1, such as 5 on two items or -3, becomes -1 and clears the
        // text, so Index and Text agree.
        index_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
        text_ = index_ >= 0 ? items_[index_] : "";
    }
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override {
        text_ = text;
        // Text keeps what was typed even when no entry equals it; the index is whatever PositionOf
        // finds for that text among the items.
        index_ = PositionOf(items_, text);
    }
    void OnUserChange(std::function<void()> handler) override { onUserChange_ = std::move(handler); }
    // Choosing goes through SetText, so the text is stored even if it is not in the list, and only
    // then is the change handler run.
    void UserChoose(const std::string& text) {
        SetText(text);
        if (onUserChange_) onUserChange_();
    }

private:
    std::vector<std::string> items_;
    int index_ = -1;
    std::string text_;
    std::function<void()> onUserChange_;
};

class FakeText : public TTextControl, public FakeControl {
public:
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

class FakeNumber : public TNumberControl, public FakeControl {
public:
    int Value() const override { return value_; }
    void SetValue(int value) override { value_ = value; }

private:
    int value_ = 0;
};

class FakeLines : public TLinesControl, public FakeControl {
public:
    void Clear() override { lines_.clear(); }
    void AddLine(const std::string& line) override { lines_.push_back(line); }
    std::vector<std::string> Lines() const override { return lines_; }

private:
    std::vector<std::string> lines_;
};

class FakeProgressBar : public TProgressBarControl, public FakeControl {
public:
    int Maximum() const override { return maximum_; }
    void SetMaximum(int maximum) override { maximum_ = maximum; }
    int Position() const override { return position_; }
    // Position is clamped to 0..maximum: with maximum 100, 150 stores 100 and -5 stores 0;
    // lowering the maximum later does not re-clamp the stored position.
    void SetPosition(int position) override { position_ = position < 0 ? 0 : position > maximum_ ? maximum_ : position; }

private:
    int maximum_ = 100;
    int position_ = 0;
};

}  // namespace tabvane::test
