#pragma once
// The question before the till, cashier and header are programmed (Windows-1250).
constexpr char kTpLineProgramQuestion[] =
    "Czy zaprogramowa\xE6 w drukarce: numer kasjera, numer urz\xB9"
    "dzenia i nag\xB3\xF3wek paragonu?";
