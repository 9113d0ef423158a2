#pragma once
// What a driver's base needs of its configuration's parameter set.
#include "core/Types.h"

class CPropertySheet;
class IPersistentParams;

class IPrinterParams {
public:
    virtual ~IPrinterParams() = default;
    // The configured serial port name, such as COM2.
    virtual CString GetPort() = 0;
    // The wire trace file of this configuration; empty: no trace.
    virtual CString GetWireTrace() { return CString(); }
    virtual void AddPages(CPropertySheet* sheet) = 0;
    virtual void RemovePages(CPropertySheet* sheet) = 0;
    virtual ResultCode Save(IPersistentParams* store) = 0;
    // The letter configured for the margin scheme; false when none is set.
    virtual bool GetMarginVatRate(char* letter) = 0;
};
