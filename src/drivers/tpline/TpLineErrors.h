#pragma once
#include <cstdint>

// The message of a TP Line status byte; 57686 "Nieznany błąd." for a status it does not know.
int32_t TpLineStatusMessageId(uint8_t status);
