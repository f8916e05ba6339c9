#pragma once

#include <functional>
#include <string>

namespace tabvane {

// The error window: in window mode the window layer installs a presenter
// that shows the text in a modal message window. Without one (command-line
// mode, tests) the text goes to standard error, since there is no window
// to show it in.
using ErrorPresenter = std::function<void(const std::string& text)>;

void SetErrorPresenter(ErrorPresenter presenter);
void ShowErrorWindow(const std::string& text);

}  // namespace tabvane
