// The conference service: the one owner of every conference session and room record, keyed
// by session id; the door through which conferences start and end.
#pragma once

#include "ConfSessionID.h"
#include "com/Unknown.h"
#include "hearth/JMCore.h"
#include "hearth/JMData.h"

struct IConfSession;
struct IConfRoomInfo;
class CConfParam;

// What StartSession returns for a blocked start: another conference stays, a session
// listener vetoed, or the audio/video mutual exclusion refused. Callers tell it from a failure.
constexpr HRESULT CONF_E_START_BLOCKED = static_cast<HRESULT>(0x81000001);

// The link of the conference's chat tips ("guidLink" of the route data); the service's link
// handler answers it.
FOLIO_DEFINE_GUID(GUID_ConfLink, "{015DEC0A-2666-41C6-9D2A-E389513D8474}");

// Reached with GetConfService / QueryConfService. Starts with IJMComponent's Initialize and
// Uninitialize.
struct IConfService : IJMComponent {
    // Raises (bQuery FALSE) or queries (TRUE) event nEvent with pData on the session.
    virtual HRESULT STDMETHODCALLTYPE Call(DWORD dwUin, LONG nType, LONG nEvent, IJMData* pData, BOOL bQuery) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsAnySessionRunning(BOOL* pbRunning) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsSessionRunning(DWORD dwUin, LONG nType, BOOL* pbRunning) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsBuddySessionRunning(DWORD dwUin, BOOL* pbRunning) = 0;
    // Enters (bEnter TRUE) or leaves the host's audio/video mutual exclusion for csid.
    virtual HRESULT STDMETHODCALLTYPE CheckMutexAndPrompt(BOOL bEnter, tagConfSessionID csid, DWORD eStartType) = 0;
    // The one door through which a conference starts: S_OK when started, handed to the
    // session already running, or refused with a box (group video, the sibling application);
    // CONF_E_START_BLOCKED when blocked; E_FAIL when creating or starting the session failed.
    virtual HRESULT STDMETHODCALLTYPE StartSession(tagConfSessionID csid, DWORD eStartType, IConfSession** ppSession,
                                                   IJMData* pData, CConfParam* pParam) = 0;
    // Needs the room record with a non-zero application type.
    virtual HRESULT STDMETHODCALLTYPE CreateSession(DWORD dwUin, LONG nType, IConfSession** ppSession,
                                                    BOOL* pbCreated) = 0;
    // The session with a new reference; E_FAIL when absent, E_POINTER for a null output.
    virtual HRESULT STDMETHODCALLTYPE GetSession(DWORD dwUin, LONG nType, IConfSession** ppSession) = 0;
    virtual HRESULT STDMETHODCALLTYPE CloseSession(tagConfSessionID csid, LONG emReason, DWORD emCloseStatus) = 0;
    // Ends the group conference of room dwRoomNum for every member.
    virtual HRESULT STDMETHODCALLTYPE KickoutEverybody(tagConfSessionID csid, DWORD dwRoomNum) = 0;
    // Finds or creates the room record.
    virtual HRESULT STDMETHODCALLTYPE GetRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppRoomInfo,
                                                  BOOL* pbCreated) = 0;
    // The room record with a new reference; E_FAIL when absent.
    virtual HRESULT STDMETHODCALLTYPE FindRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppRoomInfo) = 0;
    // S_FALSE when absent; else hands the record to ppOld (when given) and forgets it.
    virtual HRESULT STDMETHODCALLTYPE RemoveRoomInfo(DWORD dwUin, LONG nType, IConfRoomInfo** ppOld) = 0;
    // A buddy-call command over the embedded channel: 1 accept, 2 refuse, 3 cancel.
    virtual HRESULT STDMETHODCALLTYPE SendEmbedCmd(WORD wEmbedCmdType, tagConfSessionID csid, IJMData* pData) = 0;
    virtual HRESULT STDMETHODCALLTYPE InviteSessionUsers(tagConfSessionID csid, IJMArray* pUsers) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteRoomDestroyTips(tagConfSessionID csid, DWORD dwRoomID) = 0;
    virtual HRESULT STDMETHODCALLTYPE MarkRoom(DWORD dwUin, LONG nType, DWORD dwRoomID, DWORD dwCreateTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsMarkedRoom(DWORD dwUin, LONG nType, BOOL* pbMarked) = 0;
};
FOLIO_DECLARE_IID(IConfService, "{BA396C6D-D183-44A4-8A45-DF00EB592002}");
