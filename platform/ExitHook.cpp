#include "platform/ExitHook.h"

#include <cstdlib>

namespace zorva {
namespace {

std::function<void()>* gArmed = nullptr;

extern "C" void RunArmedHook()
{
    std::function<void()>* hook = gArmed;
    gArmed = nullptr;
    if (hook)
        (*hook)();
}

} // namespace

ExitHook::ExitHook(std::function<void()> atExit) : atExit_(std::move(atExit))
{
    // Registered once, at the first hook: the handlers registered before it (Qt's among them) run
    // after it, so Qt is still whole while the hook runs.
    static const bool registered = std::atexit(RunArmedHook) == 0;
    if (registered)
        gArmed = &atExit_;
}

ExitHook::~ExitHook()
{
    if (gArmed == &atExit_)
        gArmed = nullptr;
}

} // namespace zorva
