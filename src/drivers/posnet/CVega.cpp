/*
 * Optimus Vega replaces two of the shared Posnet steps. It connects and reads the VAT table while
 * it initialises, and it waits for the status by writing ENQ and, on a failing status byte, the
 * error query straight to the port before mapping the error reply.
 */
#include "drivers/posnet/CVega.h"

#include "core/MessageIds.h"
#include "core/PrinterError.h"
#include "drivers/posnet/PosnetCodec.h"
#include "drivers/posnet/PosnetReplies.h"

ResultCode CVega::Initialize(IPersistentParams* store, const CString& configurationKey, WindowHandle parent)
{
    CBusyScope busy(parent);
    busy.SetText(kMsgBusyInit);
    CPosnet::Initialize(store, configurationKey, parent);
    std::optional<CBusyScope> noOtherWindow;
    // Busy text 0 opens no second window, because the window made above already covers both the
    // connection and the rate read.
    const ResultCode result = StartOperation(noOtherWindow, 0);
    return result != kResultOk ? result : ReadVatRates();
}

ResultCode CVega::WaitForStatus(uint8_t* status, int32_t timeoutMs)
{
    char byte = 0;
    if (!m_port || !m_port->WriteByte(kEnq) || !ReceiveStatusByte(&byte, timeoutMs))
        return SetLastPrinterError(kMsgNoCommunication);
    if (IsPosnetStatusOk(static_cast<uint8_t>(byte))) {
        *status = static_cast<uint8_t>(byte);
        return kResultOk;
    }
    // A status byte that is not OK leads to the error query; MapErrorReply turns its reply into
    // the device error and sets *status.
    CString reply;
    const CString query = BuildPosnetFrame(kPosnetStatusQuery, false);
    if (!m_port->WriteString(query.c_str()) || !ReceiveReply(reply, Model().errorReplyLength))
        return SetLastPrinterError(kMsgNoCommunication);
    return MapErrorReply(reply, status);
}
