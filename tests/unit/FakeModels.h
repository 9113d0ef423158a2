#pragma once
// Models for configuration-list tests: drivers with the real parameter sets and the
// real capability records but no device. What they are asked is kept in DriverLog.
#include <vector>

#include "FakeSetupPages.h"
#include "config/CommonParams.h"
#include "config/ElzabParams.h"
#include "core/PrinterError.h"
#include "printer/EmptyPrinter.h"
#include "printer/PrinterRegistry.h"

struct DriverLog {
    static inline std::vector<CString> calls;
    static inline int32_t failWith = 0;     // message id every device operation fails with; 0: success
    static inline int32_t initFailWith = 0;  // likewise for Initialize
    static inline WindowHandle lastParent = nullptr;  // the driver's parent at its last operation
    static inline SetupLog* mirror = nullptr;         // also gets each call, as "driver <call>"

    static void Reset(SetupLog* mirrorLog = nullptr)
    {
        calls.clear();
        failWith = initFailWith = 0;
        lastParent = nullptr;
        mirror = mirrorLog;
    }
    static void Add(const CString& call)
    {
        calls.push_back(call);
        if (mirror)
            mirror->Add("driver " + call);
    }
};

// The empty printer's refusals, with a parameter set and a log in place of a device.
template <const ModelCaps* Caps, class Params = CCommonParams>
class TestDriver : public CEmptyPrinter {
public:
    explicit TestDriver(const char* model) : CEmptyPrinter(model) {}
    ~TestDriver() override { DriverLog::Add("destroy " + CString(m_modelName)); }

    ResultCode Initialize(IPersistentParams* store, const CString& key, WindowHandle parent) override
    {
        m_parentWindow = parent;
        m_params.reset(new Params(store, key, m_modelName, Caps));
        return Run("init " + CString(m_modelName) + " " + key, DriverLog::initFailWith);
    }
    ResultCode AddSetupPages(CPropertySheet* sheet) override { return IAbstractPrinter::AddSetupPages(sheet); }
    ResultCode RemoveSetupPages(CPropertySheet* sheet) override { return IAbstractPrinter::RemoveSetupPages(sheet); }
    ResultCode SaveSetup(IPersistentParams* store) override { return IAbstractPrinter::SaveSetup(store); }
    ResultCode OpenDrawer(int32_t how) override { return Run("drawer " + std::to_string(how)); }
    ResultCode AdjustClock() override { return Run("clock"); }
    ResultCode PrintGoodsBaseReport() override { return Run("goods base"); }
    ResultCode PrintPeriodicSummaryReport() override { return Run("summary"); }
    ResultCode PrintPeriodicDetailedReport() override { return Run("detailed"); }
    ResultCode PrintDailyReport() override { return Run("daily"); }
    ResultCode ServiceFunction() override { return Run("service"); }
    ResultCode SendFooterLines() override { return Run("send footer"); }
    ResultCode SendHeaderLines() override { return Run("send header"); }

private:
    int32_t Run(const CString& call, int32_t failWith = DriverLog::failWith)
    {
        DriverLog::Add(call);
        DriverLog::lastParent = m_parentWindow;
        return SetLastPrinterError(failWith);
    }
};

using PosnetTestDriver = TestDriver<&kPosnetCaps>;
using ElzabTestDriver = TestDriver<&kElzabCaps, CElzabParams>;

// The parameter set of a test driver, or null for another driver.
inline CCommonParams* ParamsOf(IAbstractPrinter* printer)
{
    return dynamic_cast<CCommonParams*>(printer ? printer->GetParams() : nullptr);
}

// "Elzab", "<niewybrana>" (the default) and "Posnet", in this order.
struct TestModels {
    CPrinterRegistry registry;
    CPrinterCreator<ElzabTestDriver> elzab{"Elzab"};
    CEmptyPrinter_Creator empty;
    CPrinterCreator<PosnetTestDriver> posnet{"Posnet"};

    TestModels()
    {
        registry.RegisterModel(&elzab, false);
        registry.RegisterModel(&empty, true);
        registry.RegisterModel(&posnet, false);
    }
};
