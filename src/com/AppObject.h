#pragma once
// The module's application object ("rovo32.dll"), the last of the process-wide objects.

void StartApplicationObject();
void StopApplicationObject();
