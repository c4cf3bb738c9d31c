// Fakes of the share side of a session for the toolbar, menu, full-screen and render tests: a
// usage report listener (ReportRecorder.h), a user list that names the sharer, a toolbar
// manager that answers a share state, a main-panel logic over the host's main control
// stand-in, and a conference service whose sessions find those logics.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ConfLogic.h"
#include "ConfStubs.h"
#include "ConfWindowCtrl.h"
#include "IConfService.h"
#include "ReportRecorder.h"
#include "base/HostAccess.h"
#include "com/ComObject.h"
#include "hearth/DataUtil.h"

namespace folio::test {

template <class T>
CJMComPtr<com::CComObjectNoLock<T>> MakeFake() {
    CJMComPtr<com::CComObjectNoLock<T>> p;
    com::MakeObject(p);
    return p;
}

// The user list of a session, answering who shares.
class CUserList : public com::CComObjectRootEx, public com::IDispatchImpl<IConfUserListLogic> {
public:
    FOLIO_COM_MAP(CUserList, IConfUserListLogic, com::Via<IConfBaseLogic, IConfUserListLogic>)
    ULONGLONG u64Sharer = 0;
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSharer(ULONGLONG* p, DWORD*) override {
        *p = u64Sharer;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved(DWORD, DWORD) override { return E_NOTIMPL; }
};

class CShareStateLogic : public com::CComObjectRootEx, public com::IDispatchImpl<IConfToolbarMgrLogic> {
public:
    FOLIO_COM_MAP(CShareStateLogic, IConfToolbarMgrLogic, com::Via<IConfBaseLogic, IConfToolbarMgrLogic>,
                  com::Via<IDispatch, IConfToolbarMgrLogic>)
    ULONGLONG ullState = 0;
    std::vector<std::string> calls;
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetShareState(ULONGLONG* p) override {
        *p = ullState;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConfStatus(tagLastConfStatus*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShareScreen() override { return Called("ShareScreen"); }
    HRESULT STDMETHODCALLTYPE StartWhiteboard() override { return Called("StartWhiteboard"); }
    HRESULT STDMETHODCALLTYPE ShareDoc() override { return Called("ShareDoc"); }

private:
    HRESULT Called(const char* name) {
        calls.emplace_back(name);
        return S_OK;
    }
};

class CPanelLogic : public com::CComObjectRootEx, public com::IDispatchImpl<IConfMainPanelLogic> {
public:
    FOLIO_COM_MAP(CPanelLogic, IConfMainPanelLogic, com::Via<IConfBaseLogic, IConfMainPanelLogic>,
                  com::Via<IDispatch, IConfMainPanelLogic>)
    BOOL bVisible = FALSE;
    CJMComPtr<IJMCFMainWinCtrl> panel;
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsMainPanelVisible(BOOL* p) override {
        if (p != nullptr) *p = bVisible;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMainPanel(IJMCFMainWinCtrl** pp) override {
        *pp = nullptr;
        return panel ? panel.CopyTo(pp) : E_FAIL;
    }
};

// A session that only finds logic objects.
class CLogicSession : public CConfSessionStub {
public:
    std::map<GUID, CJMComPtr<IUnknown>> logics;
    HRESULT STDMETHODCALLTYPE FindLogic(REFGUID key, IUnknown** pp) override {
        *pp = nullptr;
        auto it = logics.find(key);
        return it == logics.end() ? E_FAIL : it->second.CopyTo(pp);
    }
    HRESULT STDMETHODCALLTYPE GetLogic(REFGUID key, IUnknown** pp) override { return FindLogic(key, pp); }
};

class CSessionService : public CConfServiceStub {
public:
    std::map<std::pair<DWORD, LONG>, CJMComPtr<IConfSession>> sessions;
    std::vector<std::pair<tagConfSessionID, DWORD>> kickouts;
    HRESULT STDMETHODCALLTYPE GetSession(DWORD uin, LONG type, IConfSession** pp) override {
        *pp = nullptr;
        auto it = sessions.find({uin, type});
        return it == sessions.end() ? E_FAIL : it->second.CopyTo(pp);
    }
    HRESULT STDMETHODCALLTYPE KickoutEverybody(tagConfSessionID csid, DWORD dwRoomId) override {
        kickouts.emplace_back(csid, dwRoomId);
        return S_OK;
    }
};

// The main control fake (offered with folio::testkit::OfferMainWinFakes) of the chat, built in
// pParent and shown; null when it cannot be made.
inline CJMComPtr<IJMCFMainWinCtrl> NewPanelFake(IZKElement* pParent, DWORD dwUin, INT nSessionType) {
    CJMComPtr<IJMCFMainWinCtrl> spPanel;
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    if (!Util::Core::CreateObject(&spPanel) || !spPanel || !spBag) return nullptr;
    spBag->SetDWord("dwArg0", dwUin);
    spBag->SetInt("nArg1", nSessionType);
    if (FAILED(spPanel->Create(pParent, spBag))) return nullptr;
    spPanel->SetHidden(FALSE);
    return spPanel;
}

// An audio logic that only keeps the ban it is given (for the logics that read it).
class CAudioBanLogic : public com::CComObjectRootEx, public com::IDispatchImpl<IConfAudioLogic> {
public:
    FOLIO_COM_MAP(CAudioBanLogic, IConfAudioLogic, com::Via<IConfBaseLogic, IConfAudioLogic>,
                  com::Via<IDispatch, IConfAudioLogic>)
    LONG ban = 0;
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAudioCtrl(BOOL*, BOOL*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetAudioCtrl(BOOL, BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetAudioBan(LONG n) override {
        ban = n;
        return S_OK;
    }
    LONG STDMETHODCALLTYPE GetAudioBan() override { return ban; }
};

// A main logic that records the start types and frame-drop counts it is given.
class CMainLogicRecorder : public com::CComObjectRootEx, public com::IDispatchImpl<IConfMainLogic> {
public:
    FOLIO_COM_MAP(CMainLogicRecorder, IConfMainLogic, com::Via<IConfBaseLogic, IConfMainLogic>,
                  com::Via<IDispatch, IConfMainLogic>)
    std::vector<LONG> startTypes;
    std::vector<std::pair<ULONGLONG, ULONGLONG>> frameDropCounts;
    HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnEvent(LONG, IJMData*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnQueryEvent(LONG, IJMData*, BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ChangeStartType(LONG n) override {
        startTypes.push_back(n);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UpdateFrameDropCount(ULONGLONG ullDropped, ULONGLONG ullTotal) override {
        frameDropCounts.emplace_back(ullDropped, ullTotal);
        return S_OK;
    }
};

}  // namespace folio::test
