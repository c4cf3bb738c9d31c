/*
 * Turns the close of a conference session into a push telling the conference list listeners that
 * the chat has no conference left. One listener object sits at the session extension point,
 * filters the closes, builds a single push and hands the same object to each list listener in
 * turn. It holds plain pointers to the core and the timeline, so both must outlive its
 * registration.
 */
#include "ConfEndNotice.h"

#include <string>

#include "HostCore.h"
#include "IAVGSessionExtEvt.h"
#include "RoomServer.h"
#include "Timeline.h"
#include "calyx/AVPushExt.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"
#include "keelson/ContactUtil.h"

namespace host {

namespace {

constexpr INT kSessionDiscuss = 1;
constexpr INT kSessionGroup = 3;

// Having no current room servers counts as an empty room, and so does an empty member list.
// Members {self} give true; {self, 20002} give false.
bool NobodyButSelfInTheRoom() {
    std::shared_ptr<CRoomServer> spServers = CRoomServer::Current();
    if (!spServers) return true;
    const ULONGLONG u64Self = Util::Contact::GetSelfUin();
    for (ULONGLONG u64Uin : spServers->Members())
        if (u64Uin != u64Self) return false;
    return true;
}

class CSessionCloseListener : public com::CComObjectRootEx, public IAVGSessionExtEvt {
public:
    FOLIO_COM_MAP(CSessionCloseListener, IAVGSessionExtEvt)
    CHostCore* pCore = nullptr;
    CTimeline* pTimeline = nullptr;

    HRESULT STDMETHODCALLTYPE OnSessionEvt(INT nEvt, IJMData* pInfo) override {
        // Events that do not matter here also answer S_OK, so the sender cannot tell a skipped
        // event from a handled one.
        if (nEvt != SessionExtEvt::SEE_SessionClose || pInfo == nullptr || pCore == nullptr) return S_OK;
        DWORD dwUin = 0;
        INT nType = 0;
        pInfo->GetDWord("dwUin", &dwUin);
        pInfo->GetInt("nType", &nType);
        // Both values start at 0, which this test rejects, so a close without a usable account or
        // type sends no push.
        if ((nType != kSessionGroup && nType != kSessionDiscuss) || dwUin == 0 || !NobodyButSelfInTheRoom())
            return S_OK;
        CJMComPtr<IJMData> spPush = Util::Data::NewData();
        CJMComPtr<IJMData> spItem = Util::Data::NewData();
        CJMComPtr<IJMArray> spList;
        if (!spPush || !spItem || !Util::Data::CreateJMArray(&spList) || !spList) return S_OK;
        spItem->SetDWord("dwCode", dwUin);
        spItem->SetDWord("dwAppType", 0);
        spItem->SetDWord("dwUserCnt", 0);
        spList->AddData(spItem);
        // The array's name tells the kind of chat: type 3 goes out under arrGroupDisData, type 1
        // under arrDiscData.
        spPush->SetArray(nType == kSessionGroup ? "arrGroupDisData" : "arrDiscData", spList);
        std::size_t told = 0;
        for (const CJMComPtr<IUnknown>& spListener : pCore->AVListeners(com::IidOf<IAVGConfListPushExt>())) {
            // A listener that does not answer the push interface is passed over and left out of
            // the count.
            if (CJMComPtr<IAVGConfListPushExt> spPushExt = com::QueryTo<IAVGConfListPushExt>(spListener.p())) {
                spPushExt->OnRecvData(spPush);
                ++told;
            }
        }
        if (pTimeline != nullptr)
            pTimeline->Add("push", "conference list: the conference of " + std::to_string(dwUin) +
                                       " ended with its last member, to " + std::to_string(told) + " listener(s)");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnIsAnyGroupSessionRunning(BOOL*) override { return S_OK; }
};

}  // namespace

CJMComPtr<IUnknown> ListenToSessionCloses(CHostCore& core, CTimeline& timeline) {
    CJMComPtr<com::CComObjectNoLock<CSessionCloseListener>> spListener;
    if (FAILED(com::MakeObject(spListener))) return nullptr;
    spListener->pCore = &core;
    spListener->pTimeline = &timeline;
    // The same pointer value is registered and returned, so the stop names the listener exactly as
    // the core got it.
    IUnknown* pListener = static_cast<IAVGSessionExtEvt*>(spListener.p());
    core.RegisterExtension(com::IidOf<IAVGSessionExtEvt>(), GUID_NULL, nullptr, pListener);
    return CJMComPtr<IUnknown>(pListener);
}

// Null is accepted, so the result of a failed start can be passed on unchecked.
void StopListeningToSessionCloses(CHostCore& core, IUnknown* pListener) {
    if (pListener != nullptr) core.UnregisterExtension(com::IidOf<IAVGSessionExtEvt>(), pListener);
}

}  // namespace host
