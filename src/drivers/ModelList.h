#pragma once
// The printer models the module offers, in the setup sheet's order.

// Fills the module's registry (ThePrinterRegistry) once; later calls do nothing.
void RegisterModelList();
