/*
 * Exercises the COM base classes with a small counter object that has two interfaces: queries and
 * identity, the module's lock count, the class factory, BSTRs and the smart pointer. A global
 * count of live objects and the module's lock count show whether each reference was given back.
 * The same object is also driven through a host written in C, which reaches it by way of a
 * class-object function and raw function tables. Each test that makes objects first sets up a
 * module of its own.
 */
#include <gtest/gtest.h>

#include "com/ComObject.h"

// The C file declares its own GUID and interface structs, and C linkage does not compare parameter
// types, so the two declarations have to be kept in step by hand.
extern "C" int CHostDriveFactory(HRESULT (*getClassObject)(const GUID*, const GUID*, void**), const GUID* clsid,
                                 const GUID* iidFactory, const GUID* iidCounter, const GUID* iidUnknown);

namespace {

struct ICounter : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Add(INT delta, INT* total) = 0;
};
// Derives from IDispatch and not directly from IUnknown, so the test object contains IUnknown
// twice, once through each interface.
struct INamed : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE Name(BSTR* out) = 0;
};

}  // namespace

FOLIO_DECLARE_IID(ICounter, "{0D2C1B9A-0000-4000-8000-000000000001}");
FOLIO_DECLARE_IID(INamed, "{0D2C1B9A-0000-4000-8000-000000000002}");

namespace {

FOLIO_DEFINE_GUID(CLSID_TestCounter, "{0D2C1B9A-0000-4000-8000-0000000000C1}");

// Raised by the constructor and lowered by the destructor, so 0 at the end of a test means that no
// reference was leaked.
int g_live = 0;

class CTestCounter : public com::CComObjectRootEx, public ICounter, public com::IDispatchImpl<INamed> {
public:
    // IDispatch is no direct base of the class, so the last entry names INamed as the way to it; a
    // query for either yields the same pointer.
    FOLIO_COM_MAP(CTestCounter, ICounter, INamed, com::Via<IDispatch, INamed>)
    CTestCounter() { ++g_live; }
    ~CTestCounter() { --g_live; }

    HRESULT STDMETHODCALLTYPE Add(INT delta, INT* total) override {
        total_ += delta;
        *total = total_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Name(BSTR* out) override {
        *out = SysAllocString(L"counter");
        return S_OK;
    }

private:
    INT total_ = 0;
};

class TestModule : public com::CAtlModule {};

// Cleared first, so that an unknown class leaves null behind. The factory's local pointer drops
// its reference on return, and the one added by the query is what the caller owns.
HRESULT GetTestClassObject(const GUID* clsid, const GUID* riid, void** out) {
    *out = nullptr;
    if (!(*clsid == CLSID_TestCounter)) return CLASS_E_CLASSNOTAVAILABLE;
    CJMComPtr<com::CComObjectNoLock<com::CComClassFactory>> factory;
    HRESULT hr = com::MakeObject(factory, &com::CComCreator<CTestCounter>::CreateInstance);
    if (FAILED(hr)) return hr;
    return factory->QueryInterface(*riid, out);
}

TEST(ComObject, AnswersItsMapAndKeepsOneIdentity) {
    // Declared before the pointers, so it is destroyed after them: a locking object still has a
    // module to unlock when its last reference goes.
    TestModule module;
    CJMComPtr<com::CComObject<CTestCounter>> obj;
    ASSERT_EQ(com::MakeObject(obj), S_OK);
    EXPECT_EQ(module.GetLockCount(), 1) << "a live object holds the module";

    auto counter = com::QueryTo<ICounter>(obj.p());
    auto named = com::QueryTo<INamed>(obj.p());
    auto disp = com::QueryTo<IDispatch>(obj.p());
    ASSERT_TRUE(counter && named && disp);
    EXPECT_EQ(static_cast<IDispatch*>(named.p()), disp.p());
    // The ICounter and INamed pointers are different addresses within one object, so identity has
    // to be decided through IUnknown and not by comparing them directly.
    EXPECT_TRUE(counter.IsEqualObject(named.p()));
    EXPECT_FALSE(com::QueryTo<IClassFactory>(obj.p()));

    // A value other than null, so that the check after the failed query proves the pointer was
    // written and not merely left alone.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(obj->QueryInterface(com::IidOf<IClassFactory>(), &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr) << "a failed query clears the out pointer";
    EXPECT_EQ(obj->QueryInterface(com::IidOf<ICounter>(), nullptr), E_POINTER);

    // Four pointers hold the one object; it is destroyed, and the module unlocked, only when the
    // last of them lets go.
    obj = nullptr;
    counter = nullptr;
    named = nullptr;
    disp = nullptr;
    EXPECT_EQ(g_live, 0);
    EXPECT_EQ(module.GetLockCount(), 0);
}

TEST(ComObject, NoLockWrapperLeavesTheModuleAlone) {
    TestModule module;
    CJMComPtr<com::CComObjectNoLock<CTestCounter>> obj;
    ASSERT_EQ(com::MakeObject(obj), S_OK);
    EXPECT_EQ(module.GetLockCount(), 0);
}

TEST(ComObject, FactoryRefusesAggregationAndLocksTheServer) {
    TestModule module;
    CJMComPtr<IClassFactory> factory;
    ASSERT_EQ(GetTestClassObject(&CLSID_TestCounter, &com::IidOf<IClassFactory>(), factory.ppv()), S_OK);

    CJMComPtr<ICounter> counter;
    // The outer object only has to be non-null for the refusal, so the factory's own pointer
    // stands in for one.
    EXPECT_EQ(factory->CreateInstance(reinterpret_cast<IUnknown*>(factory.p()), com::IidOf<ICounter>(),
                                      counter.ppv()),
              CLASS_E_NOAGGREGATION);
    EXPECT_FALSE(counter);
    EXPECT_EQ(factory->CreateInstance(nullptr, com::IidOf<ICounter>(), nullptr), E_POINTER);
    // Here an object has to be made before it can be asked for the interface, so the failure must
    // also destroy it again.
    EXPECT_EQ(factory->CreateInstance(nullptr, com::IidOf<IClassFactory>(), counter.ppv()), E_NOINTERFACE);
    EXPECT_EQ(g_live, 0) << "an object whose query failed is destroyed";

    factory->LockServer(TRUE);
    EXPECT_EQ(module.GetLockCount(), 1);
    factory->LockServer(FALSE);
    EXPECT_EQ(module.GetLockCount(), 0);
}

TEST(ComObject, PlainCHostDrivesTheVtables) {
    TestModule module;
    EXPECT_EQ(CHostDriveFactory(&GetTestClassObject, &CLSID_TestCounter, &com::IidOf<IClassFactory>(),
                                &com::IidOf<ICounter>(), &com::IidOf<IUnknown>()),
              0);
    EXPECT_EQ(g_live, 0);
    EXPECT_EQ(module.GetLockCount(), 0);
}

TEST(Bstr, KeepsItsLengthAndEmbeddedZeros) {
    const wchar_t text[] = {L'a', L'\0', L'b'};
    // The length is passed explicitly: the zero in the middle counts as a character, where a scan
    // for the end would stop at 1.
    BSTR s = SysAllocStringLen(text, 3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SysStringLen(s), 3u);
    // wchar_t takes 2 bytes on Windows and usually 4 elsewhere, so the byte length is worked out
    // and not written as a number.
    EXPECT_EQ(SysStringByteLen(s), 3u * sizeof(wchar_t));
    EXPECT_EQ(s[1], L'\0');
    EXPECT_EQ(s[3], L'\0') << "always terminated";
    SysFreeString(s);

    // An empty string is a real allocation, unlike null, although both report length 0; it has to
    // be freed like any other.
    BSTR empty = SysAllocString(L"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);

    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);

    BSTR blank = SysAllocStringLen(nullptr, 2);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank[0], L'\0');
    EXPECT_EQ(SysStringLen(blank), 2u);
    SysFreeString(blank);
}

TEST(CJMComPtr, AddressReleasesWhatItHeld) {
    TestModule module;
    CJMComPtr<com::CComObject<CTestCounter>> obj;
    ASSERT_EQ(com::MakeObject(obj), S_OK);
    CJMComPtr<ICounter> held = com::QueryTo<ICounter>(obj.p());
    // Leaves held as the only owner, so the release made by taking its address destroys the object
    // at once. Without that release the object would leak when the out-parameter is overwritten.
    obj = nullptr;
    EXPECT_EQ(g_live, 1);
    ICounter** out = &held;  // the out-parameter form lets go first
    EXPECT_EQ(*out, nullptr);
    EXPECT_EQ(g_live, 0);
}

}  // namespace
