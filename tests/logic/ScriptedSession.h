// A scripted session for the logic tests: its room information, relation adapter, engine
// and the events it fired, all in one World the test sets and reads.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ConfGlobalInfo.h"
#include "ConfLogic.h"
#include "ConfLogicEvents.h"
#include "ConfStubs.h"
#include "calyx/AVGSessionSim.h"
#include "calyx/AVGUserInfoList.h"
#include "calyx/ConfAVGLogic.h"
#include "hearth/DataUtil.h"
#include "IConfSessionProxy.h"

namespace folio::test {

// Plays the conference session for a logic under test, answering from a World that the test owns.
// A logic gets CProxy as its owner and asks it for the CSession, which makes a new CRoom or
// CAdapter on request. These objects keep a plain pointer to the same World, so the World must
// outlive them. Events travel the other way: FireEvent records a Fired, tells the test's hook and
// then passes the event to World::logic if one is set. EngineOf supplies the audio and video
// engine that the session finds through World::avLogic.
struct Fired {
    LONG nEvent;
    // The type is wider than the DWORD it receives, so a payload of 0xFFFFFFFF is kept as
    // 4294967295 and stays distinct from the -1 of an absent value.
    long long arg0 = -1, arg1 = -1;  // dwArg0, dwArg1 (or u32SubEvtArg in arg0), -1 absent
    // Compares the event and both arguments, so an expected Fired{n} matches only an event that
    // carried neither argument.
    friend bool operator==(const Fired&, const Fired&) = default;
};

// Getters read these fields at the moment of the call, so a test may change one between two calls
// and the next answer follows. Results are collected here because the room and adapter objects are
// made anew for each request and keep nothing themselves.
struct World {
    DWORD dwStartType = 2;
    DWORD dwAppType = 0;
    BOOL bRoomRequest = FALSE;
    DWORD dwAttr3 = 1;
    std::vector<Fired> fired;
    std::vector<LONG> startTypeChanges;
    int adapterUpdates = 0;
    // With false, GetAdapterLogic fails and leaves a null pointer, as for a session without a
    // relation adapter.
    bool adapter = true;
    CJMComPtr<IUnknown> avLogic;
    CJMComPtr<IConfBaseLogic> logic;  // receives what it raises, as a session does
    DWORD dwUin = 30001, dwSessionType = 3, dwChatType = 1;
    BOOL bOneToOne = FALSE;
    BOOL bOwnWindow = FALSE;                       // the adapter's flag 2
    BOOL bAdapterFlag1 = FALSE;                    // the adapter's flag 1
    std::vector<DWORD> relationMembers;            // the adapter's member list
    std::vector<std::pair<LONG, DWORD>> closes;    // Close calls
    std::function<void()> onClose;                 // runs inside Close
    CJMComPtr<IUnknown> control;                   // the answer of GetControl
    std::vector<std::pair<CJMComPtr<IZKElement>, CJMComPtr<IUnknown>>> attachedMemberLists;
    // While this is null, the proxy's GetGlobalInfo returns E_FAIL.
    tagConfGlobalInfo* pGlobalInfo = nullptr;
    std::vector<std::string> raisedBags;           // "event:key=value,..." of the 64-bit keys
    // Searched after avLogic, so an entry under the IConfAVGLogic key counts only while avLogic is
    // empty.
    std::map<GUID, CJMComPtr<IUnknown>> logics;    // what GetLogic and FindLogic find besides the engine
    std::wstring displayName = L"Team";
    std::vector<std::string> memberListShows;      // ShowIndWndMemberList calls: "1 parts" or "0 none"
    std::function<void(LONG, IJMData*)> onFired;   // told of each event raised, before the logic hears it
    std::function<void(LONG, IJMData*)> onQuery;   // told of each query event
};

// Overrides the getters that World can answer and leaves the others to the stub. The pointer w has
// to be set before the first call, which GetRoomInfo does right after making the object.
class CRoom : public CConfRoomInfoStub {
public:
    World* w = nullptr;
    HRESULT STDMETHODCALLTYPE get_SessionID(tagConfSessionID* p) override {
        *p = tagConfSessionID(w->dwUin, w->dwSessionType);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Uin(DWORD* p) override { return Put(p, w->dwUin); }
    HRESULT STDMETHODCALLTYPE get_SessionType(DWORD* p) override { return Put(p, w->dwSessionType); }
    HRESULT STDMETHODCALLTYPE get_ChatType(DWORD* p) override { return Put(p, w->dwChatType); }
    HRESULT STDMETHODCALLTYPE get_AppType(DWORD* p) override { return Put(p, w->dwAppType); }
    HRESULT STDMETHODCALLTYPE get_Attr3(DWORD* p) override { return Put(p, w->dwAttr3); }

private:
    // Writes through p unconditionally, so callers must pass a real address.
    static HRESULT Put(DWORD* p, DWORD v) {
        *p = v;
        return S_OK;
    }
};

// Several adapters may exist at once, one for each request, and they all count and record into the
// same World.
class CAdapter : public CConfAdapterLogicStub {
public:
    World* w = nullptr;
    HRESULT STDMETHODCALLTYPE UpdateAVPanel() override {
        ++w->adapterUpdates;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetOneToOneFlag(BOOL* p) override {
        *p = w->bOneToOne;
        return S_OK;
    }
    // Index 2 reads bOwnWindow and index 1 reads bAdapterFlag1. Another index still succeeds and
    // answers FALSE, so a logic cannot tell an unscripted flag from a cleared one.
    HRESULT STDMETHODCALLTYPE GetFlag(int nIndex, BOOL* p) override {
        *p = nIndex == 2 ? w->bOwnWindow : nIndex == 1 ? w->bAdapterFlag1 : FALSE;
        return S_OK;
    }
    // Builds a new array with one bag for each member, holding its number under "dwUin". An empty
    // relationMembers gives an empty array and S_OK, not a failure. Detach passes the reference to
    // the caller, who has to release it.
    HRESULT STDMETHODCALLTYPE GetMemberList(IJMArray** pp) override {
        CJMComPtr<IJMArray> spArray;
        Util::Data::CreateJMArray(&spArray);
        for (DWORD dwUin : w->relationMembers) {
            CJMComPtr<IJMData> spMember = Util::Data::NewData();
            spMember->SetDWord("dwUin", dwUin);
            spArray->AddData(spMember);
        }
        *pp = spArray.Detach();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDisplayName(CJMStringW* p) override {
        *p = w->displayName.c_str();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMutexText(CJMStringW* p, int) override {
        *p = L"entering";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowIndWndMemberList(BOOL bCreate, DWORD, IZKElement* a, IUnknown* b) override {
        // "parts" needs both the element and the logic; with either one null the entry reads
        // "none". A creating call with both gives "1 parts".
        w->memberListShows.push_back(std::to_string(bCreate) + (a != nullptr && b != nullptr ? " parts" : " none"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AttachMemberList(IZKElement* pPanel, IUnknown* pLogic) override {
        w->attachedMemberLists.emplace_back(pPanel, pLogic);
        return S_OK;
    }
};

class CSession : public CConfSessionStub {
public:
    World* w = nullptr;
    // QueryInterface takes the caller's own reference, so the room lives on after the local
    // pointer drops its reference at return.
    HRESULT STDMETHODCALLTYPE GetRoomInfo(IConfRoomInfo** pp) override {
        CJMComPtr<com::CComObjectNoLock<CRoom>> room;
        com::MakeObject(room);
        room->w = w;
        return room->QueryInterface(com::IidOf<IConfRoomInfo>(), reinterpret_cast<void**>(pp));
    }
    HRESULT STDMETHODCALLTYPE GetStartType(DWORD* p) override {
        *p = w->dwStartType;
        return S_OK;
    }
    // Records the request and also applies it, so a later GetStartType returns the new type. A
    // call that is not quiet fails the test but is still carried out.
    HRESULT STDMETHODCALLTYPE ChangeStartType(LONG n, BOOL bQuiet) override {
        EXPECT_TRUE(bQuiet);
        w->startTypeChanges.push_back(n);
        w->dwStartType = static_cast<DWORD>(n);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRoomRequestFlag(BOOL* p) override {
        *p = w->bRoomRequest;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetAdapterLogic(IConfAdapterLogic** pp) override {
        *pp = nullptr;
        if (!w->adapter) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<CAdapter>> adapter;
        com::MakeObject(adapter);
        adapter->w = w;
        return adapter->QueryInterface(com::IidOf<IConfAdapterLogic>(), reinterpret_cast<void**>(pp));
    }
    // Gives the same answer as FindLogic and creates nothing, so a logic absent from World is a
    // failure here too.
    HRESULT STDMETHODCALLTYPE GetLogic(REFGUID key, IUnknown** pp) override { return FindLogic(key, pp); }
    HRESULT STDMETHODCALLTYPE FindLogic(REFGUID key, IUnknown** pp) override {
        *pp = nullptr;
        if (key == com::IidOf<IConfAVGLogic>() && w->avLogic) return w->avLogic.CopyTo(pp);
        auto it = w->logics.find(key);
        return it != w->logics.end() ? it->second.CopyTo(pp) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Close(LONG nReason, DWORD dwStatus) override {
        // Recorded before the hook runs, so onClose already finds this call at the end of the
        // list.
        w->closes.emplace_back(nReason, dwStatus);
        if (w->onClose) w->onClose();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetControl(IUnknown** pp) override {
        *pp = nullptr;
        if (!w->control) return E_FAIL;
        return w->control.CopyTo(pp);
    }
    // The order is record, hook, logic. Since the event is stored first, events that the logic
    // raises from within OnEvent come after it in fired, which therefore keeps the order of
    // raising. A null pData leaves both arguments at -1.
    HRESULT STDMETHODCALLTYPE FireEvent(LONG nEvent, IJMData* pData) override {
        if (pData != nullptr && nEvent == Evt_OnShareUinChanged) {
            // The text is the event number followed by " key=value" for each key that is present.
            // For event N with ul64Arg0 5 and ul64Arg3 7 but no ul64Arg1 it is "N ul64Arg0=5
            // ul64Arg3=7".
            std::string text = std::to_string(nEvent);
            for (const char* key : {"ul64Arg0", "ul64Arg1", "ul64Arg3"}) {
                ULONGLONG v = 0;
                if (SUCCEEDED(pData->GetUInt64(key, &v))) text += std::string(" ") + key + "=" + std::to_string(v);
            }
            w->raisedBags.push_back(text);
        }
        Fired f{nEvent};
        if (pData != nullptr) {
            // The connection-state event carries its first value under another key, so the key is
            // chosen before reading and arg0 serves both kinds.
            const LogicArg::DWordKey first = nEvent == Evt_OnRoomConnStateChanged ? LogicArg::u32SubEvtArg : LogicArg::dwArg0;
            DWORD v = 0;
            if (SUCCEEDED(pData->GetDWord(first.pszName, &v))) f.arg0 = v;
            if (SUCCEEDED(pData->GetDWord("dwArg1", &v))) f.arg1 = v;
            BOOL b = TRUE;
            // A view request is described by two booleans, which take the place of the DWORD
            // arguments: video wanted without sub-video is recorded as 1 and 0.
            if (nEvent == Evt_OnRequestView && SUCCEEDED(pData->GetBool("bRequestVideo", &b))) {
                BOOL b2 = TRUE;
                pData->GetBool("bRequestSubVideo", &b2);
                f.arg0 = b;
                f.arg1 = b2;
            }
            // This event's argument is a boolean under bArg0, read with -1 as the fallback so that
            // a missing one still shows as absent.
            if (nEvent == Evt_OnShowMainPanel) f.arg0 = LogicArg::Get(pData, LogicArg::bArg0, -1);
        }
        w->fired.push_back(f);
        if (w->onFired) w->onFired(nEvent, pData);
        if (w->logic) w->logic->OnEvent(nEvent, pData);
        return S_OK;
    }
    // Queries are neither recorded in fired nor passed to the logic. The hook answers by writing
    // into pData; without a hook the query is reported as not implemented.
    HRESULT STDMETHODCALLTYPE QueryEvent(LONG nEvent, IJMData* pData) override {
        if (!w->onQuery) return E_NOTIMPL;
        w->onQuery(nEvent, pData);
        return S_OK;
    }
};

// Holds a reference to the session while the session holds none back, so the two form no cycle.
class CProxy : public com::CComObjectRootEx, public IConfSessionProxy {
public:
    FOLIO_COM_MAP(CProxy, IConfSessionProxy)
    CJMComPtr<IConfSession> session;
    World* w = nullptr;
    HRESULT STDMETHODCALLTYPE GetSession(IConfSession** pp) override {
        *pp = nullptr;
        // An empty session lets a test act out an owner whose session is gone.
        if (!session) return E_UNEXPECTED;
        return session.CopyTo(pp);
    }
    HRESULT STDMETHODCALLTYPE GetGlobalInfo(tagConfGlobalInfo** pp) override {
        *pp = w != nullptr ? w->pGlobalInfo : nullptr;
        return *pp != nullptr ? S_OK : E_FAIL;
    }
};

// Forwards the room and video requests to the simulated session in room, which must be set first,
// and refuses audio.
class CAVSession : public com::CComObjectRootEx, public IAVGSession {
public:
    FOLIO_COM_MAP(CAVSession, IAVGSession)
    CJMComPtr<IAVGSession> room;
    HRESULT STDMETHODCALLTYPE GetRoomLogic(IAVGRoomLogic** pp, BOOL b) override { return room->GetRoomLogic(pp, b); }
    HRESULT STDMETHODCALLTYPE GetAudioLogic(IAVGAudioLogic**, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVideoLogic(IAVGVideoLogic** pp, BOOL b) override { return room->GetVideoLogic(pp, b); }
};

class CAVLogic : public com::CComObjectRootEx, public IConfAVGLogic {
public:
    FOLIO_COM_MAP(CAVLogic, IConfAVGLogic)
    CJMComPtr<IAVGSession> session;
    HRESULT STDMETHODCALLTYPE GetAVContext(IAVGContext**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAVGSession(IAVGSession** pp) override { return session.CopyTo(pp); }
};


// Stores DWORD values only; signed, boolean or 64-bit arguments need their own setter on the
// returned bag.
inline CJMComPtr<IJMData> Bag(std::initializer_list<std::pair<const char*, DWORD>> values) {
    CJMComPtr<IJMData> spBag = Util::Data::NewData();
    for (const auto& [key, value] : values) spBag->SetDWord(key, value);
    return spBag;
}

// An engine user event over scripted members: {"pIntfArg0": the user-info list}.
inline CJMComPtr<IJMData> UserEvent(std::vector<calyx::sim::AVGMember> members) {
    CJMComPtr<IAVGUserInfoList> list = calyx::sim::NewAVGUserInfoList(std::move(members));
    CJMComPtr<IJMData> bag = Util::Data::NewData();
    LogicArg::Set(bag, LogicArg::pIntfArg0, list.p());
    return bag;
}

// The engine logic of a room of these members.
inline CJMComPtr<IUnknown> EngineOf(std::shared_ptr<calyx::sim::AVGSessionScript> script) {
    CJMComPtr<com::CComObjectNoLock<CAVSession>> av;
    com::MakeObject(av);
    // The script is shared with the caller, so a test that kept its pointer and the engine refer
    // to the same script object.
    av->room = calyx::sim::NewAVGSession(std::move(script));
    CJMComPtr<com::CComObjectNoLock<CAVLogic>> logic;
    com::MakeObject(logic);
    logic->session = static_cast<IAVGSession*>(av.p());
    return logic->GetUnknown();
}

// A session over a world and its owner proxy, ready for a logic's SetOwner.
struct ScriptedSession {
    CJMComPtr<com::CComObjectNoLock<CProxy>> proxy;
    CJMComPtr<com::CComObjectNoLock<CSession>> session;
    // Both objects get the World before anyone can call them, and the proxy gets the session last.
    // The World is not owned here.
    explicit ScriptedSession(World* w) {
        com::MakeObject(proxy);
        com::MakeObject(session);
        session->w = w;
        proxy->w = w;
        proxy->session = session.p();
    }
    // Returns a borrowed pointer with no reference added, valid while this object or another
    // holder keeps the proxy alive.
    IUnknown* Owner() const { return static_cast<IConfSessionProxy*>(proxy.p()); }
};

}  // namespace folio::test
