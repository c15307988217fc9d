#pragma once
#include <functional>

namespace zorva {

// Runs a function once if the process ends through exit() while the hook lives. Qt's X11 plugin
// ends the program that way, from inside the event loop, when the display connection breaks (a
// logout that kills the X server, for one); the programs save there what a close would have saved.
// Nothing else of the desktop may be touched by then. One hook at a time; its destructor disarms it.
class ExitHook {
public:
    explicit ExitHook(std::function<void()> atExit);
    ~ExitHook();
    ExitHook(const ExitHook&) = delete;
    ExitHook& operator=(const ExitHook&) = delete;

private:
    std::function<void()> atExit_;
};

} // namespace zorva
