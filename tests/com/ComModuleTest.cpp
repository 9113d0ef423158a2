// The entries, the factory and the one shared object, as a host meets them.
#include <cstring>

#include "ComHost.h"
#include "TestIni.h"

namespace {

// What CanUnloadNow answers while a factory, an object or a server lock keeps the module busy.
const HRESULT kFail = FISCAL_E_FAIL;
// Neither the class nor any interface of the module.
const GUID kOtherId = {0x12345678, 0x1234, 0x5678, {0x9a, 0xbc, 0xde, 0xf0, 0x12, 0x34, 0x56, 0x78}};

// A non-null sentinel placed in out pointers beforehand, so a test can see whether a refused call
// reset the pointer to null.
void* const kGarbage = reinterpret_cast<void*>(0x5a5a5a5a);

using ComModuleTest = ComTest;

TEST_F(ComModuleTest, LockCountFollowsFactoriesAndServerLocks)
{
    EXPECT_EQ(0, CanUnloadNow());
    ComRef<IClassFactory> factory = Factory();
    // A live factory alone is enough to keep the module loaded.
    EXPECT_EQ(kFail, CanUnloadNow());
    // A lock followed by an unlock leaves the count where the factory put it.
    EXPECT_EQ(0, factory->LockServer(1));
    EXPECT_EQ(0, factory->LockServer(0));
    factory.Reset();
    EXPECT_EQ(0, CanUnloadNow());

    // A server lock outlives the factory that took it.
    Factory()->LockServer(1);
    EXPECT_EQ(kFail, CanUnloadNow());
    Factory()->LockServer(0);
    EXPECT_EQ(0, CanUnloadNow());
}

TEST_F(ComModuleTest, ClassObjectEntryChecksClassAndInterface)
{
    struct Case {
        const char* what;
        const GUID* clsid;
        const IID* iid;
        HRESULT result;
    };
    const Case cases[] = {
        {"factory", &CLSID_FiscalPrinter, &IID_IClassFactory, 0},
        {"factory as IUnknown", &CLSID_FiscalPrinter, &IID_IUnknown, 0},
        {"another class", &kOtherId, &IID_IClassFactory, FISCAL_E_CLASSNOTAVAILABLE},
        {"the object's interface from the entry", &CLSID_FiscalPrinter, &IID_IPrinterInfo, FISCAL_E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        // Each case starts from the sentinel. Success must hand out a pointer, and failure must
        // replace the sentinel with null.
        void* object = kGarbage;
        EXPECT_EQ(c.result, GetClassObject(*c.clsid, *c.iid, &object)) << c.what;
        EXPECT_EQ(c.result == 0, object != nullptr) << c.what;
        if (object)
            static_cast<IUnknown*>(object)->Release();
        // Every case, successful or refused, must end with the module unloadable once its pointer
        // is released.
        EXPECT_EQ(0, CanUnloadNow()) << c.what;
    }
}

TEST_F(ComModuleTest, RefusedRequestsLeaveNothingBehind)
{
    ComRef<IClassFactory> factory = Factory();
    ComRef<IUnknown> outer = CreatePrinter<IUnknown>(IID_IUnknown);
    void* object = kGarbage;
    // Passing an outer object asks for aggregation, which the factory refuses.
    EXPECT_EQ(FISCAL_E_NOAGGREGATION, factory->CreateInstance(outer.get(), IID_IFiscalDoc, &object));
    EXPECT_EQ(nullptr, object);
    outer.Reset();

    // Asked of a new object: the object goes again.
    object = kGarbage;
    EXPECT_EQ(FISCAL_E_NOINTERFACE, factory->CreateInstance(nullptr, kOtherId, &object));
    EXPECT_EQ(nullptr, object);
    object = kGarbage;
    // The printer object does not expose the factory interface, although the factory itself has
    // it.
    EXPECT_EQ(FISCAL_E_NOINTERFACE, factory->CreateInstance(nullptr, IID_IClassFactory, &object));
    EXPECT_EQ(nullptr, object);
    factory.Reset();
    EXPECT_EQ(0, CanUnloadNow());
}

TEST_F(ComModuleTest, RefusedRequestKeepsTheHostsReference)
{
    ComRef<IFiscalDoc> document = CreatePrinter<IFiscalDoc>(IID_IFiscalDoc);
    ASSERT_TRUE(document);
    void* object = kGarbage;
    // The refused creation reaches the same shared object, and it must neither add a reference to
    // it nor drop one.
    EXPECT_EQ(FISCAL_E_NOINTERFACE, Factory()->CreateInstance(nullptr, kOtherId, &object));
    EXPECT_EQ(nullptr, object);
    // The document's reference is still the only one.
    EXPECT_EQ(0u, document.Detach()->Release());
}

TEST_F(ComModuleTest, EveryRequestGivesTheOneObject)
{
    const IID* const interfaces[] = {&IID_IPrinterInfo, &IID_IDrawer,       &IID_IDisplay,    &IID_ISetup,
                                     &IID_IReport,      &IID_IFiscalDoc,    &IID_IFiscalVariables,
                                     &IID_IPrinterLimits, &IID_IMainWnd,    &IID_IError,      &IID_IUnknown};
    ComRef<IUnknown> identity = CreatePrinter<IUnknown>(IID_IUnknown);
    ComRef<IPrinterInfo> info = CreatePrinter<IPrinterInfo>(IID_IPrinterInfo);
    ASSERT_TRUE(identity);
    // Two creations through two factories give the same pointer, so only one object exists.
    EXPECT_EQ(static_cast<void*>(identity.get()), static_cast<void*>(info.get()));
    for (const IID* iid : interfaces) {
        ComRef<IUnknown> fromFactory = CreatePrinter<IUnknown>(*iid);
        ASSERT_TRUE(fromFactory);
        // Each interface's IUnknown leads back to the object and on to every other one.
        ComRef<IUnknown> back;
        ASSERT_EQ(0, fromFactory->QueryInterface(IID_IUnknown, back.Out()));
        // Asking any interface for IUnknown must give back the identity pointer.
        EXPECT_EQ(identity.get(), back.get());
        for (const IID* other : interfaces) {
            ComRef<IUnknown> sibling;
            EXPECT_EQ(0, fromFactory->QueryInterface(*other, sibling.Out()));
            ComRef<IUnknown> direct;
            // The pointer asked for directly from the identity is the one each sibling must equal.
            identity->QueryInterface(*other, direct.Out());
            EXPECT_EQ(direct.get(), sibling.get());
        }
        void* none = kGarbage;
        // From every interface, an unknown IID is refused and the out pointer is nulled.
        EXPECT_EQ(FISCAL_E_NOINTERFACE, fromFactory->QueryInterface(kOtherId, &none));
        EXPECT_EQ(nullptr, none);
    }
}

TEST_F(ComModuleTest, ObjectMadeAgainAfterItWent)
{
    // An empty configuration selects no printer, so the first object's method fails.
    ScopedIni noPrinter("");
    ComRef<IPrinterLimits> limits = CreatePrinter<IPrinterLimits>(IID_IPrinterLimits);
    FISCAL_LONG count = 0;
    EXPECT_EQ(FISCAL_E_FAILURE, limits->GetMaxPositions(&count));
    EXPECT_EQ(kTextNoPrinter, ErrorText(limits.get()));
    limits.Reset();
    ASSERT_EQ(0, CanUnloadNow());

    // A new object records its start again; the one that went is not used.
    ComRef<IUnknown> again = CreatePrinter<IUnknown>(IID_IUnknown);
    ASSERT_TRUE(again);
    EXPECT_EQ(kTextInitFailed, ErrorText(again.get()));
}

}  // namespace
