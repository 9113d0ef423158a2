// The application object names the module and knows its instance. No framework stands
// behind it, so there is nothing to start, and no window classes to unregister at exit.
#include "com/AppObject.h"

#include <windows.h>

#include <memory>

#include "platform/ModuleHandle_win32.h"

namespace {

struct CViroDovDLL {
    const char* const name = "rovo32.dll";
    HMODULE instance = nullptr;
};

std::unique_ptr<CViroDovDLL> g_application;

}  // namespace

void StartApplicationObject()
{
    g_application = std::make_unique<CViroDovDLL>();
    g_application->instance = ThisModuleHandle();
}

void StopApplicationObject() { g_application.reset(); }
