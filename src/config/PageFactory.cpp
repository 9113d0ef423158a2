/*
 * Keeps the process-wide page factory as a raw pointer. It starts at a built-in factory that makes
 * no pages, so ThePageFactory always has an object to return a reference to.
 */
#include "config/PageFactory.h"

namespace {

// Every method returns null, so each request gets no page.
class NoPages : public IPageFactory {
public:
    std::unique_ptr<CPropertyPage> CreateFunctionsPage(const ModelCaps&) override { return nullptr; }
    std::unique_ptr<CPropertyPage> CreateFunctions2Page(const ModelCaps&) override { return nullptr; }
    std::unique_ptr<CValuePage> CreateCashDeskPage(ParamRecord&, const ModelCaps&) override { return nullptr; }
    std::unique_ptr<CPropertyPage> CreateHeaderPage(ParamRecord&, const ModelCaps&) override { return nullptr; }
    std::unique_ptr<CPropertyPage> CreateFooterPage(ParamRecord&, const ModelCaps&) override { return nullptr; }
    std::unique_ptr<CPropertyPage> CreateElzabFooterPage(ParamRecord&, const ModelCaps&) override { return nullptr; }
    std::unique_ptr<CValuePage> CreatePortPage(ParamRecord&, const ModelCaps&) override { return nullptr; }
};

NoPages g_noPages;
IPageFactory* g_factory = &g_noPages;

}  // namespace

IPageFactory& ThePageFactory() { return *g_factory; }

// The installed factory is not owned. A null argument falls back to the built-in one instead of
// leaving the pointer null.
void SetPageFactory(IPageFactory* factory) { g_factory = factory ? factory : &g_noPages; }
