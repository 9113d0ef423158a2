// The shared object shows no windows: drivers ask nobody and every question is declined.
#include "com/ModuleUi.h"

void StartModuleUi() {}

void StopModuleUi() {}
