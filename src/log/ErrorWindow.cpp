/*
 * Holds one replaceable presenter for error texts and falls back to standard error while none is
 * installed.
 */
#include "log/ErrorWindow.h"

#include <iostream>

namespace tabvane {
namespace {
ErrorPresenter& Presenter() {
    static ErrorPresenter presenter;
    return presenter;
}
}  // namespace

// Passing an empty function restores the standard-error fallback.
void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

void ShowErrorWindow(const std::string& text) {
    if (Presenter()) {
        Presenter()(text);
    } else {
        std::cerr << text << std::endl;
    }
}

}  // namespace tabvane
