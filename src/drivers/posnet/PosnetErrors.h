#pragma once
// The Posnet printer's error codes (the answer to the error query) and the driver's own
// message ids.
#include <cstdint>

#include "core/MessageIds.h"

// "Próba ponownego rozpoczęcia transakcji": an opening met a receipt still open.
constexpr uint8_t kPosnetErrorTransactionOpen = 95;

// The message id of a device error code; 57686 "Nieznany błąd." for codes outside the table.
int32_t PosnetErrorMessageId(uint8_t code);
