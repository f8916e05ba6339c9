#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// Every slot of the windows runs through one guard, so that no exception
// ever crosses Qt: one that escapes a slot is handed to the handler of
// escaped exceptions (in window mode the application's HandleException,
// which logs and shows it) and the slot ends there.
namespace tabvane {

using EscapedExceptionHandler = std::function<void(const std::exception&)>;

// Replaces the handler; none restores the default, which logs the message
// at error level on "Global" and shows it in the error window.
void SetEscapedExceptionHandler(EscapedExceptionHandler handler);

// Runs the slot; an exception that escapes it goes to the handler
// (anything that is not a std::exception as "Unknown error").
void RunGuarded(const std::function<void()>& slot) noexcept;

// The slot wrapped for QObject::connect: the call runs guarded, with the
// signal's arguments when the slot takes them all, else with none.
template <typename Slot>
auto Guarded(Slot slot) {
    return [slot = std::move(slot)](auto&&... arguments) {
        RunGuarded([&] {
            if constexpr (std::is_invocable_v<const Slot&, decltype(arguments)...>) {
                slot(std::forward<decltype(arguments)>(arguments)...);
            } else {
                slot();
            }
        });
    };
}

}  // namespace tabvane
