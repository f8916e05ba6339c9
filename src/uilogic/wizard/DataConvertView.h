#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tabvane {

// The base of every view of a conversion wizard: a thin wrapper of the
// controls of one group of a page. A view's events are registered by key
// (the control's name, ".", the event's name: "cbbSourceTable.OnChange")
// with their handlers; while the events are suspended a registered event
// runs nothing, so that filling the controls from a model does not look
// like the user's input. Changed tells the view's owner (its controller)
// that the user changed something.
class TDataConvertView {
public:
    using EventHandler = std::function<void()>;
    using ChangeHandler = std::function<void(const void* sender)>;

    virtual ~TDataConvertView() = default;

    void RegisterEvent(const std::string& key, EventHandler handler);
    // Runs the event's handler; nothing while suspended or for a key never
    // registered.
    void RaiseEvent(const std::string& key) const;
    std::vector<std::string> RegisteredEvents() const;
    // Saves every registered handler and leaves none in place / puts them
    // back. Suspensions nest: the handlers come back with the last resume.
    void SuspendEvents();
    void ResumeEvents();
    bool EventsSuspended() const { return suspended_ > 0; }

    void SetOnChange(ChangeHandler handler) { onChange_ = std::move(handler); }
    // Calls the change handler when one is set.
    void Changed(const void* sender);
    // Checks the page's input; false after showing why (the view's own
    // message) and focusing the control.
    virtual bool Validate() { return true; }

private:
    std::map<std::string, EventHandler> handlers_;
    std::map<std::string, EventHandler> saved_;
    int suspended_ = 0;
    ChangeHandler onChange_;
};

// Suspends a view's events for its life, resuming them however the scope
// ends (a model that cannot be shown must not leave the page deaf). No
// view: nothing.
class SuspendedEvents {
public:
    explicit SuspendedEvents(TDataConvertView* view);
    ~SuspendedEvents();
    SuspendedEvents(const SuspendedEvents&) = delete;
    SuspendedEvents& operator=(const SuspendedEvents&) = delete;

private:
    TDataConvertView* view_;
};

}  // namespace tabvane
