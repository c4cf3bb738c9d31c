// The relation adapter manager and its adapter logics as the conference service and its
// sessions meet them: the manager records each creation and answers names, texts, keys and
// flags from the test's tables; each adapter it makes knows its relation and sends the room
// request of its kind when the test lets it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ConfStubs.h"
#include "IConfRelationAdapterMgr.h"

namespace folio::test {

// What the adapters of one manager do. The manager and every adapter it made share it, so a
// change reaches the adapters that sessions already hold.
struct FakeAdapterScript {
    // RequestRoom sends the application request of the adapter's session kind, as the real
    // adapter of that kind does; otherwise it answers E_NOTIMPL.
    bool bSendRoomRequests = false;
    // ... or, while this is set, refuses with E_FAIL and sends nothing.
    bool bRefuseRoomRequests = false;
    // The adapter keeps its creation bag, and with it the session the bag holds, until
    // Uninitialize, as a real adapter does.
    bool bKeepParams = false;
    // Runs at each adapter's Uninitialize.
    std::function<void()> onUninitialize;
};

class CFakeAdapterLogic : public CConfAdapterLogicStub {
public:
    DWORD dwUin = 0;
    int nSessionType = 0;
    std::shared_ptr<FakeAdapterScript> script;
    CJMComPtr<IJMData> spParams;
    CJMComPtr<IConfAdapterLogic> spRoomRequester;  // the real adapter of the kind

    HRESULT STDMETHODCALLTYPE RequestRoom(AppCs0x01_0x02::CCsJob* pJob, DWORD dwUin,
                                          IJMCallbackKey* pCallback) override;
    HRESULT STDMETHODCALLTYPE Uninitialize() override;
};

class CFakeRelationAdapterMgr : public com::CComObjectRootEx, public IConfRelationAdapterMgr {
public:
    FOLIO_COM_MAP(CFakeRelationAdapterMgr, IConfRelationAdapterMgr)

    // A start type that stands for every start type in `mutexTexts`.
    static constexpr int kAnyStartType = -1;

    struct Request {
        DWORD dwUin;
        int nSessionType;
        IUnknown* pSessionInBag;  // the identity of the bag's "pConfSession"; not held
    };

    std::shared_ptr<FakeAdapterScript> script = std::make_shared<FakeAdapterScript>();
    std::vector<Request> requests;  // every CreateAdapterLogic, in order
    bool bRefuseCreate = false;     // CreateAdapterLogic fails with E_FAIL
    // GetDisplayName by account; another account has an empty name.
    std::map<DWORD, std::wstring> names;
    // GetMutexText by (chat type, start type); another chat type gives E_FAIL.
    std::map<std::pair<int, int>, std::wstring> mutexTexts;
    // GetRelationGuid by chat type; another chat type gives E_FAIL.
    std::map<int, GUID> relationGuids;
    HRESULT hrCanInvite = E_NOTIMPL;
    // The shared adapter's flags by index; another index gives E_FAIL.
    std::map<int, BOOL> flags;
    std::vector<std::pair<tagConfSessionID, int>> flagAsked;  // every GetFlag, in order

    HRESULT STDMETHODCALLTYPE CreateAdapterLogic(DWORD dwUin, int nSessionType, IConfAdapterLogic** ppLogic,
                                                 IJMData* pParams) override;
    HRESULT STDMETHODCALLTYPE GetRelationAdapter(DWORD, int, IConfAdapterLogic**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDisplayName(DWORD dwUin, int nChatType, CJMStringW* pName) override;
    HRESULT STDMETHODCALLTYPE GetMutexText(DWORD dwUin, int nChatType, CJMStringW* pText, int eStartType) override;
    HRESULT STDMETHODCALLTYPE GetRelationGuid(DWORD dwUin, int nChatType, GUID* pGuid) override;
    HRESULT STDMETHODCALLTYPE CanInviteSessionUsers(tagConfSessionID, BOOL*, BOOL*) override { return hrCanInvite; }
    HRESULT STDMETHODCALLTYPE GetFlag(tagConfSessionID sessionID, int nIndex, BOOL* pbFlag) override;
};
using FakeRelationAdapterMgrPtr = CJMComPtr<com::CComObjectNoLock<CFakeRelationAdapterMgr>>;

}  // namespace folio::test
