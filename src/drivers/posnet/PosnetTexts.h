#pragma once
// The question asked when the receipt's closing command could not be sent (Windows-1250).
// Which one depends on whether the printer had been told how many lines to expect: when
// it had not, it prints the footer only on the closing command.

#define POSNET_RECOVERY_PREFIX                                                                     \
    "Z powodu nieoczekiwanego b\xB3\xEA"                                                           \
    "du zwi\xB9zanego z brakiem komunikacji z drukark\xB9 program nie mo\xBF"                      \
    "e stwierdzi\xE6 czy paragon zasta\xB3 poprawnie wydrukowany na drukarce fiskalnej."          \
    "Czy drukarka zacz\xEA\xB3"                                                                     \
    "a drukowa\xE6 "

constexpr char kPosnetFooterQuestion[] = POSNET_RECOVERY_PREFIX "stopk\xEA paragonu?";
constexpr char kPosnetReceiptQuestion[] = POSNET_RECOVERY_PREFIX "paragon?";

#undef POSNET_RECOVERY_PREFIX
