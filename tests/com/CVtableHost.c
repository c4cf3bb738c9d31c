/* A host written in plain C against COM's binary rules: it sees only function tables. */
#include <stddef.h>
#include <stdint.h>

/* Fixed-width types, because a C long has 64 bits on some platforms while both of these must have
   32 on each side of the call. */
typedef int32_t HRESULT;
typedef uint32_t ULONG;
/* The fields take 4, 2, 2 and 8 bytes and need no padding, so the struct has the 16 bytes of the
   C++ side's GUID. */
typedef struct {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} GUID;

typedef struct IUnknownC IUnknownC;
/* The order of the entries is the contract: a call goes by slot, not by name, so moving one would
   silently call another method. */
typedef struct {
    HRESULT (*QueryInterface)(IUnknownC* self, const GUID* riid, void** out);
    ULONG (*AddRef)(IUnknownC* self);
    ULONG (*Release)(IUnknownC* self);
} IUnknownVtbl;
/* The pointer to the table is the first thing in the object, and the only part of it that a caller
   may rely on. */
struct IUnknownC {
    const IUnknownVtbl* lpVtbl;
};

typedef struct IClassFactoryC IClassFactoryC;
/* Repeats IUnknown's three slots, since C has no inheritance; the factory's own methods follow as
   the fourth and fifth. */
typedef struct {
    HRESULT (*QueryInterface)(IClassFactoryC* self, const GUID* riid, void** out);
    ULONG (*AddRef)(IClassFactoryC* self);
    ULONG (*Release)(IClassFactoryC* self);
    HRESULT (*CreateInstance)(IClassFactoryC* self, IUnknownC* outer, const GUID* riid, void** out);
    HRESULT (*LockServer)(IClassFactoryC* self, int32_t lock);
} IClassFactoryVtbl;
struct IClassFactoryC {
    const IClassFactoryVtbl* lpVtbl;
};

/* The counter interface of the test object: one method after IUnknown's three. */
typedef struct ICounterC ICounterC;
typedef struct {
    HRESULT (*QueryInterface)(ICounterC* self, const GUID* riid, void** out);
    ULONG (*AddRef)(ICounterC* self);
    ULONG (*Release)(ICounterC* self);
    HRESULT (*Add)(ICounterC* self, int32_t delta, int32_t* total);
} ICounterVtbl;
struct ICounterC {
    const ICounterVtbl* lpVtbl;
};

typedef HRESULT (*GetClassObjectFn)(const GUID* clsid, const GUID* riid, void** out);

/* Returns 0 when every step behaved as COM's rules say, else the number of the failed step. */
int CHostDriveFactory(GetClassObjectFn getClassObject, const GUID* clsid, const GUID* iidFactory,
                      const GUID* iidCounter, const GUID* iidUnknown) {
    /* Starting from NULL lets the checks below catch a call that reports success without handing
       out an object. */
    IClassFactoryC* factory = NULL;
    ICounterC* counter = NULL;
    IUnknownC* unk = NULL;
    int32_t total = 0;
    if (getClassObject(clsid, iidFactory, (void**)&factory) != 0 || factory == NULL) return 1;
    if (factory->lpVtbl->CreateInstance(factory, NULL, iidCounter, (void**)&counter) != 0 || counter == NULL)
        return 2;
    if (counter->lpVtbl->Add(counter, 5, &total) != 0 || total != 5) return 3;
    /* 5 and then 2 must give 7, which shows that both calls reached the same object and its state. */
    if (counter->lpVtbl->Add(counter, 2, &total) != 0 || total != 7) return 4;
    /* A successful query adds a reference, so the object now has two. AddRef makes it 3, and the
       releases bring it through 2 and 1 to 0, whichever of the two pointers they go through. */
    if (counter->lpVtbl->QueryInterface(counter, iidUnknown, (void**)&unk) != 0 || unk == NULL) return 5;
    if (unk->lpVtbl->AddRef(unk) != 3) return 6;
    if (unk->lpVtbl->Release(unk) != 2) return 7;
    if (unk->lpVtbl->Release(unk) != 1) return 8;
    if (counter->lpVtbl->Release(counter) != 0) return 9;
    factory->lpVtbl->Release(factory);
    return 0;
}
