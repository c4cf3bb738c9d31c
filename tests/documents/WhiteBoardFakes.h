// The engine as the whiteboard channel sees it: the embedded channel's sends and their
// callback, the push dispatcher, the room's members and the whiteboard room's data, all
// recorded in one EngineRecord the test reads and drives.
#pragma once

#include <mutex>
#include <set>
#include <vector>

#include "calyx/AVGUserInfo.h"
#include "calyx/AVGWBoardRoomLogic.h"
#include "calyx/ConfAVGLogic.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"

namespace folio::test {

// A test fills an EngineRecord and gives its address to NewFakeEngine; the engine passes that raw
// pointer on to the context, session and user manager it hands out, so the record must outlive
// them. A command travels through GetAVContext and GetAVSession to SendEmbedCmd, which stores its
// bytes and callback. Nothing answers by itself: the test calls the stored callback or sinks. The
// fakes keep no state but the pointer, so a changed record field counts from the next call.
struct SentCmd {
    WORD wType;
    std::vector<BYTE> body;
};

// The lock covers spRoomSink and senders inside the engine's methods. The commands, push sinks,
// members and room sends are used without it, so they must not be touched from two threads at
// once.
struct EngineRecord {
    std::mutex lock;  // the room data may be driven from another thread
    std::vector<SentCmd> sent;
    // Holds the callback of the latest command; each new command replaces it.
    CJMComPtr<IAVEmbedCmdCallback> spCallback;
    std::vector<CJMComPtr<IConfEmbedDispatchSink>> pushSinks;
    std::set<ULONGLONG> members;
    std::vector<std::vector<BYTE>> roomSends;
    CJMComPtr<IAppWBoardRoomLogicSink> spRoomSink;
    std::set<DWORD> senders;  // the ids FindSender knows
    bool bHasRoomSender = true;
};

class CFakeWBUserMgr : public com::CComObjectRootEx, public IAVGUserMgr {
public:
    FOLIO_COM_MAP(CFakeWBUserMgr, IAVGUserMgr)
    EngineRecord* r = nullptr;
    struct CRecord : tagAVGUserInfo {};
    // Membership is decided by the record's set at the moment of the call. With members {20002},
    // asking for 30009 gives E_FAIL and a null result.
    HRESULT STDMETHODCALLTYPE GetUserInfo(ULONGLONG u64Uin, tagAVGUserInfo** pp) override {
        *pp = nullptr;
        if (r->members.count(u64Uin) == 0) return E_FAIL;
        // Just the account is filled in. The fake keeps no pointer to the object, so it belongs to
        // the caller from here on.
        auto* p = new CRecord;
        p->uin = u64Uin;
        *pp = p;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMemberList(IAVGUserList**) override { return E_NOTIMPL; }
};

class CFakeWBRoomSession : public com::CComObjectRootEx, public IAVGRoomSession {
public:
    FOLIO_COM_MAP(CFakeWBRoomSession, IAVGRoomSession)
    EngineRecord* r = nullptr;
    HRESULT STDMETHODCALLTYPE SendEmbedCmd(WORD wType, const BYTE* pData, DWORD dwLen, IAVEmbedCmdCallback* pCb) override {
        // Copies the bytes, so the record stays valid after the sender frees its buffer.
        r->sent.push_back({wType, std::vector<BYTE>(pData, pData + dwLen)});
        r->spCallback = pCb;
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE SetGroupAdmin(ULONGLONG, DWORD, IAVGModifyGAdminCallback*) override { return FALSE; }
    HRESULT STDMETHODCALLTYPE GetRoomMicState(BYTE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetRoomMicState(BYTE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReportSelfMicNoisy(BOOL, IAVGAudioReportStateCallback*) override { return E_NOTIMPL; }
};

class CFakeWBContext : public com::CComObjectRootEx, public IAVGContext {
public:
    FOLIO_COM_MAP(CFakeWBContext, IAVGContext)
    EngineRecord* r = nullptr;
    HRESULT STDMETHODCALLTYPE GetUserMgr(IAVGUserMgr** pp) override {
        CJMComPtr<com::CComObjectNoLock<CFakeWBUserMgr>> sp;
        com::MakeObject(sp);
        sp->r = r;
        // QueryInterface takes a reference for the caller, which keeps the new object alive when
        // sp lets go at the end of the method.
        return sp->QueryInterface(com::IidOf<IAVGUserMgr>(), reinterpret_cast<void**>(pp));
    }
    HRESULT STDMETHODCALLTYPE GetRoomCtrl(IAVGRoomCtrl** pp) override {
        *pp = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetAVSession(IAVGRoomSession** pp) override {
        *pp = nullptr;
        // Clearing the flag leaves the context working but without a session, so a command has
        // nowhere to go.
        if (!r->bHasRoomSender) return E_FAIL;
        CJMComPtr<com::CComObjectNoLock<CFakeWBRoomSession>> sp;
        com::MakeObject(sp);
        sp->r = r;
        return sp->QueryInterface(com::IidOf<IAVGRoomSession>(), reinterpret_cast<void**>(pp));
    }
};

// The engine logic without a whiteboard room.
class CFakeAVEngineBase : public IConfAVGLogic {
public:
    // Set by NewFakeEngine before the engine is handed out; the methods use it without a null
    // check.
    EngineRecord* r = nullptr;
    HRESULT STDMETHODCALLTYPE GetAVContext(IAVGContext** pp) override {
        CJMComPtr<com::CComObjectNoLock<CFakeWBContext>> sp;
        com::MakeObject(sp);
        sp->r = r;
        return sp->QueryInterface(com::IidOf<IAVGContext>(), reinterpret_cast<void**>(pp));
    }
    HRESULT STDMETHODCALLTYPE RegisterEmbedPushSink(IConfEmbedDispatchSink* p) override {
        // Adds a reference without looking for duplicates, so a sink registered twice is listed
        // twice.
        r->pushSinks.emplace_back(p);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnregisterEmbedPushSink(IConfEmbedDispatchSink* p) override {
        // Compares interface pointers and removes each match. An unknown sink changes nothing and
        // still gets S_OK.
        std::erase_if(r->pushSinks, [p](const auto& sp) { return sp.p() == p; });
        return S_OK;
    }
};

// Its map lists IConfAVGLogic alone, so a query for the room logic finds nothing.
class CFakeAVEngine : public com::CComObjectRootEx, public CFakeAVEngineBase {
public:
    FOLIO_COM_MAP(CFakeAVEngine, IConfAVGLogic)
};

// The engine logic with the whiteboard room logic on the same object.
class CFakeWBEngine : public com::CComObjectRootEx, public CFakeAVEngineBase, public IAVGWBoardRoomLogic {
public:
    FOLIO_COM_MAP(CFakeWBEngine, IConfAVGLogic, IAVGWBoardRoomLogic)

    HRESULT STDMETHODCALLTYPE SendData(const BYTE* pData, DWORD dwSize) override {
        r->roomSends.emplace_back(pData, pData + dwSize);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AdviseSink(IAppWBoardRoomLogicSink* p) override {
        std::lock_guard<std::mutex> guard(r->lock);
        // There is room for one sink: a second advise replaces the first.
        r->spRoomSink = p;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnadviseSink(IAppWBoardRoomLogicSink* p) override {
        std::lock_guard<std::mutex> guard(r->lock);
        // Clears the slot just for the sink that holds it, so a late unadvise from a replaced sink
        // leaves the new one in place.
        if (r->spRoomSink.p() == p) r->spRoomSink = nullptr;
        return S_OK;
    }
    DWORD STDMETHODCALLTYPE FindSender(DWORD dwSenderId) override {
        std::lock_guard<std::mutex> guard(r->lock);
        // The 1 means known and is no handle. With senders {7}, id 7 gives 1 and id 99 gives 0.
        return r->senders.count(dwSenderId) != 0 ? 1 : 0;
    }
};

// An engine logic over the record, with or without the whiteboard room.
inline CJMComPtr<IConfAVGLogic> NewFakeEngine(EngineRecord* r, bool bWithRoom = true) {
    CJMComPtr<IConfAVGLogic> sp;
    if (bWithRoom) {
        CJMComPtr<com::CComObjectNoLock<CFakeWBEngine>> e;
        com::MakeObject(e);
        e->r = r;
        // The cast picks the engine interface out of the two bases, and sp takes its own reference
        // before e goes out of scope.
        sp = static_cast<IConfAVGLogic*>(e.p());
    } else {
        CJMComPtr<com::CComObjectNoLock<CFakeAVEngine>> e;
        com::MakeObject(e);
        e->r = r;
        sp = static_cast<IConfAVGLogic*>(e.p());
    }
    return sp;
}

}  // namespace folio::test
