// The world the group entry's tests set: sessions and rooms by group, the conference service
// recording its starts and closes, and the host group-application service.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ConfGlobalInfo.h"
#include "ConfStubs.h"
#include "IConfEntryServiceMgr.h"
#include "hearth/JMBSTR.h"
#include "com/ComObject.h"

namespace folio::test {

// One group session as the conference service knows it.
class CSessionStub : public CConfSessionStub {
public:
    // The state comes straight from dwState, so a test moves the session to another state by
    // assigning that field. pdwState is written without a check and must not be null.
    HRESULT STDMETHODCALLTYPE GetSessionState(DWORD* pdwState) override {
        *pdwState = dwState;
        return S_OK;
    }
    // Gives out the address of the stub's own info rather than a copy: a change a test makes later
    // shows through a pointer taken earlier, and that pointer is good only while the stub lives.
    HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** ppInfo) override {
        *ppInfo = &info;
        return S_OK;
    }
    // Only notes the arguments. dwState stays as it is, so a closed session goes on answering as
    // if it were open until the test changes it.
    HRESULT STDMETHODCALLTYPE Close(LONG nReason, DWORD dwStatus) override {
        closes.push_back({nReason, dwStatus});
        return S_OK;
    }
    DWORD dwState = 5;
    tagConfGlobalInfo info{};
    std::vector<std::pair<LONG, DWORD>> closes;
};

// A room that answers from its public fields, which a test sets through the reference that AddRoom
// returns.
class CRoomStub : public CConfRoomInfoStub {
public:
    HRESULT STDMETHODCALLTYPE get_AppType(DWORD* p) override {
        // Fails before the write, so the caller's value stays as it was.
        if (!bHasAppType) return E_FAIL;
        *p = dwAppType;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_UserCount(DWORD* p) override {
        *p = dwUserCount;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsOnlySelfInRoom(BOOL* p) override {
        *p = bOnlySelf;
        return S_OK;
    }
    bool bHasAppType = true;
    DWORD dwAppType = 1;
    DWORD dwUserCount = 0;
    BOOL bOnlySelf = FALSE;
};

// A conference service with sessions and rooms by group, recording its closes.
class CWorldService : public CConfServiceStub {
public:
    // Sessions are found by account alone; the LONG argument is ignored. For an account without a
    // session the call fails and *pp is not written.
    HRESULT STDMETHODCALLTYPE GetSession(DWORD dwUin, LONG, IConfSession** pp) override {
        auto it = sessions.find(dwUin);
        if (it == sessions.end()) return E_FAIL;
        // QueryInterface gives the caller a reference of its own, so releasing it leaves the one
        // in the map alone.
        return it->second->QueryInterface(com::IidOf<IConfSession>(), reinterpret_cast<void**>(pp));
    }
    HRESULT STDMETHODCALLTYPE FindRoomInfo(DWORD dwUin, LONG, IConfRoomInfo** pp) override {
        auto it = rooms.find(dwUin);
        if (it == rooms.end()) return E_FAIL;
        return it->second->QueryInterface(com::IidOf<IConfRoomInfo>(), reinterpret_cast<void**>(pp));
    }
    // Succeeds without writing the session output and without adding to sessions. A test that
    // needs the started session to be found must call AddSession itself.
    HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID csid, DWORD eStartType, IConfSession**, IJMData* pOptions,
                                           CConfParam*) override {
        starts.push_back({csid.dwUin, eStartType});
        // FALSE stands when the start comes without options. A value is pushed on every start, so
        // invited[i] belongs to starts[i].
        BOOL bInvited = FALSE;
        if (pOptions != nullptr) pOptions->GetBool("bInvited", &bInvited);
        invited.push_back(bInvited);
        return S_OK;
    }
    // Goes into the service's own list and leaves the CSessionStub alone, so a test can tell a
    // close made through the service from one made on the session.
    HRESULT STDMETHODCALLTYPE CloseSession(tagConfSessionID csid, LONG nReason, DWORD dwStatus) override {
        closes.push_back({csid.dwUin, csid.dwType, nReason, dwStatus});
        return S_OK;
    }
    struct Close {
        DWORD dwUin;
        DWORD dwType;
        LONG nReason;
        DWORD dwStatus;
        // Lets a test compare the whole closes vector with an expected one.
        bool operator==(const Close&) const = default;
    };
    // The map keeps the stub alive after sp goes, so the returned reference can be used to set it
    // up. A second call for the same account replaces the map's stub, and the earlier reference
    // must not be used after that.
    CSessionStub& AddSession(DWORD dwUin) {
        CJMComPtr<com::CComObjectNoLock<CSessionStub>> sp;
        com::MakeObject(sp);
        sessions[dwUin] = sp;
        return *sp;
    }
    CRoomStub& AddRoom(DWORD dwUin) {
        CJMComPtr<com::CComObjectNoLock<CRoomStub>> sp;
        com::MakeObject(sp);
        rooms[dwUin] = sp;
        return *sp;
    }
    std::map<DWORD, CJMComPtr<com::CComObjectNoLock<CSessionStub>>> sessions;
    std::map<DWORD, CJMComPtr<com::CComObjectNoLock<CRoomStub>>> rooms;
    std::vector<Close> closes;
    std::vector<std::pair<DWORD, DWORD>> starts;  // group, start type
    std::vector<BOOL> invited;                    // "bInvited" of each start
};

// The host group-application service as the entries use it: its card object and its
// application object, recording every call.
// One call to the card object or the application object, described.
struct CardCall {
    // The label the recording method chose, such as "EndCard" for ClearRichMedia, not the method's
    // name.
    std::string op;
    DWORD dwUin = 0;
    int nChatType = 0;
    DWORD dwSender = 0;
    std::wstring title;
    std::wstring icon;
    DWORD dwStartType = 0;
    DWORD dwShareType = 0;
    DWORD dwInviteTime = 0;
};

// One object stands behind all three interfaces, so calls made through different ones land in the
// same list and their relative order can be checked.
class CCardsAndApp : public com::CComObjectRootEx,
                     public IConfEntryServiceMgr,
                     public IConfEntryRichMediaMgr,
                     public IConfEntryGroupDataReportMgr {
public:
    FOLIO_COM_MAP(CCardsAndApp, IConfEntryServiceMgr, IConfEntryRichMediaMgr, IConfEntryGroupDataReportMgr)
    HRESULT STDMETHODCALLTYPE GetRichMediaMgr(IConfEntryRichMediaMgr** pp) override {
        // With bCards off the host has no card object, while the report interface can still be
        // fetched.
        if (!bCards) return E_FAIL;
        return InternalQueryInterface(com::IidOf<IConfEntryRichMediaMgr>(), reinterpret_cast<void**>(pp));
    }
    HRESULT STDMETHODCALLTYPE GetGroupDataReportMgr(IConfEntryGroupDataReportMgr** pp) override {
        return InternalQueryInterface(com::IidOf<IConfEntryGroupDataReportMgr>(), reinterpret_cast<void**>(pp));
    }
    HRESULT STDMETHODCALLTYPE GetDiscFlagMgr(CDiscFlagMgr**) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE WriteRichMediaMsg(DWORD dwUin, int nChatType, DWORD dwSender, CJMStringW strContent,
                                                CJMBSTR bsImage, IJMData* pBiz) override {
        Record("WriteCard", dwUin, nChatType, dwSender, strContent, bsImage, pBiz);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearRichMedia(DWORD dwUin, int nChatType) override {
        // The values follow the order of CardCall's fields, so a field added or moved there needs
        // the same change in each of these lists.
        calls.push_back({"EndCard", dwUin, nChatType, 0, L"", L"", 0, 0, 0});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE WriteRichMediaByInviteTime(DWORD dwUin, int nChatType, DWORD dwSender,
                                                         CJMStringW strContent, CJMBSTR bsImage,
                                                         IJMData* pData) override {
        Record("WriteCardAfterMsg", dwUin, nChatType, dwSender, strContent, bsImage, pData);
        // Runs after the call is recorded, so anything the hook records comes later in calls. The
        // test for an empty function is needed because calling one throws.
        if (onWriteAfterMsg) onWriteAfterMsg();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE ReportAppBoxStart(DWORD dwUin, DWORD dwStartType) override {
        calls.push_back({"StartNotice", dwUin, 0, 0, L"", L"", dwStartType, 0, 0});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReportRichMediaJoin(DWORD dwUin, DWORD dwStartType, DWORD dwShareType) override {
        calls.push_back({"NotifyStart", dwUin, 0, 0, L"", L"", dwStartType, dwShareType, 0});
        return S_OK;
    }
    // These two slots record nothing, so a call to them does not show in Ops().
    HRESULT STDMETHODCALLTYPE ReportPluginAppOpen(DWORD, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReportSidebarJoin(DWORD, int, DWORD, DWORD) override { return E_NOTIMPL; }

    void Record(const char* op, DWORD dwUin, int nChatType, DWORD dwSender, const CJMStringW& strContent,
                const CJMBSTR& bsImage, IJMData* pBiz) {
        // A null m_str becomes an empty icon, since a std::wstring cannot be built from a null
        // pointer.
        CardCall call{op, dwUin, nChatType, dwSender, strContent.GetString(), bsImage.m_str ? bsImage.m_str : L"", 0, 0, 0};
        if (pBiz != nullptr) {
            pBiz->GetDWord("dwStartType", &call.dwStartType);
            pBiz->GetDWord("dwShareType", &call.dwShareType);
            pBiz->GetDWord("dwInviteTime", &call.dwInviteTime);
        }
        calls.push_back(call);
    }
    // The labels alone, in call order, for tests that check the sequence and not the arguments.
    std::vector<std::string> Ops() const {
        std::vector<std::string> ops;
        for (const CardCall& c : calls) ops.push_back(c.op);
        return ops;
    }

    bool bCards = true;
    std::vector<CardCall> calls;
    std::function<void()> onWriteAfterMsg;  // the host writing the card as a message of its own
};

}  // namespace folio::test
