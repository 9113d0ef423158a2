/*
 * fiscalprinter.h - what a host needs to drive the fiscal printer module (rovo8.dll).
 *
 * Usable from C and C++. In C++ the interfaces are abstract classes deriving from IUnknown;
 * in C each is a struct whose only member is lpVtbl, a pointer to its table of functions,
 * each taking the interface pointer first (p->lpVtbl->AddItem(p, ...)). Both forms describe
 * the same tables: IUnknown's three entries first, then the interface's own methods in the
 * order written here. The order is part of the binary interface and never changes.
 *
 * On Windows the COM types come from the system headers. Elsewhere (the module's Linux
 * build, librovo8.so) this header defines stand-ins of the same shape.
 *
 * Getting the object: load the module, look up the export FISCAL_EXPORT_GET_CLASS_OBJECT
 * ("DLLGETCLASSOBJECT") and call it with CLSID_FiscalPrinter and IID_IClassFactory; the
 * factory's CreateInstance(NULL, IID_xxx, &p) gives any of the ten interfaces. Every
 * instance request in a process yields interfaces of one shared printer object, so its
 * state (current printer, receipt being prepared, text variables) is shared by all of them.
 * The object goes when the last reference to it is released; a later request makes a new
 * one. The module may be unloaded when FISCAL_EXPORT_CAN_UNLOAD_NOW ("DLLCANUNLOADNOW")
 * returns 0 (it returns 0x80004005 while any factory, object, list or server lock exists).
 *
 * Conventions for every method of the ten printer interfaces:
 * - Result: 0 on success; 0x80004001 (E_NOTIMPL) when the selected printer model does not
 *   offer the operation; FISCAL_E_FAILURE (0xFFFF000D) for every other failure. Which
 *   failure it was is recorded in the module: IError::GetErrorText gives its Polish text.
 *   The recorded error is kept until another one happens: success does not clear it, so
 *   read it only after a call that returned non-zero.
 * - Texts are zero-terminated 8-bit strings in the Windows Polish code page (1250).
 * - An out text buffer (char* out) is allocated by the caller and must hold
 *   FISCAL_TEXT_SIZE (256) bytes: the module copies at most 255 characters and the
 *   terminating zero. Longer texts (some come from the printer) are cut.
 * - Out pointers must not be null unless a method says so.
 * - The printer is reached lazily: the first method that needs it creates the driver for
 *   the current printer configuration ("virodov.ini"). When that fails (no printer
 *   configured: "Nie jest wybrana żadna drukarka fiskalna.") the method returns
 *   FISCAL_E_FAILURE without touching its out arguments, and the next call tries again.
 * - Calls come from one thread, the host's user-interface thread. Printer operations show
 *   a progress window and may show dialogs; the window set with IMainWnd owns them.
 *
 * 32-bit and 64-bit hosts: the module is built for both (a 64-bit host loads the 64-bit
 * rovo8.dll; neither loads the other's). This header serves both unchanged. FISCAL_LONG is
 * 32 bits in both; pointers, and the window handle SetMainWindow takes (FISCAL_WINDOW,
 * pointer-sized), have the host's own width. A host passes its window as
 * (FISCAL_WINDOW)hwnd, never through a FISCAL_LONG or a long, which would cut a 64-bit
 * handle.
 *
 * Linking: a C++ host on Windows links uuid (for IID_IClassFactory and IID_IUnknown) or
 * defines those two ids itself; a C host does the same. Nothing else: the module is loaded
 * at run time, so there is no import library. On Linux this header defines every id; link
 * only dl (dlopen).
 */
#ifndef FISCALPRINTER_H
#define FISCALPRINTER_H

#ifdef _WIN32
#include <windows.h>
#include <objbase.h>
#include <unknwn.h>
#include <stdint.h>

/* A 32-bit number where the interfaces say long (long is 32 bits in both Windows models). */
typedef long FISCAL_LONG;
/* A window handle as a number: as wide as a pointer (32 or 64 bits). */
typedef INT_PTR FISCAL_WINDOW;
#define FISCAL_CALL STDMETHODCALLTYPE
#define FISCAL_EXPORT_CALL STDAPICALLTYPE

#else /* stand-ins for the COM types */
#include <stdint.h>

typedef int32_t FISCAL_LONG; /* long is 64-bit here */
typedef intptr_t FISCAL_WINDOW;
typedef int32_t HRESULT;
typedef uint32_t ULONG;
typedef struct _GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} GUID;
typedef GUID IID;
typedef GUID CLSID;
#ifdef __cplusplus
#define REFIID const IID&
#define REFCLSID const CLSID&
#else
#define REFIID const IID*
#define REFCLSID const CLSID*
#endif
#define FISCAL_CALL
#define FISCAL_EXPORT_CALL
#endif

/* Result codes besides 0. */
#define FISCAL_E_FAILURE ((HRESULT)0xFFFF000DL)      /* any recorded failure */
#define FISCAL_E_NOTIMPL ((HRESULT)0x80004001L)      /* the model does not offer it */
#define FISCAL_E_NOINTERFACE ((HRESULT)0x80004002L)  /* unknown interface id */
#define FISCAL_E_FAIL ((HRESULT)0x80004005L)         /* DLLCANUNLOADNOW: still in use */
#define FISCAL_E_OUTOFMEMORY ((HRESULT)0x8007000EL)  /* the object could not be made */
#define FISCAL_E_INVALIDARG ((HRESULT)0x80070057L)   /* IFiscalStringList: bad index */
#define FISCAL_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define FISCAL_E_CLASSNOTAVAILABLE ((HRESULT)0x80040111L)

/* Size of every out text buffer, terminating zero included. */
#define FISCAL_TEXT_SIZE 256

/* The module's two exports, as the export table spells them. */
#define FISCAL_EXPORT_GET_CLASS_OBJECT "DLLGETCLASSOBJECT"
#define FISCAL_EXPORT_CAN_UNLOAD_NOW "DLLCANUNLOADNOW"
/* (clsid, iid, object): *object = NULL, then: 0 and the factory's interface; 0x80040111
 * for another class id; 0x80004002 when iid is neither IUnknown nor IClassFactory. */
typedef HRESULT(FISCAL_EXPORT_CALL* FiscalGetClassObjectProc)(REFCLSID clsid, REFIID iid, void** object);
/* 0 when the module may be unloaded, 0x80004005 otherwise. */
typedef HRESULT(FISCAL_EXPORT_CALL* FiscalCanUnloadNowProc)(void);

/*
 * Interface declarations, written once for both languages. FISCAL_SELF names the
 * interface being declared; FISCAL_THIS_ / FISCAL_THIS stand for C's explicit first
 * argument and vanish in C++.
 */
#ifdef __cplusplus
#define FISCAL_BEGIN_ROOT(name) struct name {
#define FISCAL_BEGIN(name, base) struct name : public base {
#define FISCAL_END };
#define FISCAL_METHOD(name) virtual HRESULT FISCAL_CALL name
#define FISCAL_METHOD_(type, name) virtual type FISCAL_CALL name
#define FISCAL_THIS_
#define FISCAL_THIS void
#define FISCAL_PURE = 0
#define FISCAL_IUNKNOWN_SLOTS
#else
#define FISCAL_BEGIN_ROOT(name)                                     \
    typedef struct name##Vtbl name##Vtbl;                           \
    typedef struct name { const name##Vtbl* lpVtbl; } name;         \
    struct name##Vtbl {
#define FISCAL_BEGIN(name, base) FISCAL_BEGIN_ROOT(name)
#define FISCAL_END };
#define FISCAL_METHOD(name) HRESULT(FISCAL_CALL* name)
#define FISCAL_METHOD_(type, name) type(FISCAL_CALL* name)
#define FISCAL_THIS_ FISCAL_SELF* This,
#define FISCAL_THIS FISCAL_SELF* This
#define FISCAL_PURE
#define FISCAL_IUNKNOWN_SLOTS                                                          \
    FISCAL_METHOD(QueryInterface)(FISCAL_THIS_ REFIID iid, void** object) FISCAL_PURE; \
    FISCAL_METHOD_(ULONG, AddRef)(FISCAL_THIS) FISCAL_PURE;                            \
    FISCAL_METHOD_(ULONG, Release)(FISCAL_THIS) FISCAL_PURE;
#endif

#ifndef _WIN32
/* IUnknown and IClassFactory as COM defines them. */
#define FISCAL_SELF IUnknown
FISCAL_BEGIN_ROOT(IUnknown)
    FISCAL_METHOD(QueryInterface)(FISCAL_THIS_ REFIID iid, void** object) FISCAL_PURE;
    FISCAL_METHOD_(ULONG, AddRef)(FISCAL_THIS) FISCAL_PURE;
    FISCAL_METHOD_(ULONG, Release)(FISCAL_THIS) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

#define FISCAL_SELF IClassFactory
FISCAL_BEGIN(IClassFactory, IUnknown)
    FISCAL_IUNKNOWN_SLOTS
    /* outer must be NULL (else 0x80040110); 0x80004002 for an unknown iid. */
    FISCAL_METHOD(CreateInstance)(FISCAL_THIS_ IUnknown* outer, REFIID iid, void** object) FISCAL_PURE;
    /* Non-zero keeps the module loaded until a matching LockServer(0). */
    FISCAL_METHOD(LockServer)(FISCAL_THIS_ int lock) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

static const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
static const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
#endif

/* The printer object's class id and the ids of its interfaces. They never change. */
static const CLSID CLSID_FiscalPrinter = {0xb5bbc1ec, 0xba42, 0x4371, {0x8a, 0x3c, 0x6a, 0xb6, 0xab, 0x73, 0x1f, 0x24}};
static const IID IID_IPrinterInfo = {0x350e4584, 0x2ab2, 0x41cf, {0xbc, 0x4a, 0xbe, 0x7d, 0x9c, 0x99, 0xa8, 0x8d}};
static const IID IID_IDrawer = {0xb966572a, 0x001d, 0x4d0a, {0x87, 0xcc, 0x0e, 0x0e, 0x1f, 0xa4, 0xa1, 0xe3}};
static const IID IID_IDisplay = {0x497e4164, 0xeea5, 0x4e52, {0x91, 0xc8, 0x23, 0x63, 0x13, 0xdf, 0x22, 0x10}};
static const IID IID_ISetup = {0xe0349c17, 0x8694, 0x4598, {0xac, 0x35, 0xc9, 0x1b, 0xbf, 0x42, 0x18, 0x78}};
static const IID IID_IReport = {0xb9146279, 0x3a2a, 0x4583, {0xa4, 0x89, 0x24, 0xe1, 0x6d, 0x6f, 0x5a, 0xc9}};
static const IID IID_IFiscalDoc = {0xe91d7159, 0xca87, 0x4f26, {0x97, 0xb1, 0x2c, 0xd7, 0x05, 0xbf, 0x3d, 0xaf}};
static const IID IID_IFiscalVariables = {0xf309857e, 0x9b08, 0x40e7, {0x92, 0xc3, 0x73, 0x29, 0x22, 0x9c, 0x19, 0x08}};
static const IID IID_IPrinterLimits = {0x1fa43340, 0x4bf9, 0x46ee, {0xa2, 0x4d, 0xe7, 0x94, 0xfa, 0x1a, 0x52, 0x56}};
static const IID IID_IMainWnd = {0xa3ff419e, 0x2dcf, 0x49e2, {0x81, 0xc2, 0x93, 0x8a, 0x70, 0x03, 0x6c, 0xd8}};
static const IID IID_IError = {0x64045a79, 0x9bda, 0x4056, {0x91, 0xce, 0xab, 0xcb, 0x6a, 0x43, 0x1a, 0x4a}};
static const IID IID_IFiscalStringList = {0x795fa44c, 0x9da8, 0x418d, {0xb1, 0x6a, 0xbe, 0x75, 0xe2, 0x53, 0x23, 0xe2}};

/*
 * IFiscalStringList: a read-only list of texts. The module hands one out from
 * IPrinterInfo::GetVatRates; a host implements one to pass names to ISetup::AddNames.
 * Its methods return standard COM results, not the printer codes.
 */
#define FISCAL_SELF IFiscalStringList
FISCAL_BEGIN(IFiscalStringList, IUnknown)
    FISCAL_IUNKNOWN_SLOTS
    /* *count = number of texts; 0. */
    FISCAL_METHOD(GetCount)(FISCAL_THIS_ FISCAL_LONG* count) FISCAL_PURE;
    /* *text = the text at index (0 to count - 1), valid while the list is held; 0.
     * Another index: *text = NULL, 0x80070057. */
    FISCAL_METHOD(GetItem)(FISCAL_THIS_ FISCAL_LONG index, const char** text) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

/* IPrinterInfo: the printer's state and identity. IUnknown's id also gives this one. */
#define FISCAL_SELF IPrinterInfo
FISCAL_BEGIN(IPrinterInfo, IUnknown)
    FISCAL_IUNKNOWN_SLOTS
    /* Asks the printer for its state; 0 when it answers and is ready. */
    FISCAL_METHOD(CheckPrinter)(FISCAL_THIS) FISCAL_PURE;
    /* *when = the printer's date and time, seconds since 1970-01-01 in local time. */
    FISCAL_METHOD(GetClock)(FISCAL_THIS_ int64_t* when) FISCAL_PURE;
    /* out (FISCAL_TEXT_SIZE bytes) = the printer's identification. Once the printer is
     * reached the buffer is always written, with the empty text when the printer gave
     * none, also when the result is a failure. */
    FISCAL_METHOD(GetPrinterId)(FISCAL_THIS_ char* out) FISCAL_PURE;
    /* As GetPrinterId, with the printer's number. */
    FISCAL_METHOD(GetPrinterNumber)(FISCAL_THIS_ char* out) FISCAL_PURE;
    /* *list = NULL, then on success a new list of the printer's VAT rates, one text per
     * rate: the letter, a tab and the rate ("A\t23%"), highest rate first, the exempt rate
     * last ("Z\tZW"). The list belongs to the caller, who Releases it; it stays valid after
     * the printer object is gone. */
    FISCAL_METHOD(GetVatRates)(FISCAL_THIS_ IFiscalStringList** list) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

/* IDrawer: the cash drawer attached to the printer. */
#define FISCAL_SELF IDrawer
FISCAL_BEGIN(IDrawer, IUnknown)
    FISCAL_IUNKNOWN_SLOTS
    FISCAL_METHOD(OpenDrawer)(FISCAL_THIS) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

/* IDisplay: the customer display attached to the printer. */
#define FISCAL_SELF IDisplay
FISCAL_BEGIN(IDisplay, IUnknown)
    FISCAL_IUNKNOWN_SLOTS
    FISCAL_METHOD(DisplayText)(FISCAL_THIS_ const char* text) FISCAL_PURE;
    FISCAL_METHOD(ClearDisplay)(FISCAL_THIS) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

/* ISetup: printer configurations and document settings. */
#define FISCAL_SELF ISetup
FISCAL_BEGIN(ISetup, IUnknown)
    FISCAL_IUNKNOWN_SLOTS
    /* Shows the printer properties sheet (modal). *changed = 1 when the user saved with OK
     * or "Zastosuj", else 0 (changed may be NULL). The printer may be replaced by the one
     * chosen. Returns 0. */
    FISCAL_METHOD(ShowSetup)(FISCAL_THIS_ FISCAL_LONG* changed) FISCAL_PURE;
    /* Announces the names of the text variables the host can supply (see SetVariable);
     * the header and footer editor offers them. The texts are copied during the call; the
     * list is neither kept nor Released. Returns 0. */
    FISCAL_METHOD(AddNames)(FISCAL_THIS_ IFiscalStringList* names) FISCAL_PURE;
    /* 0: AddItem's discount is an amount; 1: a percentage. Another value fails. */
    FISCAL_METHOD(SetDiscountMode)(FISCAL_THIS_ FISCAL_LONG mode) FISCAL_PURE;
    /* Order of the receipt's lines: 0 as added, 1 by name, 2 by VAT rate, 3 by value.
     * Another value fails. */
    FISCAL_METHOD(SetSortOrder)(FISCAL_THIS_ FISCAL_LONG order) FISCAL_PURE;
    /* Makes the configuration of that name (case ignored) current, for good; the printer
     * in use changes when it is next created. Returns 0. */
    FISCAL_METHOD(SelectPrinter)(FISCAL_THIS_ const char* name) FISCAL_PURE;
    /* out (FISCAL_TEXT_SIZE bytes) = the current configuration's name, empty when none.
     * Returns 0. */
    FISCAL_METHOD(GetSelectedPrinter)(FISCAL_THIS_ char* out) FISCAL_PURE;
    /* Options separated by ";"; "stawka_VAT_marza=1" offers the margin VAT rate in the
     * properties sheet. Returns 0. */
    FISCAL_METHOD(SetOptions)(FISCAL_THIS_ const char* options) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

/* IReport: the fiscal reports. */
#define FISCAL_SELF IReport
FISCAL_BEGIN(IReport, IUnknown)
    FISCAL_IUNKNOWN_SLOTS
    FISCAL_METHOD(PrintDailyReport)(FISCAL_THIS) FISCAL_PURE;
    /* Asks the user for the period, then prints the detailed periodic report. */
    FISCAL_METHOD(PrintPeriodicReport)(FISCAL_THIS) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

/* IFiscalDoc: the receipt being prepared. */
#define FISCAL_SELF IFiscalDoc
FISCAL_BEGIN(IFiscalDoc, IUnknown)
    FISCAL_IUNKNOWN_SLOTS
    /* Adds one line. In name each tab, carriage return or line feed becomes one space
     * (none at the start, none after a space). rate: VAT percent, -1 exempt, -2 returnable
     * packaging, -3 margin scheme. discount: per SetDiscountMode, 0 for none. Quantity and
     * price must be above 0; the values must fit the model's formats (IPrinterLimits). */
    FISCAL_METHOD(AddItem)(FISCAL_THIS_ const char* name, const char* unit, double quantity, double price,
                           FISCAL_LONG rate, double discount) FISCAL_PURE;
    /* Removes every line. */
    FISCAL_METHOD(ClearDocument)(FISCAL_THIS) FISCAL_PURE;
    /* Prints the lines as one fiscal receipt and sets *receiptNumber to its number
     * (receiptNumber may be NULL). Fails without printing when there is no line ("Brak
     * pozycji na paragonie.") or more than GetMaxPositions ("Zbyt wiele pozycji na
     * paragonie"). The lines stay until ClearDocument. */
    FISCAL_METHOD(PrintReceipt)(FISCAL_THIS_ FISCAL_LONG* receiptNumber) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

/* IFiscalVariables: texts the host supplies for ##name## in header and footer lines. */
#define FISCAL_SELF IFiscalVariables
FISCAL_BEGIN(IFiscalVariables, IUnknown)
    FISCAL_IUNKNOWN_SLOTS
    /* Sets name (case counts) to value, replacing an earlier value. Returns 0. */
    FISCAL_METHOD(SetVariable)(FISCAL_THIS_ const char* name, const char* value) FISCAL_PURE;
    /* Removes every variable. Returns 0. */
    FISCAL_METHOD(ClearVariables)(FISCAL_THIS) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

/* IPrinterLimits: what the current printer model accepts. */
#define FISCAL_SELF IPrinterLimits
FISCAL_BEGIN(IPrinterLimits, IUnknown)
    FISCAL_IUNKNOWN_SLOTS
    /* *percent, *amount = 1 when a line's discount may be given that way, else 0. */
    FISCAL_METHOD(GetDiscountSupport)(FISCAL_THIS_ FISCAL_LONG* percent, FISCAL_LONG* amount) FISCAL_PURE;
    /* *length = the longest item name printed. */
    FISCAL_METHOD(GetMaxNameLength)(FISCAL_THIS_ FISCAL_LONG* length) FISCAL_PURE;
    /* Digits of a price before and after the decimal point. */
    FISCAL_METHOD(GetPriceFormat)(FISCAL_THIS_ FISCAL_LONG* intDigits, FISCAL_LONG* fracDigits) FISCAL_PURE;
    /* Digits of a quantity (where the model's format depends on the quantity: that of
     * small quantities). */
    FISCAL_METHOD(GetQuantityFormat)(FISCAL_THIS_ FISCAL_LONG* intDigits, FISCAL_LONG* fracDigits) FISCAL_PURE;
    /* *count = the most lines on one receipt. */
    FISCAL_METHOD(GetMaxPositions)(FISCAL_THIS_ FISCAL_LONG* count) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

/* IMainWnd: the host's window. */
#define FISCAL_SELF IMainWnd
FISCAL_BEGIN(IMainWnd, IUnknown)
    FISCAL_IUNKNOWN_SLOTS
    /* window: the host's main window, (FISCAL_WINDOW)hwnd, 0 for none. It owns the
     * progress window and the dialogs; while they show it is disabled. Returns 0.
     * FISCAL_WINDOW is pointer-sized, so a 64-bit host's handle arrives whole; in a 32-bit
     * host it is the 32-bit number it always was (the same slot in the table). */
    FISCAL_METHOD(SetMainWindow)(FISCAL_THIS_ FISCAL_WINDOW window) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

/* IError: the text of the last recorded failure. */
#define FISCAL_SELF IError
FISCAL_BEGIN(IError, IUnknown)
    FISCAL_IUNKNOWN_SLOTS
    /* out (FISCAL_TEXT_SIZE bytes) = the Polish text of the last failure; returns 1.
     * When none is recorded: the empty text, returns 0. From the object's creation until
     * another failure the text is "Błąd podczas inicjalizacji drukarki". */
    FISCAL_METHOD(GetErrorText)(FISCAL_THIS_ char* out) FISCAL_PURE;
FISCAL_END
#undef FISCAL_SELF

#endif /* FISCALPRINTER_H */
