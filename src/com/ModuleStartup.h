#pragma once
// The process-wide objects of the module, made in one fixed order on the first request for
// the class object and destroyed in reverse when the module unloads.

void StartModule();  // once; later calls do nothing
void StopModule();   // only after StartModule
