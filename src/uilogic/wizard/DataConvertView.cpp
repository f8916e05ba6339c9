/*
 * Keeps a view's event handlers and parks them while events are suspended. Suspending moves the
 * live map into saved_, and resuming moves it back. A counter makes nested suspends need matching
 * resumes.
 */
#include "uilogic/wizard/DataConvertView.h"

namespace tabvane {

void TDataConvertView::RegisterEvent(const std::string& key, EventHandler handler) {
    (EventsSuspended() ? saved_ : handlers_)[key] = std::move(handler);
}

void TDataConvertView::RaiseEvent(const std::string& key) const {
    const auto found = handlers_.find(key);
    if (found != handlers_.end() && found->second) found->second();
}

std::vector<std::string> TDataConvertView::RegisteredEvents() const {
    std::vector<std::string> keys;
    for (const auto& [key, handler] : EventsSuspended() ? saved_ : handlers_) keys.push_back(key);
    return keys;
}

void TDataConvertView::SuspendEvents() {
    // Only the first of nested suspends moves the handlers. For example, two suspends and one
    // resume leave suspended_ at 1 and the live map still empty.
    if (suspended_++ > 0) return;
    saved_ = std::move(handlers_);
    handlers_.clear();
}

void TDataConvertView::ResumeEvents() {
    // A resume with no suspension pending is ignored, so suspended_ never drops below zero.
    if (suspended_ == 0 || --suspended_ > 0) return;
    handlers_ = std::move(saved_);
    saved_.clear();
}

void TDataConvertView::Changed(const void* sender) {
    if (onChange_) onChange_(sender);
}

SuspendedEvents::SuspendedEvents(TDataConvertView* view) : view_(view) {
    if (view_) view_->SuspendEvents();
}

SuspendedEvents::~SuspendedEvents() {
    if (view_) view_->ResumeEvents();
}

}  // namespace tabvane
