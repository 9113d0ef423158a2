#pragma once
// The driver's own message box (Windows-1250).
constexpr char kElzabClockLimitText[] = "Zegar mo\xBFna przestawi\xE6 tylko o 60 min !";
