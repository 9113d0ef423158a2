// A shared object has no application object.
#include "com/AppObject.h"

void StartApplicationObject() {}

void StopApplicationObject() {}
