/*
 * Simulates the host's sidebar logics: it notes each call and answers with values worked out from
 * the method number. The generated slot methods go through Take, CheckSidebarTabs fills in its own
 * record, and both append through Record to one list shared by the whole process.
 * NewHostSidebarLogic makes the objects; SidebarLogicCalls and ClearSidebarLogicCalls read and
 * empty the list, under the same lock that Record takes.
 */
#include "zk/SidebarLogicSim.h"

#include <mutex>

#include "com/ComObject.h"

namespace {

struct CallWorld {
    std::mutex lock;
    std::vector<zk::sim::SidebarLogicCall> calls;
};

CallWorld& World() {
    static auto* world = new CallWorld;  // never destroyed: read until the process ends
    return *world;
}

void Record(const zk::sim::SidebarLogicCall& call) {
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.push_back(call);
}

// The methods of every kind over the most derived interface I of the kind.
template <class I>
class THostSidebarLogic : public com::CComObjectRootEx, public I {
public:
// Take is named through this-> because TMultiSidebarLogic expands the macro too, and there Take
// sits in a base that depends on I, where an unqualified name would not be found.
#define FOLIO_SIDEBAR_SLOT_RECORD(n)                                                                        \
    HRESULT STDMETHODCALLTYPE Slot##n(DWORD dwValue, IUnknown* pObject, RECT rcArea, DWORD* pdwOut) override { \
        return this->Take(n, dwValue, pObject, rcArea, pdwOut);                                                 \
    }
    FOLIO_SIDEBAR_SLOTS_1_TO_9(FOLIO_SIDEBAR_SLOT_RECORD)
    FOLIO_SIDEBAR_SLOTS_11_TO_23(FOLIO_SIDEBAR_SLOT_RECORD)

    HRESULT STDMETHODCALLTYPE CheckSidebarTabs(IZKElement* pSidebar, DWORD dwValue1, DWORD dwValue2,
                                               BOOL* pbShow) override {
        zk::sim::SidebarLogicCall call;
        call.pLogic = static_cast<I*>(this);
        // The slot macros leave out 10 because this method's signature differs; rcArea keeps its
        // zeros in the record.
        call.nSlot = 10;
        call.dwValue = dwValue1;
        call.pObject = pSidebar;
        call.dwValue2 = dwValue2;
        Record(call);
        if (pbShow != nullptr) *pbShow = TRUE;
        return static_cast<HRESULT>(10);
    }

protected:
    HRESULT Take(int nSlot, DWORD dwValue, IUnknown* pObject, RECT rcArea, DWORD* pdwOut) {
        zk::sim::SidebarLogicCall call;
        call.pLogic = static_cast<I*>(this);
        call.nSlot = nSlot;
        call.dwValue = dwValue;
        call.pObject = pObject;
        call.rcArea = rcArea;
        Record(call);
        // Slot 12 called with value 5 writes 12005 and returns 12. A positive HRESULT passes
        // SUCCEEDED but is not S_OK.
        if (pdwOut != nullptr) *pdwOut = static_cast<DWORD>(nSlot) * 1000 + dwValue;
        return static_cast<HRESULT>(nSlot);
    }
};

class CBuddySidebarLogic : public THostSidebarLogic<IBuddySidebarLogic> {
public:
    FOLIO_COM_MAP(CBuddySidebarLogic, IBuddySidebarLogic)
};

template <class I>
class TMultiSidebarLogic : public THostSidebarLogic<I> {
public:
    FOLIO_SIDEBAR_SLOTS_24_TO_27(FOLIO_SIDEBAR_SLOT_RECORD)
};

class CDiscussSidebarLogic : public TMultiSidebarLogic<IDiscussSidebarLogic> {
public:
    FOLIO_COM_MAP(CDiscussSidebarLogic, IDiscussSidebarLogic)
};

class CGroupSidebarLogic : public TMultiSidebarLogic<IGroupSidebarLogic> {
public:
    FOLIO_COM_MAP(CGroupSidebarLogic, IGroupSidebarLogic)
    FOLIO_SIDEBAR_SLOTS_28_TO_56(FOLIO_SIDEBAR_SLOT_RECORD)
};
#undef FOLIO_SIDEBAR_SLOT_RECORD

}  // namespace

namespace zk::sim {

CJMComPtr<IUnknown> NewHostSidebarLogic(int nChatType) {
    switch (nChatType) {
        case 0: return com::NewUnknownNoLock<CBuddySidebarLogic>();
        case 3: return com::NewUnknownNoLock<CDiscussSidebarLogic>();
        case 1: return com::NewUnknownNoLock<CGroupSidebarLogic>();
        default: return nullptr;
    }
}

// Returns a copy made under the lock, so later calls do not alter it; its object pointers serve
// for comparison alone, as the objects may be gone.
std::vector<SidebarLogicCall> SidebarLogicCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    return World().calls;
}

void ClearSidebarLogicCalls() {
    std::lock_guard<std::mutex> guard(World().lock);
    World().calls.clear();
}

}  // namespace zk::sim
