// receipt FILE: the document methods in the order a till calls them.
#include <cstdio>

#include "Commands.h"
#include "core/Cp1250Utf8.h"
#include "Platform.h"
#include "ReceiptFile.h"

namespace {

// Both kinds of failure are printed here, a parse error prefixed with the file name or "standard
// input", so the caller only returns 1.
bool ReadItems(const std::string& path, std::vector<ReceiptItem>* items)
{
    std::string content;
    std::string error;
    if (!ReadWholeFile(path, &content, &error)) {
        std::fprintf(stderr, "fiscal-host: %s\n", error.c_str());
        return false;
    }
    if (!ParseReceipt(content, items, &error)) {
        std::fprintf(stderr, "fiscal-host: %s: %s\n", path == "-" ? "standard input" : path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Applies --var, --discount-mode and --sort in that order, each only when given; the first failing
// call stops the rest and its status is returned.
int SetUpDocument(PrinterObject& p, const HostOptions& o)
{
    ComPtr<IFiscalVariables> variables = p.As<IFiscalVariables>(IID_IFiscalVariables);
    for (const auto& variable : o.variables) {
        const std::string name = Cp1250FromUtf8(variable.first);
        const std::string value = Cp1250FromUtf8(variable.second);
        if (const int status = p.Check(variables->SetVariable(name.c_str(), value.c_str()), "--var " + variable.first))
            return status;
    }
    ComPtr<ISetup> setup = p.As<ISetup>(IID_ISetup);
    if (o.discountMode) {
        if (const int status = p.Check(setup->SetDiscountMode(*o.discountMode), "--discount-mode"))
            return status;
    }
    if (o.sortOrder) {
        if (const int status = p.Check(setup->SetSortOrder(*o.sortOrder), "--sort"))
            return status;
    }
    return 0;
}

}  // namespace

int PrintReceiptFile(PrinterObject& p, const HostOptions& o)
{
    std::vector<ReceiptItem> items;
    // The whole file is read and parsed before the printer is touched, so a bad line prints
    // nothing.
    if (!ReadItems(o.arguments[0], &items))
        return 1;
    if (const int status = SetUpDocument(p, o))
        return status;
    ComPtr<IFiscalDoc> document = p.As<IFiscalDoc>(IID_IFiscalDoc);
    // The document is cleared before the items are added. A failing item stops the run before
    // PrintReceipt, and the message names its line in the file and its UTF-8 name.
    if (const int status = p.Check(document->ClearDocument(), "receipt"))
        return status;
    for (const ReceiptItem& item : items) {
        const std::string name = Cp1250FromUtf8(item.name);
        const std::string unit = Cp1250FromUtf8(item.unit);
        const HRESULT result =
            document->AddItem(name.c_str(), unit.c_str(), item.quantity, item.price, item.rate, item.discount);
        if (const int status = p.Check(result, "line " + std::to_string(item.line) + " (" + item.name + ")"))
            return status;
    }
    FISCAL_LONG number = 0;
    if (const int status = p.Check(document->PrintReceipt(&number), "receipt"))
        return status;
    std::printf("receipt number: %d\n", static_cast<int>(number));
    return 0;
}
