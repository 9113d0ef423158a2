// Every printer model's driver against a printer that answers with the fuzzer's bytes:
// frame readers, reply parsers and the protocol steps around them, as a garbled,
// truncated or silent line leaves them.
//   +0 model (index into the model list)   +1 settings bits   +2 read chunk
//   +3 the user's answers   +4..+7 operations   +8.. the printer's bytes
#include <cstdint>
#include <memory>

#include "FakeStore.h"
#include "FuzzInput.h"
#include "FuzzLine.h"
#include "core/PrinterError.h"
#include "core/UserInteraction.h"
#include "core/VariableMap.h"
#include "drivers/ModelList.h"
#include "drivers/elemis/ElemisCodec.h"
#include "printer/IAbstractPrinter.h"
#include "printer/PrinterRegistry.h"

namespace {

// Every question answered as the answer bits say.
class FuzzInteraction : public IUserInteraction {
public:
    explicit FuzzInteraction(uint8_t bits) : m_bits(bits) {}
    bool ConfirmShortName(WindowHandle, const CString&, const CString&) override { return Bit(0); }
    // When the driver does not offer both modes the period is always by dates; bit 2 makes the
    // last number 0, below the first number 1, so an empty or reversed range reaches the driver,
    // and bit 3 is the answer itself.
    bool AskPeriod(WindowHandle, bool bothModes, PeriodChoice* choice) override
    {
        choice->byDates = !bothModes || Bit(1);
        choice->first = DateTime{2025, 12, 1, 1, 1, 1};
        choice->last = DateTime{2025, 12, 31, 1, 1, 1};
        choice->firstNumber = 1;
        choice->lastNumber = Bit(2) ? 0 : 9999;
        return Bit(3);
    }
    // The new time keeps the printer's hour but moves to 1980, with bit 4 choosing minute 59 or 0;
    // bit 5 says whether the change is accepted.
    bool AskClockChange(WindowHandle, const DateTime& printerTime, int32_t, int32_t, DateTime* newTime) override
    {
        *newTime = DateTime{1980, 1, 1, printerTime.hour, Bit(4) ? 59 : 0, 0};
        return Bit(5);
    }
    // Bit 5 also answers this question, so a clock change and a one-hour shift are always accepted
    // or refused together.
    bool AskOneHour(WindowHandle, int32_t* choice) override
    {
        *choice = Bit(6) ? kOneHourBack : kOneHourForward;
        return Bit(5);
    }
    bool AskYesNo(WindowHandle, const CString&, const CString&) override { return Bit(7); }
    void ShowMessage(WindowHandle, const CString&, const CString&) override {}

private:
    // Bit n of the answer byte; for example 0xA0 answers true for bits 5 and 7 only.
    bool Bit(int n) const { return (m_bits >> n) & 1; }
    uint8_t m_bits;
};

// Three sales: a Windows-1250 name, one with a 1.00 discount, and one at rate -2 for returnable
// packaging.
void Receipt(IAbstractPrinter& p)
{
    p.ClearDocument();
    p.AddItem("Chleb \xBFytni", "szt", 1, 4.50, 8, 0);
    p.AddItem("Mleko 2%", "l", 3, 10.00, 23, 1.00);
    p.AddItem("0012 Butelka zwrotna", "szt", 6, 0.50, -2, 0);
    int32_t number = 0;
    p.PrintReceipt(&number);
}

// The byte picks one of 14 steps by remainder; for example 200 % 14 = 4 reads the VAT rates, and
// every byte leaving 13 prints a receipt.
void Operate(IAbstractPrinter& p, uint8_t which)
{
    CString text;
    int64_t when = 0;
    CStringList* rates = nullptr;
    switch (which % 14) {
    case 0: p.CheckPrinter(); break;
    case 1: p.GetClock(&when); break;
    case 2: p.GetPrinterId(text); break;
    case 3: p.GetPrinterNumber(text); break;
    case 4: p.GetVatRates(&rates); break;
    case 5: p.OpenDrawer(1); break;
    case 6: p.DisplayText("Razem 12,50"); break;
    case 7: p.ClearDisplay(); break;
    case 8: p.AdjustClock(); break;
    case 9: p.PrintDailyReport(); break;
    case 10: p.PrintPeriodicSummaryReport(); break;
    case 11: p.PrintPeriodicDetailedReport(); break;
    case 12: p.PrintGoodsBaseReport(); break;
    default: Receipt(p); break;
    }
}

CStringList ModelNames()
{
    RegisterModelList();
    CStringList names;
    ThePrinterRegistry().GetModelNames(names);
    return names;
}

// Settings bits 0-1 give the block-reading mode 0 to 3, bit 2 a 100 ms time-out or none, bits 3 to
// 5 switch the three flags; bit 6 is read by the entry point as failing writes.
void Configure(FakeStore& store, const CString& model, uint8_t bits)
{
    const CString section = "drukarka1:" + model + " Parametry";
    store.Set(section, "Odczyt transmisji blokowo", std::to_string(bits & 3));
    store.Set(section, "Odczyt transmisji blokowo timeout", (bits & 4) ? "100" : "");
    store.Set(section, "Tryb Pracy On-Line", (bits & 8) ? "1" : "0");
    store.Set(section, "Opakowania zwrotne", (bits & 16) ? "1" : "0");
    store.Set(section, "Drukuj numer dokumentu", (bits & 32) ? "1" : "0");
    // Names the variable "sklep" that the entry point sets before every run.
    store.Set(section, "Linia naglowka nr 1", "Sklep ##sklep##");
    store.Set(section, "Linia stopki nr 1", "/Dzi\xEAkujemy");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so the models are registered and listed only on the first input.
    static const CStringList names = ModelNames();
    FuzzInput in(data, size);
    auto name = names.begin();
    // The first byte picks the model by remainder; for example 7 with five models gives the third.
    std::advance(name, in.Byte() % names.size());
    const uint8_t settings = in.Byte();
    FuzzClock clock;
    FuzzLine line;
    line.clock = &clock;
    // 0 to 16 bytes per read, where 0 hands over all that is asked.
    line.chunk = in.Byte() % 17;
    line.failWrites = (settings & 64) != 0;
    FuzzInteraction ui(in.Byte());
    uint8_t operations[4];
    for (uint8_t& op : operations)
        op = in.Byte();
    line.replies = in.Rest();

    // CreateFuzzPort reads FuzzLine::Current, so the line and hooks must be in place before the
    // printer is created; the resets keep one input's sequence, error and variables out of the
    // next.
    FuzzLine::Current() = &line;
    SetClock(&clock);
    SetPortCreator(CreateFuzzPort);
    SetUserInteraction(&ui);
    ResetLastPrinterError();
    ResetElemisSequence();
    TheVariableMap().ClearVariables();
    TheVariableMap().SetVariable("sklep", "Pod Lip\xB9");

    FakeStore store;
    Configure(store, *name, settings);
    IAbstractPrinter* created = nullptr;
    ThePrinterRegistry().CreatePrinterByName(*name, &created);
    std::unique_ptr<IAbstractPrinter> printer(created);
    // The operations run only when Initialize returns 0.
    if (printer->Initialize(&store, "drukarka1", nullptr) == 0)
        for (uint8_t op : operations)
            Operate(*printer, op);
    // Destroyed while the line, clock and hooks it uses still exist.
    printer.reset();

    // Cleared so no hook points at this call's stack objects after it returns.
    SetUserInteraction(nullptr);
    SetPortCreator(nullptr);
    SetClock(nullptr);
    FuzzLine::Current() = nullptr;
    return 0;
}
